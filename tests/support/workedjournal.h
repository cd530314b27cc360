#pragma once

// The journal of the worked example, 3 1 2 / 1 2 0 / 2 0 1 brought down to 1 × 1 by Pick, Compute
// and Put back twice, as plain text: what the journal itself and the main window's buttons must
// both give. The operations with their signs folded, each pivot named, the ledger with how each
// value came, and the summary: the triangular matrix and det A as the product of its diagonal.
inline constexpr const char* WorkedExampleJournal =
    "== Раздел 1 ==\n"
    "A =\n"
    "[ 3  1  2 ]\n"
    "[ 1  2  0 ]\n"
    "[ 2  0  1 ]\n"
    "M — текущая матрица (сейчас M = A): det A = det M\n"
    "\n"
    "Множители, обнуляющие первый столбец (Подобрать): y2 = -1/3, y3 = -2/3\n"
    "\n"
    "Вычислить: R2 <- R2 - (1/3)*R1, R3 <- R3 - (2/3)*R1\n"
    "[ 3     1     2 ]\n"
    "[ 0   5/3  -2/3 ]\n"
    "[ 0  -2/3  -1/3 ]\n"
    "\n"
    "Под ведущим элементом [3] нули, вычёркиваем первую строку и первый столбец (Засунуть ответ в матрицу =>)\n"
    "[  5/3  -2/3 ]\n"
    "[ -2/3  -1/3 ]\n"
    "det A = 3 * det M\n"
    "\n"
    "Множители, обнуляющие первый столбец (Подобрать): y3 = 2/5\n"
    "\n"
    "Вычислить: R3 <- R3 + (2/5)*R2\n"
    "[ 5/3  -2/3 ]\n"
    "[   0  -3/5 ]\n"
    "\n"
    "Под ведущим элементом [5/3] нули, вычёркиваем первую строку и первый столбец (Засунуть ответ в матрицу =>)\n"
    "[ -3/5 ]\n"
    "det A = 3 * 5/3 * (-3/5) = -3\n"
    "\n"
    "Итог: треугольный вид U (ведущие элементы отмечены), det A — произведение диагонали\n"
    "[ [3]      1       2 ]\n"
    "[   0  [5/3]    -2/3 ]\n"
    "[   0      0  [-3/5] ]\n"
    "det A = 3 * 5/3 * (-3/5) = -3\n"
    "det A = -3\n";
