// Fractions in number text: what a cell or a factor field takes while exact fractions are on,
// with either decimal separator, the message of an invalid one, and the exact form of a value.
#include "core/errors.h"
#include "core/exact.h"
#include "core/numbertext.h"
#include "tests/support/localized.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Fractions : public testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        savedSeparator_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(GetParam()));
    }
    void TearDown() override
    {
        SetDecimalSeparator(savedSeparator_);
        SetExactFractionsOn(false);
    }
    QString text(const char* t) const { return Localized(t, QLatin1Char(GetParam())); }

private:
    QChar savedSeparator_;
};

INSTANTIATE_TEST_SUITE_P(Separators, Fractions, testing::Values(',', '.'),
                         [](const testing::TestParamInfo<char>& param) {
                             return std::string(param.param == ',' ? "Comma" : "Point");
                         });

struct Valid {
    const char* text;
    const char* value;  // p/q in lowest terms, as GMP writes it
};

TEST_P(Fractions, TakesASignedFractionOfNumberTexts)
{
    const Valid cases[] = {
        {"1/3", "1/3"},         {"-2/3", "-2/3"},        {"+2/3", "2/3"},      {"1,5/4", "3/8"},
        {"3 / 6", "1/2"},       {"  -6/4  ", "-3/2"},    {"6/3", "2"},         {"0/5", "0"},
        {"-0/5", "0"},          {"0,25/0,5", "1/2"},     {"1e2/3", "100/3"},   {"007/014", "1/2"},
        {",5/1", "1/2"},        {"5,/2", "5/2"},         {"1/1e-3", "1000"},
        // A number text alone is taken as before.
        {"0,1", "1/10"},        {"-1,5e3", "-1500"},     {" 7 ", "7"},
    };
    for (const Valid& c : cases) {
        SCOPED_TRACE(text(c.text).toStdString());
        const std::optional<Rational> value = TryParseFraction(text(c.text));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->get_str(), c.value);
        EXPECT_EQ(ParseFraction(text(c.text)), *value);
    }
}

TEST_P(Fractions, AnInvalidFractionIsAnErrorThatNamesTheWholeText)
{
    const char* const cases[] = {
        "1/0",  "1/0,0", "-3/0e5", "1/",  "/3",    " / ",  "1/2/3", "1//2", "-/2",   "--1/2", "1/-2",
        "1/+2", "- 1/2", "1,5,/2", "1.5/2", "a/2", "1/b", "1/3x",  "",     "/",     "1 2/3", "½",
    };
    for (const char* c : cases) {
        const QString t = text(c);
        SCOPED_TRACE(t.toStdString());
        EXPECT_FALSE(TryParseFraction(t).has_value());
        try {
            ParseFraction(t);
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value").arg(t));
        }
        SetExactFractionsOn(true);
        EXPECT_THROW(ReadExactText(t), ConvertError);
        SetExactFractionsOn(false);
    }
}

TEST_P(Fractions, OnlyTheModeGivesAFractionAnExactValueAndParseNumberNeverTakesOne)
{
    const QString third = text("1/3");
    EXPECT_FALSE(ExactValueOfText(third).has_value());
    EXPECT_THROW(ParseNumber(third), ConvertError);
    SetExactFractionsOn(true);
    ASSERT_TRUE(ExactValueOfText(third).has_value());
    EXPECT_EQ(*ExactValueOfText(third), Rational(1, 3));
    EXPECT_THROW(ParseNumber(third), ConvertError);
    EXPECT_EQ(*ExactValueOfText(text("0,1")), Rational(1, 10));
}

TEST_P(Fractions, ReadingGivesTheNumberTextsOwnValueOrTheNearestOneOfAFraction)
{
    SetExactFractionsOn(true);
    const ExactText decimal = ReadExactText(text("0,1"));
    EXPECT_EQ(decimal.approx, ParseNumber(text("0,1")));
    EXPECT_EQ(decimal.exact, Rational(1, 10));
    const ExactText third = ReadExactText(text("-1/3"));
    EXPECT_EQ(third.approx, -1.0L / 3.0L);
    EXPECT_EQ(third.exact, Rational(-1, 3));
    // A fraction beyond the extended range is refused as a number text beyond it is.
    EXPECT_THROW(ReadExactText(text("1e4000/1e-4000")), ConvertError);
}

TEST(ExactForm, AnIntegerAsAnIntegerElseLowestTermsWithTheSignInFront)
{
    const struct {
        Rational value;
        const char* text;
    } cases[] = {
        {Rational(5, 3), "5/3"},   {Rational(-5, 3), "-5/3"}, {Rational(10, 6), "5/3"},
        {Rational(-8, 4), "-2"},   {Rational(0), "0"},         {Rational(7, -21), "-1/3"},
        {Rational(mpz_class("123456789012345678901234567891"), 7), "123456789012345678901234567891/7"},
    };
    for (const auto& c : cases) {
        Rational q = c.value;
        q.canonicalize();
        EXPECT_EQ(FormatExact(q).toStdString(), c.text);
        // What FormatExact writes reads back as the same value, whatever the separator.
        EXPECT_EQ(ParseFraction(FormatExact(q)), q);
    }
}

// A value within the extended range whose numerator or denominator in lowest terms lies beyond
// it: what FormatExact writes for it is read back, and read as the operations read a cell.
TEST_P(Fractions, AFractionsPartsMayLieBeyondTheRangeItsValueLiesIn)
{
    mpz_class ten4931;
    mpz_ui_pow_ui(ten4931.get_mpz_t(), 10, 4931);
    const Rational cases[] = {
        Rational(mpz_class(3), 22 * ten4931),        // a subnormal, 1,36e-4932
        Rational(10 * ten4931, mpz_class(3)),        // 3,3e4931 over a numerator of 10^4932
        Rational(-100 * ten4931, mpz_class(9)),      // -1,11e4932, near the largest magnitude
    };
    SetExactFractionsOn(true);
    for (Rational q : cases) {
        q.canonicalize();
        const QString written = FormatExact(q);
        SCOPED_TRACE(written.left(40).toStdString());
        EXPECT_EQ(ParseFraction(written), q);
        const ExactText read = ReadExactText(written);
        EXPECT_EQ(read.exact, q);
        EXPECT_EQ(read.approx, ToExtended(q));
    }
    EXPECT_EQ(ParseFraction(text("2e4932/1e4931")), Rational(20));
    EXPECT_EQ(ParseFraction(text("3/2,2e4932")), Rational(mpz_class(3), 22 * ten4931));
    // The value itself still has to lie in the range, and a part has to be a number text.
    for (const char* beyond : {"2e4932/1e-10", "1e4000/1e-4000", "500000001702e0004955/6", "-3/1e-4932"}) {
        EXPECT_FALSE(TryParseFraction(text(beyond)).has_value()) << beyond;
        EXPECT_THROW(ReadExactText(text(beyond)), ConvertError) << beyond;
    }
    EXPECT_FALSE(TryParseFraction(text("1e5000/1e4999")).has_value());
    EXPECT_FALSE(TryParseFraction(text("1e4932x/3")).has_value());
    // A number text alone beyond the range stays refused.
    EXPECT_FALSE(TryParseFraction(text("2e4932")).has_value());
}

}  // namespace
