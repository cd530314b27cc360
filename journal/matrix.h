#pragma once

// A matrix as the journal shows it: the exact value of every cell, or the text of a cell that is
// no number, row by row.

#include "journal/exact.h"

#include <QString>

#include <optional>
#include <vector>

namespace journal {

struct MatrixCell {
    std::optional<Rational> value;
    QString text;
    bool pivot = false;  // marked: [3] in text, a box in LaTeX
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

}  // namespace journal
