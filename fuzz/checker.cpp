// The practice checker on matrices drawn from any bytes: a matrix before the step of 1..8 rows and
// columns, square or not, of numbers, fractions, values at the ends of the range; the typed matrix
// one step's result (a swap, a row scaled, a row added, the elimination step) with some of its
// cells changed, left empty, typed as no number or as the program's own decimal text, or texts
// drawn at random. The checker raises nothing, and its verdict holds: "right" is a step whose
// result, made again by the operations, is the typed matrix in every cell; "wrong" is a step whose
// wrong cells are exactly those where its result and the typed matrix differ; "unchanged" is the
// matrix it started from.
#include "core/exact.h"
#include "core/numbertext.h"
#include "practice/checker.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

using practice::ExactMatrix;
using practice::Place;
using practice::Step;
using practice::StepKind;
using practice::TypedCell;
using practice::TypedMatrix;
using practice::Verdict;

const char* const Values[] = {
    "0", "1", "-1", "2", "3", "-7", "1/2", "1/3", "-2/3", "5/7", "10", "-12/13", "1/10", "99", "4", "6",
};
const char* const Extreme[] = {
    "1e300", "-1e300", "1e-300", "1e4900", "1e-4900", "123456789012345678901/7", "1/123456789012345678901",
    "1e308", "2e4932", "-1e4932", "1e-4950",
};

Rational DrawValue(FuzzedDataProvider& input)
{
    const auto pick = input.ConsumeIntegral<std::uint8_t>();
    const char* text = pick < 8 ? Extreme[pick % std::size(Extreme)] : Values[pick % std::size(Values)];
    // The exact value of a text written with "/" and an exponent.
    const QString t = QString::fromLatin1(text);
    const qsizetype e = t.indexOf(QLatin1Char('e'));
    if (e < 0)
        return Rational(text);
    mpz_class power;
    const long exponent = t.mid(e + 1).toLong();
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
    Rational mantissa(t.left(e).toStdString());
    return exponent < 0 ? Rational(mantissa / Rational(power)) : Rational(mantissa * Rational(power));
}

QString TextOf(const Rational& q, FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return FormatNumberOfExact(q);  // the program's own decimal text
    case 1:
        return QLatin1Char(' ') + FormatExact(q) + QLatin1Char(' ');
    default:
        return FormatExact(q);
    }
}

TypedCell Typed(const QString& text) { return {text, ExactValueOfText(text)}; }

Step DrawStep(FuzzedDataProvider& input, const ExactMatrix& before)
{
    Step s;
    s.kind = static_cast<StepKind>(input.ConsumeIntegralInRange(0, 5));
    const int lines = s.kind == StepKind::SwapColumns ? before.columns : before.rows;
    s.first = input.ConsumeIntegralInRange(1, lines);
    s.second = input.ConsumeIntegralInRange(1, lines);
    s.factor = DrawValue(input);
    if (s.kind == StepKind::Eliminate)
        if (const std::optional<Step> e = practice::EliminationStep(before))
            s = *e;
    return s;
}

bool Matches(const TypedMatrix& typed, const ExactMatrix& m)
{
    for (int r = 1; r <= m.rows; ++r)
        for (int c = 1; c <= m.columns; ++c)
            if (!practice::Matches(typed.at(r, c), m.at(r, c)))
                return false;
    return true;
}

void CheckVerdict(const ExactMatrix& before, const TypedMatrix& typed, const Verdict& v)
{
    switch (v.outcome) {
    case Verdict::Outcome::Unchanged:
        if (!Matches(typed, before))
            std::abort();  // called unchanged, yet a cell differs
        return;
    case Verdict::Outcome::NotOneStep:
        return;
    case Verdict::Outcome::Right:
    case Verdict::Outcome::Wrong:
        break;
    }
    const std::optional<ExactMatrix> result = practice::Apply(before, v.step);
    if (!result || !(*result == v.expected))
        std::abort();  // the step recognised does not make the result shown
    std::vector<Place> differing;
    for (int r = 1; r <= before.rows; ++r)
        for (int c = 1; c <= before.columns; ++c)
            if (!practice::Matches(typed.at(r, c), result->at(r, c)))
                differing.push_back({r, c});
    if (v.wrong != differing)
        std::abort();  // the wrong cells are not where the step's result differs
    if ((v.outcome == Verdict::Outcome::Right) != differing.empty())
        std::abort();  // "right" with a wrong cell, or "wrong" with none
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    SetDecimalSeparator(QLatin1Char(input.ConsumeBool() ? ',' : '.'));
    ExactMatrix before;
    before.rows = input.ConsumeIntegralInRange(1, 8);
    before.columns = input.ConsumeIntegralInRange(1, 8);
    for (int i = 0; i < before.rows * before.columns; ++i)
        before.cells.push_back(DrawValue(input));
    ExactMatrix target = before;
    if (input.ConsumeBool())
        if (std::optional<ExactMatrix> after = practice::Apply(before, DrawStep(input, before)))
            target = std::move(*after);
    TypedMatrix typed{target.rows, target.columns, {}};
    for (const Rational& q : target.cells) {
        const auto pick = input.ConsumeIntegral<std::uint8_t>();
        if (pick < 200)
            typed.cells.push_back(Typed(TextOf(q, input)));
        else if (pick < 220)
            typed.cells.push_back(Typed(TextOf(DrawValue(input), input)));
        else if (pick < 235)
            typed.cells.push_back(Typed(QString()));  // a hidden or emptied cell
        else
            typed.cells.push_back(Typed(QString::fromStdString(input.ConsumeRandomLengthString(24))));
    }
    const Verdict v = practice::Check(before, typed);
    CheckVerdict(before, typed, v);
    return 0;
}
