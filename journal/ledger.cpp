/*
 * Keeps det A = factor · det M true over a run of matrix operations, until a step breaks it or a 1
 * × 1 matrix gives det A. Advance takes one step at a time: a change by no operation ends the
 * section, and any other step goes to Moved. Moved opens a section if one is due, gets the
 * multiplier or the Break from the function for that operation, then updates the factor and the
 * triangle. The state between steps lives in the Ledger, so steps must come in the order they
 * happened. At 1 × 1, Summarized completes U from the rows kept.
 */
#include "journal/ledger.h"

#include <algorithm>
#include <utility>

namespace journal {

namespace {

// A named object, so that the conditional in Combined has the same type on both sides and binds a
// reference without copying the value.
const std::optional<Rational> NoValue;

// Two cells without a number count as equal whatever their texts, since only the values are
// compared.
bool SameValues(const Matrix& a, const Matrix& b)
{
    // Must come first: the loop indexes b by a's cell count.
    if (a.rows != b.rows || a.columns != b.columns)
        return false;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        if (a.cells[i].value != b.cells[i].value)
            return false;
    return true;
}

// Nothing for an unknown value or for zero, so a division by 0 reaches ScaledRows as an unknown
// multiplier; -13 gives -1/13.
std::optional<Rational> Reciprocal(const std::optional<Rational>& a)
{
    if (!a || sgn(*a) == 0)
        return std::nullopt;
    return Rational(1 / *a);
}

// A section opens with the matrix the operation starts from; the ledger starts at 1 for a square
// matrix of numbers.
bool AllNumbers(const Matrix& m)
{
    // True for a matrix with no cells, which is why StartsAgain tests the row count itself.
    return std::all_of(m.cells.begin(), m.cells.end(), [](const MatrixCell& cell) { return cell.value.has_value(); });
}

void Open(Ledger& ledger, const Matrix& m, LedgerStep& out)
{
    // Every field that belongs to one section is reset here; only the section number carries on,
    // and the name is taken out so that it serves a single section.
    ledger.sectionPending = false;
    ++ledger.section;
    out.opensSection = true;
    out.name = std::exchange(ledger.sectionName, QString());
    ledger.factor = 1;
    ledger.detA.reset();
    ledger.alive = false;
    ledger.reason.reset();
    ledger.endSaid = false;
    ledger.finished = 0;
    ledger.triangle.reset();
    const auto noNumber = std::find_if(m.cells.begin(), m.cells.end(), [](const MatrixCell& cell) { return !cell.value; });
    if (m.rows != m.columns) {
        out.notStarted = Break{Break::Reason::NotSquare, m.rows, m.columns};
    } else if (noNumber != m.cells.end()) {
        // Cells lie row by row, so in a matrix of 3 columns index 5 is row 5 / 3 + 1 = 2, column 5
        // % 3 + 1 = 3.
        const auto i = static_cast<int>(noNumber - m.cells.begin());
        out.notStarted = Break{Break::Reason::NotANumber, i / m.columns + 1, i % m.columns + 1, true, noNumber->text};
    }
    if (out.notStarted) {
        ledger.reason = std::make_shared<const Break>(*out.notStarted);
    } else {
        ledger.alive = true;
        // The cell has a value here, because a cell without one has set notStarted above. With
        // detA known from the start, Moved never reports reachesDet or a summary for this section.
        if (m.rows == 1) {
            ledger.detA = *m.cells.front().value;
            out.openedWithDet = ledger.detA;
        }
    }
}

// Both lines inside the matrix give -1. With one inside, an outside line has come in and det M is
// no longer related to the old one. With both outside the matrix is untouched, and `by` stays 1.
std::optional<Break> Swapped(Rational& by, const StepFacts& step)
{
    const OperationParameters& w = step.operation;
    if (!step.completed || w.first == w.second)
        return std::nullopt;  // a line swapped with itself is no swap: the matrix is the same
    const bool rows = w.operation == Operation::SwapRows;
    const int size = rows ? Rows(step.before) : Columns(step.before);
    if (w.first <= size && w.second <= size)
        by = -1;
    else if (w.first <= size || w.second <= size)
        return Break{Break::Reason::LineOutside, std::max(w.first, w.second), 0, rows};
    return std::nullopt;
}

// Multiplying rows by m multiplies det M by Π m, so the factor takes the inverse: R1 ← R1 / 4 has
// m = 1/4 and gives by = 4. A multiplier that is unknown is left out of the product.
std::optional<Break> Scaled(Rational& by, const StepFacts& step)
{
    if (!step.completed)
        return std::nullopt;
    Rational product = 1;
    for (const auto& [row, m] : ScaledRows(step)) {
        if (m && sgn(*m) == 0)
            return Break{Break::Reason::TimesZero, row};
        if (m)
            product *= *m;
    }
    by = 1 / product;
    return std::nullopt;
}

// Adding a multiple of another row keeps det M, so `by` changes only when a row is added to
// itself: R1 ← R1 + 2·R1 is 3·R1 and gives by = 1/3, while f = -1 would make the row zero and
// breaks the ledger.
std::optional<Break> Combined(Rational& by, const StepFacts& step)
{
    const int source = step.operation.first;
    const int target = step.operation.second;
    const std::vector<FactorUsed>& used = step.operation.factors;
    const std::optional<Rational>& f = used.empty() ? NoValue : used.front().value;
    if (!step.completed || !f || target > Rows(step.before) || sgn(*f) == 0)
        return std::nullopt;  // a hidden target row, or nothing added: the matrix is the same
    if (source == target) {
        const Rational times = 1 + *f;
        if (sgn(times) == 0)
            return Break{Break::Reason::TimesZero, target};
        by = 1 / times;
    } else if (source > Rows(step.before)) {
        return Break{Break::Reason::RowAddedOutside, target, source};
    }
    return std::nullopt;
}

// det M = a11 · det M' when the first column is zero below a11, and adding multiples of the
// first row to the others keeps det M: so Put back multiplies the ledger's factor by a11.
std::optional<Break> PutBack(Rational& by, const StepFacts& step)
{
    const auto& read = step.computedBefore.read;
    const Matrix& before = step.matrixBefore;
    // The zeros tested below belong to the matrix Compute read, so they prove nothing about the
    // current one unless the two have the same values.
    if (!read || !SameValues(*read, before))
        return Break{Break::Reason::OtherMatrix};
    if (before.rows == 1 && before.columns == 1)
        return Break{Break::Reason::AlreadyOneByOne};
    for (int r = 2; r <= before.rows; ++r) {
        // CellIndex takes the column first. An entry with no value stops the ledger just as a
        // nonzero one does, and the topmost such row is the one reported.
        const auto& v = step.computedBefore.result[CellIndex(1, r)];
        if (v && sgn(*v) == 0)
            continue;
        return Break{Break::Reason::NotZeroBelow, r, 1, true, QString(), v};
    }
    if (const auto& a11 = read->cells.front().value)
        by = *a11;
    return std::nullopt;
}

// What changed the matrix when no operation did: its size, one cell or several.
Break ChangeOf(const Matrix& before, const Matrix& after)
{
    // Also keeps the loop below in range, as it indexes both cell lists with one index.
    if (before.rows != after.rows || before.columns != after.columns)
        return Break{Break::Reason::ResizedTo, after.rows, after.columns};
    int changed = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < after.cells.size(); ++i) {
        const MatrixCell& a = before.cells[i];
        const MatrixCell& b = after.cells[i];
        // Texts count only where neither cell has a number, so retyping 0.5 as 1/2 is no change if
        // both have the same value.
        if (a.value != b.value || (!b.value && a.text != b.text)) {
            ++changed;
            last = i;
        }
    }
    if (changed != 1)
        return Break{Break::Reason::CellsChanged, changed};
    const auto i = static_cast<int>(last);
    const MatrixCell& cell = after.cells[last];
    return Break{Break::Reason::CellChanged, i / after.columns + 1, i % after.columns + 1, true, cell.text, cell.value};
}

// A square matrix of numbers, where the next operation starts a section after a broken one.
bool StartsAgain(const Matrix& m) { return m.rows == m.columns && m.rows > 0 && AllNumbers(m); }

// Declared ahead because Advance calls it before its definition, which follows in the reopened
// unnamed namespace.
LedgerStep Moved(Ledger& ledger, const StepFacts& step);

// U after a step that kept the ledger alive and multiplied its factor by `by`: a Put back keeps
// the first row of the matrix it started from; any other step multiplies the sign, and a swap of
// two columns of the matrix moves them in the rows kept.
void Grow(Ledger& ledger, const StepFacts& step, const Rational& by)
{
    const Operation operation = step.operation.operation;
    const bool putBack = operation == Operation::PutBack;
    const bool columnsSwapped = operation == Operation::SwapColumns && by == -1;
    // Nothing in U would change, so the shared triangle is kept without a copy. A Put back goes on
    // even when a11 is 1, since its row must still be recorded.
    if (!putBack && !columnsSwapped && by == 1)
        return;
    // Works on a copy, because other Ledger states may point to the same triangle; the finished
    // copy replaces the pointer at the end.
    auto grown = ledger.triangle != nullptr ? std::make_shared<Triangle>(*ledger.triangle) : std::make_shared<Triangle>();
    const std::size_t done = grown->rows.size();
    if (putBack) {
        // One zero for each row already kept puts column c of the current matrix at index done + c
        // - 1, its place in the full width of U.
        std::vector<Rational> row(done, Rational(0));
        for (int c = 1; c <= step.matrixBefore.columns; ++c)
            row.push_back(step.matrixBefore.at(1, c).value.value_or(0));
        // Once false it stays false, and Summarized then gives no summary.
        grown->fits = grown->fits && (grown->rows.empty() || row.size() == grown->rows.front().size());
        grown->rows.push_back(std::move(row));
    } else {
        if (operation == Operation::SwapRows || operation == Operation::SwapColumns)
            grown->swapSign *= by;
        else if (by != 1)
            grown->scalings.push_back(by);
        // With one row {3 1 2} kept, done is 1, so C1 <-> C2 swaps indexes 1 and 2 and leaves {3 2
        // 1}. Indexes below done are never touched, so the pivots on the diagonal stay where they
        // are.
        if (columnsSwapped)
            for (auto& row : grown->rows)
                std::swap(row[done + static_cast<std::size_t>(step.operation.first) - 1],
                          row[done + static_cast<std::size_t>(step.operation.second) - 1]);
    }
    ledger.triangle = std::move(grown);
}

}  // namespace

Rational Triangle::sign() const
{
    Rational product = swapSign;
    for (const Rational& f : scalings)
        product *= f;
    return product;
}

namespace {

// U completed by the last diagonal entry, with det A.
std::optional<Summary> Summarized(const Triangle* triangle, const Rational& last)
{
    // U is square only if the rows kept are one fewer than their width: a 3 × 3 matrix leaves two
    // rows of width 3, and the 1 × 1 entry makes the third.
    if (triangle == nullptr || !triangle->fits || triangle->rows.empty() ||
        triangle->rows.front().size() != triangle->rows.size() + 1)
        return std::nullopt;
    std::vector<std::vector<Rational>> rows = triangle->rows;
    std::vector<Rational> row(rows.size(), Rational(0));
    row.push_back(last);
    rows.push_back(std::move(row));
    Summary out;
    out.swapSign = triangle->swapSign;
    out.scalings = triangle->scalings;
    const int n = static_cast<int>(rows.size());
    out.triangular.rows = n;
    out.triangular.columns = n;
    // Starts from the sign and takes in each diagonal entry in the loop, which gives the same
    // value as factor · entry in Moved.
    Rational det = triangle->sign();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const Rational& v = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            out.triangular.cells.push_back(MatrixCell{v, QString(), r == c});
            if (r == c) {
                out.diagonal.push_back(v);
                det *= v;
            }
        }
    out.det = det;
    return out;
}

}  // namespace

bool VisibleTextsDiffer(const SheetTexts& before, const SheetTexts& after)
{
    // The sizes are compared first, so that the loops read both sheets over the same range.
    if (Rows(before) != Rows(after) || Columns(before) != Columns(after))
        return true;
    for (int r = 1; r <= Rows(after); ++r)
        for (int c = 1; c <= Columns(after); ++c)
            if (before.cell(c, r) != after.cell(c, r))
                return true;
    return false;
}

std::vector<std::pair<int, std::optional<Rational>>> ScaledRows(const StepFacts& step)
{
    const bool multiply = step.operation.operation == Operation::MultiplyRows;
    std::vector<std::pair<int, std::optional<Rational>>> scaled;
    for (const FactorUsed& f : step.operation.factors) {
        // A multiplier that is unknown is not equal to 1, so its row stays in the list without a
        // value and the caller can still name it.
        const std::optional<Rational> m = multiply ? f.value : Reciprocal(f.value);
        if (m && *m == 1)
            continue;
        scaled.emplace_back(f.number, m);
    }
    return scaled;
}

LedgerStep Advance(Ledger& ledger, const StepFacts& step)
{
    LedgerStep out;
    if (step.operation.operation == Operation::Other) {
        // The section ends here: an alive ledger says what changed, a broken one says again why it
        // broke unless its last entry did.
        ledger.sectionPending = true;
        // A section that has its det A needs no reason for ending. After a first change, alive is
        // false and endSaid true, so a second change in a row adds no further entry.
        if (ledger.section > 0 && !ledger.detA && (ledger.alive || !ledger.endSaid))
            out.ends = ledger.alive || ledger.reason == nullptr ? ChangeOf(step.matrixBefore, step.matrixAfter) : *ledger.reason;
        // Cleared only now, since the lines above still need to know whether the ledger was alive.
        ledger.alive = false;
        ledger.endSaid = true;
        return out;
    }
    // Moved may open a new section and reset alive, reason and detA, so the tests below see the
    // state after the step.
    out = Moved(ledger, step);
    if (out.broke) {
        ledger.reason = std::make_shared<const Break>(*out.broke);
        ledger.endSaid = true;
    } else if (!ledger.alive && !ledger.detA && ledger.reason != nullptr && StartsAgain(step.matrixAfter)) {
        // The next operation starts a new section: this one ends here.
        out.ends = *ledger.reason;
        ledger.endSaid = true;
    } else {
        ledger.endSaid = false;
    }
    return out;
}

namespace {

LedgerStep Moved(Ledger& ledger, const StepFacts& step)
{
    LedgerStep out;
    const Matrix& start = step.matrixBefore;
    if (ledger.sectionPending) {
        Open(ledger, start, out);
    } else if (!ledger.alive && ledger.section > 0 && StartsAgain(start)) {
        // Read before Open, which raises the section number.
        out.restartsAfter = ledger.section;
        Open(ledger, start, out);
    }
    // Taken before the switch, where a Put back may raise the count, so it fits the rows as the
    // operation saw them.
    out.finished = ledger.finished;
    Rational by = 1;
    bool changesMatrix = true;
    std::optional<Break> breaks;
    switch (step.operation.operation) {
    case Operation::Pick:
    case Operation::Compute:
        changesMatrix = false;
        break;
    case Operation::SwapRows:
    case Operation::SwapColumns:
        breaks = Swapped(by, step);
        break;
    case Operation::MultiplyRows:
    case Operation::DivideRows:
        breaks = Scaled(by, step);
        break;
    case Operation::CombineRows:
        breaks = Combined(by, step);
        break;
    case Operation::PutBack:
        breaks = PutBack(by, step);
        // Counted from the sizes and before the test of alive, so row numbers still map to A in a
        // section whose ledger is broken.
        if (step.matrixAfter.rows == step.matrixBefore.rows - 1 && step.matrixAfter.columns == step.matrixBefore.columns - 1)
            ++ledger.finished;
        break;
    case Operation::Other:
        break;
    }
    // Swapped, Scaled and Combined report no break for a step that did not complete, so an
    // operation cut short after changing a text is caught here; this also replaces a break found
    // in the switch.
    if (changesMatrix && !step.completed && ledger.alive && step.visibleTextsChanged)
        breaks = Break{Break::Reason::Interrupted};
    if (!ledger.alive || !changesMatrix)
        return out;
    if (breaks) {
        ledger.alive = false;
        out.broke = breaks;
        return out;
    }
    // Stored before the factor moves, so that previous · multiplier = factor can be written out.
    out.previous = ledger.factor;
    out.multiplier = by;
    ledger.factor *= by;
    // Has to run before the 1 × 1 test, because Summarized needs the row that this Put back adds.
    Grow(ledger, step, by);
    const Matrix& m = step.matrixAfter;
    if (m.rows == 1 && m.columns == 1 && m.cells.front().value) {
        const Rational det = ledger.factor * *m.cells.front().value;
        // Only the first arrival at 1 × 1 sets detA and builds the summary; later steps on the 1 ×
        // 1 matrix still report det.
        if (!ledger.detA) {
            ledger.detA = det;
            out.reachesDet = true;
            out.summary = Summarized(ledger.triangle.get(), *m.cells.front().value);
        }
        out.det = det;
        out.entry = *m.cells.front().value;
        return out;
    }
    out.factor = ledger.factor;
    return out;
}

}  // namespace

}  // namespace journal
