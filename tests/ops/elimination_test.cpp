// The elimination step on a plain sheet: "Подобрать", "Вычислить" and "Засунуть ответ в
// матрицу =>", the texts they write, the errors that stop them, and what they report.
#include "ops/elimination.h"

#include "tests/ops/opsfixture.h"

#include <vector>

namespace {

const QString CrLf = QStringLiteral("\r\n");

class EliminationTest : public OpsTest {
protected:
    // Sets the size as the size fields do (each real change clears the visible matrix), then
    // writes the cells row by row.
    void enter(int columns, int rows, const QStringList& cells)
    {
        sheet->resize(columns, rows);
        ASSERT_EQ(cells.size(), columns * rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                sheet->setCell(c, r, cells[(r - 1) * columns + (c - 1)]);
    }

    // The visible matrix, row by row.
    QStringList matrix() const
    {
        QStringList cells;
        for (int r = 1; r <= sheet->value(Spin::bb); ++r)
            for (int c = 1; c <= sheet->value(Spin::aa); ++c)
                cells << sheet->cell(c, r);
        return cells;
    }

    QString factor(int row) const { return sheet->factorText(Factor::y, row); }
    void setFactor(int row, const QString& text) { sheet->setFactorText(Factor::y, row, text); }
    void setFactors(const QStringList& texts)
    {
        for (int k = 0; k < texts.size(); ++k)
            setFactor(k + 2, texts[k]);
    }
    QStringList factors(int last) const
    {
        QStringList texts;
        for (int k = 2; k <= last; ++k)
            texts << factor(k);
        return texts;
    }

    void pick(Report* report = nullptr) { run([&](Sheet& s) { PickFactors(s, report); }); }
    void compute(Report* report = nullptr) { run([&](Sheet& s) { ComputeStep(s, arrays, report); }); }
    void putBack(Report* report = nullptr) { run([&](Sheet& s) { PutBackResult(s, arrays, report); }); }
    QString answer() const { return sheet->texts.answer; }
    QString sizes() const { return sheet->text(Spin::aa) + QLatin1Char('x') + sheet->text(Spin::bb); }

    // The error texts since the last call: those of size changes, then the operations' own.
    QStringList newErrors()
    {
        QStringList shown = sheet->sizeChangeErrors + errors;
        sheet->sizeChangeErrors.clear();
        errors.clear();
        return shown;
    }

    EliminationArrays arrays;
};

QString Answer(const QString& sign, const QStringList& rows)
{
    QString text = sign;
    for (const QString& row : rows)
        text += CrLf + row;
    return text;
}

struct AnswerCase {
    const char* name;
    int columns;
    int rows;
    QStringList cells;
    QStringList factors;  // y2, y3, ...
    bool sign;
    QString expected;
};

TEST_F(EliminationTest, AnswerText)
{
    const std::vector<AnswerCase> cases = {
        // One row reads no factor field: the invalid y2 is never converted.
        {"one row", 3, 1, {"1,5", "-2", "7"}, {"abc"}, true, Answer("+", {"1,5 | -2 | 7 | "})},
        {"one column", 1, 3, {"2", "4", "-1"}, {"-2", "0,5"}, true, Answer("+", {"2 | ", "0 | ", "0 | "})},
        {"sign false", 2, 2, {"1", "2", "3", "4"}, {"-3"}, false, Answer("-", {"1 | 2 | ", "0 | -2 | "})},
        {"factors zero show the matrix rounded", 2, 3, {"1,23456", "-7", "0,0006", "2", "1E-9", "100"},
         {"0", "0"}, true, Answer("+", {"1,235 | -7 | ", "0,001 | 2 | ", "0 | 100 | "})},
        {"ties to even and no minus zero", 3, 2, {"0,0625", "0,1875", "-0,0004", "0", "0", "0"}, {"0"}, true,
         Answer("+", {"0,062 | 0,188 | 0 | ", "0 | 0 | 0 | "})},
        {"factor times first row added", 2, 2, {"0,0625", "-1", "1", "2"}, {"2"}, true,
         Answer("+", {"0,062 | -1 | ", "1,125 | 0 | "})},
        {"blanks and exponents in cells", 2, 1, {"  2e3 ", "-,5"}, {}, true, Answer("+", {"2000 | -0,5 | "})},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        sheet = std::make_unique<PlainSheet>();
        if (!c.sign)
            sheet->flipSign();
        enter(c.columns, c.rows, c.cells);
        setFactors(c.factors);
        compute();
        EXPECT_EQ(answer(), c.expected);
        EXPECT_EQ(newErrors(), QStringList{});
    }
}

struct PickCase {
    const char* name;
    QStringList column;   // cells (1, 1..rows)
    QStringList before;   // y2.. before the click
    QStringList after;    // y2.. after it
    QStringList errors;
};

TEST_F(EliminationTest, PickFactors)
{
    const QStringList old = {"old2", "old3", "old4"};
    const std::vector<PickCase> cases = {
        {"zero pivot", {"0", "5", "6", "7"}, old, old, {}},
        {"zero pivot with separator", {"0,0", "5", "6", "7"}, old, old, {}},
        {"negative zero pivot", {"-0", "5", "6", "7"}, old, old, {}},
        {"zero pivot hides an invalid cell below", {"0", "x", "6", "7"}, old, old, {}},
        {"factors for every row", {"4", "2", "-1", "0"}, old, {"-0,5", "0,25", "0"}, {}},
        {"invalid pivot writes nothing", {"abc", "5", "6", "7"}, old, old,
         {"'abc' is not a valid floating point value"}},
        {"invalid cell keeps the fields from it down", {"2", "1", "", "7"}, old, {"-0,5", "old3", "old4"},
         {"'' is not a valid floating point value"}},
        {"quotient beyond the extended range", {"1e-4000", "3", "1e4000", "1"}, old, {"-3E4000", "old3", "old4"},
         {"Floating point overflow"}},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        enter(1, 4, c.column);
        setFactors(c.before);
        pick();
        EXPECT_EQ(factors(4), c.after);
        EXPECT_EQ(newErrors(), c.errors);
    }
}

TEST_F(EliminationTest, PickWithOneRowOrAnInvalidRowCount)
{
    enter(1, 1, {"4"});
    sheet->setCell(1, 2, QStringLiteral("8"));  // hidden below the single row
    setFactor(2, QStringLiteral("old"));
    pick();
    EXPECT_EQ(factor(2), QStringLiteral("old"));
    EXPECT_EQ(newErrors(), QStringList{});

    sheet->setText(Spin::bb, QString());
    // A zero pivot stops Pick before the row count is read.
    sheet->setCell(1, 1, QStringLiteral("0"));
    pick();
    EXPECT_EQ(newErrors(), QStringList{});
    sheet->setCell(1, 1, QStringLiteral("4"));
    pick();
    EXPECT_EQ(newErrors(), QStringList{QStringLiteral("'' is not a valid integer value")});
    EXPECT_EQ(factor(2), QStringLiteral("old"));
}

struct ComputeErrorCase {
    const char* name;
    QStringList cells;    // 3 columns × 2 rows
    QString factor;       // y2
    QString error;
    QString answer;       // what the answer window keeps
};

TEST_F(EliminationTest, ComputeErrorsStopWhereTheyArise)
{
    const std::vector<ComputeErrorCase> cases = {
        {"invalid cell", {"1", "2", "3", "4", "abc", "6"}, "1", "'abc' is not a valid floating point value", ""},
        {"first invalid cell in row order", {"1", "2", "3", "x", "5", "y"}, "1",
         "'x' is not a valid floating point value", ""},
        {"cell beyond the double range", {"1", "1e400", "3", "4", "5", "6"}, "1", "Floating point overflow", ""},
        {"invalid factor", {"1", "2", "3", "4", "5", "6"}, "1.5", "'1.5' is not a valid floating point value", ""},
        {"factor beyond the double range", {"1", "2", "3", "4", "5", "6"}, "-2e308", "Floating point overflow", ""},
        {"combined value beyond the double range", {"1", "1", "1e300", "4", "5", "6"}, "1e10",
         "Floating point overflow", ""},
        {"value too large to round", {"1", "2", "3", "4", "1e16", "6"}, "0", "Invalid floating point operation",
         Answer("+", {"1 | 2 | 3 | ", "4 | "})},
    };
    for (const ComputeErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        sheet->insertAnswer(QStringLiteral("earlier text"));
        enter(3, 2, c.cells);
        setFactor(2, c.factor);
        compute();
        EXPECT_EQ(newErrors(), QStringList{c.error});
        EXPECT_EQ(answer(), c.answer);
    }
}

TEST_F(EliminationTest, ComputeWithAnInvalidSizeText)
{
    enter(2, 2, {"1", "2", "3", "4"});
    sheet->insertAnswer(QStringLiteral("earlier"));
    sheet->setText(Spin::aa, QString());
    compute();
    EXPECT_EQ(newErrors(), QStringList{QStringLiteral("'' is not a valid integer value")});
    EXPECT_EQ(answer(), QString());
}

// An overflow in the combination leaves the result with the entries before it new and the
// rest as the previous step left them; putting back shows both.
TEST_F(EliminationTest, OverflowInTheCombinationKeepsTheOlderEntries)
{
    enter(3, 2, {"1", "1", "1", "1", "2", "3"});
    setFactor(2, QStringLiteral("1"));
    compute();  // row 2 of the result: 2 3 4
    sheet->setCell(3, 1, QStringLiteral("1e300"));
    sheet->setCell(2, 2, QStringLiteral("10"));
    setFactor(2, QStringLiteral("1e10"));
    compute();  // [2][2] := 1e10 + 10, then [3][2] overflows
    EXPECT_EQ(newErrors(), QStringList{QStringLiteral("Floating point overflow")});
    putBack();
    EXPECT_EQ(sizes(), QStringLiteral("2x1"));
    EXPECT_EQ(matrix(), (QStringList{"10000000010", "4"}));
}

TEST_F(EliminationTest, PutBackKeepsFullPrecision)
{
    enter(3, 3, {"0", "0", "0", "0", "0,0625", "0,1875", "0", "-0,0004", "1234567,12345678"});
    compute();
    EXPECT_EQ(answer(), Answer("+", {"0 | 0 | 0 | ", "0 | 0,062 | 0,188 | ", "0 | 0 | 1234567,123 | "}));
    putBack();
    EXPECT_EQ(matrix(), (QStringList{"0,0625", "0,1875", "-0,0004", "1234567,12345678"}));
    // The answer, the factors and the sign are not touched.
    EXPECT_EQ(answer(), Answer("+", {"0 | 0 | 0 | ", "0 | 0,062 | 0,188 | ", "0 | 0 | 1234567,123 | "}));
    EXPECT_EQ(factors(3), (QStringList{"0", "0"}));
}

TEST_F(EliminationTest, PutBackAtSizeOneRunsNoSizeChange)
{
    // Nothing computed yet: the result is all zeros.
    enter(1, 1, {"7"});
    putBack();
    EXPECT_EQ(sizes(), QStringLiteral("1x1"));
    EXPECT_EQ(matrix(), QStringList{"0"});

    enter(2, 2, {"1", "2", "3", "4"});
    compute();
    sheet->resize(1, 1);
    sheet->setCell(2, 2, QStringLiteral("hidden"));
    putBack();
    EXPECT_EQ(sizes(), QStringLiteral("1x1"));
    EXPECT_EQ(matrix(), QStringList{"4"});
    // No size change ran: a hidden cell keeps its text.
    EXPECT_EQ(sheet->cell(2, 2), QStringLiteral("hidden"));
    EXPECT_EQ(newErrors(), QStringList{});
}

TEST_F(EliminationTest, PutBackWithOneRowUsesEntriesAOneRowComputeNeverWrites)
{
    enter(3, 2, {"1", "2", "3", "4", "5", "6"});
    compute();  // factor 0: row 2 of the result is 4 5 6
    enter(3, 1, {"7", "8", "9"});
    compute();
    putBack();
    EXPECT_EQ(sizes(), QStringLiteral("2x1"));
    EXPECT_EQ(matrix(), (QStringList{"5", "6"}));
}

TEST_F(EliminationTest, PutBackTwiceUsesTheSameResult)
{
    QStringList cells;
    for (int i = 1; i <= 16; ++i)
        cells << FormatCount(i);
    enter(4, 4, cells);
    setFactors({"1", "2", "-1"});
    compute();
    // Rows 2..4 of the result: row 1 times the factor plus the row.
    putBack();
    EXPECT_EQ(matrix(), (QStringList{"8", "10", "12", "14", "17", "20", "12", "12", "12"}));
    sheet->setCell(1, 1, QStringLiteral("changed"));
    putBack();
    EXPECT_EQ(sizes(), QStringLiteral("2x2"));
    EXPECT_EQ(matrix(), (QStringList{"8", "10", "14", "17"}));
    EXPECT_TRUE(sheet->factorShown[0]);   // y2
    EXPECT_FALSE(sheet->factorShown[1]);  // y3
    EXPECT_EQ(newErrors(), QStringList{});
}

TEST_F(EliminationTest, PutBackGoesOnAfterAFailedSizeChange)
{
    enter(3, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    compute();
    sheet->setText(Spin::bb, QString());
    putBack();
    // Lowering aa runs the size change, which cannot count the rows; then bb gets "1".
    EXPECT_EQ(newErrors(), QStringList{QStringLiteral("'' is not a valid integer value")});
    EXPECT_EQ(sizes(), QStringLiteral("2x1"));
    EXPECT_EQ(matrix(), (QStringList{"5", "6"}));
}

TEST_F(EliminationTest, ComputeAfterPutBackUsesTheOlderFactors)
{
    enter(3, 3, {"3", "1", "2", "1", "2", "0", "2", "0", "1"});
    pick();
    compute();
    putBack();
    compute();  // y2 still holds the factor of the larger matrix
    EXPECT_EQ(answer(), Answer("+", {"1,667 | -0,667 | ", "-1,222 | -0,111 | "}));
    pick();
    compute();
    EXPECT_EQ(answer(), Answer("+", {"1,667 | -0,667 | ", "0 | -0,6 | "}));
}

// Pick names itself once it got past its pivot and reports each factor exactly; Compute every
// entry of the result; Put back each cell with the exact value of the entry it came from, not of
// its text.
TEST_F(EliminationTest, TheStepReportsItsExactValues)
{
    enter(3, 3, {"3", "1", "2", "1", "2", "0", "2", "0", "1"});
    RecordingReport report;
    pick(&report);
    EXPECT_EQ(report.parameters().operation, Operation::Pick);
    EXPECT_EQ(report.parameters().rows, 3);
    EXPECT_EQ(report.writes, (QStringList{"y2=-0,333333333333333:-1/3", "y3=-0,666666666666667:-2/3"}));
    report.writes.clear();
    compute(&report);
    // The factors read back at their decimal values here: this report keeps no shadows.
    EXPECT_EQ(report.computed.size(), 9);
    EXPECT_EQ(report.computed.first(), QStringLiteral("c1r1:3"));
    EXPECT_EQ(report.computed[3], QStringLiteral("c1r2:1/1000000000000000"));
    report.results[CellIndex(2, 2)] = Rational(5, 3);
    putBack(&report);
    EXPECT_EQ(report.writes.first(), QStringLiteral("c1r1=1,66666666666667:5/3"));
    EXPECT_EQ(report.writes.size(), 4);

    RecordingReport stopped;
    sheet->setCell(1, 1, QStringLiteral("0"));
    pick(&stopped);
    EXPECT_EQ(stopped.parameters().operation, Operation::Other);
    EXPECT_TRUE(stopped.writes.isEmpty());
    EXPECT_EQ(newErrors(), QStringList{});
}

}  // namespace
