#pragma once

// Exact integer arithmetic for number text: 128-bit helpers and unsigned big integers with the
// quotients that settle a rounding. Only the rare cases that 128 bits cannot decide come here.
//   Divide(Big(7), Big(2))                  -> {3, 0}   (7 / 2 = 3.5: remainder at one half)
//   DivideShifted(Big(1), Big(3), 2)        -> {1, -1}  (4 / 3: remainder below one half)
//   Rounded({2, 0}) -> 2, Rounded({3, 0}) -> 4          (ties to even)

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bignumber {

__extension__ typedef unsigned __int128 U128;

// 10^0 .. 10^27 are exact in extended precision, as 5^27 < 2^64 is exact in 64 bits.
inline constexpr int kExactPowers = 27;

// base^q in an unsigned type wide enough for it.
template <class T>
constexpr T IntPow(T base, int q)
{
    T r = 1;
    for (int i = 0; i < q; ++i)
        r *= base;
    return r;
}

inline constexpr std::uint64_t Pow5Small(int q) { return IntPow<std::uint64_t>(5, q); }
inline constexpr std::uint64_t Pow10U64(int q) { return IntPow<std::uint64_t>(10, q); }
inline constexpr std::uint64_t kPow5_27 = Pow5Small(kExactPowers);

inline int BitLength(U128 x)
{
    const auto hi = static_cast<std::uint64_t>(x >> 64);
    if (hi != 0)
        return 128 - __builtin_clzll(hi);
    const auto lo = static_cast<std::uint64_t>(x);
    return lo == 0 ? 0 : 64 - __builtin_clzll(lo);
}

inline int Compare(U128 a, U128 b) { return a < b ? -1 : (a > b ? 1 : 0); }

// ---- Unsigned big integers: little-endian 64-bit limbs, no leading zero limb. ----

struct Big {
    std::vector<std::uint64_t> limbs;

    Big() = default;
    explicit Big(U128 value)
    {
        if (value != 0)
            limbs.push_back(static_cast<std::uint64_t>(value));
        if ((value >> 64) != 0)
            limbs.push_back(static_cast<std::uint64_t>(value >> 64));
    }

    std::size_t bitLength() const
    {
        return limbs.empty() ? 0 : limbs.size() * 64 - static_cast<std::size_t>(__builtin_clzll(limbs.back()));
    }

    void mulSmall(std::uint64_t factor)
    {
        if (factor == 0) {
            limbs.clear();
            return;
        }
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const U128 product = static_cast<U128>(limb) * factor + carry;
            limb = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0)
            limbs.push_back(carry);
    }

    void addSmall(std::uint64_t value)
    {
        for (auto& limb : limbs) {
            limb += value;
            if (limb >= value)
                return;
            value = 1;
        }
        if (value != 0)
            limbs.push_back(value);
    }

    void mulPow5(std::int64_t q)
    {
        for (; q >= kExactPowers; q -= kExactPowers)
            mulSmall(kPow5_27);
        if (q > 0)
            mulSmall(Pow5Small(static_cast<int>(q)));
    }

    void shiftLeft(std::size_t bits)
    {
        if (limbs.empty() || bits == 0)
            return;
        const std::size_t whole = bits / 64;
        const unsigned part = bits % 64;
        std::vector<std::uint64_t> shifted(whole + limbs.size() + 1, 0);
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            shifted[whole + i] |= limbs[i] << part;
            if (part != 0)
                shifted[whole + i + 1] = limbs[i] >> (64 - part);
        }
        limbs = std::move(shifted);
        normalize();
    }

    // Bits [shift, shift + 128) as an integer.
    U128 bitsFrom(std::size_t shift) const
    {
        U128 result = 0;
        const std::size_t first = shift / 64;
        const unsigned part = shift % 64;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t index = first + i;
            if (index >= limbs.size())
                break;
            const U128 limb = limbs[index];
            if (i == 0)
                result |= limb >> part;
            else if (64 * i - part < 128)
                result |= limb << (64 * i - part);
        }
        return result;
    }

    void add(const Big& other)
    {
        if (limbs.size() < other.limbs.size())
            limbs.resize(other.limbs.size(), 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            const U128 t = static_cast<U128>(limbs[i]) + (i < other.limbs.size() ? other.limbs[i] : 0) + carry;
            limbs[i] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        if (carry != 0)
            limbs.push_back(carry);
        normalize();
    }

    void normalize()
    {
        while (!limbs.empty() && limbs.back() == 0)
            limbs.pop_back();
    }

    // this = floor(this / divisor)
    void divSmall(std::uint64_t divisor)
    {
        U128 rest = 0;
        for (std::size_t i = limbs.size(); i-- > 0;) {
            const U128 current = (rest << 64) | limbs[i];
            limbs[i] = static_cast<std::uint64_t>(current / divisor);
            rest = current % divisor;
        }
        normalize();
    }

    // this -= other, where other <= this.
    void subtract(const Big& other)
    {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            const std::uint64_t b = i < other.limbs.size() ? other.limbs[i] : 0;
            const std::uint64_t before = limbs[i];
            limbs[i] = before - b - borrow;
            borrow = (before < b || (before == b && borrow != 0)) ? 1 : 0;
        }
        normalize();
    }
};

int Compare(const Big& a, const Big& b);

// floor(x / y) and where the remainder lies against y / 2 (-1 below, 0 at, +1 above).
// The quotient must be below 2^66.
struct Quotient {
    U128 q = 0;
    int half = -1;
};

Quotient Divide(Big x, const Big& y);

// floor(x × 2^shift / y), as Divide.
Quotient DivideShifted(Big x, Big y, std::int64_t shift);

// Round to nearest, ties to even.
inline U128 Rounded(const Quotient& d) { return d.q + ((d.half > 0 || (d.half == 0 && (d.q & 1) != 0)) ? 1 : 0); }

}  // namespace bignumber
