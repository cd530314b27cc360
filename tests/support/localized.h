#pragma once

// Number texts written with "," as the decimal separator, for the other separator: with "." the
// two characters trade places, so that "1.5" stays the text with the wrong decimal point.

#include <QChar>
#include <QString>

inline QString Localized(const char* text, QChar separator)
{
    QString s = QString::fromUtf8(text);
    if (separator == QLatin1Char('.')) {
        for (QChar& c : s) {
            if (c == QLatin1Char(','))
                c = QLatin1Char('.');
            else if (c == QLatin1Char('.'))
                c = QLatin1Char(',');
        }
    }
    return s;
}
