#pragma once

// The count of a loop over the visible columns or rows: the text of aa or bb as a count, read
// when the loop starts. A size text never holds more than 8; a larger count must still not reach
// past the grid's last row and column, nor past the arrays sized after them.
//   "3" -> 3     "" -> ConvertError     "$1F" -> 8

#include "core/numbertext.h"
#include "workspace/workspace.h"

#include <algorithm>

constexpr int LastGridLine = 8;  // the last row and the last column of the grid

inline int SizeCount(const SpinField* size)
{
    return std::min<int>(ParseCount(Workspace::text(size)), LastGridLine);
}
