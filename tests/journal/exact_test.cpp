// Exact values of number texts and their written forms.
#include "journal/exact.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>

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

}  // namespace
