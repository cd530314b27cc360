#pragma once

// The texts of a snapshot that the journal reads.

#include "journal/journal.h"
#include "workspace/history.h"

journal::Sheet JournalSheet(const WorkspaceState& state);
