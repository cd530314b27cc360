// Fractions of any bytes, read as UTF-8 and as Latin-1, with "," and "." as the separator: a
// text is refused by ParseFraction exactly when TryParseFraction gives none, a fraction's
// exact form reads back as the same value, and reading it as the operations do raises
// ConvertError and nothing else.
#include "core/errors.h"
#include "core/exact.h"
#include "fuzz/texts.h"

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
    const std::optional<Rational> value = TryParseFraction(text);
    try {
        if (ParseFraction(text) != value)
            std::abort();
        if (TryParseFraction(FormatExact(*value)) != value)
            std::abort();  // FormatExact wrote a text that reads otherwise
    } catch (const ConvertError&) {
        if (value)
            std::abort();
    }
    SetExactFractionsOn(true);
    try {
        ReadExactText(text);
    } catch (const ConvertError&) {
    }
    SetExactFractionsOn(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ForEachText(data, size, Check);
    return 0;
}
