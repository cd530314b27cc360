// ParseNumber and ParseCount on any bytes, read as UTF-8 and as Latin-1, with "," and "." as the
// separator. A rejected text must raise ConvertError and nothing else; an accepted number must
// format to a text that reads back.
#include "core/errors.h"
#include "core/numbertext.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(const QString& text)
{
    try {
        const long double value = ParseNumber(text);
        const QString shown = FormatNumber(value);
        try {
            ParseNumber(shown);
        } catch (const ConvertError&) {
            std::abort();  // FormatNumber wrote a text that ParseNumber refuses
        }
    } catch (const ConvertError&) {
    }
    try {
        const qint32 count = ParseCount(text);
        if (ParseCount(FormatCount(count)) != count)
            std::abort();
    } catch (const ConvertError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    const QString utf8 = QString::fromUtf8(bytes, length);
    const QString latin1 = QString::fromLatin1(bytes, length);
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(QLatin1Char(separator));
        Check(utf8);
        Check(latin1);
    }
    return 0;
}
