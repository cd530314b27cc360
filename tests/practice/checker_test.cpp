// The practice checker over exact values, no window: a table of steps and slips, and random
// matrices with random single steps.

#include "core/exact.h"
#include "core/numbertext.h"
#include "practice/checker.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <random>
#include <string>
#include <vector>

using practice::Check;
using practice::ExactMatrix;
using practice::Place;
using practice::Slip;
using practice::Step;
using practice::StepKind;
using practice::TypedCell;
using practice::TypedMatrix;
using practice::Verdict;
using Outcome = practice::Verdict::Outcome;

namespace {

// "3 1 2 / 1 2 0" as typed cells: each text with its own exact value (a fraction too).
TypedMatrix Typed(const char* block)
{
    // A row written shorter or longer than the first goes unnoticed here, since only the first
    // sets the column count and the cells follow one another in a single list; "1 2 / 3" would
    // give 2 × 2 with three cells.
    TypedMatrix m;
    for (const QString& line : QString::fromUtf8(block).split(QStringLiteral(" / "))) {
        const QStringList texts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The old row count decides: it is 0 on the first line alone, so that line gives the
        // columns and later lines just add to the rows.
        if (m.rows++ == 0)
            m.columns = static_cast<int>(texts.size());
        // A text that is no number, such as "x", keeps its text and gets no value. Decimals like
        // "0,33" are read with the decimal separator in force, which the fixture sets to a comma
        // beforehand.
        for (const QString& text : texts)
            m.cells.push_back({text, TryParseFraction(text)});
    }
    return m;
}

// Rows separated by " / " and cells by blanks; a fraction's "/" has no blank around it.
ExactMatrix Exact(const char* block)
{
    // The block must hold numbers throughout: each value is dereferenced without a test, so "x"
    // may appear in typed blocks but not in one read here.
    const TypedMatrix t = Typed(block);
    ExactMatrix m{t.rows, t.columns, {}};
    for (const TypedCell& cell : t.cells)
        m.cells.push_back(*cell.value);
    return m;
}

// Text for failure messages. The enums appear as their numbers, and the wrong cells follow as
// "row,column", both counted from 1.
std::string Describe(const Verdict& v)
{
    std::string out = "outcome " + std::to_string(static_cast<int>(v.outcome)) + ", step " +
                      std::to_string(static_cast<int>(v.step.kind)) + " " + std::to_string(v.step.first) + " " +
                      std::to_string(v.step.second) + " " + v.step.factor.get_str() + ", slip " +
                      std::to_string(static_cast<int>(v.slip)) + ", wrong";
    for (const Place& p : v.wrong)
        out += " " + std::to_string(p.row) + "," + std::to_string(p.column);
    return out;
}

// The decimal separator and the exact fractions switch are settings outside the test object, so a
// test that changed them and left them so would alter the ones run after it.
class CheckerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The separator has to be saved before it is replaced, or TearDown would put the comma
        // back instead of the former one.
        separator_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(','));
    }
    void TearDown() override
    {
        SetDecimalSeparator(separator_);
        // The table test ends its second pass with exact fractions on, and a failed ASSERT may
        // leave a test early; switching them off here covers both.
        SetExactFractionsOn(false);
    }

private:
    QChar separator_;
};

// The pivot 3 gives thirds in division and elimination, which no finite decimal writes exactly, so
// the cases on rounding and on the program's decimals start from it. Its determinant is −3.
const char* const Base = "3 1 2 / 1 2 0 / 2 0 1";
// The pivot 1 keeps elimination in whole numbers, so that a wrong cell cannot be put down to
// rounding. Four columns leave room for a row that is half right. Its determinant is −2.
const char* const Base4 = "1 2 3 4 / 2 1 1 3 / 1 1 2 2 / 3 0 1 2";

// One row of the table: the matrix before, the one typed, and the verdict awaited. For the
// outcomes NotOneStep and Unchanged only the outcome is compared, and the fields after it are mere
// fillers.
struct Case {
    const char* name;
    const char* before;
    const char* typed;
    Outcome outcome;
    StepKind kind;
    // Lines count from 1. With AddRow, `first` is the row that changes and `second` the one added
    // to it: 3, 1, "-2" on Base turns row 3 from 2 0 1 into 2−6, 0−2, 1−4, that is -4 -2 -3. A
    // step on a single row has `second` 0, and Eliminate has both 0.
    int first;
    int second;
    const char* factor;  // the step's factor, "" for none
    // Compared as a list, so the order counts: row by row, and by column within a row.
    std::vector<Place> wrong;
    Slip slip;
};

// Every kind of step done right, then every slip.
const Case Cases[] = {
    {"rows swapped", Base, "1 2 0 / 3 1 2 / 2 0 1", Outcome::Right, StepKind::SwapRows, 1, 2, "", {}, Slip::None},
    {"columns swapped", Base, "2 1 3 / 0 2 1 / 1 0 2", Outcome::Right, StepKind::SwapColumns, 1, 3, "", {}, Slip::None},
    {"row multiplied", Base, "3 1 2 / 1 2 0 / 4 0 2", Outcome::Right, StepKind::MultiplyRow, 3, 0, "2", {}, Slip::None},
    {"row by a fraction", Base, "3 1 2 / 1 2 0 / 4/3 0 2/3", Outcome::Right, StepKind::MultiplyRow, 3, 0, "2/3", {}, Slip::None},
    {"row negated", Base, "3 1 2 / -1 -2 0 / 2 0 1", Outcome::Right, StepKind::MultiplyRow, 2, 0, "-1", {}, Slip::None},
    {"row divided", Base, "1 1/3 2/3 / 1 2 0 / 2 0 1", Outcome::Right, StepKind::DivideRow, 1, 0, "3", {}, Slip::None},
    {"row divided, the program's decimals", Base, "1 0,333333333333333 0,666666666666667 / 1 2 0 / 2 0 1", Outcome::Right,
     StepKind::DivideRow, 1, 0, "3", {}, Slip::None},
    {"row divided by a negative number", Base, "-1 -1/3 -2/3 / 1 2 0 / 2 0 1", Outcome::Right, StepKind::DivideRow, 1, 0, "-3",
     {}, Slip::None},
    {"multiple of a row added", Base, "3 1 2 / 1 2 0 / -4 -2 -3", Outcome::Right, StepKind::AddRow, 3, 1, "-2", {}, Slip::None},
    {"a lower row added to an upper one", Base, "5 1 3 / 1 2 0 / 2 0 1", Outcome::Right, StepKind::AddRow, 1, 3, "1", {},
     Slip::None},
    {"elimination step", Base, "3 1 2 / 0 5/3 -2/3 / 0 -2/3 -1/3", Outcome::Right, StepKind::Eliminate, 0, 0, "", {}, Slip::None},
    {"elimination step, the program's decimals", Base,
     "3 1 2 / 0 1,66666666666667 -0,666666666666667 / 0 -0,666666666666667 -0,333333333333333", Outcome::Right,
     StepKind::Eliminate, 0, 0, "", {}, Slip::None},
    {"elimination step, decimals that are exact", Base4, "1 2 3 4 / 0 -3 -5 -5 / 0 -1 -1 -2 / 0 -6 -8 -10", Outcome::Right,
     StepKind::Eliminate, 0, 0, "", {}, Slip::None},

    {"sign of the multiplier, one cell", Base, "3 1 2 / 1 2 0 / -4 -2 5", Outcome::Wrong, StepKind::AddRow, 3, 1, "-2", {{3, 3}},
     Slip::MultiplierSign},
    {"sign of a multiplier in the elimination step", Base, "3 1 2 / 0 5/3 -2/3 / 4 2/3 7/3", Outcome::Wrong, StepKind::Eliminate,
     0, 0, "", {{3, 1}, {3, 2}, {3, 3}}, Slip::MultiplierSign},
    {"multiplier applied to part of the row", Base4, "1 2 3 4 / 0 -3 1 3 / 1 1 2 2 / 3 0 1 2", Outcome::Wrong, StepKind::AddRow, 2,
     1, "-2", {{2, 3}, {2, 4}}, Slip::PartOfRow},
    {"factor applied to part of the row", Base4, "3 6 3 4 / 2 1 1 3 / 1 1 2 2 / 3 0 1 2", Outcome::Wrong, StepKind::MultiplyRow, 1,
     0, "3", {{1, 3}, {1, 4}}, Slip::PartOfRow},
    {"arithmetic in one cell", Base4, "1 2 3 4 / 0 -3 -5 -4 / 1 1 2 2 / 3 0 1 2", Outcome::Wrong, StepKind::AddRow, 2, 1, "-2",
     {{2, 4}}, Slip::Arithmetic},
    {"arithmetic in two cells", Base4, "1 2 3 4 / 0 -2 -5 -7 / 1 1 2 2 / 3 0 1 2", Outcome::Wrong, StepKind::AddRow, 2, 1, "-2",
     {{2, 2}, {2, 4}}, Slip::Arithmetic},
    {"a cell that is no number", Base, "3 1 2 / 1 2 0 / -4 x -3", Outcome::Wrong, StepKind::AddRow, 3, 1, "-2", {{3, 2}},
     Slip::Arithmetic},
    {"rows moved round instead of swapped", Base, "1 2 0 / 2 0 1 / 3 1 2", Outcome::Wrong, StepKind::SwapRows, 1, 2, "",
     {{2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}, Slip::WrongPair},
    {"pivot row changed in the elimination step", Base, "1 1/3 2/3 / 0 5/3 -2/3 / 0 -2/3 -1/3", Outcome::Wrong,
     StepKind::Eliminate, 0, 0, "", {{1, 1}, {1, 2}, {1, 3}}, Slip::PivotRowChanged},
    {"rounded too early", Base, "1 0,33 0,67 / 1 2 0 / 2 0 1", Outcome::Wrong, StepKind::DivideRow, 1, 0, "3", {{1, 2}, {1, 3}},
     Slip::RoundedEarly},
    {"cut off too early in the elimination step", Base, "3 1 2 / 0 1,666 -0,666 / 0 -2/3 -1/3", Outcome::Wrong,
     StepKind::Eliminate, 0, 0, "", {{2, 2}, {2, 3}}, Slip::RoundedEarly},

    {"two steps", Base4, "2 1 1 3 / 1 2 3 4 / 1 1 2 2 / 6 0 2 4", Outcome::NotOneStep, StepKind::SwapRows, 0, 0, "", {}, Slip::None},
    {"elimination step with a row left as it was", Base4, "1 2 3 4 / 0 -3 -5 -5 / 1 1 2 2 / 0 -6 -8 -10", Outcome::Wrong,
     StepKind::Eliminate, 0, 0, "", {{3, 1}, {3, 2}, {3, 3}, {3, 4}}, Slip::None},
    {"a swap after the elimination step", Base, "0 -2/3 -1/3 / 0 5/3 -2/3 / 3 1 2", Outcome::NotOneStep, StepKind::SwapRows, 0, 0, "",
     {}, Slip::None},
    {"two combinations", Base4, "1 2 3 4 / 0 -3 -5 -5 / 1 1 2 2 / 4 1 3 4", Outcome::NotOneStep, StepKind::SwapRows, 0, 0, "",
     {}, Slip::None},
    {"nothing changed", Base, "3 1 2 / 1 2 0 / 2 0 1", Outcome::Unchanged, StepKind::SwapRows, 0, 0, "", {}, Slip::None},
    {"the same values typed otherwise", Base, "3,0 1 2/1 / 1 2 0 / 2 0 1", Outcome::Unchanged, StepKind::SwapRows, 0, 0, "", {},
     Slip::None},
};

// The same whether the operations write exact fractions or decimals.
TEST_F(CheckerTest, EachStepAndEachSlip)
{
    // The whole table runs twice, once with each setting, and the same verdicts are awaited both
    // times.
    for (const bool exactFractions : {false, true})
    for (const Case& c : Cases) {
        SetExactFractionsOn(exactFractions);
        SCOPED_TRACE(std::string(c.name) + (exactFractions ? ", exact fractions on" : ""));
        const ExactMatrix before = Exact(c.before);
        const Verdict v = Check(before, Typed(c.typed));
        // An ASSERT, because the step, slip and cells compared below mean something only if the
        // outcome is the awaited one. A failure here ends the whole test, later cases included.
        ASSERT_EQ(v.outcome, c.outcome) << Describe(v);
        if (c.outcome == Outcome::NotOneStep || c.outcome == Outcome::Unchanged)
            continue;
        EXPECT_EQ(v.step.kind, c.kind) << Describe(v);
        // An elimination step works on all rows below the pivot, so no pair of lines is compared
        // for it; its multipliers have a test of their own.
        if (c.kind != StepKind::Eliminate) {
            EXPECT_EQ(v.step.first, c.first) << Describe(v);
            EXPECT_EQ(v.step.second, c.second) << Describe(v);
        }
        // Cases without a factor leave the text empty, and dereferencing a failed parse would be
        // undefined, so these are passed over.
        if (*c.factor != '\0') {
            EXPECT_EQ(v.step.factor, *TryParseFraction(QString::fromUtf8(c.factor))) << Describe(v);
        }
        EXPECT_EQ(v.wrong, c.wrong) << Describe(v);
        EXPECT_EQ(v.slip, c.slip) << Describe(v);
        // Holds for wrong answers too: `expected` is the true result of the step the checker
        // named, not the matrix that was typed.
        EXPECT_EQ(practice::Apply(before, v.step), v.expected);
    }
}

TEST_F(CheckerTest, EliminationStepHasThePickedFactorsAndItsResult)
{
    const Verdict v = Check(Exact(Base), Typed("3 1 2 / 0 5/3 -2/3 / 0 -2/3 -1/3"));
    ASSERT_EQ(v.outcome, Outcome::Right);
    // One multiplier for each row below the pivot 3, with its sign: −1/3 for row 2 and −2/3 for
    // row 3. Row 2 becomes 1−1, 2−1/3, 0−2/3, that is 0 5/3 -2/3.
    EXPECT_EQ(v.step.factors, (std::vector<Rational>{Rational(-1, 3), Rational(-2, 3)}));
    EXPECT_EQ(v.expected, Exact("3 1 2 / 0 5/3 -2/3 / 0 -2/3 -1/3"));
}

TEST_F(CheckerTest, NotOneStepSaysWhichRowsChangedAndHowDetChanged)
{
    // R₁ ↔ R₂, then R₄ ← 2·R₄: det −2 becomes 4.
    Verdict v = Check(Exact(Base4), Typed("2 1 1 3 / 1 2 3 4 / 1 1 2 2 / 6 0 2 4"));
    ASSERT_EQ(v.outcome, Outcome::NotOneStep);
    // Row 3 is the same in both matrices and is left out. The swap turns −2 into 2 and doubling
    // row 4 makes it 4.
    EXPECT_EQ(v.changedRows, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(v.detBefore, Rational(-2));
    EXPECT_EQ(v.detTyped, Rational(4));
    // A row that becomes another's: det 0, no longer the same matrix up to steps.
    v = Check(Exact(Base), Typed("3 1 2 / 3 1 2 / 4 1 3"));
    ASSERT_EQ(v.outcome, Outcome::NotOneStep);
    EXPECT_EQ(v.changedRows, (std::vector<int>{2, 3}));
    // Rows 1 and 2 are now equal. The value is a known 0, unlike the next case, where there is no
    // value at all.
    EXPECT_EQ(v.detTyped, Rational(0));
    // A cell that is no number: det unknown.
    v = Check(Exact(Base4), Typed("2 1 1 3 / 1 2 3 x / 1 1 2 2 / 6 0 2 4"));
    ASSERT_EQ(v.outcome, Outcome::NotOneStep);
    EXPECT_FALSE(v.detTyped.has_value());
    // Another size is never one step.
    EXPECT_EQ(Check(Exact(Base), Typed("3 1 / 1 2")).outcome, Outcome::NotOneStep);
}

TEST_F(CheckerTest, TypedDecimals)
{
    const Rational third(1, 3);
    // The two answers are separate: a text may match, may be a rounding made too soon, or may be
    // neither, as with "0,34". No row expects both.
    struct Row {
        const char* text;
        bool matches;
        bool roundedEarly;
    };
    const Row rows[] = {
        {"1/3", true, false},
        {"0,333333333333333", true, false},   // the program's own text
        {" 0,333333333333333 ", true, false},
        {"0,3333333333333333", false, true},  // more digits, not the program's text: still not 1/3
        {"0,33", false, true},
        {"0,3", false, true},
        {"0,34", false, false},
        {"0,32", false, false},
        {"1/4", false, false},
        {"x", false, false},
        {"0", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const QString text = QString::fromUtf8(r.text);
        // Value and text are both handed over, since the value alone cannot tell the program's own
        // fifteen digits from digits the user chose.
        const TypedCell cell{text, TryParseFraction(text)};
        EXPECT_EQ(practice::Matches(cell, third), r.matches);
        EXPECT_EQ(practice::RoundedEarly(cell, third), r.roundedEarly);
    }
    // With 1/3 rounding and cutting off give the same digits, so 2/3 is needed to tell them apart:
    // 0,67 is rounded, 0,66 is cut, and both count. The third line has a negative value rounded
    // away from zero.
    EXPECT_TRUE(practice::RoundedEarly({QStringLiteral("0,67"), Rational(67, 100)}, Rational(2, 3)));
    EXPECT_TRUE(practice::RoundedEarly({QStringLiteral("0,66"), Rational(66, 100)}, Rational(2, 3)));
    EXPECT_TRUE(practice::RoundedEarly({QStringLiteral("-1,67"), Rational(-167, 100)}, Rational(-5, 3)));
}

TEST_F(CheckerTest, DeterminantByTheProgramsSteps)
{
    EXPECT_EQ(practice::Determinant(Exact(Base)), Rational(-3));
    EXPECT_EQ(practice::Determinant(Exact(Base4)), Rational(-2));
    EXPECT_EQ(practice::Determinant(Exact("0 1 / 1 0")), Rational(-1));          // a swap for the pivot
    EXPECT_EQ(practice::Determinant(Exact("0 1 2 / 0 3 4 / 0 5 6")), Rational(0));  // no pivot at all
    // 1/2 · 1/5 − 1/3 · 1/4, written as the difference of the two products; it comes to 1/60.
    EXPECT_EQ(practice::Determinant(Exact("1/2 1/3 / 1/4 1/5")), Rational(1, 10) - Rational(1, 12));
    EXPECT_EQ(practice::Determinant(Exact("-7")), Rational(-7));
    // A matrix that is not square has no determinant, which is reported as no value rather than 0.
    EXPECT_FALSE(practice::Determinant(Exact("1 2 3 / 4 5 6")).has_value());
}

// Random matrices of integers or fractions, with entries that are mostly not 0.
class RandomMatrices {
public:
    // One generator serves every draw, so an added or removed call shifts all that come after it,
    // and with them the matrices and steps of the later rounds.
    explicit RandomMatrices(unsigned seed) : random_(seed) {}

    ExactMatrix matrix(int rows, int columns, bool fractions)
    {
        ExactMatrix m{rows, columns, {}};
        for (int i = 0; i < rows * columns; ++i)
            m.cells.push_back(value(fractions));
        return m;
    }
    Rational value(bool fractions)
    {
        if (!fractions)
            return Rational(between(-9, 9));
        Rational q(between(-99, 99), between(1, 99));
        // GMP does not reduce a fraction built from two numbers, yet its arithmetic and
        // comparisons expect lowest terms: 6/4 has to become 3/2 first.
        q.canonicalize();
        return q;
    }
    Rational nonzero(bool fractions)
    {
        Rational q = value(fractions);
        // Zero is replaced by 1, not drawn again. Division by 0 is impossible, and a changed cell
        // must really differ from its old value.
        return sgn(q) == 0 ? Rational(1) : q;
    }
    // Both ends are included, and `low` must not exceed `high`.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Draws a kind of step and tries again when the matrix does not allow it. The loop comes to an
    // end because multiplying or dividing a row is possible at any size.
    Step step(const ExactMatrix& m, bool fractions)
    {
        for (;;) {
            Step s;
            // Relies on the six kinds being numbered 0 to 5; a kind added beyond these would not
            // be drawn until the upper bound is raised.
            s.kind = static_cast<StepKind>(between(0, 5));
            const auto line = [&](int count) { return between(1, count); };
            // Picks a line other than `not_` without a second try: it draws from one line fewer
            // and moves up those from `not_` on. With 4 lines and `not_` 2, the draws 1, 2, 3
            // become 1, 3, 4. It needs at least two lines, hence the size tests before it is
            // called.
            const auto other = [&](int count, int not_) {
                int x = between(1, count - 1);
                return x >= not_ ? x + 1 : x;
            };
            switch (s.kind) {
            case StepKind::SwapRows:
            case StepKind::AddRow:
                if (m.rows < 2)
                    continue;
                s.first = line(m.rows);
                s.second = other(m.rows, s.first);
                if (s.kind == StepKind::AddRow)
                    s.factor = nonzero(fractions);
                return s;
            case StepKind::SwapColumns:
                if (m.columns < 2)
                    continue;
                s.first = line(m.columns);
                s.second = other(m.columns, s.first);
                return s;
            case StepKind::MultiplyRow:
            case StepKind::DivideRow:
                s.first = line(m.rows);
                s.factor = nonzero(fractions);
                return s;
            case StepKind::Eliminate:
                // Some matrices offer no elimination step; then the result is empty and another
                // kind is drawn.
                if (std::optional<Step> e = practice::EliminationStep(m))
                    return *e;
                continue;
            }
        }
    }

private:
    std::mt19937 random_;
};

// The value is the exact number itself, not one read back from the text, so a text with rounded
// decimals takes nothing away from it.
TypedMatrix AsTyped(const ExactMatrix& m)
{
    TypedMatrix t{m.rows, m.columns, {}};
    for (const Rational& q : m.cells)
        t.cells.push_back({FormatExact(q), q});
    return t;
}

// The exact result of a random step is always accepted, as that step or one with the same
// result; the same with one cell changed marks exactly that cell. In a row of fewer than three
// cells, or with few rows, another step may explain a changed cell as well (a 1 × n row times
// a factor, a multiplier read from the changed cell), so the cell is checked from three columns
// and rows on.
TEST_F(CheckerTest, RandomSingleStepsAndOneChangedCell)
{
    RandomMatrices random(20270103);
    int wrongChecked = 0;
    for (int i = 0; i < 3000; ++i) {
        // Even draws use integers and odd ones fractions, half of the rounds each.
        const bool fractions = i % 2 == 1;
        const int rows = random.between(1, 8);
        const int columns = random.between(1, 8);
        const ExactMatrix before = random.matrix(rows, columns, fractions);
        const Step step = random.step(before, fractions);
        const std::optional<ExactMatrix> after = practice::Apply(before, step);
        ASSERT_TRUE(after.has_value());
        SCOPED_TRACE("draw " + std::to_string(i) + ": " + std::to_string(rows) + " x " + std::to_string(columns) + ", step " +
                     std::to_string(static_cast<int>(step.kind)));
        TypedMatrix typed = AsTyped(*after);
        const Verdict v = Check(before, typed);
        // A drawn step need not change anything: a factor of 1, a swap of two equal rows, or a row
        // of zeros multiplied.
        if (*after == before) {
            EXPECT_EQ(v.outcome, Outcome::Unchanged) << Describe(v);
            continue;
        }
        ASSERT_EQ(v.outcome, Outcome::Right) << Describe(v);
        // The results are compared, not the steps, because one result can have several names: a
        // row times 2 is also that row divided by 1/2.
        EXPECT_EQ(practice::Apply(before, v.step), after) << Describe(v);

        if (rows < 3 || columns < 3)
            continue;
        const Place changed{random.between(1, rows), random.between(1, columns)};
        // Cells lie row by row while places count from 1: row 2, column 3 of 4 columns is index
        // 1·4 + 3 − 1 = 6. The reference changes `typed` itself, which is then checked again.
        TypedCell& cell = typed.cells[static_cast<std::size_t>((changed.row - 1) * columns + changed.column - 1)];
        const Rational value = *cell.value + random.nonzero(fractions);
        cell = {FormatExact(value), value};
        const Verdict w = Check(before, typed);
        if (w.outcome == Outcome::Unchanged)
            continue;  // the change gave back the matrix before the step
        ++wrongChecked;
        ASSERT_EQ(w.outcome, Outcome::Wrong) << Describe(w);
        EXPECT_EQ(w.wrong, std::vector<Place>{changed}) << Describe(w);
    }
    // Keeps the second half from passing by hardly ever running. Both sizes are at least 3 in
    // about 9 of 16 draws, some 1690 of 3000, which leaves room for the rounds skipped above.
    EXPECT_GT(wrongChecked, 1000);
}

}  // namespace
