#pragma once

// The practice checker: the student has typed what they believe the matrix is after one step,
// and the checker finds the step that explains it best and says whether it is right, which cells
// are wrong and what the slip probably was. It works on exact values only, whatever the mode of
// fractions, and knows no window.
//
// Each candidate step's exact result is made by the program's own operation (ops/lineops,
// ops/elimination) run over a plain sheet that holds the matrix, so the checker cannot drift
// from what the buttons compute. The candidates: a swap of two rows or two columns, a row
// multiplied or divided by a nonzero number, a multiple of one row added to another (the factor
// and the multiplier inferred from what was typed), and the elimination step that clears the
// first column under the pivot with the factors "Подобрать" picks. The best is the one whose
// result differs from the typed matrix in the fewest cells; on a tie the simpler one, in the
// order of that list.
//
// Before 3 1 2 / 1 2 0 / 2 0 1:
//   typed 3 1 2 / 1 2 0 / -4 -2 -3       -> right, R₃ ← R₃ − 2·R₁
//   typed 3 1 2 / 1 2 0 / 8 2 5          -> wrong, R₃ ← R₃ − 2·R₁, every cell of row 3, the
//                                           multiplier's sign
//   typed 3 1 2 / 1 2 0 / -4 -2 -2       -> wrong, R₃ ← R₃ − 2·R₁, cell (3, 3), arithmetic
//   typed 3 1 2 / 0 5/3 -2/3 / 0 -2/3 -1/3 -> right, the elimination step
//   typed 1 2 0 / 3 1 2 / 4 0 2          -> not one step (R₁ ↔ R₂, then R₃ ← 2·R₃)

#include "core/exact.h"

#include <QString>

#include <optional>
#include <vector>

namespace practice {

// A cell of the matrix, both numbered from 1.
struct Place {
    int row = 0;
    int column = 0;
    auto operator<=>(const Place&) const = default;
};

// A matrix of exact values, row by row.
struct ExactMatrix {
    int rows = 0;
    int columns = 0;
    std::vector<Rational> cells;

    const Rational& at(int row, int column) const { return cells[Index(row, column)]; }
    Rational& at(int row, int column) { return cells[Index(row, column)]; }
    bool operator==(const ExactMatrix&) const = default;

private:
    std::size_t Index(int row, int column) const { return static_cast<std::size_t>((row - 1) * columns + column - 1); }
};

// What the student typed into a cell: the text and its exact value (the value the program knows
// for that text, or the text's own; none for a text that is no number).
struct TypedCell {
    QString text;
    std::optional<Rational> value;
};

struct TypedMatrix {
    int rows = 0;
    int columns = 0;
    std::vector<TypedCell> cells;  // row by row

    const TypedCell& at(int row, int column) const { return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)]; }
};

// A typed cell stands for q when its value is q, or when its text is the one the program itself
// writes for q (FormatNumberOfExact, its 15 digits): "0,333333333333333" stands for 1/3.
bool Matches(const TypedCell& cell, const Rational& q);
// A decimal with d digits after the separator that is q cut off or rounded to d digits, and not
// q's own text: "0,33" and "0,3333" for 1/3, "0,67" and "0,66" for 2/3; "0,34", "0,3" for 0,34
// and "1/3" are not.
bool RoundedEarly(const TypedCell& cell, const Rational& q);

enum class StepKind { SwapRows, SwapColumns, MultiplyRow, DivideRow, AddRow, Eliminate };

struct Step {
    StepKind kind = StepKind::SwapRows;
    // SwapRows, SwapColumns: the two lines; MultiplyRow, DivideRow: the row; AddRow: the target.
    int first = 0;
    // Swaps: the other line; AddRow: the row added.
    int second = 0;
    // MultiplyRow: R ← factor·R; DivideRow: R ← R / factor; AddRow: R_first ← R_first + factor·R_second.
    Rational factor = 0;
    // Eliminate: R_r ← R_r + y_r·R₁ for r = 2..rows, y_r at [r - 2], as "Подобрать" picks them.
    std::vector<Rational> factors;

    bool operator==(const Step&) const = default;
};

// The likely slip behind wrong cells, tried in this order (see Diagnose in checker.cpp).
enum class Slip {
    None,
    RoundedEarly,     // a decimal typed before the step's exact value was known
    PivotRowChanged,  // the elimination step changed the first row, and only that
    MultiplierSign,   // the multiplier used with the wrong sign
    PartOfRow,        // the multiplier applied to part of the row only, the rest left as it was
    WrongPair,        // a swap that moved a row (column) to the wrong place
    Arithmetic,       // a slip in one or two cells
};

struct Verdict {
    enum class Outcome {
        Right,       // the typed matrix is `step`'s exact result
        Wrong,       // it is `step`'s with the cells `wrong` differing
        NotOneStep,  // no single step explains it
        Unchanged,   // it is the matrix it started from
    };
    Outcome outcome = Outcome::Unchanged;
    Step step;             // Right, Wrong: the step recognised
    ExactMatrix expected;  // Right, Wrong: its exact result
    std::vector<Place> wrong;
    Slip slip = Slip::None;
    // NotOneStep: the rows that changed, and both determinants where they are known (every
    // typed cell a number, the same size).
    std::vector<int> changedRows;
    std::optional<Rational> detBefore;
    std::optional<Rational> detTyped;
};

// The verdict on `typed` as one step from `before`.
Verdict Check(const ExactMatrix& before, const TypedMatrix& typed);

// The exact result of one step over a matrix, made by the program's operation; none where the
// operation fails (a value beyond the range of a number) or the step does not fit the matrix.
std::optional<ExactMatrix> Apply(const ExactMatrix& before, const Step& step);

// The step "Подобрать" and "Вычислить" make on the matrix: none where its pivot is 0 or it has
// one row.
std::optional<Step> EliminationStep(const ExactMatrix& before);

// The determinant of a square matrix by the program's elimination steps (and a row swap where
// the pivot is 0); none for a matrix that is not square or where an operation fails.
std::optional<Rational> Determinant(const ExactMatrix& matrix);

}  // namespace practice
