#pragma once

// Why a ledger broke, or never started, in words: the reason in the screen and plain styles (the
// plain one ASCII where the screen's is not, and what LaTeX escapes), and the line that says it.
//   WhyBroken({NotSquare, 2, 3}) -> {"матрица 2 × 3 не квадратная", "матрица 2 x 3 не квадратная"}
//   BrokenLine("строка 1 умножена на 0") -> "det A: цепочка прервана: строка 1 умножена на 0"

#include "journal/ledger.h"

#include <QString>

namespace journal {

struct BreakWords {
    QString screen;
    QString plain;
};

BreakWords WhyBroken(const Break& b);

QString BrokenLine(const QString& reason);

}  // namespace journal
