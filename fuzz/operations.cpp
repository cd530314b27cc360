// Sessions of the operations driven by any bytes: cells and factor fields typed with texts of
// every kind (numbers at the ends of the range, fractions, no numbers), spin fields set, sizes
// changed, each operation run, exact fractions on or off, either separator, with the journal
// following every step. No operation raises anything but the program's own errors; every text an
// operation writes with an exact value reads back as that value (with exact fractions on, as the
// next operation reads it; off, as a number text), and one of the journal's documents is made at
// the end.
//
// A session is up to 24 steps, enough for a 5 × 5 matrix to come down to its determinant: libFuzzer
// learns from many short runs more than from few long ones, and the journal writes every step in
// three forms, which makes a step the costly part of a run.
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
#include <iterator>

namespace {

// Texts of the forms the cells take, with "," as the separator (the other separator trades ","
// and ".").
const char* const Ordinary[] = {
    "0", "1", "-1", "2", "3", "-7", "0,5", "1/3", "-2/3", "0,1", "x", "", "1/0", " 4 ", "-0", "-12/13",
};
// Texts that reach the ends of the range. A cell of thousands of digits makes every journal entry
// of its matrix thousands of characters long in each of its three forms, so they are drawn one
// time in 64: a session of 64 cells holds about one of them, not a dozen.
const char* const Extreme[] = {
    "1e-300",  "1e300",    "1e308",   "-1e308",  "1e-4900", "1e4900",    "1e-3000",
    "1e3000",  "1/1e4930", "1e4932",  "2e4932",  "1e-4950", "5e-324",    "1,7976931348623157e308",
    "3/22e4930", "123456789012345678901",
};

constexpr int MaxSteps = 24;

QString DrawText(FuzzedDataProvider& input, char separator)
{
    const auto pick = input.ConsumeIntegral<std::uint8_t>();
    if (pick < 4)
        return Localized(Extreme[input.ConsumeIntegralInRange<std::size_t>(0, std::size(Extreme) - 1)], QLatin1Char(separator));
    if (pick < 240)
        return Localized(Ordinary[pick % std::size(Ordinary)], QLatin1Char(separator));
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
        for (int step = 0; step < MaxSteps && input.remaining_bytes() > 0; ++step) {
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
        // One of the journal's documents: each is made of the entries' texts, which every step
        // has already written in all three forms.
        switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            steps.book.plainText();
            break;
        case 1:
            steps.book.latexText();
            break;
        default:
            steps.book.screenText();
            break;
        }
    }
    SetExactFractionsOn(false);
    return 0;
}
