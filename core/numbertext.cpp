// Number text. Both directions are exact: ParseNumber returns the extended value nearest to the
// decimal number written (ties to even), and FormatNumber takes its 18 digits from the exact
// decimal expansion of the value. The common cases are settled with one extended operation or
// 128-bit integers; the rest go through a small big-integer path.
#include "core/numbertext.h"

#include "core/bignumber.h"
#include "core/checked.h"
#include "core/errors.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace bignumber;

QChar g_separator = QLatin1Char('.');

// Extended: 64-bit significand m with value m × 2^u. Normal values have m in [2^63, 2^64) and
// u in [kMinUlpExponent, kMaxUlpExponent]; denormals have u = kMinUlpExponent and m < 2^63.
constexpr int kMinUlpExponent = -16445;
constexpr int kMaxUlpExponent = 16320;

// Decimal exponents beyond which a number is certainly out of range or certainly rounds to zero:
// 10^4933 is above the largest extended value and 10^-4952 below half the smallest denormal.
constexpr std::int64_t kDecimalOverflow = 4933;
constexpr std::int64_t kDecimalUnderflow = -4952;

// The exact decimal expansion of any point halfway between two extended values has fewer
// significant digits than this (about 11 520 at most). Digits beyond it are replaced by a single
// "1" when any of them is nonzero: the shortened number then lies on the same side of every
// halfway point as the full one.
constexpr std::size_t kMaxDigits = 12000;

// 10^0 .. 10^27 are exact in extended precision (5^27 < 2^64).
constexpr long double kPow10[kExactPowers + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

// ---- Powers of ten in 128 bits ----

// 10^k ≈ mantissa × 2^exponent with mantissa in [2^127, 2^128), never above the true value and
// less than 2^-126 of it below.
struct Power {
    U128 mantissa = 0;
    int exponent = 0;
};

constexpr int kBlock = 32;
constexpr int kFirstBlock = -156;  // 10^-4992
constexpr int kLastBlock = 155;    // 10^4960

Power Normalized(U128 top, int exponent)
{
    const int shift = 128 - BitLength(top);
    return {top << shift, exponent - shift};
}

// 10^(32 a) for every block a, truncated from exact big integers once.
const std::vector<Power>& Blocks()
{
    static const std::vector<Power> blocks = [] {
        std::vector<Power> table(kLastBlock - kFirstBlock + 1);
        Big power(1);
        for (int a = 0; a <= kLastBlock; ++a) {
            const std::size_t length = power.bitLength();
            const std::size_t cut = length > 128 ? length - 128 : 0;
            table[static_cast<std::size_t>(a - kFirstBlock)] =
                Normalized(power.bitsFrom(cut), kBlock * a + static_cast<int>(cut));
            power.mulPow5(kBlock);
        }
        // floor(2^B / 5^(32 q)) by repeated exact floor division: floor(floor(x / a) / b) is
        // floor(x / (a b)).
        constexpr int kScale = 11904;
        Big reciprocal(1);
        reciprocal.shiftLeft(kScale);
        for (int q = 1; q <= -kFirstBlock; ++q) {
            reciprocal.divSmall(kPow5_27);
            reciprocal.divSmall(Pow5Small(kBlock - kExactPowers));
            const std::size_t cut = reciprocal.bitLength() - 128;
            table[static_cast<std::size_t>(-q - kFirstBlock)] =
                Normalized(reciprocal.bitsFrom(cut), -kBlock * q - kScale + static_cast<int>(cut));
        }
        return table;
    }();
    return blocks;
}

// The 256-bit product a × b as (high, low).
void Multiply128(U128 a, U128 b, U128& high, U128& low)
{
    const U128 a0 = static_cast<std::uint64_t>(a), a1 = a >> 64;
    const U128 b0 = static_cast<std::uint64_t>(b), b1 = b >> 64;
    const U128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const U128 middle = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    low = (middle << 64) | static_cast<std::uint64_t>(p00);
    high = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
}

// 10^k for kFirstBlock·32 <= k < (kLastBlock + 1)·32.
Power Power10(int k)
{
    const int a = k >= 0 ? k / kBlock : -((-k + kBlock - 1) / kBlock);
    const int b = k - a * kBlock;
    const Power& block = Blocks()[static_cast<std::size_t>(a - kFirstBlock)];
    const Power small = Normalized(IntPow<U128>(5, b), b);  // exact
    U128 high = 0;
    U128 low = 0;
    Multiply128(block.mantissa, small.mantissa, high, low);
    const int exponent = block.exponent + small.exponent + 128;
    if ((high >> 127) != 0)
        return {high, exponent};
    return {(high << 1) | (low >> 127), exponent - 1};
}

// The top 128 bits of the 192-bit product a × b as (high, middle), and the bottom word.
struct Product192 {
    std::uint64_t high = 0;
    std::uint64_t middle = 0;
    std::uint64_t low = 0;
};

Product192 Multiply64x128(std::uint64_t a, U128 b)
{
    const U128 x0 = static_cast<U128>(a) * static_cast<std::uint64_t>(b);
    const U128 x1 = static_cast<U128>(a) * static_cast<std::uint64_t>(b >> 64);
    const U128 middle = (x0 >> 64) + static_cast<std::uint64_t>(x1);
    return {static_cast<std::uint64_t>((x1 >> 64) + (middle >> 64)), static_cast<std::uint64_t>(middle),
            static_cast<std::uint64_t>(x0)};
}

// ---- Building extended values ----

// m × 2^u for a normal value: m in [2^63, 2^64), u in [kMinUlpExponent, kMaxUlpExponent].
long double MakeExtended(std::uint64_t m, int u)
{
    const auto biased = static_cast<std::uint16_t>(u + 63 + 16383);
    long double value = 0;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &m, sizeof m);
    std::memcpy(bytes + sizeof m, &biased, sizeof biased);
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// ---- ParseNumber ----

enum class Outcome { Value, Overflow, Undecided };

// The nearest extended value to d × 10^k (d nonzero) from 128-bit powers: the truncated
// product is at most 16 units of its second word below the true one, so the rounding is
// settled unless that word lies just below one half. Denormal results are left to the exact path.
[[gnu::always_inline]] inline Outcome QuickValue(std::uint64_t d, int k, long double& value)
{
    const Power power = Power10(k);
    const int lz = __builtin_clzll(d);
    const Product192 product = Multiply64x128(d << lz, power.mantissa);
    std::uint64_t p2 = product.high;
    std::uint64_t p1 = product.middle;
    int u = power.exponent - lz + 128;
    if ((p2 >> 63) == 0) {
        p2 = (p2 << 1) | (p1 >> 63);
        p1 = (p1 << 1) | (product.low >> 63);
        --u;
    }
    constexpr std::uint64_t kHalf = 1ULL << 63;
    if (u < kMinUlpExponent || (p1 >= kHalf - 16 && p1 <= kHalf))
        return Outcome::Undecided;
    std::uint64_t m = p2;
    if (p1 > kHalf && ++m == 0) {
        m = kHalf;
        ++u;
    }
    if (u > kMaxUlpExponent)
        return Outcome::Overflow;
    value = MakeExtended(m, u);
    return Outcome::Value;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The nearest extended value to digits × 10^k, digits holding no leading or trailing zero.
// Returns false when that value is beyond the extended range.
[[gnu::always_inline]] inline bool ExactValue(const std::string& digits, std::int64_t k, long double& value)
{
    Big x;
    std::size_t i = 0;
    while (i < digits.size()) {
        const std::size_t chunk = std::min<std::size_t>(19, digits.size() - i);
        std::uint64_t part = 0;
        for (std::size_t j = 0; j < chunk; ++j)
            part = part * 10 + static_cast<std::uint64_t>(digits[i + j] - '0');
        x.mulSmall(Pow10U64(static_cast<int>(chunk)));
        x.addSmall(part);
        i += chunk;
    }
    Big y(1);
    if (k >= 0)
        x.mulPow5(k);
    else
        y.mulPow5(-k);
    // value = x / y × 2^k; floor(log2) of it is p or p + 1.
    std::int64_t p = static_cast<std::int64_t>(x.bitLength()) - static_cast<std::int64_t>(y.bitLength()) + k - 1;
    for (;;) {
        const std::int64_t u = std::max<std::int64_t>(p - 63, kMinUlpExponent);
        const Quotient d = DivideShifted(x, y, k - u);
        if ((d.q >> 64) != 0) {
            ++p;
            continue;
        }
        U128 m = Rounded(d);
        std::int64_t ulp = u;
        if ((m >> 64) != 0) {
            m >>= 1;
            ++ulp;
        }
        if (ulp > kMaxUlpExponent)
            return false;
        value = std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(m)), static_cast<int>(ulp));  // exact
        return true;
    }
}

// ---- FormatNumber ----

// floor(p · log10 2) for |p| below 2^17.
std::int64_t FloorLog10Pow2(std::int64_t p) { return (p * 84732411018727LL) >> 48; }

// |value| × 10^s = m × 2^e × 10^s, as a quotient with the place of its remainder.
Quotient Scaled(std::uint64_t m, std::int64_t e, std::int64_t s)
{
    const std::int64_t b = e + s;
    if (s >= 0 && s <= kExactPowers) {
        const U128 x = static_cast<U128>(m) * Pow5Small(static_cast<int>(s));
        if (b < 0 && b > -128) {
            const int shift = static_cast<int>(-b);
            const U128 rest = x & ((static_cast<U128>(1) << shift) - 1);
            return {x >> shift, Compare(rest, static_cast<U128>(1) << (shift - 1))};
        }
        if (b >= 0 && BitLength(x) + b <= 127)
            return {x << b, -1};
    } else if (s < 0 && s >= -kExactPowers && b >= 0 && b < 64) {
        const U128 x = static_cast<U128>(m) << b;
        const U128 y = Pow5Small(static_cast<int>(-s));
        return {x / y, Compare((x % y) << 1, y)};
    }
    // From the 128-bit power: the product is at most a few units of its second word below the
    // true one, so floor and rounding are settled unless the fraction lies near one half or
    // near the next integer.
    const Power power = Power10(static_cast<int>(s));
    const Product192 product = Multiply64x128(m, power.mantissa);
    const std::uint64_t p2 = product.high;
    const std::uint64_t p1 = product.middle;
    const std::int64_t r = -(e + power.exponent) - 128;
    if (r >= 1 && r <= 63) {
        const std::uint64_t fraction = (p2 << (64 - r)) | (p1 >> r);
        constexpr std::uint64_t kHalf = 1ULL << 63;
        constexpr std::uint64_t kMargin = 16;
        if (fraction < ~0ULL - kMargin && (fraction < kHalf - kMargin || fraction > kHalf))
            return {p2 >> r, fraction < kHalf ? -1 : 1};
    }
    Big x(m);
    Big y(1);
    if (s >= 0)
        x.mulPow5(s);
    else
        y.mulPow5(-s);
    return DivideShifted(std::move(x), std::move(y), b);
}

}  // namespace

QChar DecimalSeparator() { return g_separator; }
void SetDecimalSeparator(QChar separator) { g_separator = separator; }

void ReadDecimalSeparatorFromLocale()
{
    const QString point = QLocale::system().decimalPoint();
    g_separator = point.isEmpty() ? QLatin1Char('.') : point.front();
}

namespace {

// Reads a number text by the one grammar: its extended value into `result` and, where `parts`
// is given, its digits and their power of ten; false for a text that is no number or beyond the
// extended range. Inlined into each of its three callers, so that ParseNumber keeps no parts.
[[gnu::always_inline]] inline bool Scan(const QString& text, long double& result, ScannedNumber* parts)
{
    const char16_t* const s = reinterpret_cast<const char16_t*>(text.constData());
    const std::int64_t n = text.size();
    const char16_t separator = g_separator.unicode();
    std::int64_t i = 0;
    while (i < n && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';

    // The significant digits: from the first nonzero digit to the last one. Up to 19 of them
    // are kept in an integer, and manyDigits tells that there are more; zeros after the last
    // nonzero digit wait in `zeros`.
    const std::int64_t digitsBegin = i;
    std::uint64_t mantissa = 0;
    int mantissaDigits = 0;
    bool manyDigits = false;
    std::int64_t significant = 0;
    std::int64_t zeros = 0;
    std::int64_t fractionDigits = 0;
    bool taken = false;
    const auto digit = [&](char16_t c) {
        const int d = c - u'0';
        if (d == 0) {
            if (significant > 0)
                ++zeros;
            return;
        }
        if (significant == 0) {
            mantissa = static_cast<std::uint64_t>(d);
            mantissaDigits = 1;
            significant = 1;
        } else {
            significant += zeros + 1;
            if (!manyDigits && mantissaDigits + zeros + 1 <= 19) {
                mantissa = mantissa * Pow10U64(static_cast<int>(zeros + 1)) + static_cast<std::uint64_t>(d);
                mantissaDigits += static_cast<int>(zeros + 1);
            } else {
                manyDigits = true;
            }
        }
        zeros = 0;
    };
    for (; i < n && IsDigit(s[i]); ++i) {
        taken = true;
        digit(s[i]);
    }
    if (i < n && s[i] == separator) {
        ++i;
        taken = true;
        for (; i < n && IsDigit(s[i]); ++i) {
            digit(s[i]);
            ++fractionDigits;
        }
    }
    const std::int64_t digitsEnd = i;
    if (!taken) [[unlikely]]
        return false;

    std::int64_t exponent = 0;
    if (i < n && (s[i] == u'E' || s[i] == u'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            exponentNegative = s[i++] == u'-';
        for (; i < n && IsDigit(s[i]) && exponent < 500; ++i)
            exponent = exponent * 10 + (s[i] - u'0');
        if (exponentNegative)
            exponent = -exponent;
    }
    while (i < n && s[i] == u' ')
        ++i;
    if (i != n) [[unlikely]]
        return false;

    // value = significant digits × 10^k
    const std::int64_t k = exponent - fractionDigits + zeros;
    if (parts != nullptr) {
        parts->negative = negative;
        parts->significant = significant;
        parts->power = significant == 0 ? 0 : k;
        parts->digitsBegin = static_cast<qsizetype>(digitsBegin);
        parts->digitsEnd = static_cast<qsizetype>(digitsEnd);
    }
    const long double zero = negative ? -0.0L : 0.0L;
    if (significant == 0) {
        result = zero;
        return true;
    }
    const auto beyond = [parts] {
        if (parts != nullptr)
            parts->beyondRange = true;
        return false;
    };
    if (significant - 1 + k >= kDecimalOverflow) [[unlikely]]
        return beyond();
    if (significant + k <= kDecimalUnderflow) {
        result = zero;
        return true;
    }

    long double value = 0;
    Outcome outcome = Outcome::Undecided;
    if (!manyDigits && k >= -kExactPowers && k <= kExactPowers) {
        const long double d = static_cast<long double>(mantissa);
        value = k >= 0 ? d * kPow10[k] : d / kPow10[-k];
        outcome = Outcome::Value;
    } else if (!manyDigits) {
        outcome = QuickValue(mantissa, static_cast<int>(k), value);
        if (outcome == Outcome::Overflow) [[unlikely]]
            return beyond();
    }
    if (outcome == Outcome::Undecided) {
        std::string digits;
        digits.reserve(static_cast<std::size_t>(std::min<std::int64_t>(significant, kMaxDigits + 1)));
        bool cut = false;
        std::int64_t left = significant;
        for (std::int64_t j = digitsBegin; j < digitsEnd && left > 0; ++j) {
            if (!IsDigit(s[j]) || (digits.empty() && s[j] == u'0'))
                continue;
            --left;
            if (digits.size() < kMaxDigits)
                digits.push_back(static_cast<char>(s[j]));
            else if (s[j] != u'0')
                cut = true;
        }
        std::int64_t shift = k + (significant - static_cast<std::int64_t>(digits.size()));
        if (cut) {
            digits.push_back('1');
            --shift;
        } else {
            while (digits.back() == '0') {
                digits.pop_back();
                ++shift;
            }
        }
        if (!ExactValue(digits, shift, value)) [[unlikely]]
            return beyond();
    }
    result = negative ? -value : value;
    return true;
}

}  // namespace

std::optional<ScannedNumber> ScanNumber(const QString& text)
{
    ScannedNumber scanned;
    if (!Scan(text, scanned.value, &scanned))
        return std::nullopt;
    return scanned;
}

std::optional<ScannedNumber> ScanNumberOfAnyMagnitude(const QString& text)
{
    ScannedNumber scanned;
    if (!Scan(text, scanned.value, &scanned)) {
        if (!scanned.beyondRange)
            return std::nullopt;
        scanned.value = scanned.negative ? -HUGE_VALL : HUGE_VALL;
    }
    return scanned;
}

std::optional<long double> TryParseNumber(const QString& text)
{
    long double value = 0;
    if (!Scan(text, value, nullptr))
        return std::nullopt;
    return value;
}

long double ParseNumber(const QString& text)
{
    long double value = 0;
    if (!Scan(text, value, nullptr)) [[unlikely]]
        throw ConvertError::NotAFloat(text);
    return value;
}

QString FormatNumber(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const long double magnitude = std::fabs(value);
    if (!(magnitude >= LDBL_MIN))
        return QStringLiteral("0");

    // magnitude = m × 2^e, read from the significand and exponent fields. Here the leading bit
    // of m is set: encodings without it are NaNs to the processor, or below the normal range.
    // An exponent field 0 with the leading bit set means the same as field 1.
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &magnitude, sizeof bytes);
    std::uint64_t m = 0;
    std::uint16_t biased = 0;
    std::memcpy(&m, bytes, sizeof m);
    std::memcpy(&biased, bytes + sizeof m, sizeof biased);
    const std::int64_t e = std::max(biased & 0x7fff, 1) - 16383 - 63;

    // 10^(decimals - 1) <= magnitude < 10^decimals, from 2^(e + 63) <= magnitude < 2^(e + 64):
    // the estimate is exact or one short.
    std::int64_t decimals = FloorLog10Pow2(e + 63) + 1;
    Quotient scaled = Scaled(m, e, 18 - decimals);
    if (scaled.q >= Pow10U64(18))
        scaled = Scaled(m, e, 18 - ++decimals);
    return FormatEighteenDigits(value < 0, static_cast<std::uint64_t>(Rounded(scaled)), decimals);
}

QString FormatEighteenDigits(bool negative, std::uint64_t eighteen, std::int64_t decimals)
{
    std::uint64_t digits = eighteen / 1000;
    if ((eighteen / 100) % 10 >= 5)
        ++digits;
    std::int64_t exponent = decimals;
    if (digits == Pow10U64(15)) {
        digits = Pow10U64(14);
        ++exponent;
    }
    int count = 15;
    while (digits % 10 == 0) {
        digits /= 10;
        --count;
    }
    char16_t d[15];
    for (int j = count; j-- > 0;) {
        d[j] = static_cast<char16_t>(u'0' + digits % 10);
        digits /= 10;
    }

    char16_t out[40];
    int length = 0;
    const char16_t separator = g_separator.unicode();
    if (negative)
        out[length++] = u'-';
    if (exponent > 15 || exponent < -3) {
        out[length++] = d[0];
        if (count > 1) {
            out[length++] = separator;
            for (int j = 1; j < count; ++j)
                out[length++] = d[j];
        }
        out[length++] = u'E';
        std::int64_t power = exponent - 1;
        if (power < 0) {
            out[length++] = u'-';
            power = -power;
        }
        char16_t reversed[20];
        int r = 0;
        do {
            reversed[r++] = static_cast<char16_t>(u'0' + power % 10);
            power /= 10;
        } while (power != 0);
        while (r > 0)
            out[length++] = reversed[--r];
    } else if (exponent <= 0) {
        out[length++] = u'0';
        out[length++] = separator;
        for (std::int64_t j = 0; j < -exponent; ++j)
            out[length++] = u'0';
        for (int j = 0; j < count; ++j)
            out[length++] = d[j];
    } else {
        for (int j = 0; j < exponent; ++j)
            out[length++] = j < count ? d[j] : u'0';
        if (count > exponent) {
            out[length++] = separator;
            for (int j = static_cast<int>(exponent); j < count; ++j)
                out[length++] = d[j];
        }
    }
    return QString(reinterpret_cast<const QChar*>(out), length);
}

std::optional<qint32> TryParseCount(const QString& text)
{
    const char16_t* const s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    std::uint32_t magnitude = 0;
    if (i < n && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X' ||
                  (s[i] == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X')))) {
        i += s[i] == u'0' ? 2 : 1;
        const qsizetype first = i;
        int significant = 0;
        for (; i < n; ++i) {
            const char16_t c = s[i];
            int d;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            else if (c >= u'A' && c <= u'F')
                d = c - u'A' + 10;
            else if (c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            else
                break;
            if (significant > 0 || d != 0)
                ++significant;
            if (significant > 8)
                return std::nullopt;
            magnitude = magnitude << 4 | static_cast<std::uint32_t>(d);
        }
        if (i == first || i != n)
            return std::nullopt;
        return static_cast<qint32>(negative ? 0U - magnitude : magnitude);
    }
    const qsizetype first = i;
    std::uint64_t value = 0;
    constexpr std::uint64_t kLimit = 1ULL << 31;
    for (; i < n && IsDigit(s[i]); ++i) {
        value = value * 10 + static_cast<std::uint64_t>(s[i] - u'0');
        if (value > kLimit)
            return std::nullopt;
    }
    if (i == first || i != n || (!negative && value == kLimit))
        return std::nullopt;
    return static_cast<qint32>(negative ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value));
}

qint32 ParseCount(const QString& text)
{
    if (const std::optional<qint32> count = TryParseCount(text))
        return *count;
    throw ConvertError::NotAnInteger(text);
}

QString FormatCount(qint32 value) { return QString::number(value); }

long double RoundToThousandths(double value)
{
    const long double product = static_cast<long double>(value) * 1000;  // exact
    const long double integer = std::nearbyint(product);
    // NaN fails this test as well.
    if (!(std::fabs(integer) < 9223372036854775808.0L))
        throw InvalidOpError();
    return integer / 1000;
}
