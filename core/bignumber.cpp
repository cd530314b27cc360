/*
 * Divides unsigned big integers exactly, giving the whole quotient and how twice the remainder
 * compares with the divisor, which settles rounding. DivideShifted scales one operand, then Divide
 * works in 128 bits where the operands fit, or else raises a low estimate by subtraction. The
 * divisor must not be zero.
 */
#include "core/bignumber.h"

#include <algorithm>
#include <utility>

namespace bignumber {

int Compare(const Big& a, const Big& b)
{
    // Limb counts can decide only because neither number has a leading zero limb.
    if (a.limbs.size() != b.limbs.size())
        return a.limbs.size() < b.limbs.size() ? -1 : 1;
    for (std::size_t i = a.limbs.size(); i-- > 0;)
        if (a.limbs[i] != b.limbs[i])
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
    return 0;
}

Quotient Divide(Big x, const Big& y)
{
    Quotient result;
    const std::size_t bx = x.bitLength();
    const std::size_t by = y.bitLength();
    if (bx < by) {
        x.shiftLeft(1);
        result.half = Compare(x, y);
        return result;
    }
    const std::size_t sy = by > 64 ? by - 64 : 0;
    const U128 yTop = y.bitsFrom(sy);  // below 2^64
    if (sy == 0 && bx <= 128) {
        const U128 xv = x.bitsFrom(0);
        result.q = xv / yTop;
        // The remainder is below 2^64, so doubling cannot overflow: 7 / 2 leaves 1, and 2 against
        // 2 gives 0.
        result.half = Compare((xv % yTop) << 1, yTop);
        return result;
    }
    // x / y > xTop·2^sx / ((yTop + 1)·2^sy): an estimate from below, a few units short at
    // most. When y has no more than 64 bits, yTop is y itself.
    const std::size_t sx = std::max(sy, bx > 128 ? bx - 128 : 0);
    const U128 xTop = x.bitsFrom(sx);
    result.q = (xTop / (sy == 0 ? yTop : yTop + 1)) << (sx - sy);
    Big product = y;
    product.mulSmall(static_cast<std::uint64_t>(result.q));
    // mulSmall takes 64 bits, so a wider quotient is multiplied in two parts.
    if (const auto hi = static_cast<std::uint64_t>(result.q >> 64); hi != 0) {
        Big high = y;
        high.mulSmall(hi);
        high.shiftLeft(64);
        product.add(high);
    }
    // subtract needs product <= x, hence the estimate from below.
    x.subtract(product);
    while (Compare(x, y) >= 0) {
        x.subtract(y);
        ++result.q;
    }
    x.shiftLeft(1);
    result.half = Compare(x, y);
    return result;
}

Quotient DivideShifted(Big x, Big y, std::int64_t shift)
{
    // A negative shift scales y up, since shifting x right would drop remainder bits.
    if (shift >= 0)
        x.shiftLeft(static_cast<std::size_t>(shift));
    else
        y.shiftLeft(static_cast<std::size_t>(-shift));
    return Divide(std::move(x), y);
}

}  // namespace bignumber
