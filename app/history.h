#pragma once

// Undo and redo over the whole workspace. A step is one operation of the main window that
// changed something: the state before it is kept, and undoing puts every cell (hidden ones
// included), the sizes, the factor fields, the row numbers, the sign and the answer text back
// as they were, without running the size change again.

#include <QByteArray>
#include <QString>

#include <array>
#include <deque>
#include <functional>

#include "workspace/errorbox.h"

class Workspace;

struct WorkspaceState {
    std::array<QString, 81> cells;      // [column * 9 + row]
    std::array<QString, 8> spinTexts;   // aa, bb, men1, men2, menstolb1, menstolb2, sl1, sl2
    std::array<QString, 16> factorTexts;  // y2..y8, ym1..ym8, ymn
    std::array<bool, 7> factorShown{};  // y2..y8
    int gridColumns = 0;
    int gridRows = 0;
    bool sign = true;
    QString answer;
    QByteArray extra;  // state the window keeps beside the controls (the elimination arrays)

    bool operator==(const WorkspaceState&) const = default;
};

WorkspaceState CaptureState(const Workspace& workspace);
void RestoreState(Workspace& workspace, const WorkspaceState& state);

class History {
public:
    using Capture = std::function<WorkspaceState()>;
    using Restore = std::function<void(const WorkspaceState&)>;

    static constexpr std::size_t Limit = 10000;

    // Records a finished step; nothing is recorded when the step changed nothing. A new step
    // drops the steps that could have been redone.
    void record(WorkspaceState before, const WorkspaceState& after);

    bool undo(const Capture& capture, const Restore& restore);
    bool redo(const Capture& capture, const Restore& restore);
    void clear();

private:
    std::deque<WorkspaceState> undo_;
    std::deque<WorkspaceState> redo_;
};

// Turns the main window's operations into steps of the history. An operation runs inside
// step(); operations that start inside another one (the size change that Put back causes)
// belong to the outer step. An edit of a cell is a step from the editor's opening to its
// closing; an operation started while the editor is open ends the edit's step first.
class StepRecorder {
public:
    explicit StepRecorder(Workspace& workspace) : workspace_(workspace) {}

    // State kept outside the controls that undo puts back too, as bytes.
    void keepAlso(std::function<QByteArray()> save, std::function<void(const QByteArray&)> load);

    template <class Body>
    void step(Body&& body)
    {
        begin();
        Guarded(body);
        end();
    }

    void begin();
    void end();
    void editStarted();
    void editFinished();

    bool undo();
    bool redo();
    // Forgets every step (the window's own preparation is not a step to undo).
    void clear() { history_.clear(); }

private:
    WorkspaceState capture() const;
    void restore(const WorkspaceState& state);

    Workspace& workspace_;
    std::function<QByteArray()> saveExtra_;
    std::function<void(const QByteArray&)> loadExtra_;
    History history_;
    int depth_ = 0;
    bool editing_ = false;
    WorkspaceState before_;
    WorkspaceState editBefore_;
};
