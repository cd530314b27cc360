#pragma once

// Exact values of number texts. With "," as the decimal separator:
//   ExactValueOfText("0,1")      -> 1/10        ExactValueOfText(" -1,5e3 ") -> -1500
//   ExactValueOfText("abc")      -> none        ExactValueOfText("1e-4999")  -> 10^-4999
//   ToExtended(1/3)              -> the extended value ParseNumber("0,333…") would give for
//                                   enough digits: the nearest one, ties to even

#include <QString>

#include <gmpxx.h>

#include <optional>

using Rational = mpq_class;

// The exact decimal value of a text that ParseNumber accepts, with the decimal separator
// current now; none for a text that ParseNumber rejects.
std::optional<Rational> ExactValueOfText(const QString& text);

// The extended value nearest to q (ties to even); beyond the range it is an infinity, below it
// a denormal or zero.
long double ToExtended(const Rational& q);
