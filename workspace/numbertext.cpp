// PROVISIONAL: replaced by the exact implementation.
#include "workspace/numbertext.h"

#include "workspace/checked.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

namespace {
// Shared by the parsing and formatting of fractional numbers, so text written under one separator
// may not parse after it changes. The count functions ignore it.
QChar g_separator = QLatin1Char('.');
}

QChar DecimalSeparator() { return g_separator; }
void SetDecimalSeparator(QChar separator) { g_separator = separator; }

void ReadDecimalSeparatorFromLocale()
{
    const QString point = QLocale::system().decimalPoint();
    g_separator = point.isEmpty() ? QLatin1Char('.') : point.front();
}

// The text passes through double, so the result has no more than double precision. Empty or blank
// text leaves ok false and throws like any other non-number, with the untrimmed text in the error.
long double ParseNumber(const QString& text)
{
    QString t = text.trimmed();
    t.replace(g_separator, QLatin1Char('.'));
    bool ok = false;
    const double v = t.isEmpty() ? 0 : t.toDouble(&ok);
    if (!ok)
        throw ConvertError::NotAFloat(text);
    return v;
}

QString FormatNumber(long double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15LG", value);
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char('.'), g_separator);
    return s;
}

qint32 ParseCount(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw ConvertError::NotAnInteger(text);
    return v;
}

QString FormatCount(qint32 value) { return QString::number(value); }

long double RoundToThousandths(double value)
{
    // With the default rounding mode, halves go to the even neighbour: 0.0625 gives 62.5, then 62,
    // then 0.062.
    const long double product = static_cast<long double>(value) * 1000;
    const long double integer = std::nearbyint(product);
    if (std::fabs(integer) >= 9223372036854775808.0L)
        throw InvalidOpError();
    return integer / 1000;
}
