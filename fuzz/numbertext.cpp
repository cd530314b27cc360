// ParseNumber and ParseCount on any bytes, read as UTF-8 and as Latin-1, with "," and "." as the
// separator. A rejected text must raise ConvertError and nothing else; an accepted number must
// format to a text that reads back. Seeded with the texts of the number-text tests' tables
// (fuzz/inputs/numbertext).
#include "core/errors.h"
#include "core/numbertext.h"
#include "fuzz/texts.h"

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
    ForEachText(data, size, Check);
    return 0;
}
