#pragma once

// The pieces of the journal's text in each style: names of rows and columns, the operations'
// labels, matrices and the ledger's lines. Internal to the journal.

#include "journal/exact.h"
#include "journal/matrix.h"

#include <QString>
#include <QStringList>

namespace journal::layout {

// A value as written in the style, or the cell's own text where it is no number.
QString Value(const std::optional<Rational>& value, const QString& text, Style style);

// R₂ / R2 / R_2, C₃ / C3 / C_3, y₂ / y2 / y_2.
QString Row(int n, Style style);
QString Column(int n, Style style);
QString FactorName(int n, Style style);

// "R₁ ↔ R₂"; "C₁ ↔ C₃".
QString SwapLabel(bool rows, int first, int second, Style style);
// "R₂ ← R₂ + (−1/3)·R₁".
QString CombineLabel(int target, int source, const std::optional<Rational>& factor, const QString& text, Style style);
// "R₁ ← 2·R₁".
QString ScaleLabel(int row, const std::optional<Rational>& factor, const QString& text, Style style);
// "y₂ = −1/3".
QString FactorLabel(int row, const std::optional<Rational>& factor, const QString& text, Style style);

// The matrix, one line per row with a line break after each; for LaTeX a pmatrix.
QString MatrixLines(const Matrix& matrix, Style style);

// "det A = 3 · det M" and, for a 1 × 1 matrix, "det A = 5/3 ≈ 1,66666666666667".
QString LedgerLine(const Rational& factor, Style style);
QString DetLine(const Rational& det, Style style);

}  // namespace journal::layout
