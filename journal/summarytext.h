#pragma once

// The summary of a section that reached 1 × 1, in words, after the texts of the entry that got
// there: U with each pivot in brackets, and det A as the product of its diagonal (the ledger makes
// them, journal/ledger.h).

#include "journal/entrytext.h"
#include "journal/ledger.h"

namespace journal {

void WriteSummary(const Summary& summary, Entry& entry);

}  // namespace journal
