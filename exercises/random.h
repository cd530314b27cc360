#pragma once

// The exercises' own random numbers, fully specified so that a seed gives the same draws on any
// machine, with any compiler and standard library, in every later version of the program:
//   splitmix64 (state += 0x9E3779B97F4A7C15; z = state; z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
//   z = (z ^ z >> 27) * 0x94D049BB133111EB; z ^ z >> 31), and a draw from lo..hi by Lemire's
//   multiply-and-reject: x · r as 128 bits (r = hi − lo + 1), its low half below (2^64 − r) mod r
//   rejected, lo + the high half taken.
// The standard distributions are not used: their results differ between standard libraries.

#include <cstdint>

namespace exercises {

__extension__ typedef unsigned __int128 Wide;  // 128 bits, for the bounded draw

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        state_ += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // Uniform in lo..hi (lo <= hi).
    std::int64_t draw(std::int64_t lo, std::int64_t hi)
    {
        const std::uint64_t range = static_cast<std::uint64_t>(hi - lo) + 1u;
        Wide m = static_cast<Wide>(next()) * range;
        std::uint64_t low = static_cast<std::uint64_t>(m);
        if (low < range) {
            const std::uint64_t threshold = (0u - range) % range;
            while (low < threshold) {
                m = static_cast<Wide>(next()) * range;
                low = static_cast<std::uint64_t>(m);
            }
        }
        return lo + static_cast<std::int64_t>(m >> 64);
    }

private:
    std::uint64_t state_;
};

}  // namespace exercises
