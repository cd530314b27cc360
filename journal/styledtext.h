#pragma once

// A text built in the journal's three styles at once, line by line: the screen and plain styles
// as lines, LaTeX as a list of items, one a line: "\intertext{…}" a line of words, "&…" (or
// "A &= …") a row of the chain of matrices that the document lays out. With the pieces LaTeX's
// lines of words are made of:
//   LatexWords("Раздел 1") -> "\intertext{Раздел 1}\n"      Math("\det A") -> "$\det A$"
//   LatexWith("%1 — текущая матрица", {"M"}) -> "$M$ \textemdash{} текущая матрица"

#include "journal/exact.h"
#include "journal/ledger.h"
#include "journal/matrix.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace journal {

// A line of words for LaTeX, and a formula in it.
QString LatexWords(const QString& words);
QString Math(const QString& formula);

// Words for LaTeX with formulas in them: `pattern`'s %1, %2, … are the formulas (in LaTeX
// already), the rest is escaped as text.
QString LatexWith(const QString& pattern, const QStringList& formulas);

// Formulas for a LaTeX line of words, each in $…$, separated by commas; and items of the other
// styles separated by commas.
QString MathList(const QStringList& items);
QString Joined(const QStringList& items);

class StyledText {
public:
    // A line in the screen and plain styles, and as a line of words in LaTeX (`latex` its text
    // there; none for a line LaTeX leaves out).
    void line(const std::function<QString(Style)>& text, const QString& latex = {});
    // A line of words in LaTeX alone.
    void latex(const QString& words);
    // An empty line in the screen and plain styles.
    void blank();
    // The matrix, in LaTeX as a row of the chain: `joint` before it ("A &= ", "&\xrightarrow{…} ").
    void matrix(const Matrix& m, const QString& joint);
    // The line that says why the ledger broke.
    void broken(const Break& b);

    const QString& text(Style style) const { return parts_[static_cast<std::size_t>(style)]; }

private:
    std::array<QString, 3> parts_;  // by Style
};

}  // namespace journal
