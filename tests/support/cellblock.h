#pragma once

// Blocks of cells from cell (1, 1) in one line of text: rows split by "/", cells by "|".
// "007|1,50/abc|2" is row 1 «007» «1,50» and row 2 «abc» «2».

#include "core/sheet.h"

#include <QString>
#include <QStringList>

#include <vector>

inline std::vector<QStringList> CellBlock(const QString& text)
{
    std::vector<QStringList> rows;
    for (const QString& row : text.split(QLatin1Char('/')))
        rows.push_back(row.split(QLatin1Char('|')));
    return rows;
}

// Writes the block's texts from cell (1, 1), hidden cells included.
inline void WriteBlock(Sheet& sheet, const QString& block)
{
    const std::vector<QStringList> cells = CellBlock(block);
    for (int r = 0; r < static_cast<int>(cells.size()); ++r)
        for (int c = 0; c < cells[static_cast<std::size_t>(r)].size(); ++c)
            sheet.setCell(c + 1, r + 1, cells[static_cast<std::size_t>(r)][c]);
}

// The texts of the cells that the shape covers, in the block notation.
inline QString ReadBlock(const Sheet& sheet, const QString& shape)
{
    const std::vector<QStringList> cells = CellBlock(shape);
    QStringList rows;
    for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
        QStringList row;
        for (int c = 0; c < cells[static_cast<std::size_t>(r)].size(); ++c)
            row << sheet.cell(c + 1, r + 1);
        rows << row.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
}
