/*
 * Copies a rectangle of cells to tab-separated text, row by row, and splits such text back into
 * single setCell calls, keeping no state between them.
 */
#include "workspace/celltable.h"

#include "workspace/workspace.h"

#include <QStringList>

QString CellsToTable(const Workspace& workspace, const QRect& cells)
{
    QString table;
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column) {
            if (column > cells.left())
                table += QLatin1Char('\t');
            table += workspace.cell(column, row);
        }
        table += QLatin1Char('\n');
    }
    return table;
}

void PasteTable(Workspace& workspace, int column, int row, const QString& table)
{
    if (column < 1 || row < 1 || column > 8 || row > 8 || table.isEmpty())
        return;  // an empty clipboard pastes nothing
    QString text = table;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\n" splits into "a" and "", and only that last piece goes: "a\n\n" still pastes an empty
    // second row.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();  // the line break that ends the last row
    if (lines.size() == 1 && !lines.front().contains(QLatin1Char('\t'))) {
        workspace.setCell(column, row, lines.front());
        return;
    }
    // Three lines pasted at row 7 fill rows 7 and 8. A line with fewer texts than the others
    // leaves the cells to its right untouched.
    for (int i = 0; i < lines.size() && row + i <= 8; ++i) {
        const QStringList texts = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < texts.size() && column + j <= 8; ++j)
            workspace.setCell(column + j, row + i, texts[j]);
    }
}
