// Number text: the tables of the number rules, the messages, the checked arithmetic, and two
// sweeps against exact big-number references (GMP for the 18-digit scaling of FormatNumber,
// MPFR for the nearest extended value of a decimal text).
#include "core/checked.h"
#include "core/errors.h"
#include "core/numbertext.h"
#include "tests/support/localized.h"

#include <gmp.h>
#include <mpfr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

#ifdef TRIVIX_HEAVY_SWEEPS
// The factor multiplies the rounds of the three random sweeps at the end. The two reference sweeps
// run 500,000 values per separator at scale 1 and 20 million at scale 40, and the read-back sweep
// 200,000 or 8 million.
constexpr int kSweepScale = 40;
#else
constexpr int kSweepScale = 1;
#endif

// Writes the exact binary value for failure messages. Two neighbouring extended values can print
// the same in decimal, but their hexadecimal forms differ in the last digit.
std::string Hex(long double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%La", v);
    return buf;
}

// The decimal separator is process-wide state behind DecimalSeparator and SetDecimalSeparator, so
// the fixture sets it for one test and puts the old one back. The sweeps start their threads
// inside the test body, after SetUp and before TearDown, so it does not change while they run.
class NumberText : public testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        // Must come before the set below, or TearDown would restore the separator of the test
        // instead of the earlier one.
        saved_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(GetParam()));
    }
    void TearDown() override { SetDecimalSeparator(saved_); }
    QChar sep() const { return QLatin1Char(GetParam()); }

private:
    QChar saved_;
};

// Every TEST_P runs once per separator. The tables are written with a comma and go through
// Localized with the separator of the run. The names are words because gtest does not allow
// punctuation in a test name.
INSTANTIATE_TEST_SUITE_P(Separators, NumberText, testing::Values(',', '.'),
                         [](const testing::TestParamInfo<char>& param) {
                             return std::string(param.param == ',' ? "Comma" : "Point");
                         });

// About 1.19e4932 and 3.6e-4951. The tables and the sweeps rely on long double being the 80-bit
// extended type with a 64-bit significand.
constexpr long double kMaxExtended = std::numeric_limits<long double>::max();
constexpr long double kMinDenormal = std::numeric_limits<long double>::denorm_min();

// Too large and too small are treated differently: 1e4999 is an error, while 1e-4999 is accepted
// and becomes zero. 1e-5000 is rejected although it would also be zero, so there the exponent
// itself is refused. An exponent mark without digits counts as exponent 0, which makes "5e" equal
// 5, and a lone separator is zero, but a lone sign is an error. Spaces may surround the number;
// tabs may not.
TEST_P(NumberText, ParseNumberTable)
{
    const struct {
        const char* text;
        bool valid;
        long double value;
    } cases[] = {
        {"", false, 0},
        {"0", true, 0},
        {"  -1,5e3  ", true, -1500},
        {",5", true, 0.5L},
        {"5,", true, 5},
        {",", true, 0},
        {"1.5", false, 0},
        {"1 000", false, 0},
        {"1,2,3", false, 0},
        {"e5", false, 0},
        {"5e", true, 5},
        {"5e+", true, 5},
        {"2E-3", true, 2e-3L},
        {"1e500", true, 1e500L},
        {"1e4999", false, 0},
        {"1e5000", false, 0},
        {"1e-5000", false, 0},
        {"1e-4999", true, 0},
        {"\t5", false, 0},
        {"5\t", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {" ", false, 0},
        {"-e", false, 0},
        {"+,", true, 0},
        {"1e+-2", false, 0},
        {"1 e2", false, 0},
        {"1e 2", false, 0},
        {"1'000", false, 0},
        {"٣", false, 0},  // digits are "0" to "9" only
        {"0,666666666666667", true, 0.666666666666667L},
        // 10^28 = 5^28 · 2^28 with 5^28 an odd number of 65 bits: exactly halfway, to even.
        {"1e28", true, 1e28L},
        {"-2048e28", true, -2048e28L},
        {"1,00000000000000000001e28", true, 1.00000000000000000001e28L},
        {"1,234e-300", true, 1.234e-300L},
        {"9,87654321e4000", true, 9.87654321e4000L},
        {"123456789012345678901234567890", true, 123456789012345678901234567890.0L},
        {"0,1", true, 0.1L},
        {"-0,000000000000000000000000000001", true, -1e-30L},
        {"1e0000000000000000000003", true, 1000},  // leading zeros keep the exponent below 500
        {"1e-0500", true, 1e-500L},
        {"1e4990", false, 0},  // 499 then 4999: the fifth digit is not taken
        {"1,189731495357231765e4932", true, kMaxExtended},
        {"1,18973149535723176505e4932", true, kMaxExtended},  // just below the halfway point
        {"1,18973149535723176506e4932", false, 0},            // just above it
        {"3,6e-4951", true, kMinDenormal},
        {"1,83e-4951", true, kMinDenormal},
        {"1,82e-4951", true, 0},  // below half the smallest denormal
        {"3,3621031431120935062626778173217526e-4932", true, std::numeric_limits<long double>::min()},
    };
    for (const auto& c : cases) {
        const QString text = Localized(c.text, sep());
        // The form without the error reads the same grammar.
        const std::optional<long double> tried = TryParseNumber(text);
        EXPECT_EQ(tried.has_value(), c.valid) << c.text;
        // Both conditions are needed: a text accepted by mistake has no meaningful value to
        // compare, and one rejected by mistake has no value to read. The expectation above already
        // reports either case.
        if (tried && c.valid) {
            EXPECT_EQ(*tried, c.value) << c.text;
        }
        if (!c.valid) {
            EXPECT_THROW(ParseNumber(text), ConvertError) << c.text;
            continue;
        }
        // Catching the error here names the failing row and lets the loop go on; an escaping
        // exception would end the test at the first bad row.
        try {
            const long double v = ParseNumber(text);
            EXPECT_EQ(v, c.value) << c.text << " gave " << Hex(v);
            // -0 and 0 compare equal, so the sign needs its own check, for example for
            // "1,82e-4951", which must give a positive zero.
            EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
        } catch (const ConvertError& e) {
            ADD_FAILURE() << c.text << ": " << e.what();
        }
    }
}

// The scanner gives the significant digits and their power of ten, from which the exact value
// of a text is made, and the extended value ParseNumber returns.
TEST_P(NumberText, ScanNumberFindsTheDigitsAndTheirPower)
{
    // The power belongs to the last significant digit, with zeros trimmed at both ends. "-1,50e3"
    // is 15 · 10^2, and "120,0300" is 12003 · 10^-2. A zero has no significant digits at all.
    const struct {
        const char* text;
        bool negative;
        const char* digits;
        std::int64_t power;
    } cases[] = {
        {" -1,50e3 ", true, "15", 2},   {"007", false, "7", 0},      {"0,0012", false, "12", -4},
        {"120,0300", false, "12003", -2}, {"-0", true, "", 0},         {"1e-4999", false, "1", -4999},
        {",5e+1", false, "5", 0},        {"1000", false, "1", 3},
    };
    for (const auto& c : cases) {
        const QString text = Localized(c.text, sep());
        const std::optional<ScannedNumber> scanned = ScanNumber(text);
        ASSERT_TRUE(scanned.has_value()) << c.text;
        EXPECT_EQ(scanned->negative, c.negative) << c.text;
        EXPECT_EQ(scanned->significant, static_cast<std::int64_t>(std::strlen(c.digits))) << c.text;
        // The power is compared only when there is a digit for it to belong to; the row for "-0"
        // leaves it open.
        if (scanned->significant > 0) {
            EXPECT_EQ(scanned->power, c.power) << c.text;
        }
        // The range from digitsBegin to digitsEnd can hold the separator and leading or trailing
        // zeros. The loop picks out the digits, the leading zeros are dropped, and the prefix test
        // tolerates trailing ones: "1,50" gives "150", which starts with the expected "15".
        QString digits;
        for (qsizetype i = scanned->digitsBegin; i < scanned->digitsEnd; ++i)
            if (text[i].isDigit())
                digits += text[i];
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        EXPECT_TRUE(digits.startsWith(QLatin1String(c.digits))) << c.text;
        EXPECT_EQ(scanned->value, ParseNumber(text)) << c.text;
    }
    // An exponent that is too long and a text that is no number both give an empty result, not an
    // exception.
    EXPECT_FALSE(ScanNumber(Localized("1e5000", sep())).has_value());
    EXPECT_FALSE(ScanNumber(QStringLiteral("x")).has_value());

    // Beyond the range only the scan of any magnitude takes a text, with its digits and power.
    const QString beyond = Localized("-12,5e4932", sep());
    // 12,5e4932 is well formed but above the largest finite value of about 1.19e4932, so the plain
    // scan refuses it.
    EXPECT_FALSE(ScanNumber(beyond).has_value());
    const std::optional<ScannedNumber> any = ScanNumberOfAnyMagnitude(beyond);
    ASSERT_TRUE(any.has_value());
    EXPECT_TRUE(any->beyondRange);
    // The value becomes an infinity with the sign of the text, while digits and power stay exact:
    // 125 · 10^4931.
    EXPECT_EQ(any->value, -HUGE_VALL);
    EXPECT_EQ(any->significant, 3);
    EXPECT_EQ(any->power, 4931);
    // 2 · 10^4932 written out in full, so the range is exceeded by the count of digits alone,
    // without an exponent.
    const QString digitsBeyond = QStringLiteral("2") + QString(4932, QLatin1Char('0'));
    ASSERT_TRUE(ScanNumberOfAnyMagnitude(digitsBeyond).has_value());
    EXPECT_TRUE(ScanNumberOfAnyMagnitude(digitsBeyond)->beyondRange);
    const std::optional<ScannedNumber> within = ScanNumberOfAnyMagnitude(Localized("1,5", sep()));
    ASSERT_TRUE(within.has_value());
    EXPECT_FALSE(within->beyondRange);
    EXPECT_EQ(within->value, 1.5L);
    // Any magnitude does not mean any text: bad grammar, a trailing letter, an empty text and the
    // exponent 5000 are still refused.
    for (const char* none : {"1e5000", "x", "1e4932x", ""})
        EXPECT_FALSE(ScanNumberOfAnyMagnitude(Localized(none, sep())).has_value()) << none;
}

// A minus sign survives on every kind of zero, also on one made by underflow as in "-1e-4999".
// FormatNumber drops it again, so a text "-0" is never written.
TEST_P(NumberText, ParseNumberSignOfZero)
{
    const struct {
        const char* text;
        bool negative;
    } cases[] = {{"-,", true}, {"-0", true}, {"-0e999", true}, {"-1e-4999", true}, {"+0", false}, {"0", false}};
    for (const auto& c : cases) {
        const QString text = Localized(c.text, sep());
        const long double v = ParseNumber(text);
        EXPECT_EQ(v, 0) << c.text;
        EXPECT_EQ(std::signbit(v), c.negative) << c.text;
        EXPECT_EQ(FormatNumber(v), QStringLiteral("0")) << c.text;
    }
}

// Texts far longer than any number needs: exact, and never an arithmetic error.
TEST_P(NumberText, ParseNumberLongTexts)
{
    const QString s = sep();
    // The 64 decimals of 2^-64, which is 5^64 / 10^64. They stand without a separator so that each
    // run can put its own in front. The rows around it show that length alone decides nothing: 1
    // with 5000 zeros and e-4990 is simply 10^10, and 4990 zeros after the separator, a 1 and
    // e4999 make 10^8. The same text with e5000 is refused for its exponent, although its value
    // would be only 10^9.
    const QString kHalfUnit = QStringLiteral("0000000000000000000542101086242752217003726400434970855712890625");
    const struct {
        QString text;
        bool valid;
        long double value;
    } cases[] = {
        {QString(6000, QLatin1Char('9')), false, 0},
        {QString(4932, QLatin1Char('9')), true, 1e4932L},
        {QString(4933, QLatin1Char('9')), false, 0},
        {s + QString(6000, QLatin1Char('0')) + QLatin1Char('1'), true, 0},
        {QStringLiteral("1") + QString(5000, QLatin1Char('0')) + QStringLiteral("e-4990"), true, 1e10L},
        {QStringLiteral("0") + s + QString(4990, QLatin1Char('0')) + QStringLiteral("1e5000"), false, 0},
        {QStringLiteral("0") + s + QString(4990, QLatin1Char('0')) + QStringLiteral("1e4999"), true, 1e8L},
        {QStringLiteral("1") + s + QString(20000, QLatin1Char('0')), true, 1},
        // 1 + 2^-64, halfway between 1 and the next value: the tie goes to even, and a digit
        // far beyond any halfway point's length breaks it upwards.
        {QStringLiteral("1") + s + kHalfUnit, true, 1},
        {QStringLiteral("1") + s + kHalfUnit + QString(13000, QLatin1Char('0')) + QStringLiteral("1"), true,
         1 + 0x1p-63L},
    };
    for (const auto& c : cases) {
        // Failure messages show the first 40 characters, because a text here can have 20,000.
        const std::string head = c.text.left(40).toStdString();
        if (!c.valid) {
            EXPECT_THROW(ParseNumber(c.text), ConvertError) << head;
            continue;
        }
        try {
            const long double v = ParseNumber(c.text);
            EXPECT_EQ(v, c.value) << head << "... gave " << Hex(v);
        } catch (const ConvertError&) {
            ADD_FAILURE() << head << "... rejected";
        }
    }
}

// Decimal and hexadecimal have different ranges. Decimal text must lie within -2147483648 to
// 2147483647, while hexadecimal may fill all 32 bits and is read as their signed pattern:
// $FFFFFFFF is -1 and $80000000 is the smallest value. More digits are fine as long as the extra
// ones are leading zeros. Spaces are allowed in front but not behind, unlike in ParseNumber.
TEST_P(NumberText, ParseCountTable)
{
    const struct {
        const char* text;
        bool valid;
        qint32 value;
    } cases[] = {
        {"", false, 0},           {" 7", true, 7},           {"7 ", false, 0},
        {"+7", true, 7},          {"-0", true, 0},           {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN}, {"-2147483649", false, 0},
        {"$1F", true, 31},        {"0x1F", true, 31},        {"x1f", true, 31},
        {"X1F", true, 31},        {"0X1f", true, 31},        {"-$1F", true, -31},
        {"$FFFFFFFF", true, -1},  {"$80000000", true, INT32_MIN}, {"-$80000000", true, INT32_MIN},
        {"$100000000", false, 0}, {"$000000001F", true, 31}, {"$", false, 0},
        {"0x", false, 0},         {"0x1G", false, 0},        {"1,5", false, 0},
        {"1.5", false, 0},        {"\t7", false, 0},         {"-", false, 0},
        {"+-7", false, 0},        {"007", true, 7},          {"  -12", true, -12},
        {"1e2", false, 0},        {"99999999999999999999", false, 0}, {"00000000000000000000042", true, 42},
        {"- 7", false, 0},        {"0", true, 0},            {"$-1", false, 0},
    };
    for (const auto& c : cases) {
        // Localized is not used because counts know no separator; "1,5" and "1.5" must both fail
        // in either run.
        const QString text = QString::fromUtf8(c.text);
        // Comparing whole optionals checks acceptance and value in one step, so nothing has to be
        // dereferenced.
        EXPECT_EQ(TryParseCount(text), c.valid ? std::optional<qint32>(c.value) : std::nullopt) << c.text;
        if (!c.valid) {
            EXPECT_THROW(ParseCount(text), ConvertError) << c.text;
            continue;
        }
        try {
            EXPECT_EQ(ParseCount(text), c.value) << c.text;
        } catch (const ConvertError&) {
            ADD_FAILURE() << c.text << " rejected";
        }
    }
}

TEST_P(NumberText, FormatCountRoundTrips)
{
    // INT32_MIN is the delicate one, since its magnitude 2147483648 does not fit a qint32 and a
    // plain negation before writing the digits would overflow.
    for (const qint32 v : {0, 1, -1, 7, -42, 1000000, INT32_MAX, INT32_MIN}) {
        const QString text = FormatCount(v);
        EXPECT_FALSE(text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('+'))) << v;
        EXPECT_EQ(ParseCount(text), v) << text.toStdString();
    }
    // Written as a subtraction because 2147483648 is not an int literal; the minus sign would be
    // applied to a wider type.
    EXPECT_EQ(FormatCount(-2147483647 - 1), QStringLiteral("-2147483648"));
    EXPECT_EQ(FormatCount(8), QStringLiteral("8"));
}

// The 80-bit encoding with exponent field 0 and the leading bit set: the processor reads it as
// the same value as exponent field 1, just above the smallest normal value.
long double PseudoDenormal()
{
    // The leading bit plus the lowest bit, so the value is (1 + 2^-63) · 2^-16382. Ordinary
    // arithmetic does not produce this encoding, which is why it is assembled from bytes.
    const std::uint64_t significand = 0x8000000000000001ULL;
    // The zero fill matters: the significand covers only the low eight bytes, and the sign and
    // exponent field behind it must be 0.
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, sizeof significand);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The value is first rounded to an 18-digit integer and that is cut to 15 digits, so rounding
// happens twice. 1234567890123454985 becomes ...498 by the tie to even, its 16th digit is 4, and
// the text ends in 45. 1234567890123454995 becomes ...500, the 16th digit is 5, and it ends in 46.
// Plain notation covers 0,0001 up to fifteen whole digits; beyond either end the E form is used.
// Denormals are written as "0".
TEST_P(NumberText, FormatNumberTable)
{
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {0.5L, "0,5"},
        {-2.5L, "-2,5"},
        {100, "100"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1,5E-7"},
        {123456789012345, "123456789012345"},
        {999999999999999.9, "1E15"},
        {1e15L, "1E15"},
        {1234567890123456, "1,23456789012346E15"},
        {1e100, "1E100"},
        {1e100L, "1E100"},
        {-1e-5L, "-1E-5"},
        {0.001L, "0,001"},
        {100000000000000, "100000000000000"},
        {999999999999999, "999999999999999"},
        {1234567890123450, "1,23456789012345E15"},
        {0.1, "0,1"},
        {1e16L, "1E16"},
        {12.5e-300L, "1,25E-299"},
        {4.9406564584124654e-324, "4,94065645841247E-324"},
        {std::numeric_limits<long double>::min(), "3,36210314311209E-4932"},
        {kMaxExtended, "1,18973149535723E4932"},
        {-kMaxExtended, "-1,18973149535723E4932"},
        {kMinDenormal, "0"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<long double>::min() / 2, "0"},
        {PseudoDenormal(), "3,36210314311209E-4932"},
        // Ties of the 18-digit integer go to even, and only the 16th digit decides the cut.
        {100000000000000498.5L, "1E17"},
        {100000000000000499.5L, "1,00000000000001E17"},
        {100000000000000449.5L, "1E17"},
        {1234567890123454995.0L, "1,23456789012346E18"},
        {1234567890123454985.0L, "1,23456789012345E18"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value), Localized(c.text, sep())) << Hex(c.value);
}

// The way back gives the extended value nearest to the 15 written digits, not the original: 1.0 /
// 3 returns as 0.333333333333333L.
TEST_P(NumberText, FormatThenParseKeepsFifteenDigits)
{
    const struct {
        double value;
        long double back;
    } cases[] = {
        {1.0 / 3, 0.333333333333333L},
        {2.0 / 3, 0.666666666666667L},
        {-1e300 / 7, -1.42857142857143e299L},
        {0.1, 0.1L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(FormatNumber(c.value)), c.back) << Hex(c.value);
}

// The rounding works on thousandths with ties to even: 0.0625 is 62.5 thousandths and gives 62,
// while 0.1875 is 187.5 and gives 188. The rows 9.2e15 and 9.3e15 lie on either side of 2^63 /
// 1000, about 9.223e15, and the larger must throw. The result is then compared as FormatNumber
// text, so 1234567890123.4567 shows only two decimals: fifteen digits leave no room for the third.
TEST_P(NumberText, RoundToThousandthsTable)
{
    const struct {
        double value;
        const char* text;  // nullptr: InvalidOpError
    } cases[] = {
        {2.0 / 3, "0,667"},
        {0.0625, "0,062"},
        {0.1875, "0,188"},
        {-0.0004, "0"},
        {-1.5, "-1,5"},
        {1234.5678, "1234,568"},
        {12, "12"},
        {1234567890123.4567, "1234567890123,46"},
        {1e16, nullptr},
        {-1e16, nullptr},
        {9.2e15, "9,2E15"},
        {-9.2e15, "-9,2E15"},
        {9.3e15, nullptr},
        {0.3125, "0,312"},    // ties, to even
        {0.4375, "0,438"},
        {-0.0625, "-0,062"},
        {0.0005, "0,001"},    // the double is a little above the tie
        {1e-300, "0"},
        {std::numeric_limits<double>::quiet_NaN(), nullptr},
        {std::numeric_limits<double>::infinity(), nullptr},
    };
    for (const auto& c : cases) {
        // Out-of-range values, NaN and infinity are errors here, although FormatNumber has texts
        // for NaN and infinity.
        if (c.text == nullptr) {
            EXPECT_THROW(RoundToThousandths(c.value), InvalidOpError) << c.value;
            continue;
        }
        EXPECT_EQ(FormatNumber(RoundToThousandths(c.value)), Localized(c.text, sep())) << c.value;
    }
}

// The message must quote the input unchanged, with its spaces. The "%1" row guards against the
// input being taken for a placeholder when the message is put together.
TEST_P(NumberText, MessagesHoldTheWholeText)
{
    const struct {
        const char* text;
        bool count;
        const char* message;
    } cases[] = {
        {"", false, "'' is not a valid floating point value"},
        {" abc ", false, "' abc ' is not a valid floating point value"},
        {"1 000", false, "'1 000' is not a valid floating point value"},
        {"%1", false, "'%1' is not a valid floating point value"},
        {"", true, "'' is not a valid integer value"},
        {"7 ", true, "'7 ' is not a valid integer value"},
        {"$123456789", true, "'$123456789' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // EXPECT_THROW would not give access to the message, hence the explicit try with a failure
        // after the call in case nothing is thrown.
        try {
            if (c.count)
                ParseCount(text);
            else
                ParseNumber(text);
            ADD_FAILURE() << c.text << " accepted";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

// After each error the same four operations must give ordinary results, which shows that no error
// state or changed precision or rounding is left behind for the next caller. 0 / 0 counts as
// invalid, not as a division by zero.
TEST(CheckedArithmetic, ErrorsThenNormalArithmetic)
{
    const Extended huge = 1e4000L;
    const struct {
        const char* name;
        // A function without arguments delays the operation until it runs inside EXPECT_THROW, so
        // the table itself can be built without throwing.
        std::function<void()> run;
        int kind;  // 0 zero divide, 1 invalid, 2 overflow
    } cases[] = {
        {"1 / 0", [] { checked::Div(1, 0); }, 0},
        {"-1 / -0", [] { checked::Div(-1, -0.0L); }, 0},
        {"0 / 0", [] { checked::Div(0, 0); }, 1},
        {"huge * huge", [=] { checked::Mul(huge, huge); }, 2},
        {"max + max", [] { checked::Add(kMaxExtended, kMaxExtended); }, 2},
        {"-max + -max", [] { checked::Add(-kMaxExtended, -kMaxExtended); }, 2},
        {"1 / tiny", [] { checked::Div(1, kMinDenormal); }, 2},
        {"1e400 to double", [] { checked::ToDouble(1e400L); }, 2},
        {"-1e400 to double", [] { checked::ToDouble(-1e400L); }, 2},
        {"halfway above the largest double", [] { checked::ToDouble(0x1.fffffffffffff8p1023L); }, 2},
    };
    for (const auto& c : cases) {
        switch (c.kind) {
        case 0: EXPECT_THROW(c.run(), ZeroDivideError) << c.name; break;
        case 1: EXPECT_THROW(c.run(), InvalidOpError) << c.name; break;
        default: EXPECT_THROW(c.run(), OverflowError) << c.name; break;
        }
        // The next operation has the full 64-bit significand and rounds to nearest, ties to even.
        EXPECT_EQ(checked::Add(1, 0x1p-63L) - 1, 0x1p-63L) << "after " << c.name;
        // The spacing above 1 is 2^-63, so 2^-64 is exactly half of it and the tie falls back to
        // the even 1. The next line adds 3 · 2^-65, three quarters of the spacing, and must go up.
        EXPECT_EQ(checked::Add(1, 0x1p-64L), 1) << "after " << c.name;
        EXPECT_EQ(checked::Add(1, 0x3p-65L), 1 + 0x1p-63L) << "after " << c.name;
        EXPECT_EQ(checked::Div(1, 3), 1.0L / 3) << "after " << c.name;
    }
}

// Underflow is no error: a value too small becomes a zero that keeps its sign. 1 + 2^-53 is a tie
// between 1 and 1 + 2^-52 and goes down to 1; 1 + 3 · 2^-53 is the next tie and goes up to 1 +
// 2^-51, since the even neighbour is above it this time.
TEST(CheckedArithmetic, StoringIntoDouble)
{
    const struct {
        Extended value;
        double stored;
    } cases[] = {
        {0x1.fffffffffffff7fep1023L, DBL_MAX},  // just below the halfway point: rounds down
        {1e-400L, 0},
        {-1e-400L, -0.0},
        {0x1p-1074L, 0x1p-1074},  // the smallest denormal double stays
        {0x1.00000000000008p0L, 1},      // a tie, to even
        {0x1.00000000000018p0L, 0x1.0000000000002p0},
        {1.0L / 3, 1.0 / 3},
    };
    for (const auto& c : cases) {
        const double d = checked::ToDouble(c.value);
        EXPECT_EQ(d, c.stored) << Hex(c.value);
        // Tells -0.0 from 0, which the comparison above cannot; the row -1e-400L depends on it.
        EXPECT_EQ(std::signbit(d), std::signbit(c.stored)) << Hex(c.value);
    }
}

// ---- Sweeps against exact references ----

struct Mismatches {
    // Guards lines while the workers run. After InParallel has joined them, the tests read lines
    // without it.
    std::mutex lock;
    std::vector<std::string> lines;
    std::atomic<int> count{0};
    // The sweep loops ask this before every round, so that a broken function ends the sweep early
    // instead of reporting millions of values.
    bool full() const { return count.load() >= 10; }
    void add(std::string line)
    {
        // fetch_add hands each caller a distinct number, so at most ten lines are stored even when
        // several threads fail at once. The count itself may go past ten.
        if (count.fetch_add(1) < 10) {
            std::lock_guard<std::mutex> guard(lock);
            lines.push_back(std::move(line));
        }
    }
};

// Splits 0 to total into adjoining ranges, one per thread, with no index lost or repeated: 10 over
// 4 threads gives 0-2, 2-5, 5-7 and 7-10, each without its end. The call returns only after all
// threads have finished, so the work may refer to locals of the caller. An exception leaving the
// work would end the process, so the work has to catch what it expects.
template <class Work>
void InParallel(std::uint64_t total, Work work)
{
    // hardware_concurrency may return 0 when the number is unknown, so at least one thread is
    // forced.
    const unsigned threads = std::max(1U, std::min(16U, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([=] { work(t, total * t / threads, total * (t + 1) / threads); });
    for (auto& thread : pool)
        thread.join();
}

// FormatNumber computed from the exact value with GMP: the 18-digit integer nearest to
// |v| × 10^(18 - E) with ties to even, then cut to 15 digits on the 16th.
std::string ReferenceFormat(long double v, char sep)
{
    // Zero and the whole denormal range are written as "0", without a sign.
    if (v == 0 || std::fabs(v) < std::numeric_limits<long double>::min())
        return "0";
    int exp2 = 0;
    // frexp gives a fraction from 0.5 up to but not including 1, so times 2^64 it is a whole
    // number with the top bit set and |v| = m · 2^e exactly. For 1 the fraction is 0.5, m is 2^63
    // and e is -63.
    const long double f = std::frexp(std::fabs(v), &exp2);
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 64));
    const long e = exp2 - 64;
    mpz_t num, den, pow, q, r, t;
    mpz_inits(num, den, pow, q, r, t, nullptr);
    // Imported as raw bytes because mpz_set_ui takes an unsigned long, which is not 64 bits wide
    // everywhere.
    mpz_import(num, 1, 1, sizeof m, 0, 0, &m);
    mpz_set_ui(den, 1);
    if (e >= 0)
        mpz_mul_2exp(num, num, static_cast<mp_bitcnt_t>(e));
    else
        mpz_mul_2exp(den, den, static_cast<mp_bitcnt_t>(-e));
    // |v| < 10^E, smallest such E
    const auto below = [&](long E) {
        mpz_ui_pow_ui(pow, 10, static_cast<unsigned long>(std::labs(E)));
        if (E >= 0) {
            mpz_mul(t, den, pow);
            return mpz_cmp(num, t) < 0;
        }
        mpz_mul(t, num, pow);
        return mpz_cmp(t, den) < 0;
    };
    // The logarithm is only an estimate and can be one off next to a power of ten. The two loops
    // correct it with exact comparisons: for 100 they must settle on 3, since 100 is not below
    // 10^2.
    long E = static_cast<long>(std::floor(std::log10(std::fabs(v)))) + 1;
    while (!below(E))
        ++E;
    while (below(E - 1))
        --E;
    const long s = 18 - E;
    mpz_ui_pow_ui(pow, 10, static_cast<unsigned long>(std::labs(s)));
    if (s >= 0)
        mpz_mul(num, num, pow);
    else
        mpz_mul(den, den, pow);
    // The quotient is the integer part. Twice the remainder against the denominator tells below,
    // at or above one half without a fraction, and an odd quotient moves up on a tie.
    mpz_fdiv_qr(q, r, num, den);
    mpz_mul_2exp(r, r, 1);
    const int c = mpz_cmp(r, den);
    if (c > 0 || (c == 0 && mpz_odd_p(q)))
        mpz_add_ui(q, q, 1);
    char digits18[32];
    mpz_get_str(digits18, 10, q);
    mpz_clears(num, den, pow, q, r, t, nullptr);

    std::string d(digits18);  // 18 digits, or 19 when the rounding carried to 10^18
    // When the rounding reaches 10^18 there is one digit more, so the power of ten grows with it.
    long E10 = E + (d.size() == 19 ? 1 : 0);
    std::string kept = d.substr(0, 15);
    if (d[15] >= '5') {
        // Carries through trailing nines. If all fifteen are nines, as for 999999999999999.9, the
        // digits become a single 1 and the power grows by one, which gives 1E15.
        int i = 14;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            kept = "1";
            ++E10;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    // Trailing zeros go, but one digit always stays.
    while (kept.size() > 1 && kept.back() == '0')
        kept.pop_back();
    std::string out = v < 0 ? "-" : "";
    const long n = static_cast<long>(kept.size());
    // The digits stand for 0.ddd · 10^E10. 0.0001 has E10 = -3 and is still plain, 0.00001 has -4
    // and becomes 1E-5; 10^15 has 16 and becomes 1E15.
    if (E10 > 15 || E10 < -3) {
        out += kept[0];
        if (n > 1)
            out += sep + kept.substr(1);
        out += "E" + std::to_string(E10 - 1);
    } else if (E10 <= 0) {
        out += std::string("0") + sep + std::string(static_cast<std::size_t>(-E10), '0') + kept;
    } else {
        // Digits up to E10 are whole, and missing ones are filled with zeros: "1" with E10 = 3
        // gives 100, while "125" with E10 = 2 gives 12, the separator and 5.
        std::string whole = kept.substr(0, static_cast<std::size_t>(std::min(n, E10)));
        whole.append(static_cast<std::size_t>(std::max(0L, E10 - n)), '0');
        out += whole;
        if (n > E10)
            out += sep + kept.substr(static_cast<std::size_t>(E10));
    }
    return out;
}

// The extended value nearest to a decimal text, by MPFR: 64-bit significand, gradual
// underflow below 2^-16382, and infinity beyond the largest finite value.
long double ReferenceParse(const std::string& decimal)
{
    // MPFR counts the exponent for a significand between 0.5 and 1, so the smallest denormal
    // 2^-16445 has exponent -16444. The range is set in every call because a thread-safe MPFR
    // keeps it per thread, and the callers run in workers.
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_t x;
    mpfr_init2(x, 64);
    // The ternary value says in which direction this rounding went. mpfr_subnormalize needs it to
    // round a denormal result as if only once; without it, a value near a tie could be rounded
    // twice.
    const int ternary = mpfr_strtofr(x, decimal.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const long double v = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    return v;
}

// A value whose digits 16 to 18 lie on a rounding boundary of the cut (…5 00) or of the
// 18-digit integer (…49 9.5), moved by up to three units of the last place.
long double NearBoundary(std::mt19937_64& random, bool asDouble)
{
    char text[64];
    // Always fifteen digits, from 10^14 to 10^15 - 1, so that the digits appended below land
    // exactly in places 16 to 18 and, in the second form, 19.
    const std::uint64_t d15 = 100000000000000U + random() % 900000000000000U;
    // The powers keep every value finite: at most about 10^302 for a double and 10^4917 for an
    // extended value. The second form has one digit more, so its power is one less.
    const int power = asDouble ? static_cast<int>(random() % 605) - 320 : static_cast<int>(random() % 9800) - 4900;
    if (random() % 2 == 0)
        std::snprintf(text, sizeof text, "%" PRIu64 "500e%d", d15, power);
    else
        std::snprintf(text, sizeof text, "%" PRIu64 "4995e%d", d15, power - 1);
    long double v = ReferenceParse(text);
    if (asDouble)
        v = static_cast<double>(v);
    // From -3 to 3 steps, in the spacing of the chosen type. The value is still positive here, so
    // negative steps lead towards zero; the sign is drawn afterwards.
    const int steps = static_cast<int>(random() % 7) - 3;
    for (int i = 0; i < std::abs(steps); ++i) {
        if (asDouble)
            v = std::nextafter(static_cast<double>(v), steps < 0 ? 0.0 : 1e308);
        else
            v = std::nextafter(v, steps < 0 ? 0.0L : kMaxExtended);
    }
    return random() % 2 == 0 ? v : -v;
}

// The kind follows from the index, so every worker gets all five kinds in nearly equal shares. All
// of them give finite values.
long double RandomValue(std::mt19937_64& random, std::uint64_t i)
{
    switch (i % 5) {
    case 0: {  // any finite double
        for (;;) {
            // Random bits spread the values evenly over the exponents. Infinities and NaNs are
            // drawn again.
            const std::uint64_t bits = random();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            if (std::isfinite(d))
                return d;
        }
    }
    case 1: {  // any normal extended value
        // Setting the top bit makes the significand normal, and 64 bits convert without rounding.
        // With the 63 taken off, the exponent of the leading bit runs from -16382 to 16383, the
        // full normal range.
        const long double m = static_cast<long double>(random() | (1ULL << 63));
        const int e = static_cast<int>(random() % 32766) - 16382 - 63;
        const long double v = std::ldexp(m, e);
        return random() % 2 == 0 ? v : -v;
    }
    case 2: return NearBoundary(random, true);
    case 3: return NearBoundary(random, false);
    default: {  // what a matrix holds: quotients of small integers
        const double a = static_cast<double>(static_cast<int>(random() % 2000) - 1000);
        const double b = static_cast<double>(random() % 999 + 1);
        return a / b * std::pow(10.0, static_cast<int>(random() % 13) - 6);
    }
    }
}

TEST_P(NumberText, FormatNumberMatchesExactReference)
{
    const char sep = GetParam();
    const std::uint64_t total = 1000000ULL * static_cast<std::uint64_t>(kSweepScale) / 2;
    Mismatches bad;
    InParallel(total, [&](unsigned t, std::uint64_t from, std::uint64_t to) {
        // Fixed seeds repeat the same values on each run, with a separate stream per thread and
        // separator. The streams depend on the number of threads, so another machine can see other
        // values; the message therefore holds the exact value.
        std::mt19937_64 random(20240611 + t * 7919 + (sep == ',' ? 0 : 1));
        for (std::uint64_t i = from; i < to && !bad.full(); ++i) {
            const long double v = RandomValue(random, i);
            const std::string expected = ReferenceFormat(v, sep);
            const std::string got = FormatNumber(v).toStdString();
            if (got != expected)
                bad.add(Hex(v) + ": " + got + " instead of " + expected);
        }
    });
    for (const auto& line : bad.lines)
        ADD_FAILURE() << line;
}

// Random decimal texts over the whole range, denormals and overflow included.
TEST_P(NumberText, ParseNumberMatchesExactReference)
{
    const char sep = GetParam();
    const std::uint64_t total = 1000000ULL * static_cast<std::uint64_t>(kSweepScale) / 2;
    Mismatches bad;
    InParallel(total, [&](unsigned t, std::uint64_t from, std::uint64_t to) {
        std::mt19937_64 random(77 + t * 104729 + (sep == ',' ? 0 : 1));
        for (std::uint64_t i = from; i < to && !bad.full(); ++i) {
            std::string digits;
            // One text in ten may have up to 60 digits, far more than the significand can hold;
            // the others have at most 25.
            const int count = 1 + static_cast<int>(random() % (i % 10 == 0 ? 60 : 25));
            for (int j = 0; j < count; ++j)
                digits += static_cast<char>('0' + random() % 10);
            // The point may fall before the first or after the last digit, which also tests texts
            // such as ",5" and "5,".
            const auto point = static_cast<std::size_t>(random() % (digits.size() + 1));
            // A quarter of the exponents stay between -30 and 30. The rest cover -4999 to 4999,
            // all of which the grammar accepts, so overflow is the only valid reason for a
            // rejection.
            const int exponent = i % 4 == 0 ? static_cast<int>(random() % 61) - 30 : static_cast<int>(random() % 9999) - 4999;
            const std::string sign = random() % 2 == 0 ? "" : "-";
            const std::string mantissa = digits.substr(0, point) + "." + digits.substr(point);
            const std::string reference = sign + mantissa + "e" + std::to_string(exponent);
            std::string text = reference;
            std::replace(text.begin(), text.end(), '.', sep);
            const long double expected = ReferenceParse(reference);
            try {
                const long double got = ParseNumber(QString::fromLatin1(text.c_str()));
                // An infinite reference means the text is beyond the range, and ParseNumber has to
                // throw instead of returning a value.
                if (std::isinf(expected))
                    bad.add(text + ": accepted as " + Hex(got));
                else if (got != expected || std::signbit(got) != std::signbit(expected))
                    bad.add(text + ": " + Hex(got) + " instead of " + Hex(expected));
            } catch (const ConvertError&) {
                if (!std::isinf(expected))
                    bad.add(text + ": rejected, expected " + Hex(expected));
            }
        }
    });
    for (const auto& line : bad.lines)
        ADD_FAILURE() << line;
}

// Every text FormatNumber writes reads back, to the value of its 15 digits.
TEST_P(NumberText, FormattedTextsReadBack)
{
    const char sep = GetParam();
    const std::uint64_t total = 200000ULL * static_cast<std::uint64_t>(kSweepScale);
    Mismatches bad;
    InParallel(total, [&](unsigned t, std::uint64_t from, std::uint64_t to) {
        // The separator is not part of the seed, so both runs format the same values.
        std::mt19937_64 random(4242 + t);
        for (std::uint64_t i = from; i < to && !bad.full(); ++i) {
            const long double v = RandomValue(random, i);
            const QString text = FormatNumber(v);
            // MPFR is given a point, whatever separator the text was written with.
            std::string reference = text.toStdString();
            std::replace(reference.begin(), reference.end(), sep, '.');
            try {
                const long double back = ParseNumber(text);
                // Compared with the value of the text, not with v, because digits past the
                // fifteenth are gone. Even the largest finite value is cut downwards, to
                // 1,18973149535723E4932, so no text can lie beyond the range and a rejection is
                // always a failure.
                if (back != ReferenceParse(reference))
                    bad.add(Hex(v) + ": " + text.toStdString() + " read back as " + Hex(back));
            } catch (const ConvertError&) {
                bad.add(Hex(v) + ": " + text.toStdString() + " rejected");
            }
        }
    });
    for (const auto& line : bad.lines)
        ADD_FAILURE() << line;
}

}  // namespace
