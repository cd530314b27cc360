#pragma once

// Cells to and from tab-separated text, the form spreadsheets and text editors exchange tables in.
//   CellsToTable: the rectangle's texts as they stand, a TAB between cells, each row ended by LF.
//   PasteTable(ws, 2, 3, "a\tb\r\nc\td\r\n") -> cells (2,3)="a", (3,3)="b", (2,4)="c", (3,4)="d"
//   PasteTable(ws, 2, 3, "one line") -> cell (2,3) alone receives "one line"
//   PasteTable(ws, 2, 3, "") -> nothing changes (an empty clipboard pastes nothing)
// Only matrix cells 1..8 × 1..8 receive text; what falls beyond is dropped. Texts are never
// converted, and the sizes of the grid do not change: cells beyond them keep their texts hidden.

#include <QRect>
#include <QString>

class Workspace;

QString CellsToTable(const Workspace& workspace, const QRect& cells);  // x = column, y = row
void PasteTable(Workspace& workspace, int column, int row, const QString& table);
