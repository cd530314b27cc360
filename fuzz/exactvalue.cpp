// The journal's exact value of any bytes, read as UTF-8 and as Latin-1, with "," and "." as the
// separator: a text has an exact value exactly when ParseNumber accepts it, and that value
// rounded to extended precision is what ParseNumber returns.
#include "core/errors.h"
#include "core/numbertext.h"
#include "fuzz/texts.h"
#include "journal/exact.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(const QString& text)
{
    // Texts of many thousands of digits only slow each run down.
    if (text.size() > 4096)
        return;
    const std::optional<journal::Rational> exact = journal::ExactValueOfText(text);
    try {
        const long double value = ParseNumber(text);
        if (!exact || journal::ToExtended(*exact) != value)
            std::abort();
        journal::RationalText(*exact, journal::Style::Screen);
        journal::RationalText(*exact, journal::Style::Latex);
    } catch (const ConvertError&) {
        if (exact)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ForEachText(data, size, Check);
    return 0;
}
