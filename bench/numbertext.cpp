// Number text against the C library on the same values: ParseNumber against strtold and
// FormatNumber against snprintf("%.15Lg"). Three sets of values: what a matrix holds (small
// quotients, the texts the program writes), doubles over their whole range, and extended
// values over their whole range.
#include "core/numbertext.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCount = 4096;

std::vector<long double> Values(int set)
{
    std::mt19937_64 random(12345 + static_cast<unsigned>(set));
    std::vector<long double> values;
    while (values.size() < kCount) {
        if (set == 0) {
            const double a = static_cast<double>(static_cast<int>(random() % 2000) - 1000);
            const double b = static_cast<double>(random() % 99 + 1);
            values.push_back(random() % 4 == 0 ? a : a / b);
        } else if (set == 1) {
            const std::uint64_t bits = random();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            if (std::isnormal(d))
                values.push_back(d);
        } else {
            const long double m = static_cast<long double>(random() | (1ULL << 63));
            values.push_back(std::ldexp(m, static_cast<int>(random() % 32766) - 16382 - 63));
        }
    }
    return values;
}

const char* SetName(int set)
{
    static const char* const names[] = {"matrix", "double range", "extended range"};
    return names[set];
}

// The texts as the program writes them, with "." as the separator so that strtold reads them
// in the C locale of this program.
struct Texts {
    std::vector<QString> ours;
    std::vector<std::string> c;
};

Texts TextsOf(int set)
{
    SetDecimalSeparator(QLatin1Char('.'));
    Texts texts;
    for (const long double v : Values(set)) {
        texts.ours.push_back(FormatNumber(v));
        texts.c.push_back(texts.ours.back().toStdString());
    }
    return texts;
}

void BM_ParseNumber(benchmark::State& state)
{
    const Texts texts = TextsOf(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseNumber(texts.ours[i]));
        i = (i + 1) % kCount;
    }
    state.SetLabel(SetName(static_cast<int>(state.range(0))));
}

void BM_strtold(benchmark::State& state)
{
    const Texts texts = TextsOf(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        // A QString to a C string first, as a caller of strtold holding our texts must do.
        const QByteArray bytes = texts.ours[i].toLatin1();
        benchmark::DoNotOptimize(std::strtold(bytes.constData(), nullptr));
        i = (i + 1) % kCount;
    }
    state.SetLabel(SetName(static_cast<int>(state.range(0))));
}

void BM_strtoldBare(benchmark::State& state)
{
    const Texts texts = TextsOf(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(texts.c[i].c_str(), nullptr));
        i = (i + 1) % kCount;
    }
    state.SetLabel(SetName(static_cast<int>(state.range(0))));
}

void BM_FormatNumber(benchmark::State& state)
{
    SetDecimalSeparator(QLatin1Char('.'));
    const std::vector<long double> values = Values(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatNumber(values[i]));
        i = (i + 1) % kCount;
    }
    state.SetLabel(SetName(static_cast<int>(state.range(0))));
}

void BM_snprintf(benchmark::State& state)
{
    const std::vector<long double> values = Values(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", values[i]));
        benchmark::DoNotOptimize(buffer);
        i = (i + 1) % kCount;
    }
    state.SetLabel(SetName(static_cast<int>(state.range(0))));
}

void BM_snprintfToQString(benchmark::State& state)
{
    const std::vector<long double> values = Values(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.15Lg", values[i]);
        benchmark::DoNotOptimize(QString::fromLatin1(buffer));
        i = (i + 1) % kCount;
    }
    state.SetLabel(SetName(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_ParseNumber)->DenseRange(0, 2);
BENCHMARK(BM_strtold)->DenseRange(0, 2);
BENCHMARK(BM_strtoldBare)->DenseRange(0, 2);
BENCHMARK(BM_FormatNumber)->DenseRange(0, 2);
BENCHMARK(BM_snprintf)->DenseRange(0, 2);
BENCHMARK(BM_snprintfToQString)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
