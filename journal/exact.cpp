/*
 * Writes exact fractions as text in each style, giving way to a rounded decimal for long ones
 * outside Plain, and measures their digits for the journal's memory count.
 */
#include "journal/exact.h"

#include "core/numbertext.h"

#include <string>

namespace journal {

QString Minus(Style style) { return style == Style::Screen ? QStringLiteral("\u2212") : QStringLiteral("-"); }

QString RationalText(const Rational& q, Style style)
{
    if (style == Style::Plain)
        return FormatExact(q);  // always exact, for other programs
    // The sign is split off so that each branch below can put the style's own minus before the
    // number, outside \frac.
    const Rational magnitude = abs(q);
    const std::string numerator = magnitude.get_num().get_str();
    const std::string denominator = magnitude.get_den() == 1 ? std::string() : magnitude.get_den().get_str();
    const auto tooLong = [](const std::string& digits) { return digits.size() > static_cast<std::size_t>(LongestExactPart); };
    const QString sign = sgn(q) < 0 ? Minus(style) : QString();
    // One long part is enough: 10^40 has 41 digits and is shortened, 10^39 has 40 and stays exact.
    if (tooLong(numerator) || tooLong(denominator)) {
        QString decimal = FormatNumberOfExact(magnitude);
        if (style == Style::Latex) {
            // 3,5E40 is written 3{,}5 \cdot 10^{40}.
            decimal.replace(QLatin1Char(','), QStringLiteral("{,}"));
            if (const qsizetype e = decimal.indexOf(QLatin1Char('E')); e >= 0)
                decimal = decimal.left(e) + QStringLiteral(" \\cdot 10^{") + decimal.mid(e + 1) + QLatin1Char('}');
            return QStringLiteral("\\approx ") + sign + decimal;
        }
        return QStringLiteral("\u2248") + sign + decimal;
    }
    if (style == Style::Latex && !denominator.empty())
        return sign + QStringLiteral("\\frac{") + QString::fromLatin1(numerator) + QStringLiteral("}{") +
               QString::fromLatin1(denominator) + QLatin1Char('}');
    return sign + FormatExact(magnitude);
}

std::size_t DigitBytes(const Rational& q)
{
    // Counts limbs in use, not allocated, so equal values add and subtract the same amount: -5/3
    // takes two limbs, 16 bytes where a limb has 8.
    return (mpz_size(q.get_num_mpz_t()) + mpz_size(q.get_den_mpz_t())) * sizeof(mp_limb_t);
}

}  // namespace journal
