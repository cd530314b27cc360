#pragma once

// The one table from an operation to the function that runs it, for whoever runs operations by
// their names (the tests, the benchmarks, the fuzzers, a checker of a student's step), and the
// fields an operation takes its parameters from. The main window's buttons call the functions
// themselves; every operation names itself to its report (core/report.h), so what the journal
// writes a step as is what ran.
//   RunOperation(Operation::SwapColumns, sheet, arrays, report)  runs SwapColumns(sheet, report)
//   SetParameters(sheet, {SwapRows, first 1, second 3})           men1 = 1, men2 = 3

#include "core/report.h"
#include "core/sheet.h"
#include "ops/elimination.h"

// Runs the operation over the sheet (nothing for Other); Compute and Put back use the arrays.
void RunOperation(Operation operation, Sheet& sheet, EliminationArrays& arrays, Report* report = nullptr);

// Writes what the parameters say into the fields the operation reads them from: the two lines of
// a swap or a combination, and the text of every factor given. The loop counts are the sheet's
// sizes and stay as they are. Running the operation then takes exactly these parameters:
//   SetParameters(sheet, parameters); RunOperation(parameters.operation, sheet, arrays, report);
void SetParameters(Sheet& sheet, const OperationParameters& parameters);
