#pragma once

// Any bytes as the texts a user could type: read as UTF-8 and as Latin-1, each with "," and "."
// as the decimal separator.

#include "core/numbertext.h"

#include <QString>

#include <cstddef>
#include <cstdint>

template <class Check>
void ForEachText(const std::uint8_t* data, std::size_t size, Check check)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    const QString utf8 = QString::fromUtf8(bytes, length);
    const QString latin1 = QString::fromLatin1(bytes, length);
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(QLatin1Char(separator));
        check(utf8);
        check(latin1);
    }
}
