#pragma once

// The three ways the journal writes an exact value (core/exact.h gives the values of texts).
//   RationalText(-5/3, Screen)   -> "−5/3"      RationalText(-5/3, Plain)    -> "-5/3"
//   RationalText(-5/3, Latex)    -> "-\frac{5}{3}"
//   RationalText(10^50/3, Screen) -> "≈3,33333333333333E49" (a part over 40 digits)

#include "core/exact.h"

#include <QString>

#include <cstddef>

namespace journal {

using Rational = ::Rational;
using ::ExactValueOfText;
using ::ToExtended;

// The written forms: Screen is the journal window (Unicode minus, long fractions shortened),
// Plain is exported text for other programs (ASCII, always exact p/q), Latex is a fragment for
// amsmath (\frac, long fractions shortened).
enum class Style { Screen, Plain, Latex };

// A fraction whose numerator or denominator has more digits than this is shortened on screen
// and in LaTeX; its value stays exact.
constexpr int LongestExactPart = 40;

// An integer or a fraction in lowest terms, in the given style.
QString RationalText(const Rational& q, Style style);

// The minus sign of a style: "−" on screen, "-" elsewhere.
QString Minus(Style style);

// The bytes GMP keeps for the digits of a value's numerator and denominator.
std::size_t DigitBytes(const Rational& q);

}  // namespace journal
