// The exact quotients behind number text's rare cases: the examples of core/bignumber.h, and
// big numbers whose quotient and remainder are known.
#include "core/bignumber.h"

#include <gtest/gtest.h>

namespace {

using namespace bignumber;

TEST(BigNumber, QuotientsAndWhereTheRemainderLies)
{
    // half places the remainder against half the divisor: 7 / 2 leaves 1, exactly half of 2, so 0;
    // 5 / 3 leaves 2, more than half of 3, so 1; less than half, or no remainder, gives -1. A
    // shift multiplies x by that power of two first, so 1 with shift 2 over 3 is 4 / 3.
    const struct {
        U128 x;
        U128 y;
        std::int64_t shift;
        U128 quotient;
        int half;
    } cases[] = {
        {7, 2, 0, 3, 0},                  // 3.5
        {1, 3, 2, 1, -1},                 // 4 / 3
        {5, 3, 0, 1, 1},                  // 1.67
        {10, 5, 0, 2, -1},                // no remainder
        {1, 1, 64, U128{1} << 64, -1},    // shifted beyond one limb
        {3, 4, -1, 0, -1},                // 3 / 8
        {(U128{1} << 100) + 1, U128{1} << 99, 0, 2, -1},
        {(U128{1} << 100) + (U128{1} << 98), U128{1} << 99, 0, 2, 0},
    };
    for (const auto& c : cases) {
        const Quotient d = c.shift == 0 ? Divide(Big(c.x), Big(c.y)) : DivideShifted(Big(c.x), Big(c.y), c.shift);
        // The trace keeps only the low 64 bits of x, so the row with 2^100 + 1 is reported as 1.
        SCOPED_TRACE(static_cast<unsigned long long>(c.x));
        EXPECT_TRUE(d.q == c.quotient);
        EXPECT_EQ(d.half, c.half);
    }
}

TEST(BigNumber, RoundingTiesToEven)
{
    // A half of 0 is a tie: 2.5 goes down to 2, 3.5 up to 4.
    EXPECT_TRUE(Rounded({2, 0}) == 2);
    EXPECT_TRUE(Rounded({3, 0}) == 4);
    EXPECT_TRUE(Rounded({3, -1}) == 3);
    EXPECT_TRUE(Rounded({2, 1}) == 3);
}

TEST(BigNumber, PowersOfFiveBeyondOneLimb)
{
    // 5^40 = 9094947017729282379150390625 = 5^27 × 5^13
    Big x(1);
    x.mulPow5(40);
    // 5^27 takes 63 bits, so the product is widened before multiplying; in 64 bits it would wrap.
    Big expected(static_cast<U128>(Pow5Small(27)) * Pow5Small(13));
    EXPECT_EQ(Compare(x, expected), 0);
    EXPECT_EQ(x.bitLength(), 93U);
    x.addSmall(1);
    EXPECT_EQ(Compare(x, expected), 1);
}

}  // namespace
