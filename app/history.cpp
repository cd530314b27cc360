/*
 * Keeps undo and redo as two stacks of snapshots under a count and a byte limit, and turns nested
 * operations and cell edits into single steps on them. StepRecorder captures the state at the
 * outermost begin() and at its matching end(), shows the pair to the journal unless it is held
 * typing, and passes both to History, which stores only the earlier one. Undo and redo move the
 * present state to the opposite stack before restoring the popped one. Each snapshot is charged
 * for what it does not share with its neighbour.
 */
#include "app/history.h"

#include <utility>

namespace {

// Qt's string header beside its characters.
constexpr std::size_t StringHeader = 16;

std::size_t OwnBytes(const QString& text, const QString* neighbour)
{
    if (text.capacity() == 0)
        return 0;  // empty, or a literal that lives in the program
    if (neighbour != nullptr && neighbour->constData() == text.constData())
        return 0;  // one buffer, shared with the neighbour
    // A text of its own with capacity 10 costs 16 + 10 * 2 = 36 bytes.
    return StringHeader + static_cast<std::size_t>(text.capacity()) * sizeof(QChar);
}

// Texts are compared by position only, so a buffer shared with a different index is counted again.
template <std::size_t N>
std::size_t OwnBytes(const std::array<QString, N>& texts, const std::array<QString, N>* neighbour)
{
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < N; ++i)
        bytes += OwnBytes(texts[i], neighbour != nullptr ? &(*neighbour)[i] : nullptr);
    return bytes;
}

std::size_t OwnBytes(const std::optional<journal::Rational>& q)
{
    return q ? journal::DigitBytes(*q) : 0;
}

std::size_t OwnBytes(const journal::Shadow& s)
{
    return static_cast<std::size_t>(s.text.capacity()) * sizeof(QChar) + OwnBytes(s.value);
}

}  // namespace

std::size_t JournalStateBytes(const journal::State& state, const journal::State* neighbour)
{
    std::size_t bytes = sizeof(journal::State);
    // Parts are compared by address, not content, so a state that differs in one row's pointer
    // adds the Shadows object and that row alone.
    if (state.shadows && (neighbour == nullptr || neighbour->shadows != state.shadows)) {
        const journal::Shadows* near = neighbour != nullptr ? neighbour->shadows.get() : nullptr;
        bytes += sizeof(journal::Shadows);
        for (std::size_t r = 1; r < state.shadows->rows.size(); ++r)
            if (near == nullptr || near->rows[r] != state.shadows->rows[r]) {
                bytes += sizeof(journal::Shadows::Line);
                for (const journal::Shadow& s : *state.shadows->rows[r])
                    bytes += OwnBytes(s);
            }
        if (near == nullptr || near->factors != state.shadows->factors) {
            bytes += sizeof(journal::Shadows::Factors);
            for (const journal::Shadow& s : *state.shadows->factors)
                bytes += OwnBytes(s);
        }
    }
    if (state.computed && (neighbour == nullptr || neighbour->computed != state.computed)) {
        bytes += sizeof(journal::Computed);
        for (const auto& q : state.computed->result)
            bytes += OwnBytes(q);
        if (state.computed->read)
            for (const journal::MatrixCell& cell : state.computed->read->cells)
                bytes += sizeof(journal::MatrixCell) + OwnBytes(cell.value);
    }
    return bytes;
}

std::size_t Cost(const Snapshot& snapshot, const Snapshot* neighbour)
{
    const WorkspaceState& state = snapshot.workspace;
    const WorkspaceState* near = neighbour != nullptr ? &neighbour->workspace : nullptr;
    return sizeof(Snapshot) + OwnBytes(state.cells, near != nullptr ? &near->cells : nullptr) +
           OwnBytes(state.spinTexts, near != nullptr ? &near->spinTexts : nullptr) +
           OwnBytes(state.factorTexts, near != nullptr ? &near->factorTexts : nullptr) +
           OwnBytes(state.answer, near != nullptr ? &near->answer : nullptr) +
           (snapshot.practice == nullptr || (neighbour != nullptr && neighbour->practice == snapshot.practice)
                ? 0
                : sizeof(PracticeBase) + snapshot.practice->values.cells.size() * sizeof(Rational)) +
           (snapshot.journal == nullptr ? 0
                                        : JournalStateBytes(*snapshot.journal,
                                                              neighbour != nullptr ? neighbour->journal.get() : nullptr));
}

void History::Stack::push(Snapshot snapshot)
{
    // Measured before the push; afterwards back() would be this snapshot itself, and its texts
    // would seem shared.
    const std::size_t cost = Cost(snapshot, items_.empty() ? nullptr : &items_.back().snapshot);
    items_.push_back({std::move(snapshot), cost});
    bytes_ += cost;
}

// The stack must not be empty. Costs refer to the predecessor, so removing the newest leaves the
// others right.
Snapshot History::Stack::pop()
{
    Item item = std::move(items_.back());
    items_.pop_back();
    bytes_ -= item.cost;
    return std::move(item.snapshot);
}

void History::Stack::dropOldest()
{
    bytes_ -= items_.front().cost;
    items_.pop_front();
    if (items_.empty())
        return;
    // The new oldest one now holds alone what it shared with the one dropped.
    Item& oldest = items_.front();
    // For example, costs 100 and 30 sum to 130; dropping the first leaves 30, and if the second
    // holds 95 alone, the total becomes 95.
    bytes_ -= oldest.cost;
    oldest.cost = Cost(oldest.snapshot, nullptr);
    bytes_ += oldest.cost;
}

void History::Stack::clear()
{
    items_.clear();
    bytes_ = 0;
}

bool History::record(Snapshot before, const Snapshot& after)
{
    // The journal and practice pointers compare by address, so a new journal state alone makes a
    // step.
    if (before == after)
        return false;
    redo_.clear();
    undo_.push(std::move(before));
    trim();
    return true;
}

void History::trim()
{
    while (undo_.size() > Limit)
        undo_.dropOldest();
    // The redo stack counts towards the limit but is not trimmed here, so the total can stay above
    // it with one undo step left.
    while (bytes() > byteLimit_ && undo_.size() > 1)
        undo_.dropOldest();
}

bool History::undo(const Capture& capture, const Restore& restore)
{
    if (undo_.empty())
        return false;
    redo_.push(capture());
    restore(undo_.pop());
    trim();
    return true;
}

bool History::redo(const Capture& capture, const Restore& restore)
{
    if (redo_.empty())
        return false;
    undo_.push(capture());
    restore(redo_.pop());
    trim();
    return true;
}

void History::clear()
{
    undo_.clear();
    redo_.clear();
}

Snapshot StepRecorder::capture() const
{
    return Snapshot{workspace_.snapshot(), elimination_, journal_ != nullptr ? journal_->state() : nullptr,
                    practice_ != nullptr ? *practice_ : nullptr};
}

void StepRecorder::restore(const Snapshot& snapshot)
{
    workspace_.restore(snapshot.workspace);
    elimination_ = snapshot.elimination;
    if (journal_ != nullptr)
        journal_->restore(snapshot.journal);
    if (practice_ != nullptr)
        *practice_ = snapshot.practice;
}

void StepRecorder::record(Snapshot before, Snapshot& after, bool completed, journal::StepReport* report, bool typing)
{
    if (journal_ != nullptr && !(typing && holdTyping_)) {
        // A fault of the journal is shown like any other, and the step is recorded all the same.
        Guarded([&] {
            journal_->observe(before.workspace, after.workspace, completed, report);
        });
        // Outside the guard, so after takes the journal's state even when observe() throws; held
        // typing leaves the captured one.
        after.journal = journal_->state();
    }
    history_.record(std::move(before), after);
}

void StepRecorder::begin()
{
    // Nested operations only raise the depth, so before_ stays the outermost one's.
    if (depth_++ > 0)
        return;
    before_ = capture();
    // The open edit becomes a step of its own, and before_, with any new journal state record()
    // puts in it, starts the operation.
    if (editing_)
        record(editBefore_, before_, true, nullptr, true);
    // before_ is already taken, so what catchUp_ changes in the captured state is undone with this
    // step.
    if (holdTyping_ && !typing_ && catchUp_ && journal_ != nullptr)
        Guarded([&] { catchUp_(); });
    // The operation's reads are resolved against the journal's state from here on.
    if (journal_ != nullptr)
        report_ = std::make_unique<journal::StepReport>(journal_->state());
}

void StepRecorder::end(bool completed)
{
    if (depth_ == 0 || --depth_ > 0)
        return;
    Snapshot after = capture();
    // What an operation wrote into the answer window is taken back by this history, not by
    // the window's own undo of typing.
    if (after.workspace.answer != before_.workspace.answer)
        workspace_.forgetAnswerUndo();
    const std::unique_ptr<journal::StepReport> report = std::move(report_);
    record(std::move(before_), after, completed, report.get(), typing_);
    // The depth is 0 again, so a step started by afterStep_ is recorded separately.
    if (afterStep_ && !typing_)
        afterStep_();
    // The editor is still open: its next step must start here, or it would take in the operation's
    // changes.
    if (editing_)
        editBefore_ = capture();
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
    // Inside an operation (an error box it shows takes the focus from the editor) the edit's
    // step was recorded when the operation began, and what changed since is the operation's.
    if (depth_ > 0)
        return;
    Snapshot after = capture();
    record(std::move(editBefore_), after, true, nullptr, true);
}

bool StepRecorder::move(bool undo)
{
    // Restoring in the middle of an operation would mix old state into its step, so the move is
    // refused.
    if (depth_ > 0)
        return false;
    // Typing in an open editor becomes a step first, so undo takes back that edit; if it changed
    // anything, redo then finds nothing, since recording drops the redo stack.
    editFinished();
    const History::Capture capturing = [this] { return capture(); };
    const History::Restore restoring = [this](const Snapshot& snapshot) { restore(snapshot); };
    return undo ? history_.undo(capturing, restoring) : history_.redo(capturing, restoring);
}

bool StepRecorder::undo() { return move(true); }

bool StepRecorder::redo() { return move(false); }
