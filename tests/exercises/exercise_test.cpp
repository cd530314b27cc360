// The exercises: over many seeds of every kind and size, what each promises, checked by working
// it with the program's own operations over a plain sheet and reading the journal; the codes read
// back; pinned codes make their pinned matrices in every later version.
#include "exercises/exercise.h"
#include "exercises/random.h"
#include "core/errors.h"
#include "tests/support/sheetsteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using exercises::Code;
using exercises::Exercise;
using exercises::Generate;
using exercises::Kind;
using exercises::Parameters;
using exercises::ParseCode;

using Texts = std::vector<std::vector<std::string>>;

Texts TextsOf(const Exercise& e)
{
    Texts rows(static_cast<std::size_t>(e.size));
    for (int r = 0; r < e.size; ++r)
        for (int c = 0; c < e.size; ++c)
            rows[static_cast<std::size_t>(r)].push_back(e.a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].get_str());
    return rows;
}

// The exercise typed into a plain sheet that the journal follows, as one step.
void TypeIn(SheetSteps& d, const Texts& texts)
{
    const int n = static_cast<int>(texts.size());
    d.resize(n, n);
    d.other([&](SheetTexts& s) {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                s.cell(c + 1, r + 1) = QString::fromStdString(texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    });
}

std::string Joined(const Exercise& e)
{
    std::string out;
    for (const auto& row : TextsOf(e)) {
        for (const auto& text : row)
            out += text + ' ';
        out.back() = '/';
    }
    return out;
}

// What elimination without swaps meets, run by the program's Pick, Compute and Put back: the
// largest denominator of a pivot, multiplier or entry of any matrix on the way, and whether it
// stopped at a zero pivot.
struct Plain {
    long largestDenominator = 1;
    bool zeroPivot = false;
};

Plain WorkWithoutSwaps(const Texts& texts)
{
    SheetSteps d({{"0"}});
    TypeIn(d, texts);
    Plain out;
    const auto note = [&](const Rational& q) { out.largestDenominator = std::max(out.largestDenominator, q.get_den().get_si()); };
    while (d.rows() > 1) {
        const Rational pivot = d.book.cellValue(1, 1, d.cell(1, 1)).value();
        if (pivot == 0) {
            out.zeroPivot = true;
            return out;
        }
        d.run(Operation::Pick);
        for (int k = 2; k <= d.rows(); ++k)
            note(d.book.factorValue(static_cast<int>(FactorIndex(Factor::y, k)), d.sheet.factor(Factor::y, k)).value());
        d.run(Operation::Compute);
        d.run(Operation::PutBack);
        for (int r = 1; r <= d.rows(); ++r)
            for (int c = 1; c <= d.columns(); ++c)
                note(d.book.cellValue(c, r, d.cell(c, r)).value());
    }
    return out;
}

// The matrix worked to 1 × 1, a row with a nonzero first entry swapped up where the pivot is
// zero: det A as the journal has it (none where it never got there), and the largest
// denominator of an entry of any matrix on the way.
struct WithSwaps {
    std::optional<Rational> det;
    long largestDenominator = 1;
};

WithSwaps WorkWithSwaps(const Texts& texts)
{
    SheetSteps d({{"0"}});
    TypeIn(d, texts);
    WithSwaps out;
    while (d.rows() > 1) {
        if (!d.pivotPickCompute())
            return out;
        d.run(Operation::PutBack);
        for (int r = 1; r <= d.rows(); ++r)
            for (int c = 1; c <= d.columns(); ++c)
                out.largestDenominator =
                    std::max(out.largestDenominator, d.book.cellValue(c, r, d.cell(c, r)).value().get_den().get_si());
    }
    if (d.book.size() > 0)
        out.det = d.book.entry(d.book.size() - 1).detA;
    return out;
}

std::optional<Rational> JournalDet(const Texts& texts) { return WorkWithSwaps(texts).det; }

struct KindCase {
    const char* name;
    Kind kind;
};

class EveryKind : public testing::TestWithParam<KindCase> {};

// Over many seeds and every size: integer entries within the bound; the determinant as asked,
// which the journal finds too; what elimination without swaps meets as the kind promises; the
// code reads back to the same parameters and the same matrix.
TEST_P(EveryKind, KeepsItsPromisesOverManySeeds)
{
    const Kind kind = GetParam().kind;
    for (int size = 1; size <= 8; ++size) {
        if (size == 1 && (kind == Kind::Swap || kind == Kind::Fractions))
            continue;
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            Parameters p;
            p.size = size;
            p.kind = kind;
            p.seed = seed * 1637u % 65536u;
            p.bound = seed % 4 == 3 ? 20 : 9;
            const Exercise e = Generate(p);
            SCOPED_TRACE(Code(p).toStdString() + " " + Joined(e));
            ASSERT_EQ(e.size, size);
            for (int r = 0; r < size; ++r)
                for (int c = 0; c < size; ++c) {
                    const Rational& a = e.a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                    ASSERT_EQ(a.get_den(), 1);
                    ASSERT_LE(abs(a), p.bound);
                }
            if (kind == Kind::Singular)
                EXPECT_EQ(e.det, 0);
            else
                EXPECT_TRUE(e.det != 0 && abs(e.det) <= 60) << e.det.get_str();
            const Texts texts = TextsOf(e);
            if (size > 1) {
                const WithSwaps worked = WorkWithSwaps(texts);
                EXPECT_EQ(worked.det, std::optional<Rational>(e.det));
                if (kind != Kind::Fractions) {  // whole again after the swap the kind needs
                    EXPECT_EQ(worked.largestDenominator, 1);
                }
            } else
                EXPECT_EQ(e.a[0][0], e.det);
            const Plain plain = WorkWithoutSwaps(texts);
            switch (kind) {
            case Kind::Whole:
            case Kind::Singular:
                EXPECT_FALSE(plain.zeroPivot);
                EXPECT_EQ(plain.largestDenominator, 1);
                break;
            case Kind::Fractions:
                EXPECT_FALSE(plain.zeroPivot);
                EXPECT_GT(plain.largestDenominator, 1);
                EXPECT_LE(plain.largestDenominator, p.denominators);
                break;
            case Kind::Swap:
                EXPECT_TRUE(plain.zeroPivot);
                break;
            }
            const std::optional<Parameters> back = ParseCode(Code(p));
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, p);
            EXPECT_EQ(Joined(Generate(*back)), Joined(e));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         testing::Values(KindCase{"Whole", Kind::Whole}, KindCase{"Fractions", Kind::Fractions},
                                         KindCase{"Swap", Kind::Swap}, KindCase{"Singular", Kind::Singular}),
                         [](const testing::TestParamInfo<KindCase>& kind) { return std::string(kind.param.name); });

// A typed determinant is the one the journal finds, whatever its sign and factors, for every
// kind that takes one; a denominator bound other than the default is kept.
TEST(Exercise, TypedDeterminantIsTheJournals)
{
    struct Case {
        Kind kind;
        int size;
        std::int64_t det;
        int bound;
    };
    const Case cases[] = {
        {Kind::Whole, 4, -12, 9},  {Kind::Whole, 8, 1, 9},     {Kind::Whole, 3, 343, 9},   {Kind::Whole, 1, -7, 9},
        {Kind::Whole, 5, 97, 99},  {Kind::Swap, 2, 5, 9},      {Kind::Swap, 6, -30, 9},    {Kind::Fractions, 3, 6, 9},
        {Kind::Fractions, 5, -8, 9}, {Kind::Whole, 2, -1, 1},
        // Every pivot as large as the bound allows: the factors dealt where they fit.
        {Kind::Whole, 8, 5764801, 9},  {Kind::Swap, 8, -5764801, 9}, {Kind::Whole, 8, 256, 2}, {Kind::Whole, 8, 40320, 9},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed : {0u, 4660u, 65535u}) {
            Parameters p;
            p.kind = c.kind;
            p.size = c.size;
            p.det = c.det;
            p.bound = c.bound;
            p.seed = seed;
            const Exercise e = Generate(p);
            SCOPED_TRACE(Code(p).toStdString() + " " + Joined(e));
            EXPECT_EQ(e.det, Rational(static_cast<long>(c.det)));
            if (c.size > 1)
                EXPECT_EQ(JournalDet(TextsOf(e)), std::optional<Rational>(e.det));
            else
                EXPECT_EQ(e.a[0][0], e.det);
        }
    }
    Parameters p;
    p.kind = Kind::Fractions;
    p.size = 4;
    p.denominators = 2;
    p.seed = 77;
    const Plain plain = WorkWithoutSwaps(TextsOf(Generate(p)));
    EXPECT_EQ(plain.largestDenominator, 2);
}

// Parameters that make no exercise are refused with the reason, not looped over.
TEST(Exercise, RefusesWhatCannotBeMade)
{
    struct Case {
        const char* why;
        Kind kind;
        int size;
        std::optional<std::int64_t> det;
        int bound;
    };
    const Case cases[] = {
        {"a prime factor beyond the bound", Kind::Whole, 4, 13, 9},
        {"a 1 x 1 entry beyond the bound", Kind::Whole, 1, 10, 9},
        {"a pivot beyond the bound", Kind::Whole, 2, 2, 1},
        {"det 0 of a kind that is not singular", Kind::Whole, 3, 0, 9},
        {"a swap in a 1 x 1 matrix", Kind::Swap, 1, std::nullopt, 9},
        {"size 9", Kind::Whole, 9, std::nullopt, 9},
        {"bound 0", Kind::Whole, 3, std::nullopt, 0},
        {"det beyond the typed range", Kind::Whole, 8, 2000000000, 99},
        {"fractions from pivots of 1", Kind::Fractions, 8, -1, 9},
        {"fractions within 1", Kind::Fractions, 4, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        Parameters p;
        p.kind = c.kind;
        p.size = c.size;
        p.det = c.det;
        p.bound = c.bound;
        EXPECT_THROW(Generate(p), TrivixError) << c.why;
    }
}

// The codes in writing: every option, the forms a hand may type, and texts that are no code.
TEST(Exercise, CodesReadAndWritten)
{
    Parameters p;
    p.size = 5;
    p.kind = Kind::Swap;
    p.bound = 20;
    p.det = -12;
    p.seed = 0x9B00;
    EXPECT_EQ(Code(p), QStringLiteral("1-5SM20D-12-9B00"));
    EXPECT_EQ(ParseCode(QStringLiteral(" 1-5sm20d-12-9b00 ")), p);
    EXPECT_EQ(ParseCode(QString::fromUtf8("1-5SМ20D\u221212-9В00")), p);  // Cyrillic М and В, a minus sign
    EXPECT_EQ(ParseCode(QStringLiteral("1-5SD-12M20-9B00")), p);          // the options in another order
    EXPECT_EQ(ParseCode(QStringLiteral("01-5SM020D-012-9B00")), p);       // leading zeros
    Parameters defaults;
    defaults.size = 4;
    defaults.seed = 0x7F2A;
    EXPECT_EQ(ParseCode(QStringLiteral("1-4WM9-7F2A")), defaults);  // the default written out
    Parameters f;
    f.size = 3;
    f.kind = Kind::Fractions;
    f.denominators = 5;
    f.seed = 0x0C41;
    EXPECT_EQ(Code(f), QStringLiteral("1-3FQ5-0C41"));
    EXPECT_EQ(ParseCode(Code(f)), f);
    const char* refused[] = {
        "", "1-4W", "1-4W-7F2", "1-4W-7F2AB", "1-9W-7F2A", "1-4X-7F2A", "2-4W-7F2A", "0-4W-7F2A",
        "1-4WQ5-7F2A",   // a denominator without fractions
        "1-4ZD5-7F2A",   // a determinant of a singular matrix
        "1-4WM5M6-7F2A", // twice
        "1-4WD0-7F2A", "1-4WM0-7F2A", "1-4WM100-7F2A",
    };
    for (const char* text : refused) {
        QString why;
        EXPECT_FALSE(ParseCode(QString::fromUtf8(text), &why).has_value()) << text;
        EXPECT_FALSE(why.isEmpty()) << text;
    }
}

// Whatever is typed or pasted as a code, its refusal is a short line that prints as it reads: a
// long text cut off, a control character or a mark of direction shown as a mark of its own.
TEST(Exercise, AHostileCodeIsRefusedInAShortPrintableLine)
{
    const QString hostile[] = {
        QString(10000, QLatin1Char('A')) + QStringLiteral("1-4W-7F2A"),
        QStringLiteral("1-4W-7F2A\x07\x1b[2J"),
        QString::fromUtf8("1-4W\u200B-7F2A"),   // a space of no width
        QString::fromUtf8("\u202E1-4W-7F2A"),   // right to left from here
        QString::fromUtf8("1-4W-7F2\u0391"),    // a Greek capital alpha
        QStringLiteral("1-4W-7F2A") + QChar(0) + QStringLiteral("1-8Z-0001"),
    };
    for (const QString& text : hostile) {
        QString why;
        EXPECT_FALSE(ParseCode(text, &why).has_value()) << text.left(40).toStdString();
        EXPECT_LE(why.size(), 120) << text.left(40).toStdString();
        for (const QChar c : why)
            EXPECT_TRUE(c.isPrint() || c == QLatin1Char(' ')) << "U+" << std::hex << static_cast<int>(c.unicode()) << " in " << why.toStdString();
    }
}

// The random numbers are splitmix64's, whose first outputs from the state 0 are published with
// it, and the bounded draw stays within its range, reaching both ends.
TEST(Exercise, RandomNumbersAreSplitmix64)
{
    exercises::Random random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFu);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4u);
    exercises::Random draws(12345);
    bool low = false;
    bool high = false;
    for (int k = 0; k < 2000; ++k) {
        const std::int64_t x = draws.draw(-3, 3);
        ASSERT_TRUE(x >= -3 && x <= 3);
        low = low || x == -3;
        high = high || x == 3;
    }
    EXPECT_TRUE(low && high);
}

// Codes pinned to the matrices version 1 makes of them: any later version makes the same.
TEST(Exercise, PinnedCodesMakeTheirMatrices)
{
    struct Case {
        const char* code;
        const char* matrix;
    };
    const Case cases[] = {
#include "tests/exercises/pinned.inc"
    };
    for (const Case& c : cases) {
        const std::optional<Parameters> p = ParseCode(QString::fromUtf8(c.code));
        ASSERT_TRUE(p.has_value()) << c.code;
        EXPECT_EQ(Joined(Generate(*p)), c.matrix) << c.code;
    }
}

}  // namespace
