#pragma once

// An entry of the journal, and its texts in the three styles: the section it opens, the
// operation's line and the matrix after it, the ledger's line or why it broke, and the section's
// summary where the step reaches 1 × 1. The words of a break are journal/breaktext.h, the
// summary's journal/summarytext.h, the document of all entries journal/document.h.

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

}  // namespace journal
