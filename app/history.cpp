#include "app/history.h"

#include "workspace/matrixgrid.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>

namespace {

std::array<SpinField*, 8> SpinFields(const WorkspaceControls& c)
{
    return {c.aa, c.bb, c.men1, c.men2, c.menstolb1, c.menstolb2, c.sl1, c.sl2};
}

QString FactorFieldName(std::size_t i)
{
    if (i < 7)
        return QLatin1Char('y') + FormatCount(static_cast<qint32>(i) + 2);
    if (i < 15)
        return QStringLiteral("ym") + FormatCount(static_cast<qint32>(i) - 6);
    return QStringLiteral("ymn");
}

}  // namespace

WorkspaceState CaptureState(const Workspace& workspace)
{
    const WorkspaceControls& c = workspace.controls();
    WorkspaceState state;
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 9; ++row)
            state.cells[static_cast<std::size_t>(column * 9 + row)] = workspace.cell(column, row);
    const auto spins = SpinFields(c);
    for (std::size_t i = 0; i < spins.size(); ++i)
        state.spinTexts[i] = spins[i]->fieldText();
    for (std::size_t i = 0; i < state.factorTexts.size(); ++i) {
        const QLineEdit* field = workspace.field(FactorFieldName(i));
        state.factorTexts[i] = field->text();
        if (i < state.factorShown.size())
            state.factorShown[i] = !field->isHidden();
    }
    state.gridColumns = c.grid->matrix()->visibleColumns();
    state.gridRows = c.grid->matrix()->visibleRows();
    state.sign = workspace.signFlag();
    state.answer = workspace.answerText();
    return state;
}

void RestoreState(Workspace& workspace, const WorkspaceState& state)
{
    const WorkspaceControls& c = workspace.controls();
    MatrixModel* matrix = c.grid->matrix();
    matrix->setVisibleColumns(state.gridColumns);
    matrix->setVisibleRows(state.gridRows);
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 9; ++row)
            workspace.setCell(column, row, state.cells[static_cast<std::size_t>(column * 9 + row)]);
    const auto spins = SpinFields(c);
    for (std::size_t i = 0; i < spins.size(); ++i) {
        const QSignalBlocker quiet(spins[i]);  // the sizes come back without clearing the grid
        spins[i]->setFieldText(state.spinTexts[i]);
    }
    for (std::size_t i = 0; i < state.factorTexts.size(); ++i) {
        QLineEdit* field = workspace.field(FactorFieldName(i));
        field->setText(state.factorTexts[i]);
        if (i < state.factorShown.size())
            field->setHidden(!state.factorShown[i]);
    }
    workspace.setSignFlag(state.sign);
    if (workspace.answerText() != state.answer) {
        QString text = state.answer;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        c.answer->setPlainText(text);
        c.answer->moveCursor(QTextCursor::End);
    }
}

void History::record(WorkspaceState before, const WorkspaceState& after)
{
    if (before == after)
        return;
    if (undo_.size() >= Limit)
        undo_.pop_front();
    undo_.push_back(std::move(before));
    redo_.clear();
}

bool History::undo(const Capture& capture, const Restore& restore)
{
    if (undo_.empty())
        return false;
    redo_.push_back(capture());
    restore(undo_.back());
    undo_.pop_back();
    return true;
}

bool History::redo(const Capture& capture, const Restore& restore)
{
    if (redo_.empty())
        return false;
    undo_.push_back(capture());
    restore(redo_.back());
    redo_.pop_back();
    return true;
}

void History::clear()
{
    undo_.clear();
    redo_.clear();
}

void StepRecorder::keepAlso(std::function<QByteArray()> save, std::function<void(const QByteArray&)> load)
{
    saveExtra_ = std::move(save);
    loadExtra_ = std::move(load);
}

WorkspaceState StepRecorder::capture() const
{
    WorkspaceState state = CaptureState(workspace_);
    if (saveExtra_)
        state.extra = saveExtra_();
    return state;
}

void StepRecorder::restore(const WorkspaceState& state)
{
    RestoreState(workspace_, state);
    if (loadExtra_)
        loadExtra_(state.extra);
}

void StepRecorder::begin()
{
    if (depth_++ > 0)
        return;
    before_ = capture();
    if (editing_)
        history_.record(editBefore_, before_);
}

void StepRecorder::end()
{
    if (depth_ == 0 || --depth_ > 0)
        return;
    const WorkspaceState after = capture();
    // What an operation wrote into the answer window is taken back by this history, not by
    // the window's own undo of typing.
    if (after.answer != before_.answer)
        workspace_.controls().answer->document()->clearUndoRedoStacks();
    history_.record(std::move(before_), after);
    if (editing_)
        editBefore_ = after;
}

void StepRecorder::editStarted()
{
    editing_ = true;
    editBefore_ = capture();
}

void StepRecorder::editFinished()
{
    if (!editing_)
        return;
    editing_ = false;
    history_.record(std::move(editBefore_), capture());
}

bool StepRecorder::undo()
{
    if (depth_ > 0)
        return false;
    editFinished();
    return history_.undo([this] { return capture(); }, [this](const WorkspaceState& state) { restore(state); });
}

bool StepRecorder::redo()
{
    if (depth_ > 0)
        return false;
    editFinished();
    return history_.redo([this] { return capture(); }, [this](const WorkspaceState& state) { restore(state); });
}
