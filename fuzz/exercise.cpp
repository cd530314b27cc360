// The exercise codes on any bytes. A text read as a code is refused with a reason, or gives
// parameters within their ranges whose code reads back as the same parameters; the parameters
// then make an exercise or are refused with the program's own error. An exercise keeps its
// promises: the size asked for, every entry an integer within the bound, det A the one typed
// (0 for a singular one), found here by plain elimination over the fractions, apart from the
// program's operations; and its code read again makes the same matrix.
//
// The first byte chooses between the bytes as the text of a code (UTF-8, then Latin-1) and the
// bytes as parameters drawn within and just beyond their ranges, written as a code.
#include "core/errors.h"
#include "core/exact.h"
#include "exercises/exercise.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

using exercises::Exercise;
using exercises::Kind;
using exercises::Parameters;

Rational Det(const Exercise& e)
{
    const int n = e.size;
    auto a = e.a;
    Rational det = 1;
    for (int k = 0; k < n; ++k) {
        int p = k;
        while (p < n && sgn(a[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)]) == 0)
            ++p;
        if (p == n)
            return 0;
        if (p != k) {
            std::swap(a[static_cast<std::size_t>(p)], a[static_cast<std::size_t>(k)]);
            det = -det;
        }
        const Rational pivot = a[static_cast<std::size_t>(k)][static_cast<std::size_t>(k)];
        det *= pivot;
        for (int r = k + 1; r < n; ++r) {
            const Rational f = a[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] / pivot;
            for (int c = k; c < n; ++c)
                a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] -= f * a[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
        }
    }
    return det;
}

bool WithinRanges(const Parameters& p)
{
    return p.version == exercises::CurrentVersion && p.size >= 1 && p.size <= 8 && p.bound >= 1 &&
           p.bound <= exercises::MaxBound && p.denominators >= 2 && p.denominators <= exercises::MaxDenominators &&
           p.seed <= exercises::MaxSeed;
}

// Whether the parameters make an exercise; it aborts where the exercise breaks a promise.
bool CheckExercise(const Parameters& p)
{
    // Simple fractions of 5 × 5 and more with a typed determinant may be refused only after every
    // try of the generator, over half a second each, many seconds under the sanitizers: beyond the
    // fuzzer's time for one input, they are left to the exercise tests.
    if (p.kind == Kind::Fractions && p.size >= 5 && p.det)
        return false;
    Exercise e;
    try {
        e = exercises::Generate(p);
    } catch (const TrivixError&) {
        return false;
    }
    if (!(e.parameters == p) || e.size != p.size)
        std::abort();  // not the exercise asked for
    for (int r = 0; r < e.size; ++r)
        for (int c = 0; c < e.size; ++c) {
            const Rational& x = e.a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (x.get_den() != 1 || abs(x) > p.bound)
                std::abort();  // an entry beyond the promise
        }
    const Rational det = Det(e);
    if (det != e.det)
        std::abort();  // the determinant shown is not the matrix's
    if (p.kind == Kind::Singular ? det != 0 : (det == 0 || (p.det && det != Rational(static_cast<long>(*p.det)))))
        std::abort();  // not the determinant the code asks for
    const std::optional<Parameters> again = exercises::ParseCode(exercises::Code(p));
    if (!again)
        std::abort();
    const Exercise same = exercises::Generate(*again);
    if (same.a != e.a)
        std::abort();  // the code made another matrix
    return true;
}

void CheckCode(const QString& text)
{
    QString why;
    const std::optional<Parameters> p = exercises::ParseCode(text, &why);
    if (!p) {
        if (why.isEmpty())
            std::abort();  // a refusal without its reason
        return;
    }
    if (!WithinRanges(*p))
        std::abort();  // a code read to parameters out of range
    const QString code = exercises::Code(*p);
    const std::optional<Parameters> again = exercises::ParseCode(code);
    if (!again || !(*again == *p))
        std::abort();  // the printed code reads back to something else
    CheckExercise(*p);
}

Parameters Draw(FuzzedDataProvider& input)
{
    Parameters p;
    p.size = input.ConsumeIntegralInRange(0, 9);
    p.kind = static_cast<Kind>(input.ConsumeIntegralInRange(0, 3));
    p.bound = input.ConsumeIntegralInRange(0, exercises::MaxBound + 1);
    p.denominators = input.ConsumeIntegralInRange(1, exercises::MaxDenominators + 1);
    if (input.ConsumeBool()) {
        const auto kind = input.ConsumeIntegralInRange(0, 3);
        if (kind == 0)
            p.det = input.ConsumeIntegralInRange<std::int64_t>(-100, 100);
        else if (kind == 1)
            p.det = input.ConsumeIntegralInRange<std::int64_t>(-exercises::MaxTypedDet - 1, exercises::MaxTypedDet + 1);
        else
            p.det = input.ConsumeIntegral<std::int64_t>();
    }
    p.seed = input.ConsumeIntegralInRange<std::uint32_t>(0, exercises::MaxSeed);
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] < 128) {
        const auto* bytes = reinterpret_cast<const char*>(data + 1);
        const auto length = static_cast<qsizetype>(size - 1);
        const QString utf8 = QString::fromUtf8(bytes, length);
        const QString latin1 = QString::fromLatin1(bytes, length);
        CheckCode(utf8);
        if (latin1 != utf8)
            CheckCode(latin1);
        return 0;
    }
    FuzzedDataProvider input(data + 1, size - 1);
    const Parameters p = Draw(input);
    const QString code = exercises::Code(p);
    const std::optional<Parameters> read = exercises::ParseCode(code);
    // A code writes no determinant for a singular exercise and no denominators but a fraction one's.
    Parameters written = p;
    if (p.kind == Kind::Singular)
        written.det.reset();
    if (p.kind != Kind::Fractions)
        written.denominators = exercises::DefaultDenominators;
    // Parameters that make an exercise have a code that reads back as them.
    if (CheckExercise(p) && (!read || !(*read == written)))
        std::abort();
    if (read)
        CheckCode(code);
    return 0;
}
