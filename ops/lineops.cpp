#include "ops/lineops.h"

#include "core/checked.h"
#include "core/numbertext.h"
#include "workspace/workspace.h"

#include <QString>

#include <array>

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
void SwapLines(Workspace& workspace, int count, Line first, Line second)
{
    std::array<double, LastGridLine + 1> swapLine{};
    for (int i = 1; i <= count; ++i)
        swapLine[i] = checked::ToDouble(ParseNumber(workspace.cell(first.column(i), first.row(i))));

    workspace.flipSign();
    for (int i = 1; i <= count; ++i)
        workspace.setCell(first.column(i), first.row(i), workspace.cell(second.column(i), second.row(i)));
    for (int i = 1; i <= count; ++i)
        workspace.setCell(second.column(i), second.row(i), FormatNumber(swapLine[i]));
}

template <class Operation>
void ScaleRows(Workspace& workspace, Operation operation)
{
    const int rows = workspace.rowCount();
    for (int r = 1; r <= rows; ++r) {
        const int columns = workspace.columnCount();
        for (int c = 1; c <= columns; ++c) {
            const Extended x = ParseNumber(workspace.cell(c, r));
            const Extended f = ParseNumber(workspace.factorText(Factor::ym, r));
            workspace.setCell(c, r, FormatNumber(operation(x, f)));
        }
    }
}

}  // namespace

void SwapRows(Workspace& workspace)
{
    SwapLines(workspace, workspace.columnCount(), Line{true, workspace.value(Spin::men1)},
              Line{true, workspace.value(Spin::men2)});
}

void SwapColumns(Workspace& workspace)
{
    SwapLines(workspace, workspace.rowCount(), Line{false, workspace.value(Spin::menstolb1)},
              Line{false, workspace.value(Spin::menstolb2)});
}

void MultiplyRows(Workspace& workspace) { ScaleRows(workspace, checked::Mul); }

void DivideRows(Workspace& workspace) { ScaleRows(workspace, checked::Div); }

void CombineRows(Workspace& workspace)
{
    const int source = workspace.value(Spin::sl1);
    const int target = workspace.value(Spin::sl2);
    const int columns = workspace.columnCount();
    for (int c = 1; c <= columns; ++c) {
        const Extended t = ParseNumber(workspace.cell(c, target));
        const Extended s = ParseNumber(workspace.cell(c, source));
        const Extended f = ParseNumber(workspace.factorText(Factor::ymn));
        workspace.setCell(c, target, FormatNumber(checked::Add(t, checked::Mul(s, f))));
    }
}

void ResetScaleFactors(Workspace& workspace)
{
    for (int r = 1; r <= LastGridLine; ++r)
        workspace.setFactorText(Factor::ym, r, One);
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
