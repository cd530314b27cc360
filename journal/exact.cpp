#include "journal/exact.h"

#include "core/errors.h"
#include "core/numbertext.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

namespace journal {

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

}  // namespace

std::optional<Rational> ExactValueOfText(const QString& text)
{
    try {
        ParseNumber(text);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
    // ParseNumber has accepted the text, so it is: blanks, a sign, digits with at most one
    // separator, an optional exponent mark with a sign and digits, blanks.
    const QChar separator = DecimalSeparator();
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    std::string digits;
    long fractionDigits = 0;
    while (i < n && IsDigit(text[i]))
        digits += static_cast<char>(text[i++].unicode());
    if (i < n && text[i] == separator) {
        ++i;
        while (i < n && IsDigit(text[i])) {
            digits += static_cast<char>(text[i++].unicode());
            ++fractionDigits;
        }
    }
    long exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            negativeExponent = text[i++] == QLatin1Char('-');
        while (i < n && IsDigit(text[i]) && exponent < 100000)
            exponent = exponent * 10 + (text[i++].unicode() - u'0');
        if (negativeExponent)
            exponent = -exponent;
    }
    if (digits.empty())
        return Rational(0);
    Rational value(mpz_class(digits, 10));
    value *= PowerOfTen(exponent - fractionDigits);
    value.canonicalize();
    if (negative)
        value = -value;
    return value;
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

QString Minus(Style style) { return style == Style::Screen ? QStringLiteral("\u2212") : QStringLiteral("-"); }

QString RationalText(const Rational& q, Style style)
{
    const bool negative = sgn(q) < 0;
    const std::string numerator = mpz_class(abs(q.get_num())).get_str();
    const std::string denominator = q.get_den() == 1 ? std::string() : q.get_den().get_str();
    const auto tooLong = [](const std::string& digits) { return digits.size() > static_cast<std::size_t>(LongestExactPart); };
    const QString sign = negative ? Minus(style) : QString();
    if (style != Style::Plain && (tooLong(numerator) || tooLong(denominator))) {
        QString decimal = FormatNumber(ToExtended(abs(q)));
        if (style == Style::Latex) {
            // 3,5E40 is written 3{,}5 \cdot 10^{40}.
            decimal.replace(QLatin1Char(','), QStringLiteral("{,}"));
            if (const qsizetype e = decimal.indexOf(QLatin1Char('E')); e >= 0)
                decimal = decimal.left(e) + QStringLiteral(" \\cdot 10^{") + decimal.mid(e + 1) + QLatin1Char('}');
            return QStringLiteral("\\approx ") + sign + decimal;
        }
        return QStringLiteral("\u2248") + sign + decimal;
    }
    if (denominator.empty())
        return sign + QString::fromLatin1(numerator);
    if (style == Style::Latex)
        return sign + QStringLiteral("\\frac{") + QString::fromLatin1(numerator) + QStringLiteral("}{") +
               QString::fromLatin1(denominator) + QLatin1Char('}');
    return sign + QString::fromLatin1(numerator) + QLatin1Char('/') + QString::fromLatin1(denominator);
}

}  // namespace journal
