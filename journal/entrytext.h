#pragma once

// The entries' texts in the three styles, with every phrase the journal says: the section's
// opening, each operation's line and the matrix after it, the ledger's line or why it broke, and
// the whole document.

#include "journal/exact.h"
#include "journal/ledger.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace journal {

// One entry: a step of the history, with the section it opens (if any), already laid out in
// the three styles.
struct Entry {
    std::uint64_t serial = 0;  // unique in the run: an entry taken back and made anew differs
    int section = 0;
    bool opensSection = false;
    std::optional<Rational> detA;  // det A of the section, once the ledger has reached 1 × 1
    bool byStudent = false;        // the student's own step, which the practice check accepted
    bool summarized = false;       // its texts end with the section's summary
    QString screen;
    QString plain;
    QString latex;  // items, one a line: "\\intertext{…}" a line of words, "&…" a row of the chain
};

// The texts of the entry of an operation's step, with what it did to the ledger; `section` is
// the number of the section the step belongs to. The step that first reaches 1 × 1 ends with the
// summary of its section (LedgerStep::summary): U, each pivot in brackets, and det A as the
// product of its diagonal.
void WriteEntry(Entry& entry, const StepFacts& step, const LedgerStep& ledger, int section);

// The first `count` entries as one document: the window's text (the entries' screen texts, a
// blank line between two), plain text for other programs, and a LaTeX fragment whose first lines
// name the packages it needs. A section that reached 1 × 1 ends, in plain text, with the line
// "det A = VALUE".
// `sectionEnd`, where given, adds its text (lines of words, ending in a line break; empty for
// none) at the end of each section, by the section's number, before its closing line.
using SectionEnd = std::function<QString(int section, Style style)>;
QString Document(const std::vector<Entry>& entries, std::size_t count, Style style, const SectionEnd& sectionEnd = {});

// The same LaTeX as a whole document that pdflatex compiles.
QString LatexDocument(const std::vector<Entry>& entries, std::size_t count, const SectionEnd& sectionEnd = {});

}  // namespace journal
