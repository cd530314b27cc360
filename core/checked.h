#pragma once

// Arithmetic on real numbers: extended precision (x87 80-bit), with the three arithmetic
// errors found by testing operands and results rather than by floating-point traps.
//   Div(1, 0)  -> ZeroDivideError        Div(0, 0) -> InvalidOpError
//   Mul(1e4000L, 1e4000L) -> OverflowError
//   ToDouble(1e400L) -> OverflowError    ToDouble(1e-400L) -> 0 (no error)

#include "core/errors.h"

#include <cfloat>
#include <cmath>

static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");

using Extended = long double;

namespace checked {

// The floating-point environment all arithmetic runs in: extended precision (64-bit significand),
// rounding to nearest with ties to even, every exception masked (the errors come from the tests
// below, not from traps). Set once at start-up, in case a library left another one behind.
void SetEnvironment();

inline Extended Result(Extended value)
{
    if (std::isnan(value))
        throw InvalidOpError();
    if (std::isinf(value))
        throw OverflowError();
    return value;
}

inline Extended Add(Extended a, Extended b) { return Result(a + b); }
inline Extended Mul(Extended a, Extended b) { return Result(a * b); }
inline Extended Neg(Extended a) { return -a; }

inline Extended Div(Extended a, Extended b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throw InvalidOpError();
        throw ZeroDivideError();
    }
    return Result(a / b);
}

// Storing into a double: rounds to nearest; beyond the double range is an overflow,
// below the normal range becomes a denormal or zero.
inline double ToDouble(Extended value)
{
    // The largest double plus half its last unit: from here on the rounded value is infinite.
    constexpr Extended kBeyondDouble = 0x1.fffffffffffff8p1023L;
    if (std::isnan(value))
        throw InvalidOpError();
    if (!(std::fabs(value) < kBeyondDouble))
        throw OverflowError();
    return static_cast<double>(value);
}

}  // namespace checked
