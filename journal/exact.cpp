/*
 * Writes an exact fraction as text: it splits off the sign, takes the digits of both parts, and
 * joins them as an integer, a quotient or, when a part is too long, a rounded decimal marked as
 * approximate.
 */
#include "journal/exact.h"

#include "core/numbertext.h"

#include <string>

namespace journal {

QString Minus(Style style) { return style == Style::Screen ? QStringLiteral("\u2212") : QStringLiteral("-"); }

QString RationalText(const Rational& q, Style style)
{
    const bool negative = sgn(q) < 0;
    const std::string numerator = mpz_class(abs(q.get_num())).get_str();
    // An empty denominator marks an integer from here on, so 6/1 comes out as 6. GMP keeps a
    // canonical denominator positive, so the sign is the numerator's alone.
    const std::string denominator = q.get_den() == 1 ? std::string() : q.get_den().get_str();
    const auto tooLong = [](const std::string& digits) { return digits.size() > static_cast<std::size_t>(LongestExactPart); };
    const QString sign = negative ? Minus(style) : QString();
    // Plain never enters this branch. A part of 40 digits still passes, one of 41 does not, and a
    // long integer is shortened too.
    if (style != Style::Plain && (tooLong(numerator) || tooLong(denominator))) {
        QString decimal = FormatNumberOfExact(abs(q));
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
