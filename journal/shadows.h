#pragma once

// The exact shadows: for every matrix cell and every factor field, the text last written there
// and its exact value, and for the result array of the last Compute the exact value of every
// entry. A text that differs from its shadow's (typed, pasted, drawn by the oyster) has the exact
// decimal value of the text; the shadows change only by what the operations report and by such
// texts. The rows of cells are shared between the journal's states until a step changes one.

#include "core/sheet.h"
#include "journal/exact.h"
#include "journal/matrix.h"

#include <QString>

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace journal {

struct Shadow {
    QString text;
    std::optional<Rational> value;
    bool operator==(const Shadow&) const = default;
};

// By rows, each row shared with the states before and after it until a step changes one of its
// texts: a step keeps only the rows it changed.
struct Shadows {
    using Line = std::array<Shadow, 9>;  // a row's cells by column 1..8; 0 unused
    using Factors = std::array<Shadow, FactorCount>;
    std::array<std::shared_ptr<const Line>, 9> rows;  // 1..8; 0 unused
    std::shared_ptr<const Factors> factors;

    const Shadow& cell(int column, int row) const { return (*rows[static_cast<std::size_t>(row)])[static_cast<std::size_t>(column)]; }
    const Shadow& factor(std::size_t index) const { return (*factors)[index]; }

    // Every text empty and without a value.
    static std::shared_ptr<const Shadows> Empty();
};

// The last Compute: the exact result as the program's result array holds it (every entry zero at
// start, none where it is unknown) and the matrix it read.
struct Computed {
    std::array<std::optional<Rational>, 81> result;  // [CellIndex(column, row)]
    std::optional<Matrix> read;

    static std::shared_ptr<const Computed> Zero();
};

// The exact value of a text under its shadow.
std::optional<Rational> Resolve(const QString& text, const Shadow& shadow);

// The exact values of every cell and factor of a sheet under the given shadows, which must
// outlive them: a value kept by its shadow is read there, not copied.
class Values {
public:
    Values(const SheetTexts& sheet, const Shadows& shadows);
    Values(const Values&) = delete;
    Values& operator=(const Values&) = delete;

    const std::optional<Rational>& cell(int column, int row) const { return *cells_[CellIndex(column, row)]; }
    const std::optional<Rational>& factor(Factor kind, int number = 0) const { return *factors_[FactorIndex(kind, number)]; }

private:
    const std::optional<Rational>* resolve(const QString& text, const Shadow& shadow);

    std::array<const std::optional<Rational>*, 81> cells_{};
    std::array<const std::optional<Rational>*, FactorCount> factors_{};
    std::vector<std::optional<Rational>> made_;  // the values of texts that differ from their shadows
};

// The visible size (the spin values of aa and bb) and the visible matrix under those values.
int Rows(const SheetTexts& sheet);
int Columns(const SheetTexts& sheet);
Matrix VisibleMatrix(const SheetTexts& sheet, const Values& values);

// A text an operation wrote, as its report tells: a cell (index CellIndex) or a factor field
// (index FactorIndex), with the exact value it stands for.
struct Write {
    bool factor;
    std::size_t index;
    QString text;
    std::optional<Rational> value;
};
using Writes = std::deque<Write>;
// Result entries computed, by CellIndex, in order.
using ResultEntries = std::deque<std::pair<std::size_t, std::optional<Rational>>>;

// The shadows after a step: the texts written take their reported values (an operation stopped
// by an error counts its writes up to the last one that changed a text), every other changed
// text its decimal value. Shared with `old` where the step changed nothing.
struct ShadowsAfterStep {
    std::shared_ptr<const Shadows> shadows;
    std::size_t written = 0;  // the writes that took effect
};
ShadowsAfterStep ShadowsAfter(const std::shared_ptr<const Shadows>& old, const SheetTexts& before,
                              const SheetTexts& after, Writes writes, bool completed);

// Whether a Compute got to its answer: it ran to its end, or an error came while it wrote the
// answer, every entry of the result computed.
bool ResultWritten(const SheetTexts& after, bool completed);

// The result array after a Compute whose loop counts are `rows` and `columns` (nothing changes
// when either is 0): the entries it reported take their values and every other entry keeps its
// own, as the program's array does when an error ends a Compute part way. `read` is what it read
// when it got to its answer; an error before the answer leaves the last `read` where the array
// is the last Compute's untouched, and none where it mixes the two.
std::shared_ptr<const Computed> ComputedAfter(const std::shared_ptr<const Computed>& old, int rows, int columns,
                                              const SheetTexts& before, const SheetTexts& after, const Values& in,
                                              ResultEntries results, bool completed);

}  // namespace journal
