#pragma once

// The step journal: what the student did to the matrix, step by step, in exact fractions, with
// the determinant of the matrix each section started from.
//
// Every matrix cell and every factor field has an exact shadow (journal/shadows.h): the text
// last written there and its exact value, as the operation that wrote it reported. So after
// Pick on 3 1 2 / 1 2 0 / 2 0 1 the factor field y2 says "-0,333333333333333" and its shadow is
// exactly −1/3, and after Compute and Put back the cell that says "1,66666666666667" is exactly
// 5/3.
//
// The journal sees each finished step of the undo history: which operation ran, the texts
// before it and after it, whether it ran to its end, and what it reported. Its whole state is one
// immutable value that the undo snapshot keeps, so undo and redo bring shadows, ledger and
// entries back.

#include "core/sheet.h"
#include "journal/entrytext.h"
#include "journal/exact.h"
#include "journal/ledger.h"
#include "journal/shadows.h"
#include "journal/state.h"
#include "journal/stepreport.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace journal {

class Journal : public QObject {
    Q_OBJECT

public:
    Journal();

    // A finished step, with what its operation reported (made over state() when the step
    // began; none for typing, pastes and the other steps whose texts count at their decimal
    // values), whose writes and results the journal takes. `completed` is false when an error
    // ended the operation part way.
    void observe(Operation operation, const SheetTexts& before, const SheetTexts& after, bool completed,
                 StepReport* report = nullptr);

    // The state for the undo snapshot, and bringing one back.
    std::shared_ptr<const State> state() const { return state_; }
    void restore(std::shared_ptr<const State> state);

    // The entries in force now (after an undo, those taken back are not among them).
    std::size_t size() const { return state_->entries; }
    const Entry& entry(std::size_t i) const { return entries_[i]; }

    // The whole journal in each style (see Document).
    QString screenText() const;
    QString plainText() const;
    QString latexText() const;

    // The exact value the journal holds for a cell or a factor field whose text is `text`.
    std::optional<Rational> cellValue(int column, int row, const QString& text) const;
    std::optional<Rational> factorValue(int index, const QString& text) const;

signals:
    void changed();

private:
    std::shared_ptr<const State> state_;
    std::vector<Entry> entries_;  // may hold entries beyond state_->entries, for redo
    std::uint64_t serials_ = 0;
};

}  // namespace journal
