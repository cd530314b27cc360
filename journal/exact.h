#pragma once

// Exact values of number texts, and the three ways the journal writes an exact value.
// With "," as the decimal separator:
//   ExactValueOfText("0,1")      -> 1/10        ExactValueOfText(" -1,5e3 ") -> -1500
//   ExactValueOfText("abc")      -> none        ExactValueOfText("1e-4999")  -> 10^-4999
//   RationalText(-5/3, Screen)   -> "−5/3"      RationalText(-5/3, Plain)    -> "-5/3"
//   RationalText(-5/3, Latex)    -> "-\frac{5}{3}"
//   RationalText(10^50/3, Screen) -> "≈3,33333333333333E49" (a part over 40 digits)

#include <QString>

#include <gmpxx.h>

#include <optional>

namespace journal {

using Rational = mpq_class;

// The written forms: Screen is the journal window (Unicode minus, long fractions shortened),
// Plain is exported text for other programs (ASCII, always exact p/q), Latex is a fragment for
// amsmath (\frac, long fractions shortened).
enum class Style { Screen, Plain, Latex };

// A fraction whose numerator or denominator has more digits than this is shortened on screen
// and in LaTeX; its value stays exact.
constexpr int LongestExactPart = 40;

// The exact decimal value of a text that ParseNumber accepts, with the decimal separator
// current now; none for a text that ParseNumber rejects.
std::optional<Rational> ExactValueOfText(const QString& text);

// The extended value nearest to q (ties to even); beyond the range it is an infinity, below it
// a denormal or zero.
long double ToExtended(const Rational& q);

// An integer or a fraction in lowest terms, in the given style.
QString RationalText(const Rational& q, Style style);

// The minus sign of a style: "−" on screen, "-" elsewhere.
QString Minus(Style style);

}  // namespace journal
