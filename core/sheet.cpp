#include "core/sheet.h"

#include "core/errors.h"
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
    try {
        return std::clamp<int>(ParseCount(text), 1, LastGridLine);
    } catch (const ConvertError&) {
        return 1;
    }
}
