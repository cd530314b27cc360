// The journal over a plain sheet: the program's own operations run on its texts and report
// to the journal, which must follow them exactly.
#include "journal/journal.h"
#include "tests/support/sheetsteps.h"
#include "tests/support/determinant.h"
#include "tests/support/workedjournal.h"
#include "core/errors.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <random>
#include <vector>

namespace {

Rational Q(const char* text)
{
    Rational q(text);
    q.canonicalize();
    return q;
}

class JournalTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(','));
    }
    void TearDown() override { SetDecimalSeparator(previous_); }

    static std::optional<Rational> Cell(const SheetSteps& d, int c, int r) { return d.book.cellValue(c, r, d.cell(c, r)); }
    static std::optional<Rational> Factor(const SheetSteps& d, int i) { return d.book.factorValue(i, d.sheet.factorTexts[static_cast<std::size_t>(i)]); }
    static QString LastLine(const QString& text) { return text.trimmed().split(QLatin1Char('\n')).last(); }

private:
    QChar previous_;
};

SheetSteps Worked() { return SheetSteps({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}}); }

TEST_F(JournalTest, TheWorkedExampleIsExact)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    EXPECT_EQ(d.sheet.factorTexts[0], QStringLiteral("-0,333333333333333"));
    EXPECT_EQ(Factor(d, FactorIndex(Factor::y, 2)), Q("-1/3"));
    EXPECT_EQ(Factor(d, FactorIndex(Factor::y, 3)), Q("-2/3"));
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    EXPECT_EQ(d.cell(1, 1), QStringLiteral("1,66666666666667"));
    EXPECT_EQ(Cell(d, 1, 1), Q("5/3"));
    EXPECT_EQ(Cell(d, 2, 1), Q("-2/3"));
    EXPECT_EQ(Cell(d, 1, 2), Q("-2/3"));
    EXPECT_EQ(Cell(d, 2, 2), Q("-1/3"));
    d.run(Operation::Pick);
    EXPECT_EQ(Factor(d, FactorIndex(Factor::y, 2)), Q("2/5"));
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    EXPECT_EQ(Cell(d, 1, 1), Q("-3/5"));
    EXPECT_EQ(d.book.size(), 6u);

    const QString expected = QString::fromUtf8(WorkedExampleJournal);
    EXPECT_EQ(d.book.plainText(), expected);
    EXPECT_EQ(LastLine(d.book.plainText()), QStringLiteral("det A = -3"));
    EXPECT_TRUE(d.book.screenText().contains(QString::fromUtf16(u"R\u2082 \u2190 R\u2082 + (\u22121/3)\u00b7R\u2081")));
    EXPECT_TRUE(d.book.screenText().contains(QString::fromUtf16(u"det A = \u22123")));
}


// With "." as the separator the same steps give the same exact journal; typed texts are read
// with the separator in force, and shortened values are written with it.
TEST_F(JournalTest, TheSeparatorInForceReadsTypedTextsAndWritesDecimals)
{
    SetDecimalSeparator(QLatin1Char('.'));
    SheetSteps d({{"0.3", "1"}, {"0.1", "2"}});
    d.run(Operation::Pick);
    EXPECT_EQ(d.sheet.factorTexts[0], QStringLiteral("-0.333333333333333"));
    EXPECT_EQ(Factor(d, FactorIndex(Factor::y, 2)), Q("-1/3"));
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    EXPECT_EQ(Cell(d, 1, 1), Q("5/3"));
    EXPECT_EQ(LastLine(d.book.plainText()), QStringLiteral("det A = 1/2"));
    EXPECT_TRUE(d.book.screenText().endsWith(QString::fromUtf16(u"det A = 1/2 \u2248 0.5\n")));
}

// Random integer matrices, reduced with every kind of operation: swaps of rows and columns,
// scaling, combinations, Pick, Compute and Put back; the journal's det A must be exact.
TEST_F(JournalTest, RandomReductionsEndWithTheExactDeterminant)
{
    std::mt19937 random(15);
    int reached = 0;  // rounds that came down to 1 × 1 (the others had det A = 0)
    for (int round = 0; round < 40; ++round) {
        const int n = 2 + round % 7;
        std::vector<std::vector<Rational>> a(static_cast<std::size_t>(n), std::vector<Rational>(static_cast<std::size_t>(n)));
        std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const int v = static_cast<int>(random() % 19) - 9;
                a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = v;
                texts[static_cast<std::size_t>(r)].push_back(std::to_string(v));
            }
        std::vector<std::vector<const char*>> rows;
        for (auto& row : texts) {
            rows.emplace_back();
            for (auto& t : row)
                rows.back().push_back(t.c_str());
        }
        SheetSteps d(rows);
        const Rational expected = ExactDeterminant(a);
        while (d.rows() > 1) {
            const int size = d.rows();
            // Some operations that keep the ledger: swaps, a scaling, a combination.
            d.spin(Spin::menstolb1, 1 + static_cast<int>(random() % static_cast<unsigned>(size)));
            d.spin(Spin::menstolb2, 1 + static_cast<int>(random() % static_cast<unsigned>(size)));
            d.run(Operation::SwapColumns);
            d.factor(FactorIndex(Factor::ym, 1 + static_cast<int>(random() % static_cast<unsigned>(size))), "-2");
            d.run(round % 2 ? Operation::MultiplyRows : Operation::DivideRows);
            for (int k = 1; k <= 8; ++k)
                d.factor(FactorIndex(Factor::ym, k), "1");
            d.spin(Spin::sl1, 1 + static_cast<int>(random() % static_cast<unsigned>(size)));
            d.spin(Spin::sl2, 1 + static_cast<int>(random() % static_cast<unsigned>(size)));
            d.factor(FactorIndex(Factor::ymn), "0,5");
            d.run(Operation::CombineRows);
            // A zero pivot: bring up a row whose first entry is not zero, if any.
            int pivot = 1;
            while (pivot <= size && Cell(d, 1, pivot).value_or(0) == 0)
                ++pivot;
            if (pivot > size)
                break;  // the first column is zero: det A = 0, the ledger cannot go on by Put back
            if (pivot != 1) {
                d.spin(Spin::men1, 1);
                d.spin(Spin::men2, pivot);
                d.run(Operation::SwapRows);
            }
            d.run(Operation::Pick);
            d.run(Operation::Compute);
            d.run(Operation::PutBack);
        }
        const Journal& j = d.book;
        ASSERT_GT(j.size(), 0u);
        const auto& last = j.entry(j.size() - 1);
        if (d.rows() == 1) {
            ++reached;
            ASSERT_TRUE(last.detA.has_value()) << "round " << round << "\n" << j.plainText().toStdString();
            EXPECT_EQ(*last.detA, expected) << "round " << round << "\n" << j.plainText().toStdString();
            EXPECT_EQ(LastLine(j.plainText()), QStringLiteral("det A = ") + QString::fromStdString(expected.get_str()));
        } else {
            EXPECT_EQ(expected, 0) << "round " << round;
        }
    }
    EXPECT_GE(reached, 30);
}

TEST_F(JournalTest, EachWayTheLedgerBreaksIsSaidInOneLine)
{
    const auto brokenLine = [](const SheetSteps& d) {
        const QStringList lines = d.book.plainText().split(QLatin1Char('\n'));
        QStringList broken;
        for (const QString& line : lines)
            if (line.startsWith(QStringLiteral("det A: ")))
                broken.append(line);
        return broken;
    };
    {
        SCOPED_TRACE("non-square");
        SheetSteps d({{"1", "2", "3"}, {"4", "5", "6"}});
        d.run(Operation::Pick);
        EXPECT_EQ(brokenLine(d), QStringList{Text("det A: цепочка прервана: матрица 2 x 3 не квадратная")});
    }
    {
        SCOPED_TRACE("a scale factor of zero");
        SheetSteps d({{"1", "2"}, {"3", "4"}});
        d.factor(FactorIndex(Factor::ym, 2), "0");
        d.run(Operation::MultiplyRows);
        EXPECT_EQ(brokenLine(d), QStringList{Text("det A: цепочка прервана: строка 2 умножена на 0")});
        d.run(Operation::SwapRows);  // the ledger stays stopped
        EXPECT_EQ(brokenLine(d).size(), 1);
        EXPECT_FALSE(d.book.plainText().contains(QStringLiteral("det A = ")));
    }
    {
        SCOPED_TRACE("a Compute that did not clear the first column");
        SheetSteps d({{"1", "2"}, {"3", "4"}});
        d.factor(FactorIndex(Factor::y, 2), "-2,9");
        d.run(Operation::Compute);
        d.run(Operation::PutBack);
        EXPECT_EQ(brokenLine(d), QStringList{Text("det A: цепочка прервана: после «Вычислить» элемент a(2,1) = 1/10, а не 0")});
        EXPECT_TRUE(d.book.screenText().contains(QString::fromUtf16(u"элемент a\u2082\u2081 = 1/10, а не 0")));
    }
    {
        SCOPED_TRACE("a Put back whose Compute read another matrix");
        SheetSteps d({{"1", "2"}, {"3", "4"}});
        d.run(Operation::Pick);
        d.run(Operation::Compute);
        d.edit(2, 2, "5");
        d.run(Operation::PutBack);
        EXPECT_EQ(brokenLine(d), QStringList{Text("det A: цепочка прервана: «Засунуть ответ» взял результат «Вычислить» над другой матрицей")});
    }
    {
        SCOPED_TRACE("a Put back with no Compute at all");
        SheetSteps d({{"1", "2"}, {"3", "4"}});
        d.run(Operation::PutBack);
        EXPECT_EQ(brokenLine(d).size(), 1);
    }
    {
        SCOPED_TRACE("a swap with a row beyond the matrix");
        SheetSteps d({{"1", "2"}, {"3", "4"}});
        d.spin(Spin::men2, 5);
        d.run(Operation::SwapRows);
        EXPECT_EQ(brokenLine(d), QStringList{Text("det A: цепочка прервана: строка 5 за пределами матрицы")});
    }
    {
        SCOPED_TRACE("a row plus -1 times itself");
        SheetSteps d({{"1", "2"}, {"3", "4"}});
        d.spin(Spin::sl1, 2);
        d.factor(FactorIndex(Factor::ymn), "-1");
        d.run(Operation::CombineRows);
        EXPECT_EQ(brokenLine(d), QStringList{Text("det A: цепочка прервана: строка 2 умножена на 0")});
    }
    {
        SCOPED_TRACE("an error after the matrix changed");
        SheetSteps d({{"1", "2"}, {"3", "4"}});
        d.factor(FactorIndex(Factor::ym, 2), "0");
        d.run(Operation::DivideRows);  // row 1 divided by 1, then 3 / 0
        EXPECT_EQ(brokenLine(d).size(), 0);  // row 1 kept its texts: nothing changed
        d.factor(FactorIndex(Factor::ym, 1), "2");
        d.run(Operation::DivideRows);
        EXPECT_EQ(brokenLine(d), QStringList{Text("det A: цепочка прервана: операция прервана ошибкой, когда матрица уже изменилась")});
        EXPECT_EQ(Cell(d, 1, 1), Q("1/2"));
        EXPECT_EQ(Cell(d, 1, 2), Q("3"));
    }
}

TEST_F(JournalTest, TheLedgerFollowsSwapsScalingAndCombinations)
{
    SheetSteps d({{"2", "1"}, {"1", "3"}});  // det 5
    d.run(Operation::SwapRows);
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -det M\n")));
    d.factor(FactorIndex(Factor::ym, 1), "3");
    d.factor(FactorIndex(Factor::ym, 2), "0,5");
    d.run(Operation::MultiplyRows);  // k = -1 / (3 * 1/2)
    EXPECT_TRUE(d.book.plainText().contains(Text("R1 <- 3*R1, R2 <- (1/2)*R2")));
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -2/3 * det M\n")));
    d.run(Operation::DivideRows);  // back: k = -1
    EXPECT_TRUE(d.book.plainText().contains(Text("R1 <- (1/3)*R1, R2 <- 2*R2")));
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -det M\n")));
    d.spin(Spin::sl1, 2);
    d.factor(FactorIndex(Factor::ymn), "1");
    d.run(Operation::CombineRows);  // row 2 doubled: k = -1/2
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -1/2 * det M\n")));
    d.spin(Spin::sl1, 1);
    d.factor(FactorIndex(Factor::ymn), "-0,5");
    d.run(Operation::CombineRows);  // another row: k stays
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -1/2 * det M\n")));
    d.spin(Spin::menstolb2, 2);
    d.run(Operation::SwapColumns);
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = 1/2 * det M\n")));
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    EXPECT_EQ(LastLine(d.book.plainText()), QStringLiteral("det A = 5"));
}

// A second Compute on a matrix that differs from the first in less than the answer's rounding
// leaves every text as it was; what it computed is still what Put back writes, so the journal
// follows it, and the determinant comes out of the matrix on screen.
TEST_F(JournalTest, ComputeThatLeavesTheAnswerAsItWasIsFollowed)
{
    SheetSteps d({{"1", "0", "0"}, {"0", "2", "0"}, {"0", "0", "3"}});
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.edit(3, 3, "3,0001");
    const std::size_t entries = d.book.size();
    d.run(Operation::Compute);  // the answer, rounded to thousandths, reads as before
    EXPECT_EQ(d.book.size(), entries + 1);
    d.run(Operation::PutBack);
    EXPECT_EQ(Cell(d, 2, 2), Q("30001/10000"));
    EXPECT_FALSE(d.book.plainText().contains(Text("другой матрицей")));
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    EXPECT_EQ(LastLine(d.book.plainText()), QStringLiteral("det A = 30001/5000"));
}

// Pick writing the very text a factor field held makes it stand for the exact quotient.
TEST_F(JournalTest, PickThatWritesTheTextAFieldHeldGivesTheExactQuotient)
{
    SheetSteps d({{"3", "1"}, {"1", "4"}});
    d.factor(0, "-0,333333333333333");  // y2, typed by the student
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    EXPECT_EQ(Cell(d, 1, 1), Q("11/3"));
}

TEST_F(JournalTest, AStepThatChangesNothingLeavesNoEntry)
{
    SheetSteps d({{"0", "1"}, {"1", "0"}});
    const auto before = d.book.state();
    d.run(Operation::Pick);  // a zero pivot: Pick does nothing
    EXPECT_EQ(d.book.state(), before);
    EXPECT_EQ(d.book.size(), 0u);
}

TEST_F(JournalTest, RestoringAStateTakesEntriesAndShadowsBackAndRedoBringsThem)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    const auto afterPick = d.book.state();
    const SheetTexts sheetAfterPick = d.sheet;
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    const auto afterPut = d.book.state();
    const SheetTexts sheetAfterPut = d.sheet;
    const QString full = d.book.plainText();

    d.book.restore(afterPick);
    d.sheet = sheetAfterPick;
    EXPECT_EQ(d.book.size(), 1u);
    EXPECT_TRUE(d.book.plainText().endsWith(Text("Подобрать: y2 = -1/3, y3 = -2/3\n")));
    d.book.restore(afterPut);
    d.sheet = sheetAfterPut;
    EXPECT_EQ(d.book.plainText(), full);
    EXPECT_EQ(Cell(d, 1, 1), Q("5/3"));

    // A new step after an undo drops what could have been redone.
    d.book.restore(afterPick);
    d.sheet = sheetAfterPick;
    d.run(Operation::SwapRows);
    EXPECT_EQ(d.book.size(), 2u);
    EXPECT_FALSE(d.book.plainText().contains(Text("Засунуть ответ")));
}

TEST_F(JournalTest, ACellEditedAfterComputeCountsAtItsTypedValue)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);  // 5/3 -2/3 / -2/3 -1/3
    d.edit(2, 2, "0,1");
    EXPECT_EQ(Cell(d, 2, 2), Q("1/10"));
    EXPECT_EQ(Cell(d, 1, 1), Q("5/3"));  // untouched cells keep their exact values
    d.run(Operation::SwapRows);
    const QString text = d.book.plainText();
    EXPECT_TRUE(text.contains(Text("== Раздел 2 ==\nA =\n[  5/3  -2/3 ]\n[ -2/3  1/10 ]\n")));
    // Typing the text back that the operation wrote is typing too: its exact value is the text's.
    d.edit(1, 1, "1,66666666666667");
    EXPECT_EQ(Cell(d, 1, 1), Q("166666666666667/100000000000000"));
}

TEST_F(JournalTest, HiddenCellsAndSwapsKeepExactValues)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    d.spin(Spin::men1, 1);
    d.spin(Spin::men2, 6);  // a hidden row: its "0"s come up, 5/3 and -2/3 go down
    d.run(Operation::SwapRows);
    EXPECT_EQ(Cell(d, 1, 6), Q("5/3"));
    EXPECT_EQ(Cell(d, 2, 6), Q("-2/3"));
    d.run(Operation::SwapRows);
    EXPECT_EQ(Cell(d, 1, 1), Q("5/3"));
    EXPECT_EQ(d.cell(1, 1), QStringLiteral("1,66666666666667"));
}

// The undo history keeps a state per step: the parts a step does not change are shared (what a
// state holds beyond its neighbour is counted in tests/app/historybytes_test.cpp).
TEST_F(JournalTest, StatesShareWhatAStepLeavesAlone)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    const auto afterPick = d.book.state();
    d.run(Operation::Compute);  // the answer only: the shadows stay shared
    const auto afterCompute = d.book.state();
    EXPECT_EQ(afterCompute->shadows, afterPick->shadows);
    EXPECT_NE(afterCompute->computed, afterPick->computed);
    d.run(Operation::SwapRows);  // cells: new shadows, the result stays shared
    const auto afterSwap = d.book.state();
    EXPECT_NE(afterSwap->shadows, afterCompute->shadows);
    EXPECT_EQ(afterSwap->computed, afterCompute->computed);
    // Rows 1 and 2 were swapped: their shadows are new, the other rows' are shared.
    EXPECT_NE(afterSwap->shadows->rows[1], afterCompute->shadows->rows[1]);
    EXPECT_NE(afterSwap->shadows->rows[2], afterCompute->shadows->rows[2]);
    for (std::size_t r = 3; r <= 8; ++r)
        EXPECT_EQ(afterSwap->shadows->rows[r], afterCompute->shadows->rows[r]) << r;
    EXPECT_EQ(afterSwap->shadows->factors, afterCompute->shadows->factors);
}

TEST_F(JournalTest, LatexOfASmallJournal)
{
    SheetSteps d({{"1", "2"}, {"4", "1"}});
    d.run(Operation::SwapRows);
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    const QString expected = Text(
        "% Тривикс: журнал шагов (amsmath)\n"
        "% Раздел 1\n"
        "\\[\n"
        "A = \\begin{pmatrix}\n"
        "1 & 2 \\\\\n"
        "4 & 1\n"
        "\\end{pmatrix}\n"
        "\\]\n"
        "\\[\n"
        "\\xrightarrow{R_{1} \\leftrightarrow R_{2}}\n"
        "\\begin{pmatrix}\n"
        "4 & 1 \\\\\n"
        "1 & 2\n"
        "\\end{pmatrix}\n"
        "\\]\n"
        "% Подобрать\n"
        "\\[\n"
        "y_{2} = -\\frac{1}{4}\n"
        "\\]\n"
        "% Вычислить\n"
        "\\[\n"
        "\\xrightarrow{\\substack{R_{2} \\leftarrow R_{2} + \\left(-\\frac{1}{4}\\right) \\cdot R_{1}}}\n"
        "\\begin{pmatrix}\n"
        "4 & 1 \\\\\n"
        "0 & \\frac{7}{4}\n"
        "\\end{pmatrix}\n"
        "\\]\n"
        "\\[\n"
        "\\xrightarrow{\\setminus R_{1},\\, C_{1}}\n"
        "\\begin{pmatrix}\n"
        "\\frac{7}{4}\n"
        "\\end{pmatrix}\n"
        "\\]\n"
        "\\[\n"
        "\\det A = -7\n"
        "\\]\n");
    EXPECT_EQ(d.book.latexText(), expected);
}

TEST_F(JournalTest, LatexWritesFractionsAndCombinations)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    const QString latex = d.book.latexText();
    EXPECT_TRUE(latex.contains(Text("y_{2} = -\\frac{1}{3},\\ y_{3} = -\\frac{2}{3}")));
    EXPECT_TRUE(latex.contains(Text("\\xrightarrow{\\substack{R_{2} \\leftarrow R_{2} + \\left(-\\frac{1}{3}\\right) \\cdot R_{1} \\\\ "
                                    "R_{3} \\leftarrow R_{3} + \\left(-\\frac{2}{3}\\right) \\cdot R_{1}}}")));
    EXPECT_TRUE(latex.contains(Text("0 & \\frac{5}{3} & -\\frac{2}{3} \\\\\n")));
}

}  // namespace
