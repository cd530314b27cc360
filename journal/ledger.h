#pragma once

// The determinant ledger: det A = factor · det M while it is alive, A the first matrix of the
// section and M the current one. Plain data and the rules that move it; what it says in words is
// the entry's text (journal/entrytext.h).
//   swap of two rows inside the matrix    factor := −factor
//   R_r ← m_r · R_r                        factor := factor / Π m_r      (a zero m_r breaks it)
//   R_t ← R_t + f · R_s, s ≠ t             factor unchanged
//   Put back after Compute, first column zero below a11      factor := factor · a11

#include "core/report.h"
#include "core/sheet.h"
#include "journal/exact.h"
#include "journal/matrix.h"
#include "journal/shadows.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace journal {

// The operations whose exact results the journal follows, as each names itself to its report
// (core/report.h). For Other a text changed counts at its decimal value, and a change of the
// visible matrix starts a section.
using ::Operation;
using ::OperationParameters;
using ::FactorUsed;

struct Break;

// The upper triangular matrix U that a section's steps put together while its ledger lives: at
// each Put back the first row of the matrix, after a zero for each row kept before it; a swap of
// two columns of the current matrix moves those rows' entries too. `sign` is the product of the
// swaps' and the scalings' factors of det (every factor but the pivots a Put back takes), kept
// apart: `swapSign` the sign of the swaps, `scalings` each other factor in the order of its step
// (a row scaling's 1 / Π m, a row added to itself its 1 / (1 + f)). A row of another width than
// the first makes no U.
//   3 1 2 / 1 2 0 / 2 0 1, Put back, C1 <-> C2:   rows {3 2 1}, swapSign -1
struct Triangle {
    std::vector<std::vector<Rational>> rows;
    Rational swapSign = 1;
    std::vector<Rational> scalings;
    bool fits = true;
    Rational sign() const;  // swapSign times every scaling
};

// A section that reached 1 × 1: U with its last diagonal entry, the pivots marked, and det A as
// the sign of the swaps times each scaling's factor times the product of the diagonal.
struct Summary {
    Matrix triangular;
    Rational swapSign = 1;
    std::vector<Rational> scalings;
    std::vector<Rational> diagonal;
    Rational det = 0;
};

struct Ledger {
    int section = 0;
    bool sectionPending = true;  // the next operation opens a section
    QString sectionName;         // what the section that opens next is called (an exercise's code), or empty
    bool alive = false;  // a broken ledger starts again, in a new section, at the next operation on a square
                         // matrix of numbers
    Rational factor = 1;
    std::optional<Rational> detA;
    // Why a section that is not alive has no ledger, and whether its last entry ends saying so:
    // a section that ends without its det A says why at its end.
    std::shared_ptr<const Break> reason;
    bool endSaid = false;
    int finished = 0;  // the rows and columns of the section's A that Put backs took away
    // U so far, shared between states until a step changes it; none for a section with no rows
    // of U yet and the sign 1.
    std::shared_ptr<const Triangle> triangle;
};

// Why a ledger stops, or never starts.
struct Break {
    enum class Reason {
        NotSquare,           // rows × columns
        NotANumber,          // the cell (row, column) and its text
        Interrupted,         // an error ended the operation after the matrix had changed
        LineOutside,         // a swap with row (column) `first` beyond the matrix
        TimesZero,           // row `first` multiplied by 0
        RowAddedOutside,     // row `second` beyond the matrix added to row `first`
        OtherMatrix,         // Put back took the result of a Compute over another matrix
        AlreadyOneByOne,     // Put back on a 1 × 1 matrix
        NotZeroBelow,        // after Compute, entry (first, 1) is `value`, not 0
        // The matrix changed by no operation (typing, a paste, a fish, a size change):
        ResizedTo,           // to `first` × `second`
        CellChanged,         // the cell (row, column), now `value` or `text`
        CellsChanged,        // `first` cells
    };
    explicit Break(Reason why, int a = 0, int b = 0, bool onRows = true, QString said = {},
                   std::optional<Rational> found = {})
        : reason(why), first(a), second(b), rows(onRows), text(std::move(said)), value(std::move(found))
    {
    }

    Reason reason;
    int first;
    int second;
    bool rows;  // LineOutside: a row, or a column
    QString text;
    std::optional<Rational> value;
};

// What the journal knows of one step of an operation: what the operation said it is and took,
// and the texts and exact values before and after.
struct StepFacts {
    const OperationParameters& operation;
    bool completed;
    const SheetTexts& before;
    const SheetTexts& after;
    const Values& in;   // exact values before
    const Values& out;  // and after
    Matrix matrixBefore;
    Matrix matrixAfter;
    std::size_t written;  // the writes that took effect
    const Computed& computedBefore;
    const Computed& computedAfter;
    bool visibleTextsChanged;  // the size or a visible text
    bool byStudent = false;    // a step the student made by hand and the practice check accepted
};

// A visible text or the size differs.
bool VisibleTextsDiffer(const SheetTexts& before, const SheetTexts& after);

// The rows of a scaling with what each is multiplied by (none where unknown), those multiplied
// by exactly 1 left out.
std::vector<std::pair<int, std::optional<Rational>>> ScaledRows(const StepFacts& step);

// What a step did to the ledger.
struct LedgerStep {
    bool opensSection = false;
    // The rows and columns of the section's A that Put backs took away before the operation:
    // row r of the matrix is row r + finished of A, and its column c column c + finished.
    int finished = 0;
    QString name;                         // the opened section's name, or empty
    int restartsAfter = 0;                // the section whose broken ledger this one takes up, or 0
    std::optional<Break> notStarted;      // the section opened without a ledger
    std::optional<Rational> openedWithDet;  // a section of a 1 × 1 matrix knows det A at once
    // After the operation: the ledger broke, or says det A = factor · det M, or det A itself.
    std::optional<Break> broke;
    std::optional<Rational> factor;
    std::optional<Rational> det;
    // How the factor (or det A) came: factor before · multiplier (· the 1 × 1 entry, for det A).
    Rational previous = 1;
    Rational multiplier = 1;
    std::optional<Rational> entry;   // the 1 × 1 matrix's entry, with det
    bool reachesDet = false;         // the step that first gives the section's det A
    // With reachesDet, U and det A as its product, unless the section opened at 1 × 1 or its
    // rows do not fit together.
    std::optional<Summary> summary;
    // The section ends with this step without its det A (the matrix changed by no operation, or
    // the next operation starts a new section): why, at the entry's end. None when the entry
    // ends with the break already.
    std::optional<Break> ends;
};

// Moves the ledger by one step of an operation. A step of Operation::Other that changes the
// visible matrix ends the section: the next operation opens one.
LedgerStep Advance(Ledger& ledger, const StepFacts& step);

}  // namespace journal
