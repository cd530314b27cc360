/*
 * Records what the operations of one step write and compute, and answers their reads from those
 * records before turning to the start state, which it never changes. Cells and factors share one
 * list in order of writing, and the index arrays point to the newest entry for each place. Those
 * indices hold only while the lists are intact, so the lists are taken after the last read.
 */
#include "journal/stepreport.h"

#include <utility>

namespace journal {

StepReport::StepReport(std::shared_ptr<const State> start) : start_(std::move(start))
{
    // Index 0 is a real entry, so the zeros from the declaration cannot mean "none yet".
    lastCell_.fill(-1);
    lastFactor_.fill(-1);
    lastResult_.fill(-1);
}

std::optional<Rational> StepReport::cellValue(int column, int row, const QString& text) const
{
    // The text must match too: after 0,33 was written as 1/3, a cell now reading 0,5 is resolved
    // against its start shadow instead.
    if (const int i = lastCell_[CellIndex(column, row)]; i >= 0 && writes_[static_cast<std::size_t>(i)].text == text)
        return writes_[static_cast<std::size_t>(i)].value;
    return Resolve(text, start_->shadows->cell(column, row));
}

std::optional<Rational> StepReport::factorValue(Factor kind, int number, const QString& text) const
{
    if (!IsFactorField(kind, number))
        return ExactValueOfText(text);
    const std::size_t index = FactorIndex(kind, number);
    if (const int i = lastFactor_[index]; i >= 0 && writes_[static_cast<std::size_t>(i)].text == text)
        return writes_[static_cast<std::size_t>(i)].value;
    return Resolve(text, start_->shadows->factor(index));
}

std::optional<Rational> StepReport::resultValue(int column, int row) const
{
    // Results have no text to compare, and an entry reported without a value still hides the one
    // from the start.
    if (const int i = lastResult_[CellIndex(column, row)]; i >= 0)
        return results_[static_cast<std::size_t>(i)].second;
    return start_->computed->result[CellIndex(column, row)];
}

void StepReport::cellWritten(int column, int row, const QString& text, std::optional<Rational> value)
{
    // Taken before the push, the size is the new entry's index.
    lastCell_[CellIndex(column, row)] = static_cast<int>(writes_.size());
    writes_.push_back({false, CellIndex(column, row), text, std::move(value)});
}

void StepReport::factorWritten(Factor kind, int number, const QString& text, std::optional<Rational> value)
{
    if (!IsFactorField(kind, number))
        return;
    lastFactor_[FactorIndex(kind, number)] = static_cast<int>(writes_.size());
    writes_.push_back({true, FactorIndex(kind, number), text, std::move(value)});
}

void StepReport::resultComputed(int column, int row, std::optional<Rational> value)
{
    lastResult_[CellIndex(column, row)] = static_cast<int>(results_.size());
    results_.emplace_back(CellIndex(column, row), std::move(value));
}

}  // namespace journal
