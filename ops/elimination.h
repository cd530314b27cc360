#pragma once

// The elimination step: every row below the first gets the first row, times a factor of its
// own, added to it. Three operations of the main window:
//   PickFactors     ("Подобрать")   y_k := -cell(1, k) / cell(1, 1) for k = 2..rows
//   ComputeStep     ("Вычислить")   the combined rows into the result, rounded into the answer
//   PutBackResult   ("Засунуть ответ в матрицу =>")  the result without its first row and
//                   column becomes the next, one column and one row smaller, matrix
// With the matrix 3 1 2 / 1 2 0 / 2 0 1 and "," as the separator, Pick writes
// "-0,333333333333333" and "-0,666666666666667", and Compute answers
//   "+\r\n3 | 1 | 2 | \r\n0 | 1,667 | -0,667 | \r\n0 | -0,667 | -0,333 | "
// With a report, Pick reports y2 and y3 exactly -1/3 and -2/3, Compute every entry of the result
// it computes, and Put back every cell it writes with the exact value of its entry.

#include "core/report.h"
#include "core/sheet.h"

// The numbers of the step, kept between events; indices 1..8, index 0 unused.
// Compute writes only the entries inside the current size; Put back reads the result as the
// last Compute left it, whatever happened to the grid in between.
struct EliminationArrays {
    static constexpr int Size = 9;
    double SourceMatrix[Size][Size] = {};  // [column][row], the matrix as converted by Compute
    double ResultMatrix[Size][Size] = {};  // [column][row], the result of the last Compute
    double RowFactors[Size] = {};          // [row], the factor of each row; entry 1 is never used

    bool operator==(const EliminationArrays&) const = default;
};

// Fills y2..y_n (n = the text of bb as a count) with the factors that make the first column
// vanish below the first row. Does nothing when cell (1, 1) is zero or n < 2. An invalid cell
// (1, k) stops it with the fields above already written.
void PickFactors(Sheet& sheet, Report* report = nullptr);

// Empties the answer window, converts the visible cells and factors, combines the rows and
// writes the answer text: the sign alone, then for each row CR LF and every value rounded to
// thousandths followed by " | ". An error stops it where it arises; what it wrote stays.
void ComputeStep(Sheet& sheet, EliminationArrays& arrays, Report* report = nullptr);

// Lowers aa, then bb, by one (each real change runs the size change at once), shows the factor
// fields of the new row count and fills the visible matrix with the full-precision texts of
// result[c + 1][r + 1].
void PutBackResult(Sheet& sheet, const EliminationArrays& arrays, Report* report = nullptr);
