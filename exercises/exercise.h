#pragma once

// Exercises with nice numbers: a square matrix of integers whose elimination by hand stays
// simple, with its determinant known in advance, made again from a short code anywhere.
//
// The code is "VERSION-SIZE KIND [OPTIONS]-SEED", without blanks:
//   1-4W-7F2A          version 1, 4 × 4, whole numbers all the way, entries within 9, a random
//                      small nonzero determinant, seed 7F2A (four hexadecimal digits)
//   1-3FQ5-0C41        simple fractions, denominators up to 5
//   1-5SM20D-12-9B00   a row swap needed, entries within 20, det A = −12
//   1-8Z-0001          singular: det A = 0
// Kinds: W whole numbers, F simple fractions, S a row swap needed, Z singular. Options: M the
// largest magnitude of an entry (when not 9), Q the largest denominator (fractions; when not 4),
// D the determinant typed (absent: random). Lower case, blanks, the options in another order and
// the Cyrillic letters that look like Latin ones are read too.
//
// How an exercise is made (version 1): A = L · U, L unit lower triangular, U upper triangular
// with the pivots on its diagonal (det A = their product), built row by row from the seed's
// draws so that every entry of A lies within the bound; a row that cannot is drawn again, and so
// is the whole matrix after too many tries, and one with nothing to eliminate or a row of zeros.
// Whole numbers: L and U of integers (multipliers
// within 3, U within the bound), so every pivot and multiplier of elimination without swaps is
// an integer. Simple fractions: the entries of A drawn, L and U worked out from them, kept when
// every multiplier, entry of U and entry met on the way has a denominator within the bound, and
// at least one is a fraction. A row swap: L has zeros below a pivot down to a row, and that row
// and the pivot's are then exchanged in A, so that elimination without swaps meets a zero pivot
// there, the first row below it that is not zero is the one to swap up, and after the swap the
// numbers are whole again (det A is then minus the product of the pivots). Singular: the last pivot is 0.
//
// A change of what a code makes is a new version; the old versions stay, so an old code makes
// its old matrix.

#include "core/exact.h"
#include "core/sheet.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace exercises {

enum class Kind { Whole, Fractions, Swap, Singular };

inline constexpr int CurrentVersion = 1;
inline constexpr int DefaultBound = 9;
inline constexpr int DefaultDenominators = 4;
inline constexpr int MaxBound = 99;
inline constexpr int MaxDenominators = 9;
inline constexpr std::uint32_t MaxSeed = 0xFFFF;
// The largest determinant that may be typed.
inline constexpr std::int64_t MaxTypedDet = 1000000000;

struct Parameters {
    int version = CurrentVersion;
    int size = 3;  // 1..8
    Kind kind = Kind::Whole;
    int bound = DefaultBound;                // largest magnitude of an entry, 1..MaxBound
    int denominators = DefaultDenominators;  // largest denominator, 2..MaxDenominators (fractions)
    std::optional<std::int64_t> det;         // typed; none for a random small one (singular: 0)
    std::uint32_t seed = 0;                  // 0..MaxSeed

    bool operator==(const Parameters&) const = default;
};

struct Exercise {
    Parameters parameters;
    int size = 0;
    std::array<std::array<Rational, 8>, 8> a;  // a[row][column], 0-based; integers
    Rational det;
};

// The exercise the parameters make; raises TrivixError with the reason where they make none
// (a determinant with a prime factor beyond the bound, a swap in a 1 × 1 matrix, …).
Exercise Generate(const Parameters& parameters);

// The code of the parameters, and the parameters of a code (none, with the reason in `why`,
// for a text that is no code, or one of a version this program does not know).
QString Code(const Parameters& parameters);
std::optional<Parameters> ParseCode(const QString& code, QString* why = nullptr);

// The letter of a kind in codes.
QChar KindLetter(Kind kind);

// What the journal calls the section of an exercise: "Задание 1-4W-7F2A".
QString SectionName(const Parameters& parameters);

// The exercise into the sheet: the sizes set to its size (each real change runs the size change,
// as the user's change does), then its cells from (1, 1), integers as integers.
void WriteExercise(Sheet& sheet, const Exercise& exercise);

}  // namespace exercises
