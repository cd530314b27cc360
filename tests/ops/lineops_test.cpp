// The row and column operations on a plain sheet: the two swaps, scaling by multiplying and
// dividing, the combination "=", "!Сброс!", the key filter of ymn, and what each reports.
#include "ops/lineops.h"

#include "tests/ops/opsfixture.h"

#include <vector>

namespace {

// Cases compare whole messages. The %1 is filled with the text that failed to convert, so an
// expected error also pins down which cell or field was converted first.
const QString NotAFloat = QStringLiteral("'%1' is not a valid floating point value");
const QString Overflow = QStringLiteral("Floating point overflow");

using LineOpsTest = OpsTest;

// The two lines of a swap are not treated alike: the line named by first gets the other line's
// texts as they stand, while the second gets the first line's values converted to numbers and
// written out again. So 007|1,50 over abc|2 becomes abc|2 over 7|1,5, and abc raises no error
// because it is never converted.
struct SwapCase {
    const char* name;
    bool rows;          // rows (men1, men2) or columns (menstolb1, menstolb2)
    int first;
    int second;
    QString columns;    // text of aa
    QString lines;      // text of bb
    // A slash separates rows and a bar separates cells, with a comma as the decimal sign. The
    // block may be larger than the size in columns and lines; the extra cells are hidden ones,
    // which lets a case check whether they are reached or left alone.
    QString before;
    QString after;
    QStringList errors;
};

// Conversion of the whole first line has to come before any write: with 1|abc the 1 is valid, yet
// nothing has moved when abc fails. The values pass through a double here, so 1E-400 becomes 0 and
// 1e400 overflows.
TEST_F(LineOpsTest, Swaps)
{
    const std::vector<SwapCase> cases = {
        {"first row receives texts, second numbers", true, 1, 2, "2", "2", "007|1,50/abc|2", "abc|2/7|1,5", {}},
        {"columns beyond aa stay", true, 1, 2, "2", "2", "1|2|x/3|4|y", "3|4|x/1|2|y", {}},
        {"second row before the first", true, 2, 1, "2", "2", "5|6/1,0|-0", "1|0/5|6", {}},
        {"row with itself as number text", true, 2, 2, "2", "2", "9|9/1,50|-0,0", "9|9/1,5|0", {}},
        {"hidden row 5 comes into view", true, 1, 5, "2", "3", "1,25|-3/a|b/c|d/e|f/0|h5",
         "0|h5/a|b/c|d/e|f/1,25|-3", {}},
        {"too small for a double arrives as 0", true, 1, 2, "1", "2", "1E-400/7", "7/0", {}},
        {"invalid first row changes nothing", true, 1, 2, "2", "2", "1|abc/3|4", "1|abc/3|4", {NotAFloat.arg("abc")}},
        {"beyond the double range changes nothing", true, 1, 2, "2", "2", "1|1e400/3|4", "1|1e400/3|4", {Overflow}},
        {"invalid column count changes nothing", true, 1, 2, "", "2", "1/3", "1/3",
         {QStringLiteral("'' is not a valid integer value")}},
        {"columns", false, 1, 3, "3", "2", "1,50|x|abc/2|y|3", "abc|x|1,5/3|y|2", {}},
        {"rows beyond bb stay", false, 1, 2, "2", "1", "1|2/3|4", "2|1/3|4", {}},
        {"hidden column 4", false, 4, 1, "2", "2", "p|q|r|007/s|t|u|8", "7|q|r|p/8|t|u|s", {}},
        {"invalid first column changes nothing", false, 2, 1, "2", "2", "1|2/3|", "1|2/3|", {NotAFloat.arg("")}},
        {"invalid row count changes nothing", false, 1, 2, "2", "", "1|2", "1|2",
         {QStringLiteral("'' is not a valid integer value")}},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and outlives a case, so without this an error of one
        // case would be compared again in the next.
        errors.clear();
        start(c.columns, c.lines, c.before);
        sheet->writeValue(c.rows ? Spin::men1 : Spin::menstolb1, c.first);
        sheet->writeValue(c.rows ? Spin::men2 : Spin::menstolb2, c.second);
        run([&](Sheet& s) { c.rows ? SwapRows(s) : SwapColumns(s); });
        // The argument gives read the shape of the block to fetch, not the values, which is why a
        // later test can pass x in every place. Passing the expected text makes the hidden cells
        // listed there part of the comparison.
        EXPECT_EQ(read(c.after).toStdString(), c.after.toStdString());
        EXPECT_EQ(Lines(errors), Lines(c.errors));
        // The sign turns exactly for the swaps that were made.
        EXPECT_EQ(sheet->signFlag(), !c.errors.isEmpty());
    }
}

// The number written to the second row is cut to 15 significant digits, so 0,12345678901234567
// comes back as 0,123456789012346 and 0,50 as 0,5. Two swaps restore the order of the rows and the
// sign, but not the original spelling of the cells.
TEST_F(LineOpsTest, SwappingTwiceRestoresFifteenDigitsAndTheSign)
{
    start("2", "2", "0,12345678901234567|1/2|0,50");
    run([](Sheet& s) { SwapRows(s); });
    run([](Sheet& s) { SwapRows(s); });
    EXPECT_EQ(read("x|x/x|x"), QStringLiteral("0,123456789012346|1/2|0,5"));
    EXPECT_TRUE(sheet->signFlag());
    EXPECT_TRUE(errors.isEmpty()) << Lines(errors);
}

struct ScaleCase {
    const char* name;
    bool divide;
    QString columns;
    QString lines;
    // Entry k of the list goes to field k + 1, since the ym fields count from 1 and belong to the
    // row of the same number.
    QStringList factors;  // ym1, ym2, ...
    QString before;
    QString after;
    QStringList errors;
};

// Scaling works cell by cell along a row and writes as it goes, so a failure leaves earlier
// results in place, unlike a swap. With 4|6 over 0|1 and divisors 2 and 0, the first row is
// already 2|3 when 0 / 0 stops the run. The range is wider than a double's: 2 times 1e4000 is
// still written, as 2E4000.
TEST_F(LineOpsTest, Scaling)
{
    const std::vector<ScaleCase> cases = {
        {"factor 1 rewrites the visible cells only", false, "2", "2", {"1", "1", "1"}, "007|1,50|7,0/-0|2e1|x/,5|x",
         "7|1,5|7,0/0|20|x/,5|x", {}},
        {"each row its factor", false, "2", "3", {"2", "-0,5", "1e3"}, "1,5|-2/4|1/0,001|3", "3|-4/-2|-0,5/1|3000",
         {}},
        {"dividing", true, "2", "2", {"4", "-0,5"}, "1|-2/3|0", "0,25|-0,5/-6|0", {}},
        {"a factor of a hidden row is never read", true, "1", "1", {"2", "x"}, "1/5", "0,5/5", {}},
        {"zero factor with a non-zero cell", true, "2", "3", {"2", "0", "1"}, "4|6/5|1/7|8", "2|3/5|1/7|8",
         {QStringLiteral("Floating point division by zero")}},
        {"zero factor with a zero cell", true, "2", "3", {"2", "-0", "1"}, "4|6/0|1/7|8", "2|3/0|1/7|8",
         {QStringLiteral("Invalid floating point operation")}},
        {"invalid factor fails at the first cell of its row", false, "2", "2", {"3", "1.5"}, "1|2/2|4", "3|6/2|4",
         {NotAFloat.arg("1.5")}},
        {"a cell is converted before its factor", false, "1", "2", {"2", "f"}, "1/c", "2/c", {NotAFloat.arg("c")}},
        {"invalid cell keeps the cells before it", false, "3", "2", {"2", "2"}, "1|2 2|3/4|5|6", "2|2 2|3/4|5|6",
         {NotAFloat.arg("2 2")}},
        {"product beyond the extended range", false, "2", "1", {"1e4000"}, "2|1e4000", "2E4000|1e4000", {Overflow}},
        {"quotient beyond the extended range", true, "1", "2", {"1", "1e-4000"}, "3/1e4000", "3/1e4000", {Overflow}},
        {"invalid row count", false, "1", "", {"2"}, "3", "3", {QStringLiteral("'' is not a valid integer value")}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        start(c.columns, c.lines, c.before);
        for (int k = 0; k < c.factors.size(); ++k)
            sheet->setFactorText(Factor::ym, k + 1, c.factors[k]);
        run([&](Sheet& s) { c.divide ? DivideRows(s) : MultiplyRows(s); });
        EXPECT_EQ(read(c.after).toStdString(), c.after.toStdString());
        EXPECT_EQ(Lines(errors), Lines(c.errors));
        // The factors are input and must keep the text typed, whether the operation succeeded or
        // failed, including one such as x that was never read.
        for (int k = 0; k < c.factors.size(); ++k)
            EXPECT_EQ(sheet->factorText(Factor::ym, k + 1), c.factors[k]);
    }
}

struct CombineCase {
    const char* name;
    int source;  // sl1
    int target;  // sl2
    QString factor;
    QString columns;
    QString lines;
    QString before;
    QString after;
    QStringList errors;
};

// The new target cell is target + source * factor, so source 2|4 with factor -0,5 turns target 1|1
// into 0|-1. For every column the target is converted first, then the source, then the factor, and
// the message names the earliest bad one. Columns are written one at a time: 1|1|1 plus twice
// 1|x|1 stops as 3|1|1.
TEST_F(LineOpsTest, Combination)
{
    const std::vector<CombineCase> cases = {
        {"source times factor added to the target", 1, 2, "-0,5", "2", "2", "2|4/1|1", "2|4/0|-1", {}},
        {"target above the source", 3, 1, "2", "2", "3", "1|1/9|9/0,5|-1", "2|-1/9|9/0,5|-1", {}},
        {"a row with itself doubles with factor 1", 2, 2, "1", "3", "2", "1|1|1/1,5|-2|0", "1|1|1/3|-4|0", {}},
        {"a row with itself times 1 + factor", 1, 1, "-1", "2", "1", "7|-3", "0|0", {}},
        {"hidden target row", 1, 4, "3", "2", "2", "1|2/5|5/x|x/1|1", "1|2/5|5/x|x/4|7", {}},
        {"columns beyond aa stay", 1, 2, "1", "1", "2", "1|1/1|1", "1|1/2|1", {}},
        {"target converted first", 1, 2, "f", "1", "2", "s/t", "s/t", {NotAFloat.arg("t")}},
        {"source before the factor", 1, 2, "f", "1", "2", "s/1", "s/1", {NotAFloat.arg("s")}},
        {"factor accepted by the key filter", 1, 2, "--1", "1", "2", "1/1", "1/1", {NotAFloat.arg("--1")}},
        {"failure keeps the columns before it", 1, 2, "2", "3", "2", "1|x|1/1|1|1", "1|x|1/3|1|1",
         {NotAFloat.arg("x")}},
        {"sum beyond the extended range", 1, 2, "1e4000", "2", "2", "1|1e4000/0|1", "1|1e4000/1E4000|1", {Overflow}},
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        start(c.columns, c.lines, c.before);
        sheet->writeValue(Spin::sl1, c.source);
        sheet->writeValue(Spin::sl2, c.target);
        sheet->setFactorText(Factor::ymn, 0, c.factor);
        run([](Sheet& s) { CombineRows(s); });
        EXPECT_EQ(read(c.after).toStdString(), c.after.toStdString());
        EXPECT_EQ(Lines(errors), Lines(c.errors));
        // Unlike a swap, a combination leaves the sign alone, whether it succeeds or fails.
        EXPECT_TRUE(sheet->signFlag());
    }
}

// Two rows are visible, yet all eight ym fields must return to 1. The ymn factor and the cells are
// not part of this reset and keep their contents.
TEST_F(LineOpsTest, ResetScaleFactorsReachesHiddenRows)
{
    start("2", "2", "5|6/7|8");
    for (int k = 1; k <= 8; ++k)
        sheet->setFactorText(Factor::ym, k, QStringLiteral("f%1").arg(k));
    sheet->setFactorText(Factor::ymn, 0, QStringLiteral("3"));
    run([](Sheet& s) { ResetScaleFactors(s); });
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(sheet->factorText(Factor::ym, k), QStringLiteral("1")) << k;
    EXPECT_EQ(sheet->factorText(Factor::ymn), QStringLiteral("3"));
    EXPECT_EQ(read("x|x/x|x"), QStringLiteral("5|6/7|8"));
    EXPECT_TRUE(errors.isEmpty()) << Lines(errors);
}

// "Сбросить всё" over the sheet: every field that an operation reads back to its start, hidden
// cells and fields included; the sizes, the headers and the factor fields shown stay, and no
// size change runs.
TEST_F(LineOpsTest, ResetAllReachesHiddenCellsAndKeepsTheView)
{
    sheet->resize(2, 3);
    // Index 0 holds the headers, so the loops start there. Every text contains its own column and
    // row, which shows up a header that was overwritten or moved.
    for (int col = 0; col <= 8; ++col)
        for (int row = 0; row <= 8; ++row)
            sheet->setCell(col, row, QStringLiteral("x%1%2").arg(col).arg(row));
    for (std::size_t i = 0; i < FactorCount; ++i)
        sheet->texts.factorTexts[i] = QStringLiteral("5");
    // The value 7 differs from every start value, 1 or 2, so a field the reset misses is noticed.
    for (const Spin field : {Spin::men1, Spin::men2, Spin::menstolb1, Spin::menstolb2, Spin::sl1, Spin::sl2})
        sheet->writeValue(field, 7);
    sheet->flipSign();
    sheet->insertAnswer(QStringLiteral("old"));
    // Copied before the call, because the reset must leave the choice of visible factor fields as
    // it was.
    const std::array<bool, 7> shown = sheet->factorShown;

    ResetAll(*sheet);

    for (int col = 1; col <= 8; ++col)
        for (int row = 1; row <= 8; ++row)
            EXPECT_EQ(sheet->cell(col, row), QStringLiteral("0")) << col << row;
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(sheet->cell(i, 0), QStringLiteral("x%1%2").arg(i).arg(0)) << "header " << i;
        EXPECT_EQ(sheet->cell(0, i), QStringLiteral("x%1%2").arg(0).arg(i)) << "header " << i;
    }
    // Factor fields do not share one start value: y returns to 0, while ym and ymn return to 1.
    for (int k = 2; k <= 8; ++k)
        EXPECT_EQ(sheet->factorText(Factor::y, k), QStringLiteral("0")) << k;
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(sheet->factorText(Factor::ym, k), QStringLiteral("1")) << k;
    EXPECT_EQ(sheet->factorText(Factor::ymn), QStringLiteral("1"));
    // The first two entries are the sizes set by resize above and must survive; the other six are
    // three pairs of row or column numbers, each going back to 1 and 2.
    EXPECT_EQ(sheet->texts.spinTexts, (std::array<QString, SpinCount>{"2", "3", "1", "2", "1", "2", "1", "2"}));
    EXPECT_TRUE(sheet->signFlag());
    EXPECT_EQ(sheet->texts.answer, QString());
    // The visible counts include the header column and header row, hence 3 and 4 for a sheet of 2
    // by 3.
    EXPECT_EQ(sheet->visibleColumns, 3);
    EXPECT_EQ(sheet->visibleRows, 4);
    EXPECT_EQ(sheet->factorShown, shown);
    EXPECT_TRUE(sheet->sizeChangeErrors.isEmpty());
}

TEST(LineOpsKeyFilter, AcceptsDigitsSeparatorsMinusAndBackspace)
{
    // The range goes far past ASCII so that look-alikes, such as digits of other scripts or the
    // typographic minus U+2212, are shown to be refused. Code 8 is backspace. A refused key
    // becomes 0 and an accepted one stays unchanged. The filter judges single keys, so a text like
    // --1 can still be typed and fails later in conversion.
    for (int code = 0; code < 0x3000; ++code) {
        const bool expected = code == 8 || code == ',' || code == '-' || code == '.' || (code >= '0' && code <= '9');
        QChar key{char16_t(code)};
        EXPECT_EQ(AcceptCombinationFactorKey(key), expected) << code;
        FilterCombinationFactorKey(key);
        EXPECT_EQ(key.unicode(), expected ? code : 0) << code;
    }
}

// Each write reported in the order made, with the text the sheet got and the exact value of the
// same formula on the exact values read; a text moved is reported with the value it had.
struct ReportCase {
    const char* name;
    // The report is optional, as the tests above call the same operations with the sheet alone.
    // Here it is passed explicitly.
    void (*operation)(Sheet&, Report*);
    QString block;
    QString ym1;
    // An entry reads place=text:exact value, with the exact value as a fraction where needed and a
    // question mark for a moved text that is no number. In the combination, 0,3 + 0,1 * -0,5 gives
    // c1r2=0,25:1/4.
    QStringList writes;
    QStringList errors;
};

TEST_F(LineOpsTest, EveryWriteIsReportedWithItsExactValue)
{
    const std::vector<ReportCase> cases = {
        {"swap rows: texts moved, then values", SwapRows, "0,1|2/3|abc", "1", {"c1r1=3:3", "c2r1=abc:?", "c1r2=0,1:1/10", "c2r2=2:2"},
         {}},
        {"multiply: the product of the two exact values", MultiplyRows, "0,1|3/7|1", "0,5",
         {"c1r1=0,05:1/20", "c2r1=1,5:3/2", "c1r2=21:21", "c2r2=3:3"}, {}},
        {"combine: target plus source times factor", CombineRows, "0,1|0,2/0,3|-1", "1", {"c1r2=0,25:1/4", "c2r2=-1,1:-11/10"},
         {}},
        {"divide by zero: nothing written", DivideRows, "1|1/1|1", "0", {}, {QStringLiteral("Floating point division by zero")}},
        {"reset: every ym field exactly 1", ResetScaleFactors, "1|1/1|1", "7",
         {"ym1=1:1", "ym2=1:1", "ym3=1:1", "ym4=1:1", "ym5=1:1", "ym6=1:1", "ym7=1:1", "ym8=1:1"}, {}},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        start("2", "2", c.block);
        // All three factors are set for every case, though an operation uses just its own: ymn
        // serves the combination, ym1 and ym2 the scaling of rows 1 and 2.
        sheet->setFactorText(Factor::ymn, 0, QStringLiteral("-0,5"));
        sheet->setFactorText(Factor::ym, 1, c.ym1);
        sheet->setFactorText(Factor::ym, 2, QStringLiteral("3"));
        // A new recorder for every case keeps the writes of the previous one out of the list.
        RecordingReport report;
        run([&](Sheet& s) { c.operation(s, &report); });
        EXPECT_EQ(report.writes, c.writes);
        EXPECT_EQ(Lines(errors), Lines(c.errors));
    }
}

}  // namespace
