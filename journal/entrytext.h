#pragma once

// The entries' texts in the three styles, with every phrase the journal says: the section's
// opening, each operation's line and the matrix after it, the ledger's line or why it broke, and
// the whole document.

#include "journal/exact.h"
#include "journal/ledger.h"

#include <QString>

#include <cstdint>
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
    QString screen;
    QString plain;
    QString latex;
};

// The texts of the entry of an operation's step, with what it did to the ledger; `section` is
// the number of the section the step belongs to.
void WriteEntry(Entry& entry, const StepFacts& step, const LedgerStep& ledger, int section);

// The first `count` entries as one document: the window's text (the entries' screen texts, a
// blank line between two), plain text for other programs (each section that reached det A ends
// with the line "det A = VALUE"), and a LaTeX fragment for amsmath (each such section ends with
// det A).
QString Document(const std::vector<Entry>& entries, std::size_t count, Style style);

}  // namespace journal
