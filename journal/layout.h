#pragma once

// The pieces of the journal's text in each style: names of rows and columns, the operations'
// labels, matrices and the ledger's lines. Internal to the journal.

#include "journal/exact.h"
#include "journal/matrix.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace journal::layout {

// A value as written in the style, or the cell's own text where it is no number, quoted (« »
// or \text{}), a text over 401 characters by its first and last 200 around "…" (\ldots{}).
QString Value(const std::optional<Rational>& value, const QString& text, Style style);

// Text for LaTeX's text mode: the special characters escaped, the quotation marks, dashes, "…",
// signs and index digits of the journal's texts as LaTeX writes them ("“x”" ->
// "\textquotedblleft{}x\textquotedblright{}", "−" -> "\ensuremath{-}"); a character of another
// script (a cell's text) as its code, \texttt{U+65E5}.
// In a line of words, a word longer than a line (a long cell text quoted) may break after every
// 30 characters.
enum class WordBreaks { None, InLongWords };
QString LatexText(const QString& text, WordBreaks breaks = WordBreaks::None);

// R₂ / R2 / R_2, C₃ / C3 / C_3, y₂ / y2 / y_2.
QString Row(int n, Style style);
QString Column(int n, Style style);
QString FactorName(int n, Style style);

// "R₁ ↔ R₂"; "C₁ ↔ C₃".
QString SwapLabel(bool rows, int first, int second, Style style);
// The sign folded into the operation, a factor of 1 left out: "R₂ ← R₂ − 3·R₁", "R₂ ← R₂ + R₁",
// "R₂ ← R₂ − (1/3)·R₁"; a factor that is no number as typed: "R₂ ← R₂ + («x»)·R₁".
QString CombineLabel(int target, int source, const std::optional<Rational>& factor, const QString& text, Style style);
// "R₁ ← 2·R₁", "R₁ ← −R₁"; a division as a division: "R₁ ← R₁ / (−13)".
QString ScaleLabel(int row, const std::optional<Rational>& factor, const QString& text, bool divide, Style style);
// "y₂ = −1/3".
QString FactorLabel(int row, const std::optional<Rational>& factor, const QString& text, Style style);

// The matrix, one line per row with a line break after each; for LaTeX a pmatrix.
QString MatrixLines(const Matrix& matrix, Style style);

// Values multiplied: "3 · 5/3 · (−3/5)", "3 * 5/3 * (-3/5)", "3 \cdot \frac{5}{3} \cdot ...".
QString Product(const std::vector<Rational>& terms, Style style);

// "det A = 3 · det M"; with how it came, when both parts say something: "det A = −1 · 13 · det M =
// −13 · det M".
QString LedgerLine(const Rational& factor, Style style);
QString LedgerLine(const Rational& previous, const Rational& multiplier, const Rational& factor, Style style);
// "det A = 5/3 ≈ 1,66666666666667"; and as the product that gives it: "det A = 13 · (−450/13) = −450".
QString DetLine(const Rational& det, Style style);
QString DetLine(const std::vector<Rational>& terms, const Rational& det, Style style);
// det A as the product that each factor of can be traced to a step: `factors` (the sign of the
// swaps, each scaling's factor), each a factor of its own, then the diagonal of U in
// parentheses: "det A = (-1) * 2 * 1/2 * (1 * 2 * 1 * 15) = -30"; without factors the
// diagonal alone: "det A = 3 * 5/3 * (-3/5) = -3".
QString DetLine(const std::vector<Rational>& factors, const std::vector<Rational>& diagonal, const Rational& det, Style style);

}  // namespace journal::layout
