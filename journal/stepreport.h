#pragma once

// What the operations of one step report, over the journal's state when the step starts: a text
// read has the exact value of what was last written there (in this step or before), or its own
// decimal value; the texts written and the result entries computed are kept, in order, for the
// journal to record.

#include "core/report.h"
#include "journal/shadows.h"
#include "journal/state.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace journal {

class StepReport : public Report {
public:
    explicit StepReport(std::shared_ptr<const State> start);

    ExactRead cellValue(int column, int row, const QString& text) const override;
    ExactRead factorValue(Factor kind, int number, const QString& text) const override;
    ExactRead resultValue(int column, int row) const override;
    void cellWritten(int column, int row, const QString& text, std::optional<Rational> value) override;
    void factorWritten(Factor kind, int number, const QString& text, std::optional<Rational> value) override;
    void resultComputed(int column, int row, std::optional<Rational> value) override;

    using Write = journal::Write;
    using Results = ResultEntries;
    const Writes& writes() const { return writes_; }
    // The result entries computed, by CellIndex, in order.
    const Results& results() const { return results_; }
    // Both handed over to the journal that records them; the report then reads as empty.
    Writes takeWrites() { return std::move(writes_); }
    Results takeResults() { return std::move(results_); }

private:
    std::shared_ptr<const State> start_;
    Writes writes_;     // deques: what a read keeps stays in place while more is written
    Results results_;
    std::array<int, 81> lastCell_{};             // the last write of each cell in writes_, or -1
    std::array<int, FactorCount> lastFactor_{};  // of each factor field
    std::array<int, 81> lastResult_{};           // the last of each result entry in results_
};

}  // namespace journal
