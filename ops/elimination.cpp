#include "ops/elimination.h"

#include "ops/sizecount.h"
#include "core/checked.h"
#include "core/numbertext.h"
#include "workspace/workspace.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

namespace {

static_assert(EliminationArrays::Size == LastGridLine + 1, "the arrays end where the grid ends");

QString FactorName(int row) { return QLatin1Char('y') + FormatCount(row); }

// Groups the writes into the answer window, so that it lays its text out once at the end and
// not after every value (several times faster for 8 × 8). What was written stays when an error
// ends the writing early.
class AnswerEdit {
public:
    explicit AnswerEdit(Workspace& workspace) : cursor_(workspace.controls().answer->document())
    {
        cursor_.beginEditBlock();
    }
    ~AnswerEdit() { cursor_.endEditBlock(); }
    AnswerEdit(const AnswerEdit&) = delete;
    AnswerEdit& operator=(const AnswerEdit&) = delete;

private:
    QTextCursor cursor_;
};

}  // namespace

void PickFactors(Workspace& workspace)
{
    const Extended pivot = ParseNumber(workspace.cell(1, 1));
    if (pivot == 0)
        return;
    const int rows = SizeCount(workspace.controls().bb);
    for (int k = 2; k <= rows; ++k) {
        const Extended negated = checked::Neg(ParseNumber(workspace.cell(1, k)));
        const Extended divisor = ParseNumber(workspace.cell(1, 1));
        workspace.setFieldText(FactorName(k), FormatNumber(checked::Div(negated, divisor)));
    }
}

void ComputeStep(Workspace& workspace, EliminationArrays& arrays)
{
    workspace.clearAnswer();
    const WorkspaceControls& controls = workspace.controls();
    const int rows = SizeCount(controls.bb);
    const int columns = SizeCount(controls.aa);

    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            arrays.SourceMatrix[c][r] = checked::ToDouble(ParseNumber(workspace.cell(c, r)));
    for (int r = 2; r <= rows; ++r)
        arrays.RowFactors[r] = checked::ToDouble(ParseNumber(workspace.fieldText(FactorName(r))));

    for (int c = 1; c <= columns; ++c)
        arrays.ResultMatrix[c][1] = arrays.SourceMatrix[c][1];
    for (int r = 2; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            const Extended product = checked::Mul(arrays.SourceMatrix[c][1], arrays.RowFactors[r]);
            arrays.ResultMatrix[c][r] = checked::ToDouble(checked::Add(product, arrays.SourceMatrix[c][r]));
        }

    const AnswerEdit edit(workspace);
    workspace.insertAnswer(workspace.signFlag() ? QStringLiteral("+") : QStringLiteral("-"));
    const QString separator = QStringLiteral(" | ");
    for (int r = 1; r <= rows; ++r) {
        workspace.addAnswerLine();
        for (int c = 1; c <= columns; ++c)
            workspace.insertAnswer(FormatNumber(RoundToThousandths(arrays.ResultMatrix[c][r])) + separator);
    }
}

void PutBackResult(Workspace& workspace, const EliminationArrays& arrays)
{
    const WorkspaceControls& controls = workspace.controls();
    Workspace::writeValue(controls.aa, Workspace::value(controls.aa) - 1);
    Workspace::writeValue(controls.bb, Workspace::value(controls.bb) - 1);
    workspace.UpdateFactorFields();
    const int rows = Workspace::value(controls.bb);
    const int columns = Workspace::value(controls.aa);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            workspace.setCell(c, r, FormatNumber(arrays.ResultMatrix[c + 1][r + 1]));
}
