/*
 * Edits the grid in place, cell by cell. The two swaps share SwapLines and the two scalings share
 * ScaleRows, both working through Operands so that a report, if given, learns of each write.
 * ResetAll goes straight to the sheet and takes no report. RewriteCells changes the written form
 * of values, and the last two functions judge single typed characters.
 */
#include "ops/lineops.h"

#include "ops/operands.h"

#include <QString>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QString Zero = QStringLiteral("0");
const QString One = QStringLiteral("1");

// A line of the grid, a row or a column: cell `index` along it.
struct Line {
    bool isRow;
    int number;
    // For row 3, index 5 means cell (5, 3); for column 3 it means cell (3, 5).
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
    for (int i = 1; i <= count; ++i) {
        // The second line's text and exact value are both fetched before the first line's cell is
        // overwritten. When both are the same line, the texts move onto themselves and the last
        // loop turns «007» into «7».
        const QString moved = o.sheet.cell(second.column(i), second.row(i));
        o.setCellText(first.column(i), first.row(i), moved, o.exactOf(second.column(i), second.row(i), moved));
    }
    for (int i = 1; i <= count; ++i)
        o.setCell(second.column(i), second.row(i), std::move(swapLine[i]));
}

// Shared body of multiplying and dividing, with Mul or Div as the formula. The factor texts are
// recorded before the first cell changes but converted inside the loop, so a bad factor in row 3
// stops it with rows 1 and 2 already scaled.
template <class Formula>
void ScaleRows(Operands o, Operation operation, Formula formula)
{
    o.names(operation);
    const int rows = o.rowCount();
    for (int r = 1; r <= rows; ++r)
        o.uses(Factor::ym, r);
    for (int r = 1; r <= rows; ++r) {
        const int columns = o.columnCount();
        for (int c = 1; c <= columns; ++c) {
            const Number x = o.cell(c, r);
            const Number f = o.factor(Factor::ym, r);
            o.setCell(c, r, formula(x, f));
        }
    }
}

}  // namespace

void SwapRows(Sheet& sheet, Report* report)
{
    Operands o(sheet, report);
    o.names(Operation::SwapRows);
    const int first = sheet.value(Spin::men1);
    const int second = sheet.value(Spin::men2);
    o.lines(first, second);
    SwapLines(o, o.columnCount(), Line{true, first}, Line{true, second});
}

void SwapColumns(Sheet& sheet, Report* report)
{
    Operands o(sheet, report);
    o.names(Operation::SwapColumns);
    const int first = sheet.value(Spin::menstolb1);
    const int second = sheet.value(Spin::menstolb2);
    o.lines(first, second);
    SwapLines(o, o.rowCount(), Line{false, first}, Line{false, second});
}

void MultiplyRows(Sheet& sheet, Report* report) { ScaleRows(Operands(sheet, report), Operation::MultiplyRows, Mul); }

void DivideRows(Sheet& sheet, Report* report) { ScaleRows(Operands(sheet, report), Operation::DivideRows, Div); }

void CombineRows(Sheet& sheet, Report* report)
{
    Operands o(sheet, report);
    o.names(Operation::CombineRows);
    const int source = sheet.value(Spin::sl1);
    const int target = sheet.value(Spin::sl2);
    o.lines(source, target);
    o.uses(Factor::ymn);
    const int columns = o.columnCount();
    for (int c = 1; c <= columns; ++c) {
        // Target 1, source 4 and factor -0,5 give 1 + 4 × -0,5 = -1. The source is read before the
        // write, so when both are the same row, 3 with factor 2 becomes 3 + 3 × 2 = 9.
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

void ResetAll(Sheet& sheet)
{
    for (int c = 1; c <= LastGridLine; ++c)
        for (int r = 1; r <= LastGridLine; ++r)
            sheet.setCell(c, r, Zero);
    // The first row is only added to others and has no y, so this loop starts at 2.
    for (int k = 2; k <= LastGridLine; ++k)
        sheet.setFactorText(Factor::y, k, Zero);
    for (int k = 1; k <= LastGridLine; ++k)
        sheet.setFactorText(Factor::ym, k, One);
    sheet.writeValue(Spin::sl1, 1);
    sheet.writeValue(Spin::sl2, 2);
    sheet.setFactorText(Factor::ymn, 0, One);
    sheet.clearAnswer();
    sheet.setSignFlag(true);
    sheet.writeValue(Spin::men1, 1);
    sheet.writeValue(Spin::men2, 2);
    sheet.writeValue(Spin::menstolb1, 1);
    sheet.writeValue(Spin::menstolb2, 2);
}

void RewriteCells(Sheet& sheet, Report* report)
{
    Operands o(sheet, report);
    // Asked of the sheet directly, so these counts are not written into the report's parameters.
    const int rows = sheet.rowCount();
    const int columns = sheet.columnCount();
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            const QString text = sheet.cell(c, r);
            std::optional<Rational> exact = o.exactOf(c, r, text);
            if (!exact)
                exact = TryParseFraction(text);
            if (!exact)
                continue;
            if (ExactFractionsOn()) {
                o.setCellText(c, r, FormatExact(*exact), exact);
                continue;
            }
            const long double approx = ToExtended(*exact);
            // The report gets the unrounded value beside the rounded text, so a later call with
            // fractions on can write 5/3 again. A value beyond the double range keeps its text.
            if (std::isfinite(approx) && std::fabs(approx) <= std::numeric_limits<double>::max())
                o.setCellText(c, r, FormatNumber(approx), exact);
        }
}

bool AcceptCombinationFactorKey(QChar key)
{
    const char16_t code = key.unicode();
    if (ExactFractionsOn() && (code == u'/' || code == u' '))
        return true;
    // Code 8 is backspace, 44 to 46 are comma, minus and point, and 48 to 57 are the digits. The
    // gap at 47 is the slash, which passes only through the test above.
    return code == 8 || (code >= 44 && code <= 46) || (code >= 48 && code <= 57);
}

void FilterCombinationFactorKey(QChar& key)
{
    if (!AcceptCombinationFactorKey(key))
        key = QChar();
}
