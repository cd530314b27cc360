/*
 * Parses a one-line block into rows and carries it into and out of a workspace. Both directions
 * share the parser, and the reader uses only the shape's row and column counts, so "|/|" reads 2 ×
 * 2 cells.
 */
#include "tests/support/cellblock.h"

#include "workspace/workspace.h"

std::vector<QStringList> CellBlock(const QString& text)
{
    std::vector<QStringList> rows;
    // Empty parts are kept: "a||b" gives three cells, and an empty text one empty cell.
    for (const QString& row : text.split(QLatin1Char('/')))
        rows.push_back(row.split(QLatin1Char('|')));
    return rows;
}

void WriteBlock(Workspace& workspace, const QString& block)
{
    const std::vector<QStringList> cells = CellBlock(block);
    for (int r = 0; r < static_cast<int>(cells.size()); ++r)
        for (int c = 0; c < cells[r].size(); ++c)
            workspace.setCell(c + 1, r + 1, cells[r][c]);
}

QString ReadBlock(const Workspace& workspace, const QString& shape)
{
    const std::vector<QStringList> cells = CellBlock(shape);
    QStringList rows;
    for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
        QStringList row;
        for (int c = 0; c < cells[r].size(); ++c)
            row << workspace.cell(c + 1, r + 1);
        rows << row.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
}
