// The operations while exact fractions are on: every row and column operation on fractions,
// the elimination of a 4 × 4 of fractions down to 1 × 1 with exact cells and determinant, the
// answer in exact values, the rewrite of the cells, and the messages, which are those of the
// same operation with the mode off.
#include "ops/elimination.h"
#include "ops/lineops.h"

#include "tests/ops/opsfixture.h"
#include "tests/support/determinant.h"

#include <functional>
#include <vector>

namespace {

const QString NotAFloat = QStringLiteral("'%1' is not a valid floating point value");

class ExactFractionsTest : public OpsTest {
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        SetExactFractionsOn(true);
    }
    void TearDown() override
    {
        SetExactFractionsOn(false);
        OpsTest::TearDown();
    }

    // The visible size as the user sets it, then the cells row by row: rows split by ";",
    // cells by "|" (a fraction's "/" is its own).
    void enter(int columns, int rows, const QString& block)
    {
        sheet = std::make_unique<PlainSheet>();
        sheet->resize(columns, rows);
        const QStringList lines = block.split(QLatin1Char(';'));
        for (int r = 0; r < lines.size(); ++r) {
            const QStringList cells = lines[r].split(QLatin1Char('|'));
            for (int c = 0; c < cells.size(); ++c)
                sheet->setCell(c + 1, r + 1, cells[c]);
        }
    }
    QString matrix() const
    {
        QStringList lines;
        for (int r = 1; r <= sheet->value(Spin::bb); ++r) {
            QStringList cells;
            for (int c = 1; c <= sheet->value(Spin::aa); ++c)
                cells << sheet->cell(c, r);
            lines << cells.join(QLatin1Char('|'));
        }
        return lines.join(QLatin1Char(';'));
    }
};

struct LineCase {
    const char* name;
    std::function<void(PlainSheet&)> prepare;  // the spin and factor fields
    std::function<void(Sheet&)> operation;
    const char* before;
    const char* after;
    bool signFlipped;
};

TEST_F(ExactFractionsTest, EveryRowAndColumnOperationOnFractionsWritesExactTexts)
{
    const auto spins = [](Spin a, int x, Spin b, int y) {
        return [=](PlainSheet& s) {
            s.writeValue(a, x);
            s.writeValue(b, y);
        };
    };
    const auto scale = [](const char* ym1, const char* ym2) {
        return [=](PlainSheet& s) {
            s.setFactorText(Factor::ym, 1, QString::fromUtf8(ym1));
            s.setFactorText(Factor::ym, 2, QString::fromUtf8(ym2));
        };
    };
    const auto combine = [](const char* ymn) {
        return [=](PlainSheet& s) {
            s.writeValue(Spin::sl1, 1);
            s.writeValue(Spin::sl2, 2);
            s.setFactorText(Factor::ymn, 0, QString::fromUtf8(ymn));
        };
    };
    const std::vector<LineCase> cases = {
        // Row men1 receives row men2's texts as they are, row men2 row men1's values.
        {"swap rows", spins(Spin::men1, 1, Spin::men2, 2), [](Sheet& s) { SwapRows(s); }, "1/2|-2/3;3 / 6|0,25",
         "3 / 6|0,25;1/2|-2/3", true},
        {"swap rows, decimals become fractions", spins(Spin::men1, 2, Spin::men2, 1), [](Sheet& s) { SwapRows(s); },
         "1/2|-2/3;0,1|1,5", "1/10|3/2;1/2|-2/3", true},
        {"swap a row with itself", spins(Spin::men1, 1, Spin::men2, 1), [](Sheet& s) { SwapRows(s); },
         "2/4|0,1;7|8", "1/2|1/10;7|8", true},
        {"swap columns", spins(Spin::menstolb1, 1, Spin::menstolb2, 2), [](Sheet& s) { SwapColumns(s); },
         "1/2|-2/3;3/4|5", "-2/3|1/2;5|3/4", true},
        {"multiply rows", scale("2/3", "-1/2"), [](Sheet& s) { MultiplyRows(s); }, "1/2|-2/3;3/4|5",
         "1/3|-4/9;-3/8|-5/2", false},
        {"multiply by a decimal", scale("0,1", "1,5/4"), [](Sheet& s) { MultiplyRows(s); }, "1/3|3;8|-1/3",
         "1/30|3/10;3|-1/8", false},
        {"divide rows", scale("2/3", "-1/2"), [](Sheet& s) { DivideRows(s); }, "1/2|-2/3;3/4|5", "3/4|-1;-3/2|-10",
         false},
        {"combine rows", combine("-3/2"), [](Sheet& s) { CombineRows(s); }, "1/2|-2/3;3/4|5", "1/2|-2/3;0|6", false},
        {"combine a row with itself", [](PlainSheet& s) {
             s.writeValue(Spin::sl1, 1);
             s.writeValue(Spin::sl2, 1);
             s.setFactorText(Factor::ymn, 0, QStringLiteral("1/2"));
         },
         [](Sheet& s) { CombineRows(s); }, "1/3|-2;1|1", "1/2|-3;1|1", false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        enter(2, 2, QString::fromUtf8(c.before));
        c.prepare(*sheet);
        run(c.operation);
        EXPECT_EQ(Lines(errors), "");
        EXPECT_EQ(matrix().toStdString(), c.after);
        EXPECT_EQ(sheet->signFlag(), !c.signFlipped);
    }
}

TEST_F(ExactFractionsTest, MessagesAreThoseOfTheSameOperationWithTheModeOff)
{
    struct Case {
        const char* name;
        std::function<void(Sheet&)> operation;
        const char* inMode;   // the texts that fail in the mode
        const char* outside;  // texts of the same values that fail the same way outside it
        const char* ym1;
        const char* ym1Outside;
    };
    const std::vector<Case> cases = {
        {"division by an exact zero", [](Sheet& s) { DivideRows(s); }, "1/2|1;1|1", "0,5|1;1|1", "0/3", "0"},
        {"overflow", [](Sheet& s) { MultiplyRows(s); }, "1e4000/1|1;1|1", "1e4000|1;1|1", "1e4000/1", "1e4000"},
        {"swap into a double overflows", [](Sheet& s) { SwapRows(s); }, "1e400/1|1;1|1", "1e400|1;1|1", "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(2, 2, QString::fromUtf8(c.inMode));
        sheet->setFactorText(Factor::ym, 1, QString::fromUtf8(c.ym1));
        run(c.operation);
        const QStringList inMode = errors;
        errors.clear();
        SetExactFractionsOn(false);
        enter(2, 2, QString::fromUtf8(c.outside));
        sheet->setFactorText(Factor::ym, 1, QString::fromUtf8(c.ym1Outside));
        run(c.operation);
        SetExactFractionsOn(true);
        ASSERT_EQ(inMode.size(), 1);
        EXPECT_EQ(Lines(inMode), Lines(errors));
        errors.clear();
    }
    // An invalid fraction is named whole; outside the mode a fraction is an invalid text.
    for (const char* text : {"1/0", "1/2/3", "1/", "- 1/2"}) {
        enter(2, 2, QStringLiteral("1|1;1|1"));
        sheet->setFactorText(Factor::ym, 2, QString::fromUtf8(text));
        run([](Sheet& s) { MultiplyRows(s); });
        EXPECT_EQ(Lines(errors), Lines({NotAFloat.arg(QString::fromUtf8(text))}));
        errors.clear();
    }
    SetExactFractionsOn(false);
    enter(2, 2, QStringLiteral("1|5/3;1|1"));
    run([](Sheet& s) { MultiplyRows(s); });
    EXPECT_EQ(Lines(errors), Lines({NotAFloat.arg(QStringLiteral("5/3"))}));
}

// A product below the extended range keeps its exact value, written as a fraction whose
// denominator lies beyond the range, and the next operation reads that text back.
TEST_F(ExactFractionsTest, AValueBelowTheRangeIsWrittenExactlyAndReadBack)
{
    const auto tenTo = [](unsigned long e) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, e);
        return p;
    };
    enter(2, 2, QStringLiteral("1e-3000|1;1|1"));
    sheet->setFactorText(Factor::ym, 1, QStringLiteral("1e-3000"));
    sheet->setFactorText(Factor::ym, 2, QStringLiteral("1"));
    run([](Sheet& s) { MultiplyRows(s); });
    EXPECT_EQ(Lines(errors), "");
    EXPECT_EQ(sheet->cell(1, 1), FormatExact(Rational(mpz_class(1), tenTo(6000))));
    sheet->setFactorText(Factor::ym, 1, QStringLiteral("1e3000"));
    run([](Sheet& s) { MultiplyRows(s); });
    EXPECT_EQ(Lines(errors), "");
    EXPECT_EQ(sheet->cell(1, 1), FormatExact(Rational(mpz_class(1), tenTo(3000))));
    EXPECT_EQ(sheet->cell(2, 1), QStringLiteral("1"));
}

// The Hilbert matrix of order 4, whose determinant is 1/6048000.
const char* const Hilbert4 = "1|1/2|1/3|1/4;1/2|1/3|1/4|1/5;1/3|1/4|1/5|1/6;1/4|1/5|1/6|1/7";

TEST_F(ExactFractionsTest, AFourByFourOfFractionsReducesToOneByOneWithExactCellsAndDeterminant)
{
    enter(4, 4, QString::fromUtf8(Hilbert4));
    std::vector<std::vector<Rational>> start(4, std::vector<Rational>(4));
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            start[r - 1][c - 1] = ParseFraction(sheet->cell(c, r));
    RecordingReport report;
    EliminationArrays arrays;
    Rational product = 1;
    const char* const after[] = {
        "1/12|1/12|3/40;1/12|4/45|1/12;3/40|1/12|9/112",
        "1/180|1/120;1/120|9/700",
        "1/2800",
    };
    for (const char* expected : after) {
        product *= ParseFraction(sheet->cell(1, 1));
        PickFactors(*sheet, &report);
        ComputeStep(*sheet, arrays, &report);
        PutBackResult(*sheet, arrays, &report);
        EXPECT_EQ(matrix().toStdString(), expected);
    }
    product *= ParseFraction(sheet->cell(1, 1));
    EXPECT_EQ(product, Rational(1, 6048000));
    EXPECT_EQ(product, ExactDeterminant(start));
    EXPECT_TRUE(sheet->signFlag());
}

TEST_F(ExactFractionsTest, PickAndComputeWriteExactFactorsAndAnExactAnswer)
{
    enter(3, 3, QStringLiteral("3|1|2;1|2|0;2|0|1"));
    PickFactors(*sheet);
    EXPECT_EQ(sheet->factorText(Factor::y, 2).toStdString(), "-1/3");
    EXPECT_EQ(sheet->factorText(Factor::y, 3).toStdString(), "-2/3");
    EliminationArrays arrays;
    ComputeStep(*sheet, arrays);
    // The answer's layout is the same, with the exact values in place of the rounded ones.
    EXPECT_EQ(sheet->texts.answer.toStdString(), "+\r\n3 | 1 | 2 | \r\n0 | 5/3 | -2/3 | \r\n0 | -2/3 | -1/3 | ");
    // The arrays keep the extended values as outside the mode.
    EXPECT_DOUBLE_EQ(arrays.ResultMatrix[2][2], 5.0 / 3.0);
    // Zero at (1, 1) leaves Pick without a write, as outside the mode.
    enter(2, 2, QStringLiteral("0/5|1;1|1"));
    sheet->setFactorText(Factor::y, 2, QStringLiteral("7"));
    PickFactors(*sheet);
    EXPECT_EQ(sheet->factorText(Factor::y, 2).toStdString(), "7");
}

// A report that knows 1,66666666666667 in cell (2, 1) as exactly 5/3, as the journal knows the
// texts the operations wrote.
class KnowingReport : public RecordingReport {
public:
    ExactRead cellValue(int column, int row, const QString& text) const override
    {
        if (column == 2 && row == 1 && text == QStringLiteral("1,66666666666667"))
            return ExactRead::Made(Rational(5, 3));
        return RecordingReport::cellValue(column, row, text);
    }
};

TEST_F(ExactFractionsTest, RewriteWritesEveryVisibleCellInTheFormOfTheMoment)
{
    enter(3, 2, QStringLiteral("0,5|1,66666666666667|abc;-6/4|7|1e-3"));
    sheet->setCell(4, 1, QStringLiteral("0,5"));  // hidden: stays
    KnowingReport report;
    RewriteCells(*sheet, &report);
    EXPECT_EQ(matrix().toStdString(), "1/2|5/3|abc;-3/2|7|1/1000");
    EXPECT_EQ(sheet->cell(4, 1).toStdString(), "0,5");
    EXPECT_EQ(Lines(report.writes), "c1r1=1/2:1/2\nc2r1=5/3:5/3\nc1r2=-3/2:-3/2\nc2r2=7:7\nc3r2=1/1000:1/1000");

    SetExactFractionsOn(false);
    RewriteCells(*sheet);
    EXPECT_EQ(matrix().toStdString(), "0,5|1,66666666666667|abc;-1,5|7|0,001");
}

TEST_F(ExactFractionsTest, TheCombinationFactorTakesSlashAndBlankOnlyInTheMode)
{
    EXPECT_TRUE(AcceptCombinationFactorKey(QLatin1Char('/')));
    EXPECT_TRUE(AcceptCombinationFactorKey(QLatin1Char(' ')));
    EXPECT_FALSE(AcceptCombinationFactorKey(QLatin1Char('e')));
    SetExactFractionsOn(false);
    EXPECT_FALSE(AcceptCombinationFactorKey(QLatin1Char('/')));
    EXPECT_FALSE(AcceptCombinationFactorKey(QLatin1Char(' ')));
}

}  // namespace
