#pragma once

// The row and column operations of the main window, applied by hand between elimination steps.
// Rows and columns are numbered 1..8 and may lie beyond the visible size: hidden cells are read
// and written like visible ones. Every result goes back into its cell as number text, one cell
// after the other; an error stops the operation with the cells written before it kept. With a
// report, every text written is reported with its exact value, computed by the same formula
// from the exact values of what was read.
//
// With "," as the separator and the rows «007» «1,50» / «abc» «2»:
//   SwapRows (men1 = 1, men2 = 2)  -> «abc» «2» / «7» «1,5», the sign flipped
//   SwapRows (men1 = 2, men2 = 1)  -> 'abc' is not a valid floating point value, nothing changed
// With ymn = «-0,5», sl1 = 1, sl2 = 2 and the rows «2» «4» / «1» «1»:
//   CombineRows                    -> row 2 becomes «0» «-1»

#include "core/report.h"
#include "core/sheet.h"

#include <QChar>

// "<=Поменять строки=>": exchanges the first aa cells of rows men1 and men2. Row men1 receives
// row men2's texts as they are; row men2 receives row men1's values, kept as doubles during the
// swap, as number text. The size text and all of row men1 are converted before anything changes,
// so a swap that fails (a text that is no number, a value beyond the double range) leaves both
// rows and the sign alone. A swap that succeeds flips the sign, also when men1 = men2: the row is
// then rewritten as number text and the sign turns, which users do on purpose.
void SwapRows(Sheet& sheet, Report* report = nullptr);

// "<=Поменять столбцы=>": the same with the first bb cells of columns menstolb1 and menstolb2.
void SwapColumns(Sheet& sheet, Report* report = nullptr);

// Each visible row r times (or divided by) the value of its scale field "ym<r>", cell by cell,
// rows from the top and columns from the left; the factor text is converted anew for every
// cell. Every visible cell is rewritten, also where the factor is 1.
void MultiplyRows(Sheet& sheet, Report* report = nullptr);
void DivideRows(Sheet& sheet, Report* report = nullptr);

// "=": for each visible column c, cell(c, sl2) := cell(c, sl2) + cell(c, sl1) × ymn, reading
// target, source and factor in that order before the target is written. With sl1 = sl2 the row
// is multiplied by 1 + ymn.
void CombineRows(Sheet& sheet, Report* report = nullptr);

// "!Сброс!": ym1..ym8 become "1", the fields of hidden rows included.
void ResetScaleFactors(Sheet& sheet, Report* report = nullptr);

// "Сбросить всё": every matrix cell "0", hidden ones included; y2..y8 "0", ym1..ym8 and ymn "1";
// men1, menstolb1, sl1 "1" and men2, menstolb2, sl2 "2"; the answer empty, the sign "+". The
// sizes, the headers and which factor fields are shown stay.
void ResetAll(Sheet& sheet);

// Writes every visible cell anew in the form of the moment: while exact fractions are on, its
// exact value as FormatExact writes it, else as number text. A cell's exact value is the one the
// report holds for it, else its text's own (a fraction too); a cell without one, or whose value
// has no number text, keeps its text. With exact fractions on «0,5» «1,66666666666667» (5/3 in
// the report) become «1/2» «5/3»; off, «5/3» becomes «1,66666666666667».
void RewriteCells(Sheet& sheet, Report* report = nullptr);

// The key filter of the combination factor ymn: digits, ",", "-", "." and backspace pass,
// every other typed character is refused; while exact fractions are on, "/" and the blank pass
// too. It judges each character alone and does not see pasted text.
//   '7' ',' '.' '-' '\b' -> true      'e' '+' ' ' '\r' '/' -> false (with fractions on, '/' ' ' -> true)
bool AcceptCombinationFactorKey(QChar key);

// Replaces a refused character by the null character, which the field then ignores.
void FilterCombinationFactorKey(QChar& key);
