#pragma once

// The texts of a snapshot that the journal reads.

#include "journal/journal.h"
#include "workspace/workspace.h"

journal::Sheet JournalSheet(const WorkspaceState& state);
