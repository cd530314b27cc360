// Sessions of the operations driven by any bytes: cells and factor fields typed with texts of
// every kind (numbers at the ends of the range, fractions, no numbers), spin fields set, sizes
// changed, each operation run, exact fractions on or off, either separator, with the journal
// following every step. No operation raises anything but the program's own errors; every text an
// operation writes with an exact value reads back as that value (with exact fractions on, as the
// next operation reads it; off, as a number text), and the journal's texts are made at the end.
#include "core/errors.h"
#include "core/exact.h"
#include "core/numbertext.h"
#include "tests/support/localized.h"
#include "tests/support/sheetsteps.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Texts that reach the ends of the range and the forms the cells take, with "," as the separator
// (the other separator trades "," and ".").
const char* const Texts[] = {
    "0",       "1",        "-1",      "2",       "3",        "-7",       "0,5",      "1/3",
    "-2/3",    "1e-300",   "1e300",   "1e308",   "-1e308",   "1e-4900",  "1e4900",   "1e-3000",
    "1e3000",  "1/1e4930", "1e4932",  "2e4932",  "1e-4950",  "5e-324",   "1,7976931348623157e308",
    "3/22e4930", "0,1",    "x",       "",        "1/0",      " 4 ",      "-0",       "123456789012345678901",
};

QString DrawText(FuzzedDataProvider& input, char separator)
{
    constexpr std::size_t count = sizeof Texts / sizeof Texts[0];
    const auto pick = input.ConsumeIntegralInRange<std::size_t>(0, count + 3);
    if (pick < count)
        return Localized(Texts[pick], QLatin1Char(separator));
    return QString::fromStdString(input.ConsumeRandomLengthString(48));
}

// A text written with an exact value reads back as that value: with exact fractions on, as the
// next operation reads it; off, as a number text.
void CheckWrite(const journal::Write& write)
{
    if (!write.value)
        return;
    if (ExactFractionsOn()) {
        if (TryParseFraction(write.text) != write.value)
            std::abort();  // the written text stands for another value, or none
        try {
            ReadExactText(write.text);
        } catch (const ConvertError&) {
            std::abort();  // the next operation could not read what this one wrote
        }
    } else if (!TryParseNumber(write.text)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    SetExactFractionsOn(input.ConsumeBool());
    const char separator = input.ConsumeBool() ? ',' : '.';
    SetDecimalSeparator(QLatin1Char(separator));
    {
        const int columns = input.ConsumeIntegralInRange(1, 8);
        const int rows = input.ConsumeIntegralInRange(1, 8);
        SheetSteps steps({{"0"}});
        steps.resize(columns, rows);
        steps.other([&](SheetTexts& s) {
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= columns; ++c)
                    s.cell(c, r) = DrawText(input, separator);
        });
        for (int step = 0; step < 48 && input.remaining_bytes() > 0; ++step) {
            const int roll = input.ConsumeIntegralInRange(0, 11);
            if (roll < 8) {
                steps.run(static_cast<Operation>(roll + 1), [](const journal::StepReport& report) {
                    for (const journal::Write& write : report.writes())
                        CheckWrite(write);
                });
            } else if (roll == 8) {
                const int c = input.ConsumeIntegralInRange(1, 8);
                const int r = input.ConsumeIntegralInRange(1, 8);
                const QString text = DrawText(input, separator);
                steps.other([&](SheetTexts& s) { s.cell(c, r) = text; });
            } else if (roll == 9) {
                steps.sheet.factorTexts[input.ConsumeIntegralInRange<std::size_t>(0, FactorCount - 1)] =
                    DrawText(input, separator);
            } else if (roll == 10) {
                const auto field = static_cast<Spin>(input.ConsumeIntegralInRange(2, SpinCount - 1));
                steps.spin(field, input.ConsumeIntegralInRange(-1, 9));
            } else {
                steps.resize(input.ConsumeIntegralInRange(1, 8), input.ConsumeIntegralInRange(1, 8));
            }
        }
        steps.book.plainText();
        steps.book.latexText();
        steps.book.screenText();
    }
    SetExactFractionsOn(false);
    return 0;
}
