/*
 * Applies row and column operations to the sheet through Operands, which pairs each number with
 * its exact value for the report. Swapping rows and swapping columns share SwapLines by way of
 * Line, and multiplying and dividing share ScaleRows. Nothing is kept here between calls.
 */
#include "ops/lineops.h"

#include "ops/operands.h"

#include <QString>

#include <array>
#include <utility>

namespace {

const QString One = QStringLiteral("1");

// A line of the grid, a row or a column: cell `index` along it.
struct Line {
    bool isRow;
    int number;
    int column(int index) const { return isRow ? index : number; }
    int row(int index) const { return isRow ? number : index; }
};

// The first line's values go through doubles, as the swap line holds them; the second line's
// texts move unconverted. Everything that can fail comes before the sign and the first write.
void SwapLines(Operands& o, int count, Line first, Line second)
{
    std::array<Number, LastGridLine + 1> swapLine{};
    for (int i = 1; i <= count; ++i)
        swapLine[i] = ToDouble(o.cell(first.column(i), first.row(i)));

    o.sheet.flipSign();
    // The second line's texts must be copied out before the next loop overwrites them. When both
    // lines are the same, this loop writes each text onto itself and the next one turns it into
    // number text, «007» into «7».
    for (int i = 1; i <= count; ++i) {
        const QString moved = o.sheet.cell(second.column(i), second.row(i));
        o.setCellText(first.column(i), first.row(i), moved, o.exactOf(second.column(i), second.row(i), moved));
    }
    for (int i = 1; i <= count; ++i)
        o.setCell(second.column(i), second.row(i), std::move(swapLine[i]));
}

// Takes the operands by value, which copies just a reference and a pointer, so callers can pass a
// temporary. The cell is the operation's first argument and the factor its second, so Div gives
// cell / factor.
template <class Operation>
void ScaleRows(Operands o, Operation operation)
{
    const int rows = o.sheet.rowCount();
    for (int r = 1; r <= rows; ++r) {
        const int columns = o.sheet.columnCount();
        for (int c = 1; c <= columns; ++c) {
            const Number x = o.cell(c, r);
            const Number f = o.factor(Factor::ym, r);
            o.setCell(c, r, operation(x, f));
        }
    }
}

}  // namespace

void SwapRows(Sheet& sheet, Report* report)
{
    Operands o(sheet, report);
    SwapLines(o, sheet.columnCount(), Line{true, sheet.value(Spin::men1)}, Line{true, sheet.value(Spin::men2)});
}

void SwapColumns(Sheet& sheet, Report* report)
{
    Operands o(sheet, report);
    SwapLines(o, sheet.rowCount(), Line{false, sheet.value(Spin::menstolb1)}, Line{false, sheet.value(Spin::menstolb2)});
}

void MultiplyRows(Sheet& sheet, Report* report) { ScaleRows(Operands(sheet, report), Mul); }

void DivideRows(Sheet& sheet, Report* report) { ScaleRows(Operands(sheet, report), Div); }

void CombineRows(Sheet& sheet, Report* report)
{
    Operands o(sheet, report);
    const int source = sheet.value(Spin::sl1);
    const int target = sheet.value(Spin::sl2);
    const int columns = sheet.columnCount();
    for (int c = 1; c <= columns; ++c) {
        // The target is written after all three reads. When source and target are the same row,
        // both therefore see the old value: 3 with a factor of 2 becomes 3 + 3 × 2 = 9.
        const Number t = o.cell(c, target);
        const Number s = o.cell(c, source);
        const Number f = o.factor(Factor::ymn);
        o.setCell(c, target, Add(t, Mul(s, f)));
    }
}

void ResetScaleFactors(Sheet& sheet, Report* report)
{
    Operands o(sheet, report);
    for (int r = 1; r <= LastGridLine; ++r)
        o.setFactorText(Factor::ym, r, One, Rational(1));
}

bool AcceptCombinationFactorKey(QChar key)
{
    const char16_t code = key.unicode();
    return code == 8 || (code >= 44 && code <= 46) || (code >= 48 && code <= 57);
}

void FilterCombinationFactorKey(QChar& key)
{
    if (!AcceptCombinationFactorKey(key))
        key = QChar();
}
