/*
 * Turns the sheet's texts into numbers, combines rows and writes texts back, with Operands pairing
 * each extended value with its exact one where known. PickFactors fills the factor fields,
 * ComputeStep reads them and leaves its result in the caller's arrays, and PutBackResult takes the
 * smaller matrix from those arrays. Putting back therefore needs an earlier compute on the same
 * arrays.
 */
#include "ops/elimination.h"

#include "ops/operands.h"

#include <QString>

#include <array>
#include <utility>

// The loops index the arrays by grid numbers 1 to 8, so each dimension needs 8 + 1 entries.
static_assert(EliminationArrays::Size == LastGridLine + 1, "the arrays end where the grid ends");

void PickFactors(Sheet& sheet, Report* report)
{
    Operands o(sheet, report);
    const Extended pivot = ReadNumber(sheet.cell(1, 1), ExactRead()).approx;
    // Tested before the operation is named, so a zero pivot leaves the report untouched.
    if (pivot == 0)
        return;
    o.names(Operation::Pick);
    const int rows = o.rowCount();
    for (int k = 2; k <= rows; ++k) {
        const Number negated = Neg(o.cell(1, k));
        const Number divisor = o.cell(1, 1);
        o.setFactor(Factor::y, k, Div(negated, divisor));
    }
}

void ComputeStep(Sheet& sheet, EliminationArrays& arrays, Report* report)
{
    Operands o(sheet, report);
    o.names(Operation::Compute);
    // Cleared before the first conversion, so a failure leaves no answer of an earlier step on
    // show.
    sheet.clearAnswer();
    const int rows = o.rowCount();
    for (int r = 2; r <= rows; ++r)
        o.uses(Factor::y, r);
    const int columns = o.columnCount();

    // The matrix and the factors with the exact values the report gave for them.
    using Size = std::size_t;
    std::array<std::array<Number, EliminationArrays::Size>, EliminationArrays::Size> source;
    std::array<Number, EliminationArrays::Size> factors;
    // While exact fractions are on, the exact result for the answer.
    const bool exactAnswer = ExactFractionsOn();
    std::array<std::array<std::optional<Rational>, EliminationArrays::Size>, EliminationArrays::Size> exact;
    // ResultMatrix is not touched until all cells and factors are converted, so a bad text leaves
    // the previous result whole.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            Number& s = source[Size(c)][Size(r)] = ToDouble(o.cell(c, r));
            arrays.SourceMatrix[c][r] = static_cast<double>(s.approx);
        }
    for (int r = 2; r <= rows; ++r) {
        Number& f = factors[Size(r)] = ToDouble(o.factor(Factor::y, r));
        arrays.RowFactors[r] = static_cast<double>(f.approx);
    }

    for (int c = 1; c <= columns; ++c) {
        arrays.ResultMatrix[c][1] = arrays.SourceMatrix[c][1];
        if (const Rational* value = source[Size(c)][1].exact.get(); exactAnswer && value != nullptr)
            exact[Size(c)][1] = *value;
        // The report gets a copy, because the first row is still needed for each row below.
        o.computed(c, 1, source[Size(c)][1]);
    }
    for (int r = 2; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            // First-row entry 1, factor -1/3 and own entry 2 give 5/3, which the rounded answer
            // shows as 1,667. Product and sum stay extended and are rounded to double once, at the
            // end.
            Number result = ToDouble(Add(Mul(source[Size(c)][1], factors[Size(r)]), source[Size(c)][Size(r)]));
            arrays.ResultMatrix[c][r] = static_cast<double>(result.approx);
            // The exact value is copied out before result is moved away.
            if (const Rational* value = result.exact.get(); exactAnswer && value != nullptr)
                exact[Size(c)][Size(r)] = *value;
            o.computed(c, r, std::move(result));
        }

    sheet.batchAnswer([&] {
        sheet.insertAnswer(sheet.signFlag() ? QStringLiteral("+") : QStringLiteral("-"));
        const QString separator = QStringLiteral(" | ");
        for (int r = 1; r <= rows; ++r) {
            sheet.addAnswerLine();
            for (int c = 1; c <= columns; ++c) {
                const std::optional<Rational>& value = exact[Size(c)][Size(r)];
                // While exact fractions are on, the answer shows the exact values.
                sheet.insertAnswer((value ? FormatExact(*value) : FormatNumber(RoundToThousandths(arrays.ResultMatrix[c][r]))) +
                                   separator);
            }
        }
    });
}

void PutBackResult(Sheet& sheet, const EliminationArrays& arrays, Report* report)
{
    Operands o(sheet, report);
    o.names(Operation::PutBack);
    sheet.writeValue(Spin::aa, sheet.value(Spin::aa) - 1);
    sheet.writeValue(Spin::bb, sheet.value(Spin::bb) - 1);
    sheet.UpdateFactorFields();
    // Read back rather than calculated, since writeValue may clamp: PlainSheet keeps 1 where 0 is
    // asked for.
    const int rows = sheet.value(Spin::bb);
    const int columns = sheet.value(Spin::aa);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            o.setCell(c, r, o.result(c + 1, r + 1, arrays.ResultMatrix[c + 1][r + 1]));
}
