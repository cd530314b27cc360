/*
 * Judges a typed matrix as one step away from a known matrix by running candidate steps through
 * the sheet operations and comparing exact results cell by cell. Check hands matrices of equal
 * size to a Checker, which counts the differing cells, infers factors from them, orders the
 * candidates by the fewest mismatches they could have and applies those that can still beat the
 * best. ApplyOver and EliminationOver run an operation through a Run, which feeds it exact values
 * by the Report callbacks and collects what it writes. An operation that throws TrivixError ends
 * as an empty optional. Determinant reuses the same two functions, shrinking the matrix by one row
 * and column a round.
 */
#include "practice/checker.h"

#include "core/errors.h"
#include "core/numbertext.h"
#include "core/report.h"
#include "ops/elimination.h"
#include "ops/lineops.h"
#include "ops/plainsheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

namespace practice {

namespace {

// Leaves factors empty: an Eliminate step gets them appended by EliminationOver, one for each row
// below the first.
Step MakeStep(StepKind kind, int first = 0, int second = 0, Rational factor = 0)
{
    Step s;
    s.kind = kind;
    s.first = first;
    s.second = second;
    s.factor = std::move(factor);
    return s;
}

// The text of an exact value that the operations read back as it: the form of the moment.
QString TextOf(const Rational& q) { return ExactFractionsOn() ? FormatExact(q) : FormatNumberOfExact(q); }

// One operation run over a plain sheet that holds a matrix: every cell read has the matrix's
// exact value, or the one the operation wrote there; every factor field the value set for it.
class Run final : public Report {
public:
    // The matrix is held by reference and cellValue hands out pointers into it, so it must outlive
    // the Run. The texts go into the Run's own sheet, which lets one SheetTexts serve many runs.
    Run(const ExactMatrix& matrix, const SheetTexts& texts) : matrix_(matrix)
    {
        sheet_.texts = texts;
        // A multiply or divide step sets ym for its own row only; the other rows keep this 1,
        // which leaves their values as they were.
        for (int k = 1; k <= LastGridLine; ++k)
            factors_[FactorIndex(Factor::ym, k)] = Rational(1);
    }

    void setSpin(Spin field, int value) { sheet_.setText(field, FormatCount(value)); }
    void setFactor(Factor kind, int number, const Rational& value)
    {
        // The text on the sheet and the exact value must describe the same number, so both are set
        // together; the text may be rounded, the value is not.
        sheet_.setFactorText(kind, number, TextOf(value));
        factors_[FactorIndex(kind, number)] = value;
    }
    PlainSheet& sheet() { return sheet_; }

    // The matrix after the operation, its cells as written or as they were; none where a write
    // had no exact value.
    std::optional<ExactMatrix> cells() const
    {
        // Starts from the matrix before, so a cell the operation never touched keeps its value.
        // CellIndex takes the column first, at() the row first.
        ExactMatrix out = matrix_;
        for (int r = 1; r <= out.rows; ++r)
            for (int c = 1; c <= out.columns; ++c)
                if (const auto& w = written_[CellIndex(c, r)]; w.has_value()) {
                    // The cell was written, but without an exact value: the whole result is
                    // refused, since keeping the old value here would pass for a cell the
                    // operation left alone.
                    if (!*w)
                        return std::nullopt;
                    out.at(r, c) = **w;
                }
        return out;
    }
    // The result array of a Compute, over the matrix's size.
    std::optional<ExactMatrix> results() const
    {
        ExactMatrix out = matrix_;
        for (int r = 1; r <= out.rows; ++r)
            for (int c = 1; c <= out.columns; ++c) {
                // There is no fallback to the matrix here, unlike in cells(): one cell without a
                // computed value leaves no result at all.
                const auto& v = results_[CellIndex(c, r)];
                if (!v)
                    return std::nullopt;
                out.at(r, c) = *v;
            }
        return out;
    }
    const std::optional<Rational>& factor(Factor kind, int number) const { return factors_[FactorIndex(kind, number)]; }

    ExactRead cellValue(int column, int row, const QString&) const override
    {
        // Written cells come before the matrix, so an operation that reads a cell after writing it
        // gets the new value, or none if the write had no exact one.
        if (const auto& w = written_[CellIndex(column, row)]; w.has_value())
            return ExactRead::Kept(*w);
        // A cell outside the matrix has no exact value unless the operation has written one there.
        if (row <= matrix_.rows && column <= matrix_.columns)
            return ExactRead{&matrix_.at(row, column), std::nullopt};
        return {};
    }
    ExactRead factorValue(Factor kind, int number, const QString&) const override
    {
        return ExactRead::Kept(factors_[FactorIndex(kind, number)]);
    }
    ExactRead resultValue(int column, int row) const override { return ExactRead::Kept(results_[CellIndex(column, row)]); }
    void cellWritten(int column, int row, const QString&, std::optional<Rational> value) override
    {
        written_[CellIndex(column, row)] = std::move(value);
    }
    void factorWritten(Factor kind, int number, const QString&, std::optional<Rational> value) override
    {
        factors_[FactorIndex(kind, number)] = std::move(value);
    }
    void resultComputed(int column, int row, std::optional<Rational> value) override
    {
        results_[CellIndex(column, row)] = std::move(value);
    }

private:
    const ExactMatrix& matrix_;
    PlainSheet sheet_;
    // Three states: outer empty means untouched, outer set with inner empty means written without
    // an exact value, both set means written exactly. Flattening them would lose the difference
    // cells() depends on.
    std::array<std::optional<std::optional<Rational>>, 81> written_;  // outer: written at all
    std::array<std::optional<Rational>, FactorCount> factors_;
    std::array<std::optional<Rational>, 81> results_;
};

// A matrix as the sheet's texts, with its size; made once for all the candidates of a check.
SheetTexts TextsOf(const ExactMatrix& m)
{
    PlainSheet sheet;
    // Columns go to aa and rows to bb; an exchange of the two would show only on matrices that are
    // not square.
    sheet.setText(Spin::aa, FormatCount(m.columns));
    sheet.setText(Spin::bb, FormatCount(m.rows));
    for (int r = 1; r <= m.rows; ++r)
        for (int c = 1; c <= m.columns; ++c)
            sheet.setCell(c, r, TextOf(m.at(r, c)));
    return sheet.texts;
}

// Guards what ApplyOver relies on: lines inside the matrix, two different lines for swaps and
// additions, a nonzero factor for scaling, and exactly rows - 1 elimination factors, so that
// indexing them by r - 2 stays in range. A zero factor is allowed for AddRow, where it changes
// nothing.
bool Fits(const ExactMatrix& m, const Step& s)
{
    const auto row = [&](int r) { return r >= 1 && r <= m.rows; };
    const auto column = [&](int c) { return c >= 1 && c <= m.columns; };
    switch (s.kind) {
    case StepKind::SwapRows:
        return row(s.first) && row(s.second) && s.first != s.second;
    case StepKind::SwapColumns:
        return column(s.first) && column(s.second) && s.first != s.second;
    case StepKind::MultiplyRow:
    case StepKind::DivideRow:
        return row(s.first) && sgn(s.factor) != 0;
    case StepKind::AddRow:
        return row(s.first) && row(s.second) && s.first != s.second;
    case StepKind::Eliminate:
        return m.rows >= 2 && s.factors.size() == static_cast<std::size_t>(m.rows - 1);
    }
    return false;
}

// Expects texts to be TextsOf(m): the operation sees the texts on the sheet and the exact values
// from m, and the two must agree. Each call makes a fresh Run, so nothing carries over from one
// candidate to the next.
std::optional<ExactMatrix> ApplyOver(const ExactMatrix& m, const SheetTexts& texts, const Step& s)
{
    if (!Fits(m, s))
        return std::nullopt;
    Run run(m, texts);
    try {
        switch (s.kind) {
        case StepKind::SwapRows:
            run.setSpin(Spin::men1, s.first);
            run.setSpin(Spin::men2, s.second);
            SwapRows(run.sheet(), &run);
            return run.cells();
        case StepKind::SwapColumns:
            run.setSpin(Spin::menstolb1, s.first);
            run.setSpin(Spin::menstolb2, s.second);
            SwapColumns(run.sheet(), &run);
            return run.cells();
        case StepKind::MultiplyRow:
        case StepKind::DivideRow:
            run.setFactor(Factor::ym, s.first, s.factor);
            if (s.kind == StepKind::MultiplyRow)
                MultiplyRows(run.sheet(), &run);
            else
                DivideRows(run.sheet(), &run);
            return run.cells();
        case StepKind::AddRow:
            // The order turns round here: sl1 takes the row that is added, which is second, and
            // sl2 the target, which is first.
            run.setSpin(Spin::sl1, s.second);
            run.setSpin(Spin::sl2, s.first);
            run.setFactor(Factor::ymn, 0, s.factor);
            CombineRows(run.sheet(), &run);
            return run.cells();
        case StepKind::Eliminate: {
            // Row 1 is the pivot row and has no factor, so row r takes entry r - 2: row 2 the
            // first one, row 3 the second.
            for (int r = 2; r <= m.rows; ++r)
                run.setFactor(Factor::y, r, s.factors[static_cast<std::size_t>(r - 2)]);
            EliminationArrays arrays;
            ComputeStep(run.sheet(), arrays, &run);
            // ComputeStep reports through resultComputed, not cellWritten, so the outcome is in
            // results(); cells() would give back the matrix before.
            return run.results();
        }
        }
    } catch (const TrivixError&) {
    }
    return std::nullopt;
}

// Lets PickFactors write its factors into a Run and reads them back from there. For 3 1 2 / 1 2 0
// / 2 0 1 they are -1/3 and -2/3, which turn the 1 and the 2 under the pivot into 0.
std::optional<Step> EliminationOver(const ExactMatrix& m, const SheetTexts& texts)
{
    // The size is tested first, so at(1, 1) is read only when that cell exists.
    if (m.rows < 2 || m.columns < 1 || sgn(m.at(1, 1)) == 0)
        return std::nullopt;
    Run run(m, texts);
    try {
        PickFactors(run.sheet(), &run);
    } catch (const TrivixError&) {
        return std::nullopt;
    }
    Step step = MakeStep(StepKind::Eliminate);
    for (int r = 2; r <= m.rows; ++r) {
        const auto& y = run.factor(Factor::y, r);
        if (!y)
            return std::nullopt;
        step.factors.push_back(*y);
    }
    return step;
}

// The value of a typed cell for inferring a factor from it: the program's own 15-digit text
// of a value stands for the simplest fraction within its last digit (0,333333333333333 for 1/3).
std::optional<Rational> InferenceValue(const TypedCell& cell)
{
    // A shorter text is taken at its word: 0,33 stays 33/100. Zero is returned as it is, since a
    // tolerance relative to it would be zero too.
    if (!cell.value || cell.text.size() < 15 || sgn(*cell.value) == 0)
        return cell.value;
    const Rational& x = *cell.value;
    const Rational tolerance = abs(x) / Rational(1000000000, 1) / Rational(100000, 1);  // 1e-14, relative
    // The convergents of x's continued fraction, until one lies within the tolerance.
    mpz_class h0 = 1, h1 = 0, k0 = 0, k1 = 1;  // h(-1), h(-2), k(-1), k(-2)
    // For 0,333333333333333 the first whole part is 0 and gives 0/1, too far off; the rest
    // inverted is a little over 3, so the next convergent is 1/3. It is about 3.3e-16 away, within
    // the tolerance of about 3.3e-15, and is returned.
    Rational rest = x;
    for (int i = 0; i < 64; ++i) {
        mpz_class a;
        // Rounding down, not towards zero, keeps what is left in the range from 0 up to 1 for
        // negative values too, so every later whole part is at least 1.
        mpz_fdiv_q(a.get_mpz_t(), rest.get_num_mpz_t(), rest.get_den_mpz_t());
        const mpz_class h = a * h0 + h1;
        const mpz_class k = a * k0 + k1;
        h1 = h0, h0 = h, k1 = k0, k0 = k;
        Rational convergent(h, k);
        convergent.canonicalize();
        if (abs(convergent - x) <= tolerance)
            return convergent;
        rest -= a;
        // The expansion has ended; going on would divide by zero below.
        if (sgn(rest) == 0)
            break;
        rest = 1 / rest;
    }
    return x;
}

// The value most of `values` agree on, the first of them on a tie; none for none.
std::optional<Rational> Mode(const std::vector<Rational>& values)
{
    std::optional<Rational> best;
    int bestCount = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int count = static_cast<int>(std::count(values.begin(), values.end(), values[i]));
        // Only a strictly greater count replaces the best, which is what keeps the first value on
        // a tie: 2, 5, 5, 2 gives 2.
        if (count > bestCount) {
            best = values[i];
            bestCount = count;
        }
    }
    return best;
}

// The simpler step comes first on a tie.
int Rank(StepKind kind)
{
    switch (kind) {
    case StepKind::SwapRows:
        return 0;
    case StepKind::SwapColumns:
        return 1;
    // These two share a rank because scaling() offers at most one of them for a row.
    case StepKind::MultiplyRow:
    case StepKind::DivideRow:
        return 2;
    case StepKind::AddRow:
        return 3;
    case StepKind::Eliminate:
        break;
    }
    return 4;
}

// A step to try, with a lower bound on its mismatches that is known before the step is applied;
// verdict() uses the bound to sort and to skip.
struct Candidate {
    Step step;
    int bound = 0;  // cells that differ outside the lines it changes: it differs in at least these
};

// The constructor does all the counting and inferring, and verdict() only reads it. Both matrices
// are held by reference, so they must outlive the object, and they must have the same size.
class Checker {
public:
    Checker(const ExactMatrix& before, const TypedMatrix& typed) : before_(before), typed_(typed), texts_(TextsOf(before))
    {
        differs_.assign(before.cells.size(), false);
        // One entry more than there are lines, so that the counts can be indexed from 1 like the
        // cells.
        rowDiffers_.assign(static_cast<std::size_t>(before.rows + 1), 0);
        columnDiffers_.assign(static_cast<std::size_t>(before.columns + 1), 0);
        for (int r = 1; r <= before.rows; ++r)
            for (int c = 1; c <= before.columns; ++c)
                if (!Matches(typed.at(r, c), before.at(r, c))) {
                    differs_[Index(r, c)] = true;
                    ++rowDiffers_[static_cast<std::size_t>(r)];
                    ++columnDiffers_[static_cast<std::size_t>(c)];
                    ++total_;
                }
        // Filled row by row, the order Index() assumes.
        for (int r = 1; r <= before.rows; ++r)
            for (int c = 1; c <= before.columns; ++c)
                inferred_.push_back(InferenceValue(typed.at(r, c)));
    }

    // Tries the candidates in order of promise and keeps the one with the smallest key. With no
    // differing cell the default verdict, Unchanged, is returned before any step is tried.
    Verdict verdict()
    {
        Verdict v;
        if (total_ == 0)
            return v;
        std::vector<Candidate> candidates = this->candidates();
        // The likeliest candidates go first, so that a good result early on lets the rest be
        // skipped. The stable sort keeps equal ones in the order candidates() made them, which
        // makes the choice repeatable.
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return std::pair(a.bound, Rank(a.step.kind)) < std::pair(b.bound, Rank(b.step.kind));
        });
        // The best so far: the fewest wrong cells, then wrong cells that a slip or the step's own
        // lines explain, then the simpler step.
        using Key = std::tuple<int, bool, int>;
        std::optional<Key> best;
        for (const Candidate& c : candidates) {
            // This is the smallest key the candidate could reach: no mismatches beyond its bound,
            // and all of them explained. If even that does not beat the best, running the
            // operation is pointless. The test is sound only while bound never exceeds the true
            // count of wrong cells.
            if (best && Key(c.bound, false, Rank(c.step.kind)) >= *best)
                continue;
            std::optional<ExactMatrix> result = apply(c.step);
            if (!result)
                continue;
            Verdict found;
            found.step = c.step;
            found.expected = std::move(*result);
            found.wrong = wrongCells(found.expected);
            bool explained = true;
            // diagnose() and plausible() ask whether all wrong cells fit a pattern, which an empty
            // list would satisfy trivially, so they are called only when there are wrong cells.
            if (!found.wrong.empty()) {
                found.slip = diagnose(found);
                explained = found.slip != Slip::None || plausible(found);
            }
            const Key key(static_cast<int>(found.wrong.size()), !explained, Rank(c.step.kind));
            if (best && key >= *best)
                continue;
            best = key;
            v = std::move(found);
        }
        // No candidate could be applied.
        if (!best)
            return notOneStep();
        if (v.wrong.empty()) {
            v.outcome = Verdict::Outcome::Right;
            return v;
        }
        v.outcome = Verdict::Outcome::Wrong;
        // An unexplained candidate may win when nothing better turned up; it is then too far from
        // the typed matrix to be called that step with mistakes.
        if (v.slip == Slip::None && !plausible(v))
            return notOneStep();
        return v;
    }

private:
    std::size_t Index(int r, int c) const { return static_cast<std::size_t>((r - 1) * before_.columns + c - 1); }
    std::optional<ExactMatrix> apply(const Step& s) const { return ApplyOver(before_, texts_, s); }
    const std::optional<Rational>& inferred(int r, int c) const { return inferred_[Index(r, c)]; }
    int rowDiffers(int r) const { return rowDiffers_[static_cast<std::size_t>(r)]; }
    int columnDiffers(int c) const { return columnDiffers_[static_cast<std::size_t>(c)]; }

    // Each bound counts the differing cells in lines the step leaves alone. With 5 differing
    // cells, 3 of them in row 2, any step on row 2 alone has a bound of 2.
    std::vector<Candidate> candidates() const
    {
        std::vector<Candidate> out;
        const int rows = before_.rows;
        const int columns = before_.columns;
        for (int i = 1; i <= rows; ++i)
            for (int j = i + 1; j <= rows; ++j)
                out.push_back({MakeStep(StepKind::SwapRows, i, j), total_ - rowDiffers(i) - rowDiffers(j)});
        for (int i = 1; i <= columns; ++i)
            for (int j = i + 1; j <= columns; ++j)
                out.push_back({MakeStep(StepKind::SwapColumns, i, j), total_ - columnDiffers(i) - columnDiffers(j)});
        for (int r = 1; r <= rows; ++r) {
            // A row with no differing cell offers nothing to infer a factor from.
            if (rowDiffers(r) == 0)
                continue;
            if (std::optional<Step> s = scaling(r))
                out.push_back({*s, total_ - rowDiffers(r)});
            for (int s = 1; s <= rows; ++s)
                if (s != r)
                    if (std::optional<Rational> m = multiplier(r, s))
                        out.push_back({MakeStep(StepKind::AddRow, r, s, *m), total_ - rowDiffers(r)});
        }
        // Elimination leaves only the first row unchanged, so only that row's differences are
        // certain to remain.
        if (std::optional<Step> e = EliminationOver(before_, texts_))
            out.push_back({std::move(*e), rowDiffers(1)});
        return out;
    }

    // Row r times the factor most of its changed cells were multiplied by; a division where that
    // factor is 1/n.
    std::optional<Step> scaling(int r) const
    {
        std::vector<Rational> ratios;
        for (int c = 1; c <= before_.columns; ++c) {
            const auto& t = inferred(r, c);
            const Rational& b = before_.at(r, c);
            // A zero before gives no ratio, a typed zero would give the factor 0, which is no
            // valid step, and an unchanged cell would vote for 1.
            if (t && sgn(*t) != 0 && sgn(b) != 0 && *t != b)
                ratios.push_back(*t / b);
        }
        const std::optional<Rational> k = Mode(ratios);
        if (!k || *k == 1)
            return std::nullopt;
        // Row 2 4 6 typed as 1 2 4 gives the ratios 1/2, 1/2 and 2/3; the mode 1/2 becomes a
        // division by 2. A ratio of -1 has the denominator 1 and stays a multiplication.
        if (abs(k->get_num()) == 1 && k->get_den() != 1)
            return MakeStep(StepKind::DivideRow, r, 0, Rational(1 / *k));
        return MakeStep(StepKind::MultiplyRow, r, 0, *k);
    }

    // The multiple of row s that most of row r's cells had added; the cells left as they were
    // say nothing of it.
    std::optional<Rational> multiplier(int r, int s) const
    {
        std::vector<Rational> multipliers;
        for (int c = 1; c <= before_.columns; ++c) {
            const auto& t = inferred(r, c);
            const Rational& b = before_.at(s, c);
            // A typed zero counts here, unlike in scaling(), since an addition may well produce
            // one. With row 3 as 2 0 1 typed as -4 -2 -2 and row 1 as 3 1 2, the votes are -2, -2
            // and -3/2, so -2 wins and the last cell shows up as wrong.
            if (t && sgn(b) != 0 && *t != before_.at(r, c))
                multipliers.push_back((*t - before_.at(r, c)) / b);
        }
        return Mode(multipliers);
    }

    std::vector<Place> wrongCells(const ExactMatrix& result) const
    {
        std::vector<Place> wrong;
        for (int r = 1; r <= result.rows; ++r)
            for (int c = 1; c <= result.columns; ++c)
                if (!Matches(typed_.at(r, c), result.at(r, c)))
                    wrong.push_back({r, c});
        return wrong;
    }

    // True for an empty list, so callers make sure there are wrong cells.
    bool everyWrong(const Verdict& v, const std::function<bool(const Place&)>& fits) const
    {
        return std::all_of(v.wrong.begin(), v.wrong.end(), fits);
    }

    // The slips, most telling first; each names a pattern that all the wrong cells follow.
    Slip diagnose(const Verdict& v) const
    {
        const StepKind kind = v.step.kind;
        const bool addsRows = kind == StepKind::AddRow || kind == StepKind::Eliminate;
        const bool changesRows = addsRows || kind == StepKind::MultiplyRow || kind == StepKind::DivideRow;
        if (everyWrong(v, [&](const Place& p) { return RoundedEarly(typed_.at(p.row, p.column), v.expected.at(p.row, p.column)); }))
            return Slip::RoundedEarly;
        // The elimination step must leave row 1 as it was, so wrong cells there alone mean that
        // row was altered.
        if (kind == StepKind::Eliminate && everyWrong(v, [](const Place& p) { return p.row == 1; }))
            return Slip::PivotRowChanged;
        if (addsRows) {
            // Both forms are negated at once: AddRow uses factor and has no factors, Eliminate
            // uses factors and its factor stays 0.
            Step negated = v.step;
            negated.factor = -negated.factor;
            for (Rational& y : negated.factors)
                y = -y;
            if (const std::optional<ExactMatrix> other = apply(negated);
                other && everyWrong(v, [&](const Place& p) { return Matches(typed_.at(p.row, p.column), other->at(p.row, p.column)); }))
                return Slip::MultiplierSign;
        }
        // Wrong cells that still hold their old values are not enough: each of their rows must
        // also have a changed cell typed right, otherwise the row was skipped whole. For R₃ − 2·R₁
        // with -4 -2 -3 expected from 2 0 1, a typed -4 -2 1 fits.
        if (changesRows && everyWrong(v, [&](const Place& p) { return Matches(typed_.at(p.row, p.column), before_.at(p.row, p.column)); }) &&
            everyWrong(v, [&](const Place& p) { return partlyDone(v, p.row); }))
            return Slip::PartOfRow;
        // Rows A, B, C typed as B, C, A, judged as a swap of rows 1 and 2, should read B, A, C;
        // the wrong rows 2 and 3 hold C and A, each a whole row from elsewhere.
        if ((kind == StepKind::SwapRows || kind == StepKind::SwapColumns) && everyWrong(v, [&](const Place& p) { return moved(kind, p); }))
            return Slip::WrongPair;
        // Tested last, so that one or two wrong cells get a more specific slip if one fits. None
        // therefore means at least three wrong cells.
        if (v.wrong.size() <= 2)
            return Slip::Arithmetic;
        return Slip::None;
    }

    // A cell of row r that the step changes was typed right.
    bool partlyDone(const Verdict& v, int r) const
    {
        // Cells the step leaves at their old value are passed over, since typing them right does
        // not show that the step was done.
        for (int c = 1; c <= before_.columns; ++c)
            if (v.expected.at(r, c) != before_.at(r, c) && Matches(typed_.at(r, c), v.expected.at(r, c)))
                return true;
        return false;
    }

    // The typed line through p (a row for a row swap, a column for a column swap) is another
    // line of the matrix before, whole.
    bool moved(StepKind kind, const Place& p) const
    {
        const bool rows = kind == StepKind::SwapRows;
        const int count = rows ? before_.rows : before_.columns;
        const int length = rows ? before_.columns : before_.rows;
        const int line = rows ? p.row : p.column;
        for (int other = 1; other <= count; ++other) {
            // Its own line does not count: a line left in place has not moved.
            if (other == line)
                continue;
            bool same = true;
            for (int i = 1; i <= length && same; ++i)
                same = rows ? Matches(typed_.at(line, i), before_.at(other, i)) : Matches(typed_.at(i, line), before_.at(i, other));
            if (same)
                return true;
        }
        return false;
    }

    // Wrong cells without a slip still make a wrong step when they lie in the lines the step
    // changes and are fewer than the half of them.
    bool plausible(const Verdict& v) const
    {
        const Step& s = v.step;
        int cells = 0;
        std::function<bool(const Place&)> inside;
        switch (s.kind) {
        case StepKind::SwapRows:
            inside = [&](const Place& p) { return p.row == s.first || p.row == s.second; };
            cells = 2 * before_.columns;
            break;
        case StepKind::SwapColumns:
            inside = [&](const Place& p) { return p.column == s.first || p.column == s.second; };
            cells = 2 * before_.rows;
            break;
        case StepKind::MultiplyRow:
        case StepKind::DivideRow:
        case StepKind::AddRow:
            inside = [&](const Place& p) { return p.row == s.first; };
            cells = before_.columns;
            break;
        case StepKind::Eliminate:
            inside = [](const Place& p) { return p.row >= 2; };
            cells = (before_.rows - 1) * before_.columns;
            break;
        }
        // Half of the cells still passes: a swap of two rows of 4 columns changes lines of 8
        // cells, so 4 wrong ones are accepted and 5 are not.
        return everyWrong(v, inside) && 2 * static_cast<int>(v.wrong.size()) <= cells;
    }

    Verdict notOneStep() const
    {
        // Reports facts in place of a step. Determinant gives none for a matrix that is not
        // square, so both fields may stay empty.
        Verdict v;
        v.outcome = Verdict::Outcome::NotOneStep;
        for (int r = 1; r <= before_.rows; ++r)
            if (rowDiffers(r) > 0)
                v.changedRows.push_back(r);
        v.detBefore = Determinant(before_);
        ExactMatrix typed{typed_.rows, typed_.columns, {}};
        for (const TypedCell& cell : typed_.cells) {
            // One cell that is no number leaves the typed determinant unknown; the changed rows
            // and the determinant before are already filled in.
            if (!cell.value)
                return v;
            typed.cells.push_back(*cell.value);
        }
        v.detTyped = Determinant(typed);
        return v;
    }

    const ExactMatrix& before_;
    const TypedMatrix& typed_;
    const SheetTexts texts_;
    std::vector<bool> differs_;
    std::vector<int> rowDiffers_;
    std::vector<int> columnDiffers_;
    std::vector<std::optional<Rational>> inferred_;
    int total_ = 0;
};

}  // namespace

bool Matches(const TypedCell& cell, const Rational& q)
{
    if (cell.value && *cell.value == q)
        return true;
    // Only a text of 15 significant digits can be the program's text of a value it differs from.
    return cell.text.size() >= 15 && cell.text.trimmed() == FormatNumberOfExact(q);
}

bool RoundedEarly(const TypedCell& cell, const Rational& q)
{
    // A cell that stands for q exactly is not an early rounding, however few digits it has: 0,5
    // for 1/2 ends here.
    if (!cell.value || Matches(cell, q))
        return false;
    const QString text = cell.text.trimmed();
    const qsizetype point = text.indexOf(DecimalSeparator());
    if (point < 0 || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return false;
    // Counts the characters after the separator: 2 for 0,67. The limit below also bounds the power
    // of ten.
    const qsizetype digits = text.size() - point - 1;
    if (digits < 1 || digits > 30)
        return false;
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, static_cast<unsigned long>(digits));
    // q to that many digits, cut off (towards zero) or rounded (halves away from zero).
    const Rational scaled = q * unit;
    mpz_class cut;
    mpz_tdiv_q(cut.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    // Half a unit with the sign of q: adding it and then cutting towards zero rounds halves
    // outwards on both sides of zero.
    const Rational half(sgn(q), 2);
    const Rational halfOut = scaled + half;
    mpz_class rounded;
    mpz_tdiv_q(rounded.get_mpz_t(), halfOut.get_num_mpz_t(), halfOut.get_den_mpz_t());
    const Rational typed = *cell.value * unit;
    // For 2/3 and two digits, scaled is 200/3, cut is 66 and rounded is 67, so 0,66 and 0,67 both
    // pass and 0,68 does not.
    return typed == Rational(cut) || typed == Rational(rounded);
}

std::optional<ExactMatrix> Apply(const ExactMatrix& before, const Step& step)
{
    return ApplyOver(before, TextsOf(before), step);
}

std::optional<Step> EliminationStep(const ExactMatrix& before) { return EliminationOver(before, TextsOf(before)); }

std::optional<Rational> Determinant(const ExactMatrix& matrix)
{
    // Below, each round takes the pivot into det and goes on with the matrix one smaller. For 3 1
    // 2 / 1 2 0 / 2 0 1 the pivots are 3, 5/3 and -3/5, which multiply to -3.
    if (matrix.rows != matrix.columns || matrix.rows < 1)
        return std::nullopt;
    ExactMatrix m = matrix;
    Rational det = 1;
    while (m.rows > 1) {
        int pivot = 1;
        // The bound is tested first, so the search stops past the last row without reading there;
        // a first column of zeros makes the determinant 0.
        while (pivot <= m.rows && sgn(m.at(pivot, 1)) == 0)
            ++pivot;
        if (pivot > m.rows)
            return Rational(0);
        if (pivot != 1) {
            std::optional<ExactMatrix> swapped = Apply(m, MakeStep(StepKind::SwapRows, 1, pivot));
            if (!swapped)
                return std::nullopt;
            m = std::move(*swapped);
            // Swapping two rows changes the determinant's sign; adding multiples of the pivot row,
            // as the elimination does, leaves it alone.
            det = -det;
        }
        // Made after the swap, as the texts must match the matrix that both calls below receive.
        const SheetTexts texts = TextsOf(m);
        const std::optional<Step> step = EliminationOver(m, texts);
        const std::optional<ExactMatrix> eliminated = step ? ApplyOver(m, texts, *step) : std::nullopt;
        if (!eliminated)
            return std::nullopt;
        // Must come before m is replaced by the smaller matrix, while the pivot is still at (1,
        // 1).
        det *= m.at(1, 1);
        // What "Засунуть ответ в матрицу =>" keeps: the result without its first row and column.
        ExactMatrix smaller{m.rows - 1, m.columns - 1, {}};
        for (int r = 2; r <= m.rows; ++r)
            for (int c = 2; c <= m.columns; ++c)
                smaller.cells.push_back(eliminated->at(r, c));
        m = std::move(smaller);
    }
    // The loop leaves one cell, the last pivot; a matrix of one cell comes straight here with det
    // still 1.
    return Rational(det * m.at(1, 1));
}

Verdict Check(const ExactMatrix& before, const TypedMatrix& typed)
{
    // Checker indexes the typed cells by the size of the matrix before, so a different size has to
    // be turned away first; that verdict carries no changed rows and no determinants.
    if (before.rows != typed.rows || before.columns != typed.columns) {
        Verdict v;
        v.outcome = Verdict::Outcome::NotOneStep;
        return v;
    }
    return Checker(before, typed).verdict();
}

}  // namespace practice
