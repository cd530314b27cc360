#pragma once

// The journal's entries as one document in each style: the window's text, plain text for other
// programs, a LaTeX fragment, and the LaTeX as a whole document.

#include "journal/entrytext.h"
#include "journal/exact.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace journal {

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
