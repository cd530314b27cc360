#include "ops/elimination.h"

#include "core/checked.h"
#include "core/numbertext.h"
#include "workspace/workspace.h"

#include <QString>

static_assert(EliminationArrays::Size == LastGridLine + 1, "the arrays end where the grid ends");

void PickFactors(Workspace& workspace)
{
    const Extended pivot = ParseNumber(workspace.cell(1, 1));
    if (pivot == 0)
        return;
    const int rows = workspace.rowCount();
    for (int k = 2; k <= rows; ++k) {
        const Extended negated = checked::Neg(ParseNumber(workspace.cell(1, k)));
        const Extended divisor = ParseNumber(workspace.cell(1, 1));
        workspace.setFactorText(Factor::y, k, FormatNumber(checked::Div(negated, divisor)));
    }
}

void ComputeStep(Workspace& workspace, EliminationArrays& arrays)
{
    workspace.clearAnswer();
    const int rows = workspace.rowCount();
    const int columns = workspace.columnCount();

    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            arrays.SourceMatrix[c][r] = checked::ToDouble(ParseNumber(workspace.cell(c, r)));
    for (int r = 2; r <= rows; ++r)
        arrays.RowFactors[r] = checked::ToDouble(ParseNumber(workspace.factorText(Factor::y, r)));

    for (int c = 1; c <= columns; ++c)
        arrays.ResultMatrix[c][1] = arrays.SourceMatrix[c][1];
    for (int r = 2; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            const Extended product = checked::Mul(arrays.SourceMatrix[c][1], arrays.RowFactors[r]);
            arrays.ResultMatrix[c][r] = checked::ToDouble(checked::Add(product, arrays.SourceMatrix[c][r]));
        }

    workspace.batchAnswer([&] {
        workspace.insertAnswer(workspace.signFlag() ? QStringLiteral("+") : QStringLiteral("-"));
        const QString separator = QStringLiteral(" | ");
        for (int r = 1; r <= rows; ++r) {
            workspace.addAnswerLine();
            for (int c = 1; c <= columns; ++c)
                workspace.insertAnswer(FormatNumber(RoundToThousandths(arrays.ResultMatrix[c][r])) + separator);
        }
    });
}

void PutBackResult(Workspace& workspace, const EliminationArrays& arrays)
{
    workspace.writeValue(Spin::aa, workspace.value(Spin::aa) - 1);
    workspace.writeValue(Spin::bb, workspace.value(Spin::bb) - 1);
    workspace.UpdateFactorFields();
    const int rows = workspace.value(Spin::bb);
    const int columns = workspace.value(Spin::aa);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            workspace.setCell(c, r, FormatNumber(arrays.ResultMatrix[c + 1][r + 1]));
}
