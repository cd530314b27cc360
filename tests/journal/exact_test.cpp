// Exact values of number texts and their written forms.
#include "journal/exact.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ios>
#include <locale.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// Failures show the texts themselves.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using journal::ExactValueOfText;
using journal::Rational;
using journal::RationalText;
using journal::Style;
using journal::ToExtended;

class ExactTest : public testing::Test {
protected:
    void SetUp() override { previous_ = DecimalSeparator(); }
    void TearDown() override { SetDecimalSeparator(previous_); }

private:
    QChar previous_;
};

Rational Q(const char* text) { return Rational(text); }

TEST_F(ExactTest, TextsTakeTheirExactDecimalValue)
{
    SetDecimalSeparator(QLatin1Char(','));
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"0,1", "1/10"},       {"  -1,5e3  ", "-1500"}, {",5", "1/2"},   {"5,", "5"},
        {",", "0"},            {"-,", "0"},             {"5e", "5"},     {"5e+", "5"},
        {"2E-3", "1/500"},     {"007", "7"},            {"-0,333333333333333", "-333333333333333/1000000000000000"},
        {"1,66666666666667", "166666666666667/100000000000000"},
        {"+12,50", "25/2"},    {"1e20", "100000000000000000000"},
    };
    for (const auto& c : cases) {
        const auto value = ExactValueOfText(QString::fromLatin1(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, Q(c.value)) << c.text;
    }
}

TEST_F(ExactTest, TextsThatAreNoNumberHaveNoValue)
{
    SetDecimalSeparator(QLatin1Char(','));
    for (const char* text : {"", "abc", "1.5", "1 000", "1,2,3", "e5", "1e4999", "1e5000", "\t5"})
        EXPECT_FALSE(ExactValueOfText(QString::fromLatin1(text)).has_value()) << text;
}

TEST_F(ExactTest, TheSeparatorIsTheOneInForce)
{
    SetDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(*ExactValueOfText(QStringLiteral("0.25")), Q("1/4"));
    EXPECT_FALSE(ExactValueOfText(QStringLiteral("0,25")).has_value());
}

TEST_F(ExactTest, ValuesBeyondTheExtendedRangeOfTheirTextStayExact)
{
    SetDecimalSeparator(QLatin1Char(','));
    // ParseNumber reads 1e-4999 as 0; its exact value is not 0.
    const auto tiny = ExactValueOfText(QStringLiteral("1e-4999"));
    ASSERT_TRUE(tiny.has_value());
    EXPECT_GT(*tiny, 0);
    EXPECT_EQ(tiny->get_num(), 1);
    EXPECT_EQ(ToExtended(*tiny), 0.0L);
}

// ParseNumber rounds the exact decimal value to the nearest extended value, so the two roads
// from a text must meet, for every text.
TEST_F(ExactTest, ToExtendedRoundsAsParseNumberDoes)
{
    SetDecimalSeparator(QLatin1Char('.'));
    std::mt19937_64 random(20261222);
    int failures = 0;
    for (int i = 0; i < 20000 && failures < 10; ++i) {
        QString text;
        if (random() % 2)
            text += QLatin1Char('-');
        const int digits = 1 + static_cast<int>(random() % 30);
        for (int d = 0; d < digits; ++d)
            text += QChar(u'0' + static_cast<char16_t>(random() % 10));
        if (random() % 2)
            text.insert(text.size() - static_cast<qsizetype>(random() % static_cast<unsigned>(digits)), QLatin1Char('.'));
        text += QStringLiteral("e") + QString::number(static_cast<int>(random() % 9000) - 4500);
        const auto exact = ExactValueOfText(text);
        if (!exact)
            continue;  // beyond the extended range
        const long double expected = ParseNumber(text);
        const long double got = ToExtended(*exact);
        if (got != expected) {
            ++failures;
            ADD_FAILURE() << text.toStdString() << ": " << static_cast<double>(got);
        }
    }
}

TEST_F(ExactTest, HalfwayValuesRoundToEven)
{
    // 2^64 + 1 lies halfway between 2^64 and 2^64 + 2 in a 64-bit significand... after the
    // scaling by 2: 2^65 + 2 is exact, 2^65 + 1 is a tie and goes to 2^65 (even).
    const mpz_class two65 = mpz_class(1) << 65;
    EXPECT_EQ(ToExtended(Rational(two65 + 1)), 0x1p65L);
    EXPECT_EQ(ToExtended(Rational(two65 + 3)), 0x1p65L + 4);
    EXPECT_EQ(ToExtended(Rational(two65 + 5)), 0x1p65L + 4);
    EXPECT_EQ(ToExtended(Rational(1, 3)), 1.0L / 3);
    EXPECT_EQ(ToExtended(Rational(-2, 3)), -2.0L / 3);
}

// Below the normal range the value is rounded once, to the denormal's precision: a rounding to
// 64 bits first and then to the denormal gave ...7d0 p-16385 for these texts, where ParseNumber
// and strtold give ...7d1 p-16385.
TEST_F(ExactTest, DenormalsAreRoundedOnceAsParseNumberAndStrtoldRoundThem)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    ASSERT_NE(c, locale_t{});
    for (const char* text : {"0.3e-4931", "028010000004e-4942", "25014195013e-4942"}) {
        const long double expected = strtold_l(text, nullptr, c);
        EXPECT_LT(expected, LDBL_MIN) << text;
        for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
            SetDecimalSeparator(separator);
            const QString local = QString::fromLatin1(text).replace(QLatin1Char('.'), separator);
            const auto exact = ExactValueOfText(local);
            ASSERT_TRUE(exact.has_value()) << local.toStdString();
            EXPECT_EQ(ToExtended(*exact), expected) << local.toStdString();
            EXPECT_EQ(ParseNumber(local), expected) << local.toStdString();
        }
    }
    freelocale(c);
}

// Texts of 1 to 40 digits whose values fall anywhere from below the smallest denormal
// (3.6e-4951) to just above the smallest normal value (3.4e-4932), read by strtold in the C
// locale and by ToExtended from the exact value.
TEST_F(ExactTest, DenormalTextsRoundTripAsStrtoldReadsThem)
{
    SetDecimalSeparator(QLatin1Char('.'));
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    ASSERT_NE(c, locale_t{});
    std::mt19937_64 random(20261225);
    int failures = 0;
    int denormals = 0;
    for (int i = 0; i < 20000 && failures < 10; ++i) {
        std::string text = random() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 40);
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        // The value is about 10^(digits + exponent - 1): from 1e-4953 to 1e-4931.
        text += 'e';
        text += std::to_string(-4952 - digits + static_cast<int>(random() % 23));
        const auto exact = ExactValueOfText(QString::fromStdString(text));
        ASSERT_TRUE(exact.has_value()) << text;
        const long double expected = strtold_l(text.c_str(), nullptr, c);
        denormals += std::fabs(expected) < LDBL_MIN && expected != 0;
        const long double got = ToExtended(*exact);
        // An exact zero has no sign: "-0e-4940" is 0 to the journal and -0 to strtold.
        if (got != expected || (*exact != 0 && std::signbit(got) != std::signbit(expected))) {
            ++failures;
            ADD_FAILURE() << text << ": " << std::hexfloat << got << " where strtold gives " << expected;
        }
    }
    freelocale(c);
    EXPECT_GT(denormals, 10000);  // the sweep does cover the denormal range
}

// Values exactly halfway between two neighbouring denormals go to the even one; a hair above or
// below, to the nearer one. So do those halfway between 0 and the smallest denormal, and between
// the largest denormal and the smallest normal value.
TEST_F(ExactTest, DenormalHalfwayValuesRoundToEven)
{
    const mpz_class scale = mpz_class(1) << 16446;  // half the smallest denormal is 1 / scale
    mpz_class hair;
    mpz_ui_pow_ui(hair.get_mpz_t(), 10, 5000);
    std::mt19937_64 random(16445);
    std::vector<std::uint64_t> units = {0, 1, 2, 3, (std::uint64_t{1} << 63) - 1};
    for (int i = 0; i < 200; ++i)
        units.push_back(random() >> 1);  // below 2^63: a denormal count of 2^-16445
    for (const std::uint64_t k : units) {
        const mpz_class twice = mpz_class(static_cast<unsigned long>(k)) * 2 + 1;  // (2k + 1) / scale
        const long double lower = std::ldexp(static_cast<long double>(k), LDBL_MIN_EXP - LDBL_MANT_DIG);
        const long double upper = std::ldexp(static_cast<long double>(k + 1), LDBL_MIN_EXP - LDBL_MANT_DIG);
        const long double even = k % 2 == 0 ? lower : upper;
        Rational tie(twice, scale);
        tie.canonicalize();
        EXPECT_EQ(ToExtended(tie), even) << k;
        EXPECT_EQ(ToExtended(-tie), -even) << k;
        Rational above(twice * hair + 1, scale * hair);
        above.canonicalize();
        EXPECT_EQ(ToExtended(above), upper) << k;
        Rational below(twice * hair - 1, scale * hair);
        below.canonicalize();
        EXPECT_EQ(ToExtended(below), lower) << k;
    }
    EXPECT_EQ(ToExtended(Rational(mpz_class(1), mpz_class(1) << 16446)), 0.0L);
    EXPECT_EQ(ToExtended(Rational(mpz_class(1), mpz_class(1) << 16445)), LDBL_TRUE_MIN);
    EXPECT_EQ(ToExtended(Rational(mpz_class(1), mpz_class(1) << 16382)), LDBL_MIN);
}

TEST_F(ExactTest, WrittenFormsOfEachStyle)
{
    SetDecimalSeparator(QLatin1Char(','));
    const struct {
        const char* value;
        const char16_t* screen;
        const char* plain;
        const char* latex;
    } cases[] = {
        {"0", u"0", "0", "0"},
        {"-3", u"\u22123", "-3", "-3"},
        {"5/3", u"5/3", "5/3", "\\frac{5}{3}"},
        {"-1/3", u"\u22121/3", "-1/3", "-\\frac{1}{3}"},
        {"10/4", u"5/2", "5/2", "\\frac{5}{2}"},
    };
    for (const auto& c : cases) {
        Rational q(c.value);
        q.canonicalize();
        EXPECT_EQ(RationalText(q, Style::Screen), QString::fromUtf16(c.screen)) << c.value;
        EXPECT_EQ(RationalText(q, Style::Plain), QString::fromLatin1(c.plain)) << c.value;
        EXPECT_EQ(RationalText(q, Style::Latex), QString::fromLatin1(c.latex)) << c.value;
    }
}

TEST_F(ExactTest, FractionsOver40DigitsAreShortenedOnScreenAndInLatexOnly)
{
    SetDecimalSeparator(QLatin1Char(','));
    mpz_class forty;
    mpz_ui_pow_ui(forty.get_mpz_t(), 10, 40);
    Rational at40(forty - 1, 3);  // 40 digits over 1: still shown whole
    at40.canonicalize();
    EXPECT_EQ(RationalText(at40, Style::Screen), QString::fromStdString(mpz_class((forty - 1) / 3).get_str()));
    const Rational over(-(forty * 10 + 1), 3);  // 41 digits, already in lowest terms
    EXPECT_EQ(RationalText(over, Style::Screen), QString::fromUtf16(u"\u2248\u22123,33333333333333E40"));
    EXPECT_EQ(RationalText(over, Style::Latex), QStringLiteral("\\approx -3{,}33333333333333 \\cdot 10^{40}"));
    EXPECT_EQ(RationalText(over, Style::Plain), QStringLiteral("-") + QString::fromStdString(mpz_class(forty * 10 + 1).get_str()) +
                                                    QStringLiteral("/3"));
    const Rational longDenominator(1, forty * 8);  // 1.25E-41
    EXPECT_EQ(RationalText(longDenominator, Style::Screen), QString::fromUtf16(u"\u22481,25E-41"));
    EXPECT_EQ(RationalText(longDenominator, Style::Latex), QStringLiteral("\\approx 1{,}25 \\cdot 10^{-41}"));
}

// Beyond and below the extended range a shortened value keeps its digits and its exponent,
// however large, where its extended value would give "INF" or "0".
TEST_F(ExactTest, ShortenedValuesBeyondAndBelowTheExtendedRangeKeepTheirDigits)
{
    SetDecimalSeparator(QLatin1Char(','));
    const auto power = [](long exponent) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
        Rational q = exponent >= 0 ? Rational(p) : Rational(mpz_class(1), p);
        q.canonicalize();
        return q;
    };
    const struct {
        Rational value;
        const char16_t* screen;
        const char* latex;
    } cases[] = {
        {power(-5200), u"\u22481E-5200", "\\approx 1 \\cdot 10^{-5200}"},
        {Rational(-5, 2) * power(6000), u"\u2248\u22122,5E6000", "\\approx -2{,}5 \\cdot 10^{6000}"},
        {Rational(1, 3) * power(-5000), u"\u22483,33333333333333E-5001", "\\approx 3{,}33333333333333 \\cdot 10^{-5001}"},
        {Rational(2, 3) * power(-4940), u"\u22486,66666666666667E-4941", "\\approx 6{,}66666666666667 \\cdot 10^{-4941}"},
        // 9,999999999999995E4999 rounds up to the next power of ten.
        {Rational(9999999999999995) * power(4984), u"\u22481E5000", "\\approx 1 \\cdot 10^{5000}"},
        // Just below 10^-4932 (its extended value is a denormal) and in the normal range.
        {Rational(99999, 100000) * power(-4932), u"\u22489,9999E-4933", "\\approx 9{,}9999 \\cdot 10^{-4933}"},
        {Rational(7, 1) * power(-4931), u"\u22487E-4931", "\\approx 7 \\cdot 10^{-4931}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RationalText(c.value, Style::Screen), QString::fromUtf16(c.screen));
        EXPECT_EQ(RationalText(c.value, Style::Latex), QString::fromLatin1(c.latex));
    }

    // Far outside the range, the digits are those of the same value in it: x·10^k written as
    // x is, with the exponent moved by k.
    std::mt19937_64 random(2026);
    std::uniform_int_distribution<long> part(1, 99'999'999);
    std::uniform_int_distribution<long> shift(4'960, 9'000);
    for (int i = 0; i < 2'000; ++i) {
        Rational inRange(part(random), part(random));
        inRange.canonicalize();
        inRange *= power(30);  // written with an exponent: "d,ddd…E30" or "E29"
        const QString written = FormatNumber(ToExtended(inRange));
        const qsizetype e = written.indexOf(QLatin1Char('E'));
        ASSERT_GT(e, 0) << written.toStdString();
        const long k = (i % 2 == 0 ? 1 : -1) * shift(random);
        const QString expected = written.left(e + 1) + QString::number(written.mid(e + 1).toLong() + k);
        ASSERT_EQ(FormatNumberOfExact(inRange * power(k)), expected) << inRange.get_str() << " · 10^" << k;
    }
}

}  // namespace
