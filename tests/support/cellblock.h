#pragma once

// Blocks of cells from cell (1, 1) in one line of text: rows split by "/", cells by "|".
// "007|1,50/abc|2" is row 1 «007» «1,50» and row 2 «abc» «2».

#include <QString>
#include <QStringList>

#include <vector>

class Workspace;

std::vector<QStringList> CellBlock(const QString& text);
// Writes the block's texts from cell (1, 1), hidden cells included.
void WriteBlock(Workspace& workspace, const QString& block);
// The texts of the cells that the shape covers, in the block notation.
QString ReadBlock(const Workspace& workspace, const QString& shape);
