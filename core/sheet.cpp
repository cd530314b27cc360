/*
 * Turns the spin fields' texts into counts and applies those to the grid and the factor fields.
 * Two readings stand side by side: the clamping one falls back to 1, while the strict one raises
 * ConvertError and is capped only from above, so "0" gives a loop that never runs.
 */
#include "core/sheet.h"

#include "core/numbertext.h"

#include <algorithm>

QString FactorFieldName(Factor kind, int number)
{
    switch (kind) {
    case Factor::y:
        return QLatin1Char('y') + FormatCount(number);
    case Factor::ym:
        return QStringLiteral("ym") + FormatCount(number);
    case Factor::ymn:
        break;
    }
    return QStringLiteral("ymn");
}

int SpinValue(const QString& text)
{
    const std::optional<qint32> count = TryParseCount(text);
    return count ? std::clamp<int>(*count, 1, LastGridLine) : 1;
}

int Sheet::columnCount() const { return std::min<int>(ParseCount(text(Spin::aa)), LastGridLine); }

int Sheet::rowCount() const { return std::min<int>(ParseCount(text(Spin::bb)), LastGridLine); }

void Sheet::ChangeSize()
{
    setVisibleSize(value(Spin::aa) + 1, value(Spin::bb) + 1);
    const int columns = value(Spin::aa);
    const int rows = value(Spin::bb);
    const QString zero = QStringLiteral("0");
    for (int c = 1; c <= columns; ++c)
        for (int r = 1; r <= rows; ++r)
            setCell(c, r, zero);
    for (int k = 2; k <= LastGridLine; ++k)
        showFactorField(k, false);
    // Read strictly, and only now: with an unreadable bb the matrix already has one row of zeros
    // when ConvertError leaves here.
    const int shown = ParseCount(text(Spin::bb));
    for (int k = 2; k <= std::min(shown, LastGridLine); ++k)
        showFactorField(k, true);
}

void Sheet::UpdateFactorFields()
{
    for (int k = 2; k <= LastGridLine; ++k)
        showFactorField(k, false);
    const int shown = value(Spin::bb);
    for (int k = 2; k <= shown; ++k)
        showFactorField(k, true);
}
