#pragma once

// Undo and redo over the whole workspace. A step is one operation of the main window that
// changed something: the state before it is kept, and undoing puts every cell (hidden ones
// included), the sizes, the factor fields, the row numbers, the sign, the answer text, the
// elimination arrays and the journal back as they were, without running the size change again.

#include "app/practicebase.h"
#include "journal/journal.h"
#include "ops/elimination.h"
#include "forms/errorbox.h"
#include "workspace/workspace.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

// Everything a step can change: what the workspace's controls hold, and what the main window
// keeps beside them. A new kind of state is one more member here (and in Cost below).
struct Snapshot {
    WorkspaceState workspace;
    EliminationArrays elimination;  // SourceMatrix, ResultMatrix, RowFactors
    std::shared_ptr<const journal::State> journal;  // exact values, ledger and entries in force
    std::shared_ptr<const PracticeBase> practice;   // what the next practice check starts from

    bool operator==(const Snapshot&) const = default;
};

// The bytes a snapshot holds beyond those it shares with `neighbour` (the snapshot next to it in
// the history, or nullptr): texts of Qt's shared strings count once however many snapshots hold
// them.
std::size_t Cost(const Snapshot& snapshot, const Snapshot* neighbour);
// The same for the journal's part: its shadows' texts and the digits of its exact values, the
// rows and parts it shares with `neighbour` counted there.
std::size_t JournalStateBytes(const journal::State& state, const journal::State* neighbour);

class History {
public:
    using Capture = std::function<Snapshot()>;
    using Restore = std::function<void(const Snapshot&)>;

    static constexpr std::size_t Limit = 10000;
    static constexpr std::size_t DefaultByteLimit = std::size_t{64} << 20;  // 64 MiB

    explicit History(std::size_t byteLimit = DefaultByteLimit) : byteLimit_(byteLimit) {}

    // Records a finished step; nothing is recorded when the step changed nothing (false). A new
    // step drops the steps that could have been redone, and the oldest steps go while there are
    // more than Limit or they hold more than the byte limit together (the newest step stays).
    bool record(Snapshot before, const Snapshot& after);

    bool undo(const Capture& capture, const Restore& restore);
    bool redo(const Capture& capture, const Restore& restore);
    void clear();

    std::size_t undoCount() const { return undo_.size(); }
    // A new step drops what was undone: a test of the cell editor's keys checks that none is left.
    std::size_t redoCount() const { return redo_.size(); }
    // What the kept snapshots hold together, shared texts counted once.
    std::size_t bytes() const { return undo_.bytes() + redo_.bytes(); }

private:
    // Snapshots in order, each with what it holds beyond its predecessor.
    class Stack {
    public:
        bool empty() const { return items_.empty(); }
        std::size_t size() const { return items_.size(); }
        std::size_t bytes() const { return bytes_; }
        const Snapshot& back() const { return items_.back().snapshot; }
        void push(Snapshot snapshot);
        Snapshot pop();
        void dropOldest();
        void clear();

    private:
        struct Item {
            Snapshot snapshot;
            std::size_t cost = 0;
        };
        std::deque<Item> items_;
        std::size_t bytes_ = 0;
    };

    void trim();

    std::size_t byteLimit_;
    Stack undo_;
    Stack redo_;
};

// Turns the main window's operations into steps of the history. An operation runs inside
// step(); operations that start inside another one (the size change that Put back causes)
// belong to the outer step. An edit of a cell is a step from the editor's opening to its
// closing; an operation started while the editor is open ends the edit's step first.
class StepRecorder {
public:
    StepRecorder(Workspace& workspace, EliminationArrays& elimination, std::size_t byteLimit = History::DefaultByteLimit)
        : workspace_(workspace), elimination_(elimination), history_(byteLimit)
    {
    }

    // The journal that sees every step just before it is recorded (what its operation reported,
    // whether it ran to its end, the texts before and after) and whose state each snapshot keeps.
    void keepJournal(journal::Journal* journal) { journal_ = journal; }
    // The practice check's matrix, kept in every snapshot, and what runs after every step that
    // is not an edit of a cell (once the journal has seen it).
    void keepPractice(std::shared_ptr<const PracticeBase>* base, std::function<void()> afterStep)
    {
        practice_ = base;
        afterStep_ = std::move(afterStep);
    }
    // While the practice mode is on, the student's typing (the edits of cells, and the steps
    // marked as typing: a paste into the grid) is not shown to the journal as it happens: it is
    // the step in progress, which an accepted check shows to it as the student's own. `catchUp`
    // runs at the start of every other step, before its operation reads anything, to show the
    // journal what was typed and never checked.
    void holdTyping(bool hold, std::function<void()> catchUp = {})
    {
        holdTyping_ = hold;
        catchUp_ = std::move(catchUp);
    }
    template <class Body>
    void typingStep(Body&& body)
    {
        typing_ = true;
        step(std::forward<Body>(body));
        typing_ = false;
    }

    // One step; an operation run in it with report() names itself to the journal there.
    template <class Body>
    void step(Body&& body)
    {
        begin();
        bool completed = false;
        Guarded([&] {
            body();
            completed = true;
        });
        end(completed);
    }

    // What the operation of the step in progress reports to the journal (nullptr without a
    // journal or outside a step).
    Report* report() const { return report_.get(); }

    void begin();
    void end(bool completed = true);
    void editStarted();
    void editFinished();

    bool undo();
    bool redo();
    // Forgets every step (the window's own preparation is not a step to undo).
    void clear() { history_.clear(); }

    const History& history() const { return history_; }

private:
    Snapshot capture() const;
    void restore(const Snapshot& snapshot);
    // Shows the step to the journal, whose new state `after` then holds, and records it.
    void record(Snapshot before, Snapshot& after, bool completed, journal::StepReport* report = nullptr, bool typing = false);
    bool move(bool undo);

    Workspace& workspace_;
    EliminationArrays& elimination_;
    History history_;
    journal::Journal* journal_ = nullptr;
    std::shared_ptr<const PracticeBase>* practice_ = nullptr;
    std::function<void()> afterStep_;
    bool holdTyping_ = false;
    bool typing_ = false;  // the step in progress is typing
    std::function<void()> catchUp_;
    std::unique_ptr<journal::StepReport> report_;
    int depth_ = 0;
    bool editing_ = false;
    Snapshot before_;
    Snapshot editBefore_;
};
