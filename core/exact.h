#pragma once

// Exact values of number texts. With "," as the decimal separator:
//   ExactValueOfText("0,1")      -> 1/10        ExactValueOfText(" -1,5e3 ") -> -1500
//   ExactValueOfText("abc")      -> none        ExactValueOfText("1e-4999")  -> 10^-4999
//   ToExtended(1/3)              -> the extended value ParseNumber("0,333…") would give for
//                                   enough digits: the nearest one, ties to even
// Fractions, which cells and factor fields take while exact fractions are on:
//   TryParseFraction("1,5/4")    -> 3/8         TryParseFraction(" -2 / 3 ") -> -2/3
//   TryParseFraction("0,1")      -> 1/10        TryParseFraction("1/0"), ("1/2/3"), ("/3") -> none
//   FormatExact(-5/3)            -> "-5/3"      FormatExact(4)               -> "4"
//   FormatNumberOfExact(1/3)     -> "0,333333333333333"   FormatNumberOfExact(10^-5200) -> "1E-5200"

#include <QString>

#include <gmpxx.h>

#include <optional>

using Rational = mpq_class;

// The exact decimal value of a text that ParseNumber accepts, with the decimal separator
// current now; none for a text that ParseNumber rejects. While exact fractions are on, a
// fraction (TryParseFraction) has its value too.
std::optional<Rational> ExactValueOfText(const QString& text);

// Whether exact fractions are on: the cells and factor fields then also take fractions, and the
// operations write exact texts (FormatExact). Off unless set.
bool ExactFractionsOn();
void SetExactFractionsOn(bool on);

// A number text as ParseNumber takes it, or a fraction: blanks, an optional sign, a numerator
// and a denominator that are unsigned number texts, "/" between them with blanks around it
// allowed, blanks. None for anything else, for a zero denominator, and for a fraction whose
// value lies beyond the extended range (its numerator and denominator may lie beyond it, as
// in lowest terms they can: FormatExact's text of any value in the range reads back).
std::optional<Rational> TryParseFraction(const QString& text);
// The same, raising ConvertError::NotAFloat(text) where TryParseFraction gives none.
Rational ParseFraction(const QString& text);

// A text in the exact fractions' form, read as the operations read it: its exact value, and its
// extended value (ParseNumber's for a number text, the nearest one for a fraction). Raises
// ConvertError::NotAFloat(text) for an invalid text or a value beyond the extended range.
struct ExactText {
    long double approx;
    Rational exact;
};
ExactText ReadExactText(const QString& text);

// An integer as an integer, any other value as p/q in lowest terms, the sign in front.
QString FormatExact(const Rational& q);

// FormatNumber's text of q: that of its extended value (ToExtended) wherever this is normal;
// beyond and below the extended range, the same digits worked out from q itself, with an
// exponent of any size ("1E-5200", not "0"; "2,5E6000", not "INF").
QString FormatNumberOfExact(const Rational& q);

// The extended value nearest to q (ties to even); beyond the range it is an infinity, below it
// a denormal or zero.
long double ToExtended(const Rational& q);
