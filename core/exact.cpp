#include "core/exact.h"

#include "core/errors.h"
#include "core/numbertext.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

std::size_t Bits(const mpz_class& z) { return mpz_sizeinbase(z.get_mpz_t(), 2); }

// 10^e as an exact rational, e of either sign.
Rational PowerOfTen(long e)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
    return e < 0 ? Rational(mpz_class(1), p) : Rational(p);
}

bool exactFractions = false;

bool IsBlank(QChar c) { return c == QLatin1Char(' '); }

// The exact value of the digits and power of ten that ScanNumber found in text.
Rational ValueOfScanned(const QString& text, const ScannedNumber& scanned)
{
    if (scanned.significant == 0)
        return Rational(0);
    std::string digits;
    digits.reserve(static_cast<std::size_t>(scanned.significant));
    for (qsizetype i = scanned.digitsBegin; i < scanned.digitsEnd && static_cast<std::int64_t>(digits.size()) < scanned.significant; ++i)
        if (IsDigit(text[i]) && (!digits.empty() || text[i] != QLatin1Char('0')))
            digits += static_cast<char>(text[i].unicode());
    Rational value(mpz_class(digits, 10));
    value *= PowerOfTen(static_cast<long>(scanned.power));  // GMP's product is in lowest terms
    if (scanned.negative)
        value = -value;
    return value;
}

// An unsigned number text between blanks: "1,5", " 3 ". Its magnitude may lie beyond the
// extended range, as the numerator or denominator of a fraction in lowest terms can whose value
// lies within it: 3/22·10^-4931 is written "3/22000…0", 4,933 digits below the line.
std::optional<Rational> UnsignedPart(QStringView part)
{
    while (!part.isEmpty() && IsBlank(part.front()))
        part = part.mid(1);
    if (part.isEmpty() || part.front() == QLatin1Char('+') || part.front() == QLatin1Char('-'))
        return std::nullopt;
    const QString text = part.toString();
    const std::optional<ScannedNumber> scanned = ScanNumberOfAnyMagnitude(text);
    if (!scanned)
        return std::nullopt;
    return ValueOfScanned(text, *scanned);
}

// A fraction's exact value and the extended value nearest to it.
std::optional<ExactText> ReadFraction(const QString& text)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0 || text.indexOf(QLatin1Char('/'), slash + 1) >= 0)
        return std::nullopt;
    QStringView numerator = QStringView(text).left(slash);
    while (!numerator.isEmpty() && IsBlank(numerator.front()))
        numerator = numerator.mid(1);
    bool negative = false;
    if (!numerator.isEmpty() && (numerator.front() == QLatin1Char('-') || numerator.front() == QLatin1Char('+'))) {
        negative = numerator.front() == QLatin1Char('-');
        numerator = numerator.mid(1);
        if (!numerator.isEmpty() && IsBlank(numerator.front()))
            return std::nullopt;  // the sign stands at its numerator
    }
    const std::optional<Rational> p = UnsignedPart(numerator);
    const std::optional<Rational> q = UnsignedPart(QStringView(text).mid(slash + 1));
    if (!p || !q || sgn(*q) == 0)
        return std::nullopt;
    Rational value = *p / *q;  // GMP's quotient is in lowest terms
    // Refused beyond the extended range, as a number text beyond it is; below it, kept exact as
    // a number text is.
    if (negative)
        value = -value;
    const long double approx = ToExtended(value);
    if (std::isinf(approx))
        return std::nullopt;
    return ExactText{approx, std::move(value)};
}

std::optional<Rational> FractionValue(const QString& text)
{
    std::optional<ExactText> read = ReadFraction(text);
    if (!read)
        return std::nullopt;
    return std::move(read->exact);
}

}  // namespace

bool ExactFractionsOn() { return exactFractions; }

void SetExactFractionsOn(bool on) { exactFractions = on; }

std::optional<Rational> TryParseFraction(const QString& text)
{
    return text.contains(QLatin1Char('/')) ? FractionValue(text) : ExactValueOfText(text);
}

Rational ParseFraction(const QString& text)
{
    std::optional<Rational> value = TryParseFraction(text);
    if (!value)
        throw ConvertError::NotAFloat(text);
    return std::move(*value);
}

ExactText ReadExactText(const QString& text)
{
    if (!text.contains(QLatin1Char('/'))) {
        const long double approx = ParseNumber(text);
        return {approx, ParseFraction(text)};
    }
    std::optional<ExactText> read = ReadFraction(text);
    if (!read)
        throw ConvertError::NotAFloat(text);
    return std::move(*read);
}

QString FormatExact(const Rational& q)
{
    QString text = QString::fromStdString(q.get_num().get_str(10));
    if (q.get_den() != 1)
        text += QLatin1Char('/') + QString::fromStdString(q.get_den().get_str(10));
    return text;
}

std::optional<Rational> ExactValueOfText(const QString& text)
{
    if (exactFractions && text.contains(QLatin1Char('/')))
        return FractionValue(text);
    // The very digits and power of ten that ParseNumber rounds.
    const std::optional<ScannedNumber> scanned = ScanNumber(text);
    if (!scanned)
        return std::nullopt;
    return ValueOfScanned(text, *scanned);
}

long double ToExtended(const Rational& q)
{
    const int sign = sgn(q);
    if (sign == 0)
        return 0.0L;
    mpz_class num = abs(q.get_num());
    mpz_class den = q.get_den();
    // Scale so that the quotient has 66 or 67 bits: 64 kept, one to round on, and sticky below.
    const long shift = 66 - (static_cast<long>(Bits(num)) - static_cast<long>(Bits(den)));
    if (shift >= 0)
        num <<= static_cast<mp_bitcnt_t>(shift);
    else
        den <<= static_cast<mp_bitcnt_t>(-shift);
    mpz_class quotient, remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    // q = (quotient + remainder / den) * 2^-shift. The last kept bit weighs 2^(drop - shift):
    // 64 bits kept in the normal range; below it the weight stays at the smallest denormal's,
    // 2^-16445, and fewer bits are kept, so that the value is rounded once, to the precision it
    // ends in (a rounding to 64 bits and then to the denormal would round twice).
    constexpr long kSmallestUlp = LDBL_MIN_EXP - LDBL_MANT_DIG;  // -16445
    const long drop = std::max(static_cast<long>(Bits(quotient)) - 64, kSmallestUlp + shift);  // >= 2
    const bool half = mpz_tstbit(quotient.get_mpz_t(), static_cast<mp_bitcnt_t>(drop - 1)) != 0;
    // The lowest set bit lies below the half bit, or the division left a remainder.
    const bool sticky =
        remainder != 0 || mpz_scan1(quotient.get_mpz_t(), 0) < static_cast<mp_bitcnt_t>(drop - 1);
    mpz_class kept = quotient >> static_cast<mp_bitcnt_t>(drop);
    const bool odd = mpz_tstbit(kept.get_mpz_t(), 0) != 0;
    if (half && (sticky || odd))
        ++kept;
    long exponent = drop - shift;
    if (Bits(kept) > 64) {  // the carry ran out of the top bit
        kept >>= 1;
        ++exponent;
    }
    // kept < 2^64: two 32-bit halves, each exact in extended precision.
    const mpz_class high = kept >> 32;
    const mpz_class low = kept - (high << 32);
    const long double significand =
        static_cast<long double>(high.get_ui()) * 4294967296.0L + static_cast<long double>(low.get_ui());
    const long double magnitude =
        std::ldexp(significand, static_cast<int>(std::clamp<long>(exponent, -40000, 40000)));
    return sign < 0 ? -magnitude : magnitude;
}

QString FormatNumberOfExact(const Rational& q)
{
    const long double nearest = ToExtended(q);
    if (sgn(q) == 0 || (std::isfinite(nearest) && std::fabs(nearest) >= LDBL_MIN))
        return FormatNumber(nearest);
    // 10^(decimals - 1) <= |q| < 10^decimals: estimated from the sizes in bits (one off at
    // most), then checked on x = |q|·10^(18 - decimals) = num / den, which must lie in
    // [10^17, 10^18).
    const mpz_class magnitudeNum = abs(q.get_num());
    const mpz_class& magnitudeDen = q.get_den();
    const double bits = static_cast<double>(Bits(magnitudeNum)) - static_cast<double>(Bits(magnitudeDen));
    auto decimals = static_cast<std::int64_t>(std::floor(bits * 0.30102999566398120)) + 1;
    mpz_class num, den;
    mpz_class low;
    mpz_ui_pow_ui(low.get_mpz_t(), 10, 17);
    const mpz_class high = low * 10;
    for (;;) {
        const std::int64_t power = 18 - decimals;
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(power < 0 ? -power : power));
        num = power >= 0 ? magnitudeNum * scale : magnitudeNum;
        den = power >= 0 ? magnitudeDen : magnitudeDen * scale;
        if (num >= high * den)
            ++decimals;
        else if (num < low * den)
            --decimals;
        else
            break;
    }
    mpz_class eighteen, remainder;
    mpz_tdiv_qr(eighteen.get_mpz_t(), remainder.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    const int half = cmp(2 * remainder, den);
    if (half > 0 || (half == 0 && mpz_odd_p(eighteen.get_mpz_t()) != 0))
        ++eighteen;
    return FormatEighteenDigits(sgn(q) < 0, std::stoull(eighteen.get_str()), decimals);
}
