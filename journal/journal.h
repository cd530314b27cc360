#pragma once

// The step journal: what the student did to the matrix, step by step, in exact fractions, with
// the determinant of the matrix each section started from.
//
// Every matrix cell and every factor field has an exact shadow: the text last written there and
// its exact value. A text an operation wrote has the exact result of that operation on the
// shadows of what it read; a text that differs from what was last written (typed, pasted, drawn
// by the oyster) has the exact decimal value of the text. So after Pick on 3 1 2 / 1 2 0 /
// 2 0 1 the factor field y2 says "-0,333333333333333" and its shadow is exactly −1/3, and after
// Compute and Put back the cell that says "1,66666666666667" is exactly 5/3.
//
// The journal sees each finished step of the undo history: which operation ran, the texts
// before it and after it, and whether it ran to its end. Its whole state is one immutable value
// that the undo snapshot keeps, so undo and redo bring shadows, ledger and entries back.

#include "core/report.h"
#include "core/sheet.h"
#include "journal/exact.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace journal {

// The operations whose exact results the journal follows. Everything else (typing, pastes,
// buffers, the oyster, size changes, reset-all, the reset of the scale factors) is Other: a text
// it changed counts at its decimal value, and a change of the visible matrix starts a section.
enum class Operation { Other, Pick, Compute, PutBack, SwapRows, SwapColumns, MultiplyRows, DivideRows, CombineRows };

// A matrix as the journal shows it: exact values, or the text of a cell that is no number.
struct MatrixCell {
    std::optional<Rational> value;
    QString text;
};
struct Matrix {
    int rows = 0;
    int columns = 0;
    std::vector<MatrixCell> cells;  // row by row
    const MatrixCell& at(int row, int column) const
    {
        return cells[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
    }
};

// One entry: a step of the history, with the section it opens (if any), already laid out in
// the three styles.
struct Entry {
    std::uint64_t serial = 0;  // unique in the run: an entry taken back and made anew differs
    int section = 0;
    bool opensSection = false;
    std::optional<Rational> detA;  // det A of the section, once the ledger has reached 1 × 1
    QString screen;
    QString plain;
    QString latex;
};

struct Shadow {
    QString text;
    std::optional<Rational> value;
    bool operator==(const Shadow&) const = default;
};

// Everything the undo snapshot keeps. Immutable once made; the parts that rarely change are
// shared between states.
struct State {
    // By rows, each row shared with the states before and after it until a step changes one
    // of its texts: a step keeps only the rows it changed.
    struct Shadows {
        using Line = std::array<Shadow, 9>;  // a row's cells by column 1..8; 0 unused
        using Factors = std::array<Shadow, 16>;
        std::array<std::shared_ptr<const Line>, 9> rows;  // 1..8; 0 unused
        std::shared_ptr<const Factors> factors;

        const Shadow& cell(int column, int row) const { return (*rows[static_cast<std::size_t>(row)])[static_cast<std::size_t>(column)]; }
        const Shadow& factor(std::size_t index) const { return (*factors)[index]; }
    };
    // The last Compute: the exact result as the program's result array holds it (every entry
    // zero at start, none where it is unknown) and the matrix it read.
    struct Computed {
        std::array<std::optional<Rational>, 81> result;  // [column * 9 + row]
        std::optional<Matrix> read;
    };
    std::shared_ptr<const Shadows> shadows;
    std::shared_ptr<const Computed> computed;

    // The ledger: det A = factor · det M while alive, A the section's first matrix and M the
    // current one.
    int section = 0;
    bool sectionPending = true;  // the next operation opens a section
    bool alive = false;
    Rational factor = 1;
    std::optional<Rational> detA;
    std::size_t entries = 0;
};

// What a state holds beyond the parts it shares with `neighbour` (nullptr for none), in bytes:
// the shadows' texts and the digits of the exact values included.
std::size_t StateBytes(const State& state, const State* neighbour);

// What the operations of one step report, over the journal's state when the step starts: a
// text read has the exact value of what was last written there (in this step or before), or its
// own decimal value; the texts written and the result entries computed are kept, in order, for
// the journal to record.
class StepReport : public Report {
public:
    explicit StepReport(std::shared_ptr<const State> start);

    std::optional<Rational> cellValue(int column, int row, const QString& text) const override;
    std::optional<Rational> factorValue(Factor kind, int number, const QString& text) const override;
    std::optional<Rational> resultValue(int column, int row) const override;
    void cellWritten(int column, int row, const QString& text, const std::optional<Rational>& value) override;
    void factorWritten(Factor kind, int number, const QString& text, const std::optional<Rational>& value) override;
    void resultComputed(int column, int row, const std::optional<Rational>& value) override;
    void started() override { started_ = true; }

    // A text written: a cell (index CellIndex) or a factor field (index FactorIndex).
    struct Write {
        bool factor;
        std::size_t index;
        QString text;
        std::optional<Rational> value;
    };
    const std::vector<Write>& writes() const { return writes_; }
    // The result entries computed, by CellIndex, in order.
    const std::vector<std::pair<std::size_t, std::optional<Rational>>>& results() const { return results_; }
    bool hasStarted() const { return started_; }

private:
    std::shared_ptr<const State> start_;
    std::vector<Write> writes_;
    std::vector<std::pair<std::size_t, std::optional<Rational>>> results_;
    std::array<int, 81> lastCell_{};    // the last write of each cell in writes_, or -1
    std::array<int, 16> lastFactor_{};  // of each factor field
    std::array<int, 81> lastResult_{};  // the last of each result entry in results_
    bool started_ = false;
};

class Journal : public QObject {
    Q_OBJECT

public:
    Journal();

    // A finished step, with what its operation reported (made over state() when the step
    // began; none for typing, pastes and the other steps whose texts count at their decimal
    // values). `completed` is false when an error ended the operation part way.
    void observe(Operation operation, const SheetTexts& before, const SheetTexts& after, bool completed,
                 const StepReport* report = nullptr);

    // The state for the undo snapshot, and bringing one back.
    std::shared_ptr<const State> state() const { return state_; }
    void restore(std::shared_ptr<const State> state);

    // The entries in force now (after an undo, those taken back are not among them).
    std::size_t size() const { return state_->entries; }
    const Entry& entry(std::size_t i) const { return entries_[i]; }

    // The whole journal: the window's text (the entries' screen texts, a blank line between
    // two), plain text for other programs (each section that reached det A ends with the line
    // "det A = VALUE"), and a LaTeX fragment for amsmath (each such section ends with det A).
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
