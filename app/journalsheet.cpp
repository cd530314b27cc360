/*
 * Copies the workspace texts and the sign into the form the journal reads.
 */
#include "app/journalsheet.h"

journal::Sheet JournalSheet(const WorkspaceState& state)
{
    journal::Sheet sheet;
    sheet.cells = state.cells;
    sheet.spins = state.spinTexts;
    sheet.factors = state.factorTexts;
    sheet.sign = state.sign;
    sheet.answer = state.answer;
    return sheet;
}
