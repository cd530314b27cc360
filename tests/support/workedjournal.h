#pragma once

// The journal of the worked example, 3 1 2 / 1 2 0 / 2 0 1 brought down to 1 × 1 by Pick, Compute
// and Put back twice, as plain text: what the journal itself and the main window's buttons must
// both give.
inline constexpr const char* WorkedExampleJournal =
    "== Раздел 1 ==\n"
    "A =\n"
    "[ 3  1  2 ]\n"
    "[ 1  2  0 ]\n"
    "[ 2  0  1 ]\n"
    "\n"
    "Подобрать: y2 = -1/3, y3 = -2/3\n"
    "\n"
    "Вычислить: R2 <- R2 + (-1/3)*R1, R3 <- R3 + (-2/3)*R1\n"
    "[ 3     1     2 ]\n"
    "[ 0   5/3  -2/3 ]\n"
    "[ 0  -2/3  -1/3 ]\n"
    "\n"
    "Засунуть ответ\n"
    "[  5/3  -2/3 ]\n"
    "[ -2/3  -1/3 ]\n"
    "det A = 3 * det M\n"
    "\n"
    "Подобрать: y2 = 2/5\n"
    "\n"
    "Вычислить: R2 <- R2 + (2/5)*R1\n"
    "[ 5/3  -2/3 ]\n"
    "[   0  -3/5 ]\n"
    "\n"
    "Засунуть ответ\n"
    "[ -3/5 ]\n"
    "det A = -3\n";
