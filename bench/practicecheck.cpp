// The practice checker on an 8 × 8 matrix of fractions with two-digit numerators and
// denominators: the elimination step typed right (as the program's 15-digit decimals, and as
// fractions), the same with one cell wrong, a row combination typed right, and a matrix that no
// single step explains (the checker then works out both determinants).
#include "core/exact.h"
#include "core/numbertext.h"
#include "practice/checker.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <random>

namespace {

using practice::ExactMatrix;
using practice::TypedMatrix;

// The seed is fixed, so a given build checks the same matrix in each case. Numerators and
// denominators both come from 10..99, so no cell is zero and no denominator is.
ExactMatrix Fractions()
{
    std::mt19937 random(8);
    std::uniform_int_distribution<int> numerator(10, 99);
    std::uniform_int_distribution<int> sign(0, 1);
    ExactMatrix m{8, 8, {}};
    for (int i = 0; i < 64; ++i) {
        Rational q(sign(random) ? numerator(random) : -numerator(random), numerator(random));
        // The two parts are drawn independently and may share a factor: 12/18 becomes 2/3 here.
        q.canonicalize();
        m.cells.push_back(q);
    }
    return m;
}

// Each value is parsed back from its own text, so with decimals a cell of 1/3 carries the rounded
// decimal, not the exact third.
TypedMatrix AsTyped(const ExactMatrix& m, bool decimals)
{
    TypedMatrix t{m.rows, m.columns, {}};
    for (const Rational& q : m.cells) {
        const QString text = decimals ? FormatNumberOfExact(q) : FormatExact(q);
        t.cells.push_back({text, TryParseFraction(text)});
    }
    return t;
}

enum class Typed { Elimination, EliminationAsFractions, OneCellWrong, Combination, TwoSteps };

// The matrices are built before the loop, so only practice::Check is timed.
void Check(benchmark::State& state, Typed kind)
{
    const ExactMatrix before = Fractions();
    const practice::Step elimination = *practice::EliminationStep(before);
    ExactMatrix after = *practice::Apply(before, elimination);
    if (kind == Typed::Combination) {
        practice::Step add;
        add.kind = practice::StepKind::AddRow;
        add.first = 5;
        add.second = 2;
        add.factor = Rational(-37, 41);
        // Starts again from before, dropping the elimination, so that one step still explains the
        // result.
        after = *practice::Apply(before, add);
    }
    if (kind == Typed::TwoSteps) {
        practice::Step swap;
        swap.kind = practice::StepKind::SwapRows;
        swap.first = 1;
        swap.second = 8;
        // Applied on top of the elimination, which puts the result two steps away from before.
        after = *practice::Apply(after, swap);
    }
    TypedMatrix typed = AsTyped(after, kind != Typed::EliminationAsFractions);
    // Index 45 is 5 × 8 + 5, the sixth cell of the sixth row; text and value are replaced together
    // so that they agree.
    if (kind == Typed::OneCellWrong)
        typed.cells[45] = {QStringLiteral("1/7"), Rational(1, 7)};
    for (auto _ : state)
        benchmark::DoNotOptimize(practice::Check(before, typed));
}

}  // namespace

BENCHMARK_CAPTURE(Check, elimination_as_decimals, Typed::Elimination)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Check, elimination_as_fractions, Typed::EliminationAsFractions)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Check, elimination_one_cell_wrong, Typed::OneCellWrong)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Check, combination, Typed::Combination)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Check, two_steps, Typed::TwoSteps)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must precede the run: each benchmark formats and parses its cells with this separator.
    SetDecimalSeparator(QLatin1Char(','));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
