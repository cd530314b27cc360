#include "journal/journal.h"

#include "core/numbertext.h"

#include <algorithm>

namespace journal {

namespace {

// The loop count of an operation: the size text as a count, never beyond the grid, 0 for none.
int Count(const QString& text)
{
    const std::optional<qint32> count = TryParseCount(text);
    return count ? std::min<int>(*count, LastGridLine) : 0;
}

}  // namespace

Journal::Journal() : state_(std::make_shared<State>()) {}

void Journal::restore(std::shared_ptr<const State> state)
{
    if (state == nullptr || state == state_)
        return;
    state_ = std::move(state);
    emit changed();
}

std::optional<Rational> Journal::cellValue(int column, int row, const QString& text) const
{
    return Resolve(text, state_->shadows->cell(column, row));
}

std::optional<Rational> Journal::factorValue(int index, const QString& text) const
{
    return Resolve(text, state_->shadows->factor(static_cast<std::size_t>(index)));
}

void Journal::observe(Operation operation, const SheetTexts& before, const SheetTexts& after, bool completed,
                      StepReport* report)
{
    // Compute and Pick are followed even when no text changed: a second Compute on a matrix
    // that differs in less than the answer's rounding leaves the answer as it was, yet what it
    // computed is what the next Put back writes; a Pick may write the very texts a field held,
    // and they then stand for the exact quotients. A Pick that its pivot stopped did nothing.
    const bool followedUnchanged = operation == Operation::Compute
        || (operation == Operation::Pick && report != nullptr && report->hasStarted());
    if (before == after && !followedUnchanged)
        return;
    const std::uint64_t serial = ++serials_;
    const State& old = *state_;
    auto next = std::make_shared<State>(old);
    const Values in(before, *old.shadows);
    const ShadowsAfterStep shadows =
        ShadowsAfter(old.shadows, before, after, report != nullptr ? report->takeWrites() : Writes(), completed);
    next->shadows = shadows.shadows;
    const int rows = Count(before.spin(Spin::bb));
    const int columns = Count(before.spin(Spin::aa));
    if (operation == Operation::Compute)
        next->computed = ComputedAfter(old.computed, rows, columns, before, after, in,
                                       report != nullptr ? report->takeResults() : StepReport::Results(), completed);
    const bool textsChanged = VisibleTextsDiffer(before, after);
    if (operation == Operation::Other) {
        if (textsChanged)
            next->ledger.sectionPending = true;
        state_ = std::move(next);
        emit changed();
        return;
    }
    const Values out(after, *next->shadows);
    const StepFacts step{operation, completed, before, after, in, out, VisibleMatrix(before, in),
                         VisibleMatrix(after, out), rows, columns, shadows.written, *old.computed, *next->computed,
                         textsChanged};
    const LedgerStep ledger = Advance(next->ledger, step);
    entries_.resize(old.entries);
    Entry entry;
    entry.serial = serial;
    entry.opensSection = ledger.opensSection;
    entry.section = next->ledger.section;
    entry.detA = next->ledger.detA;
    WriteEntry(entry, step, ledger, next->ledger.section);
    entries_.push_back(std::move(entry));
    next->entries = entries_.size();
    state_ = std::move(next);
    emit changed();
}

QString Journal::screenText() const { return Document(entries_, size(), Style::Screen); }
QString Journal::plainText() const { return Document(entries_, size(), Style::Plain); }
QString Journal::latexText() const { return Document(entries_, size(), Style::Latex); }

}  // namespace journal
