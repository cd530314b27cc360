#pragma once

// What a practice check compares the grid with: the matrix after the last step accepted, or
// after the program's last operation, or the one on screen when the mode was turned on. Part of
// every undo snapshot, so that an undo brings back the matrix the next check starts from.

#include "journal/state.h"
#include "practice/checker.h"
#include "workspace/workspace.h"

#include <memory>

struct PracticeBase {
    practice::ExactMatrix values;  // the visible matrix's exact values
    bool numbers = true;           // every visible cell a number (else `values` is empty)
    WorkspaceState texts;          // the workspace as it was
    std::shared_ptr<const journal::State> journal;  // and the journal's state then
};
