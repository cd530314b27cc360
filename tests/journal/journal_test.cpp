// The journal over a plain sheet: the program's own operations run on its texts and report
// to the journal, which must follow them exactly.
#include "journal/journal.h"
#include "journal/layout.h"
#include "tests/support/sheetsteps.h"
#include "tests/support/determinant.h"
#include "tests/support/workedjournal.h"
#include "core/errors.h"
#include "core/exact.h"
#include "ops/lineops.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <functional>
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
    // Places that are no cell or field hold no value.
    for (const auto& [c, r] : {std::pair{-1, -1}, {0, 1}, {1, 0}, {9, 1}, {1, 9}})
        EXPECT_EQ(d.book.cellValue(c, r, QStringLiteral("1")), std::nullopt) << c << ", " << r;
    for (const int i : {-1, FactorCount})
        EXPECT_EQ(d.book.factorValue(i, QStringLiteral("1")), std::nullopt) << i;

    const QString expected = QString::fromUtf8(WorkedExampleJournal);
    EXPECT_EQ(d.book.plainText(), expected);
    EXPECT_EQ(LastLine(d.book.plainText()), QStringLiteral("det A = -3"));
    EXPECT_TRUE(d.book.screenText().contains(QString::fromUtf16(u"R\u2082 \u2190 R\u2082 \u2212 (1/3)\u00b7R\u2081")));
    EXPECT_TRUE(d.book.screenText().contains(QString::fromUtf16(u"det A = 3 \u00b7 5/3 \u00b7 (\u22123/5) = \u22123\n")));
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
    EXPECT_TRUE(d.book.screenText().endsWith(QString::fromUtf16(u" = 1/2 \u2248 0.5\n")));
}

// An n × n matrix of whole numbers -9..9 drawn at random, as values and as the texts typed.
struct RandomIntegers {
    RandomIntegers(std::mt19937& random, int n)
        : values(static_cast<std::size_t>(n), std::vector<Rational>(static_cast<std::size_t>(n))),
          texts(static_cast<std::size_t>(n))
    {
        for (std::size_t r = 0; r < values.size(); ++r)
            for (std::size_t c = 0; c < values.size(); ++c) {
                const int v = static_cast<int>(random() % 19) - 9;
                values[r][c] = v;
                texts[r].push_back(std::to_string(v));
            }
    }
    std::vector<std::vector<const char*>> typed() const
    {
        std::vector<std::vector<const char*>> rows;
        for (const auto& row : texts) {
            rows.emplace_back();
            for (const auto& t : row)
                rows.back().push_back(t.c_str());
        }
        return rows;
    }

    std::vector<std::vector<Rational>> values;
    std::vector<std::vector<std::string>> texts;
};

// Random integer matrices, reduced with every kind of operation: swaps of rows and columns,
// scaling, combinations, Pick, Compute and Put back; the journal's det A must be exact.
TEST_F(JournalTest, RandomReductionsEndWithTheExactDeterminant)
{
    std::mt19937 random(15);
    int reached = 0;  // rounds that came down to 1 × 1 (the others had det A = 0)
    for (int round = 0; round < 40; ++round) {
        const int n = 2 + round % 7;
        const RandomIntegers a(random, n);
        SheetSteps d(a.typed());
        const Rational expected = ExactDeterminant(a.values);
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
            // The summary: an upper triangular matrix of n rows, its diagonal marked, and the product
            // of the diagonal with the sign and the scalings, computed apart from the ledger, equal to
            // det A.
            const QStringList lines = j.plainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            qsizetype title = -1;
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].startsWith(Text("Итог: ")))
                    title = i;
            ASSERT_GE(title, 0) << "round " << round;
            ASSERT_EQ(lines.size(), title + n + 3) << "round " << round;
            for (int r = 0; r < n; ++r) {
                QString row = lines[title + 1 + r];
                const QStringList cells = row.mid(1, row.size() - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                ASSERT_EQ(cells.size(), n) << "round " << round << " row " << r;
                for (int c = 0; c < n; ++c)
                    if (c < r)
                        EXPECT_EQ(cells[c], QStringLiteral("0")) << "round " << round;
                    else
                        EXPECT_EQ(cells[c].startsWith(QLatin1Char('[')), c == r) << "round " << round;
            }
            EXPECT_TRUE(lines[title + n + 1].endsWith(QStringLiteral(" = ") + QString::fromStdString(expected.get_str())))
                << "round " << round << "\n" << lines[title + n + 1].toStdString();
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
        EXPECT_EQ(LastLine(d.book.plainText()), brokenLine(d).front());
        d.run(Operation::SwapRows);  // the ledger starts again from the matrix the swap began with
        EXPECT_EQ(brokenLine(d).size(), 1);
        EXPECT_TRUE(d.book.plainText().contains(Text("== Раздел 2 ==\nЦепочка раздела 1 прервалась; det A считается заново")));
        EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -det M\n")));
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
        d.edit(2, 2, "5");  // ends section 1, and says so
        d.run(Operation::PutBack);
        EXPECT_EQ(brokenLine(d), (QStringList{Text("det A: цепочка прервана: элемент a(2,2) изменён на 5"),
                                              Text("det A: цепочка прервана: «Засунуть ответ в матрицу =>» взял результат «Вычислить» над другой матрицей")}));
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

// A section ends when the matrix changes by no operation, or when the next operation starts a
// new one after a broken ledger. One that ends without its det A says why in its last line: what
// changed the live chain, or, where its last entry does not say it, why the chain broke.
TEST_F(JournalTest, EverySectionThatEndsWithoutItsDetSaysWhyAtItsEnd)
{
    const std::vector<std::vector<const char*>> three = {{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}};
    const auto reduced = [](SheetSteps& d) {
        d.run(Operation::Pick);
        d.run(Operation::Compute);
        d.run(Operation::PutBack);
    };
    const struct {
        const char* name;
        std::vector<std::vector<const char*>> matrix;
        std::function<void(SheetSteps&)> section;  // the first section's steps
        std::function<void(SheetSteps&)> end;      // what ends it
        const char* said;                          // its last line
        bool entry;                                // what ends it makes an entry to say so
    } cases[] = {
        {"a cell typed anew", three, reduced, [](SheetSteps& d) { d.edit(1, 1, "7"); },
         "det A: цепочка прервана: элемент a(1,1) изменён на 7", true},
        {"a cell typed to no number", three, reduced, [](SheetSteps& d) { d.edit(2, 1, "x"); },
         "det A: цепочка прервана: элемент a(1,2) изменён на «x»", true},
        {"a cell typed as a fraction", three, reduced, [](SheetSteps& d) { d.edit(2, 2, "1/4"); },
         "det A: цепочка прервана: элемент a(2,2) изменён на «1/4»", true},
        {"several cells (a paste, a fish)", three, reduced,
         [](SheetSteps& d) {
             d.other([](SheetTexts& s) {
                 SheetSteps::set(s, 1, 1, QStringLiteral("4"));
                 SheetSteps::set(s, 2, 2, QStringLiteral("4"));
             });
         },
         "det A: цепочка прервана: изменено элементов матрицы: 2", true},
        {"a size change", three, [](SheetSteps& d) { d.run(Operation::Pick); }, [](SheetSteps& d) { d.resize(2, 4); },
         "det A: цепочка прервана: размер матрицы изменён на 4 x 2", true},
        {"a section that never had a chain: its reason again", {{"1", "2", "3"}, {"4", "5", "6"}},
         [](SheetSteps& d) {
             d.run(Operation::Pick);
             d.run(Operation::Compute);
         },
         [](SheetSteps& d) { d.resize(3, 3); }, "det A: цепочка прервана: матрица 2 x 3 не квадратная", true},
        {"a section whose matrix held no number from its start: its reason again", {{"1", "x"}, {"3", "4"}},
         [](SheetSteps& d) { d.run(Operation::Pick); }, [](SheetSteps& d) { d.edit(2, 1, "2"); },
         "det A: цепочка прервана: элемент a(1,2) не число: «x»", true},
        {"a step that leaves a square matrix of numbers, where the next operation starts anew",
         {{"1", "x", "2"}, {"3", "4", "5"}, {"6", "7", "8"}}, [](SheetSteps& d) { d.run(Operation::Pick); },
         [](SheetSteps& d) { d.run(Operation::PutBack); }, "det A: цепочка прервана: элемент a(1,2) не число: «x»", true},
        {"a chain broken in its last entry: said already", three,
         [](SheetSteps& d) {
             d.factor(FactorIndex(Factor::ym, 2), "0");
             d.run(Operation::MultiplyRows);
         },
         [](SheetSteps& d) { d.edit(1, 2, "5"); }, "det A: цепочка прервана: строка 2 умножена на 0", false},
        {"a section that reached its det A needs no word", {{"2", "1"}, {"1", "1"}},
         [&](SheetSteps& d) { reduced(d); }, [](SheetSteps& d) { d.edit(1, 1, "7"); }, "det A = 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SheetSteps d(c.matrix);
        c.section(d);
        const std::size_t before = d.book.size();
        const auto unended = d.book.state();
        const QString unendedText = d.book.plainText();
        c.end(d);
        // Said at once, at the section's end; nothing more where it is said already.
        EXPECT_EQ(LastLine(d.book.plainText()), Text(c.said)) << d.book.plainText().toStdString();
        EXPECT_EQ(d.book.size(), before + (c.entry ? 1u : 0u));
        // An undo of the change takes the words back; a redo brings them again.
        const auto ended = d.book.state();
        d.book.restore(unended);
        EXPECT_EQ(d.book.plainText(), unendedText);
        d.book.restore(ended);
        // The next operation opens the next section below it (another matrix typed in first, which
        // adds no entry: the section has ended).
        d.other([&](SheetTexts& texts) {
            for (int r = 1; r <= d.rows(); ++r)
                for (int col = 1; col <= d.columns(); ++col)
                    SheetSteps::set(texts, col, r, FormatCount(r * 10 + col * col));
        });
        ASSERT_EQ(d.book.size(), before + (c.entry ? 1u : 0u));
        d.run(Operation::Pick);
        const QString plain = d.book.plainText();
        const qsizetype next = plain.lastIndexOf(QStringLiteral("== Раздел "));
        ASSERT_GT(next, 0) << plain.toStdString();
        EXPECT_EQ(LastLine(plain.left(next)), Text(c.said)) << plain.toStdString();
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
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -1 * 2/3 * det M = -2/3 * det M\n")));
    d.run(Operation::DivideRows);  // back: k = -1
    EXPECT_TRUE(d.book.plainText().contains(Text("R1 <- R1 / 3, R2 <- R2 / (1/2)")));
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -2/3 * 3/2 * det M = -det M\n")));
    d.spin(Spin::sl1, 2);
    d.factor(FactorIndex(Factor::ymn), "1");
    d.run(Operation::CombineRows);  // row 2 doubled: k = -1/2
    EXPECT_TRUE(d.book.plainText().contains(Text("R2 <- R2 + R2\n")));
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -1 * 1/2 * det M = -1/2 * det M\n")));
    d.spin(Spin::sl1, 1);
    d.factor(FactorIndex(Factor::ymn), "-0,5");
    d.run(Operation::CombineRows);  // another row: k stays
    EXPECT_TRUE(d.book.plainText().contains(Text("R2 <- R2 - (1/2)*R1\n")));
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -1/2 * det M\n")));
    d.spin(Spin::menstolb2, 2);
    d.run(Operation::SwapColumns);
    EXPECT_TRUE(d.book.plainText().endsWith(QStringLiteral("det A = -1/2 * (-1) * det M = 1/2 * det M\n")));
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

// A step that rewrites texts in another form keeps the values, so the section goes on; a text
// typed to another value, or to no number, opens the next one.
TEST_F(JournalTest, TextsRewrittenToTheirOwnValuesKeepTheSectionGoing)
{
    const bool wasOn = ExactFractionsOn();
    // The cells' rewrite as the settings window's button makes it: one untagged step whose
    // writes carry their exact values.
    const auto rewrite = [](SheetSteps& d, bool exact) {
        SetExactFractionsOn(exact);
        const SheetTexts before = d.sheet;
        journal::StepReport report(d.book.state());
        RewriteCells(d.plain, &report);
        d.book.observe(before, d.sheet, true, &report);
    };
    const struct {
        const char* name;
        std::function<void(SheetSteps&)> change;
        bool opens;
    } cases[] = {
        {"rewritten as fractions", [&](SheetSteps& d) { rewrite(d, true); }, false},
        {"rewritten there and back", [&](SheetSteps& d) { rewrite(d, true); rewrite(d, false); }, false},
        {"typed as its own fraction", [](SheetSteps& d) { SetExactFractionsOn(true); d.edit(1, 1, "5/3"); }, false},
        {"typed to another value", [](SheetSteps& d) { d.edit(1, 1, "7"); }, true},
        {"rewritten, then typed to another value", [&](SheetSteps& d) { rewrite(d, true); d.edit(2, 2, "1"); }, true},
        {"typed to no number and back", [](SheetSteps& d) { SetExactFractionsOn(true); d.edit(1, 1, "x"); d.edit(1, 1, "5/3"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetExactFractionsOn(false);
        SheetSteps d = Worked();
        d.run(Operation::Pick);
        d.run(Operation::Compute);
        d.run(Operation::PutBack);
        ASSERT_EQ(d.cell(1, 1), QStringLiteral("1,66666666666667"));
        ASSERT_EQ(Cell(d, 1, 1), Q("5/3"));
        const std::size_t entries = d.book.size();
        c.change(d);
        d.run(Operation::Pick);
        // A section ended by a change says why in an entry of its own.
        ASSERT_EQ(d.book.size(), entries + (c.opens ? 2 : 1)) << d.book.plainText().toStdString();
        EXPECT_EQ(d.book.entry(d.book.size() - 1).opensSection, c.opens) << d.book.plainText().toStdString();
        EXPECT_EQ(d.book.plainText().contains(Text("== Раздел 2 ==")), c.opens);
    }
    SetExactFractionsOn(wasOn);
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
    EXPECT_TRUE(d.book.plainText().endsWith(Text("Множители, обнуляющие первый столбец (Подобрать): y2 = -1/3, y3 = -2/3\n")));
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

// The state that a journal starts in is one object from the first time it is asked for, so that
// the undo of the first step finds it again and takes the journal back to nothing.
TEST_F(JournalTest, TheFirstStateIsTheSameUntilTheFirstStepAndRestoringItEmptiesTheJournal)
{
    SheetSteps d = Worked();
    const auto start = d.book.state();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(d.book.state(), start);
    EXPECT_EQ(d.book.size(), 0u);
    const SheetTexts sheetAtStart = d.sheet;
    const QString textAtStart = d.book.plainText();
    d.run(Operation::Pick);
    EXPECT_NE(d.book.state(), start);
    EXPECT_EQ(d.book.size(), 1u);
    EXPECT_TRUE(d.book.plainText().endsWith(Text("Множители, обнуляющие первый столбец (Подобрать): y2 = -1/3, y3 = -2/3\n")));

    d.book.restore(start);
    d.sheet = sheetAtStart;
    EXPECT_EQ(d.book.state(), start);
    EXPECT_EQ(d.book.size(), 0u);
    EXPECT_EQ(d.book.plainText(), textAtStart);
    EXPECT_FALSE(d.book.plainText().contains(Text("Подобрать")));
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

// After each Put back an operation's line names rows and columns as in the section's A: the
// smaller matrix's row r is row r + (Put backs so far) of A; a new section counts from 1 again.
struct RowNamesCase {
    const char* name;
    int putBacks;
    std::function<void(SheetSteps&)> act;
    const char* plain;  // the operation's line
    const char* latex;  // its formula in LaTeX, or empty
};

TEST_F(JournalTest, RowNamesAfterPutBackAreTheRowsOfA)
{
    const std::vector<RowNamesCase> cases = {
        {"a swap of rows after one", 1,
         [](SheetSteps& d) {
             d.spin(Spin::men1, 1);
             d.spin(Spin::men2, 3);
             d.run(Operation::SwapRows);
         },
         "R2 <-> R4", "R_{2} \\leftrightarrow R_{4}"},
        {"a swap of columns after two", 2,
         [](SheetSteps& d) {
             d.spin(Spin::menstolb1, 1);
             d.spin(Spin::menstolb2, 2);
             d.run(Operation::SwapColumns);
         },
         "C3 <-> C4", "C_{3} \\leftrightarrow C_{4}"},
        {"a scaling after one", 1,
         [](SheetSteps& d) {
             d.factor(FactorIndex(Factor::ym, 2), "3");
             d.run(Operation::MultiplyRows);
         },
         "R3 <- 3*R3", ""},
        {"a division after two", 2,
         [](SheetSteps& d) {
             d.factor(FactorIndex(Factor::ym, 1), "2");
             d.run(Operation::DivideRows);
         },
         "R3 <- R3 / 2", ""},
        {"a combination after one", 1,
         [](SheetSteps& d) {
             d.spin(Spin::sl1, 1);
             d.spin(Spin::sl2, 3);
             d.factor(FactorIndex(Factor::ymn), "-2");
             d.run(Operation::CombineRows);
         },
         "R4 <- R4 - 2*R2", "R_{4} \\leftarrow R_{4} - 2 R_{2}"},
        {"Pick after one", 1, [](SheetSteps& d) { d.run(Operation::Pick); },
         "Множители, обнуляющие первый столбец (Подобрать): y3 = -2, y4 = -2", ""},
        {"Compute after one", 1,
         [](SheetSteps& d) {
             d.run(Operation::Pick);
             d.run(Operation::Compute);
         },
         "Вычислить: R3 <- R3 - 2*R2, R4 <- R4 - 2*R2", "R_{3} \\leftarrow R_{3} - 2 R_{2}"},
        {"a swap in a new section after an edit", 2,
         [](SheetSteps& d) {
             d.edit(1, 1, "7");
             d.spin(Spin::men1, 1);
             d.spin(Spin::men2, 2);
             d.run(Operation::SwapRows);
         },
         "R1 <-> R2", "R_{1} \\leftrightarrow R_{2}"},
    };
    for (const RowNamesCase& c : cases) {
        SCOPED_TRACE(c.name);
        SheetSteps d({{"1", "2", "1", "1"}, {"1", "3", "2", "0"}, {"2", "6", "5", "1"}, {"0", "2", "1", "4"}});
        for (int k = 0; k < c.putBacks; ++k) {
            d.run(Operation::Pick);
            d.run(Operation::Compute);
            d.run(Operation::PutBack);
        }
        ASSERT_EQ(d.rows(), 4 - c.putBacks);
        c.act(d);
        const QString plain = d.book.plainText();
        EXPECT_TRUE(plain.contains(QLatin1Char('\n') + Text(c.plain) + QLatin1Char('\n'))) << plain.toStdString();
        if (*c.latex != 0) {
            EXPECT_TRUE(d.book.latexText().contains(Text(c.latex))) << d.book.latexText().toStdString();
        }
    }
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
    // The chain of matrices in one align*, the arrows joined to the matrix above; each list of
    // operations, the ledger and the step down in words between them; the summary at the end.
    // A page breaks only where a step or the summary begins (\\journalstep); each operation is
    // one box; every row of a matrix is as tall as a row of fractions.
    const QString expected = Text(
        "% Тривикс: журнал шагов.\n"
        "% Нужны пакеты (pdflatex):\n"
        "%   \\usepackage[T2A]{fontenc}\n"
        "%   \\usepackage[utf8]{inputenc}\n"
        "%   \\usepackage{graphicx}\n"
        "%   \\usepackage[russian]{babel}\n"
        "%   \\usepackage{amsmath}\n"
        "\\begingroup\n"
        "\\sloppy\n"
        "\\raggedright\n"
        "\\normallineskiplimit=1pt \\normallineskip=3pt \\normalbaselines\n"
        "\\postdisplaypenalty=10000\n"
        "\\providecommand{\\journalstep}{\\noalign{\\penalty0}}\n"
        "\\providecommand{\\journalunbroken}[1]{\\setbox0\\hbox{$#1$}\\ifdim\\wd0>0.9\\linewidth #1\\else\\box0 \\fi}\n"
        "\\providecommand{\\journalfit}[1]{\\resizebox{\\ifdim\\width>0.75\\linewidth 0.75\\linewidth\\else\\width\\fi}{!}{$\\displaystyle #1$}}\n"
        "\\noindent \\textbf{Раздел 1}\\par\n"
        "\\begin{align*}\n"
        "A &= \\begin{pmatrix}\n"
        "1 & 2\\rule[-1.1em]{0pt}{2.7em} \\\\\n"
        "4 & 1\\rule[-1.1em]{0pt}{2.7em}\n"
        "\\end{pmatrix} \\\\\n"
        "\\intertext{$M$ \\textemdash{} текущая матрица (сейчас $M = A$): $\\det A = \\det M$}\n"
        "&\\xrightarrow{\\textstyle \\journalunbroken{R_{1} \\leftrightarrow R_{2}}} \\begin{pmatrix}\n"
        "4 & 1\\rule[-1.1em]{0pt}{2.7em} \\\\\n"
        "1 & 2\\rule[-1.1em]{0pt}{2.7em}\n"
        "\\end{pmatrix} \\\\\n"
        "\\intertext{$\\det A = -\\det M$}\n"
        "\\journalstep\n"
        "\\intertext{Множители, обнуляющие первый столбец (Подобрать): $\\journalunbroken{y_{2} = -\\frac{1}{4}}$}\n"
        "\\journalstep\n"
        "\\intertext{Вычислить: $\\journalunbroken{R_{2} \\leftarrow R_{2} - \\frac{1}{4} R_{1}}$:}\n"
        "&\\longrightarrow \\begin{pmatrix}\n"
        "4 & 1\\rule[-1.1em]{0pt}{2.7em} \\\\\n"
        "0 & \\dfrac{7}{4}\\rule[-1.1em]{0pt}{2.7em}\n"
        "\\end{pmatrix} \\\\\n"
        "\\journalstep\n"
        "\\intertext{Под ведущим элементом $\\boxed{\\textstyle 4}$ нули, вычёркиваем первую строку и первый столбец (Засунуть ответ в матрицу =\\textgreater{}):}\n"
        "&\\longrightarrow \\begin{pmatrix}\n"
        "\\dfrac{7}{4}\\rule[-1.1em]{0pt}{2.7em}\n"
        "\\end{pmatrix} \\\\\n"
        "\\intertext{$\\det A = -1 \\cdot 4 \\cdot \\frac{7}{4} = -7$}\n"
        "\\journalstep\n"
        "\\intertext{Итог: треугольный вид $U$ (ведущие элементы отмечены), $\\det A$ \\textemdash{} произведение диагонали с учётом перестановок и множителей строк}\n"
        "U &= \\begin{pmatrix}\n"
        "\\,\\boxed{4}\\, & 1\\rule[-1.1em]{0pt}{2.7em} \\\\\n"
        "0 & \\,\\boxed{\\dfrac{7}{4}}\\,\\rule[-1.1em]{0pt}{2.7em}\n"
        "\\end{pmatrix}\n"
        "\\end{align*}\n"
        "\\nopagebreak\n"
        "\\noindent $\\det A = \\left(-1\\right) \\cdot \\bigl(4 \\cdot \\frac{7}{4}\\bigr) = -7$\\par\n"
        "\n"
        "\\endgroup\n");
    EXPECT_EQ(d.book.latexText(), expected);
}

TEST_F(JournalTest, LatexWritesFractionsAndCombinations)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    const QString latex = d.book.latexText();
    EXPECT_TRUE(latex.contains(Text("\\intertext{Множители, обнуляющие первый столбец (Подобрать): $\\journalunbroken{y_{2} = -\\frac{1}{3}}$, $\\journalunbroken{y_{3} = -\\frac{2}{3}}$}\n")));
    // A list of operations is written in full beneath the matrix before, not stacked over an arrow.
    EXPECT_TRUE(latex.contains(Text("\\intertext{Вычислить: $\\journalunbroken{R_{2} \\leftarrow R_{2} - \\frac{1}{3} R_{1}}$, "
                                    "$\\journalunbroken{R_{3} \\leftarrow R_{3} - \\frac{2}{3} R_{1}}$:}\n&\\longrightarrow \\begin{pmatrix}")));
    EXPECT_TRUE(latex.contains(Text("0 & \\dfrac{5}{3} & -\\dfrac{2}{3}\\rule[-1.1em]{0pt}{2.7em} \\\\\n")));  // in a matrix at full size
}


// The matrix the grid shows, at the journal's exact values.
std::vector<std::vector<Rational>> Visible(const SheetSteps& d)
{
    std::vector<std::vector<Rational>> a(static_cast<std::size_t>(d.rows()));
    for (int r = 1; r <= d.rows(); ++r)
        for (int c = 1; c <= d.columns(); ++c)
            a[static_cast<std::size_t>(r - 1)].push_back(d.book.cellValue(c, r, d.cell(c, r)).value_or(0));
    return a;
}

// Brings the matrix down to 1 × 1 by Pick, Compute and Put back, a row with a first entry that
// is not zero swapped up first; stops at a first column of zeros.
void Reduce(SheetSteps& d)
{
    for (int k = 1; k <= 8; ++k)
        d.factor(FactorIndex(Factor::ym, k), "1");
    do {
        if (!d.pivotPickCompute())
            return;
        if (d.rows() > 1)
            d.run(Operation::PutBack);
    } while (d.rows() > 1);
}

// A cell that holds megabytes of no number is quoted by its two ends: the entries stay the size
// of a matrix, on screen, in the plain text and in LaTeX.
TEST_F(JournalTest, ALongTextIsQuotedByItsEnds)
{
    SheetSteps d({{"1", "2"}, {"3", "4"}});
    const QString head = QStringLiteral("x") + QString(199, QLatin1Char('7'));
    const QString tail = QString(199, QLatin1Char('7')) + QStringLiteral("9");
    const QString text = head + QString(1 << 20, QLatin1Char('7')) + tail;
    d.other([&](SheetTexts& s) { SheetSteps::set(s, 2, 1, text); });
    d.run(Operation::SwapRows);
    d.run(Operation::Compute);
    const QString quoted = QStringLiteral("\u00ab") + head + QChar(0x2026) + tail + QStringLiteral("\u00bb");
    for (const QString& journal : {d.book.screenText(), d.book.plainText()}) {
        EXPECT_LT(journal.size(), 4000);
        EXPECT_TRUE(journal.contains(quoted)) << "the matrix shows the text's ends";
        EXPECT_TRUE(journal.contains(QStringLiteral("\u043d\u0435 \u0447\u0438\u0441\u043b\u043e: ") + quoted))
            << "the break names it the same way";
    }
    const QString latex = d.book.latexText();
    EXPECT_LT(latex.size(), 4000);
    EXPECT_TRUE(latex.contains(QStringLiteral("\\text{") + head + QStringLiteral("\\ldots{}") + tail + QLatin1Char('}')));
    // Up to 401 characters a text is quoted whole.
    const QString whole = head + QLatin1Char('7') + tail;
    d.other([&](SheetTexts& s) { SheetSteps::set(s, 2, 1, whole); });
    d.run(Operation::Compute);
    EXPECT_TRUE(d.book.plainText().contains(QStringLiteral("\u00ab") + whole + QStringLiteral("\u00bb")));
}

// A cell may hold any character a paste brings, NUL among them: each of an entry's three forms
// stays whole and its own (the screen's, the plain text's with its "== " headings, the LaTeX's
// with the character written as its code), however the entries are kept in memory.
TEST_F(JournalTest, ACellTextWithANulKeepsEveryFormOfTheEntryWhole)
{
    SheetSteps d({{"1", "2"}, {"3", "4"}});
    const QString nul = QStringLiteral("7") + QChar(0) + QStringLiteral("8");
    d.run(Operation::SwapRows);
    d.other([&](SheetTexts& s) { SheetSteps::set(s, 1, 1, nul); });
    d.run(Operation::SwapRows);
    d.run(Operation::Compute);
    ASSERT_GE(d.book.size(), 2u);
    for (std::size_t i = d.book.first(); i < d.book.size(); ++i) {
        SCOPED_TRACE(i);
        const journal::Entry entry = d.book.entry(i);
        EXPECT_FALSE(entry.latex.contains(QChar(0))) << entry.latex.toStdString();
        EXPECT_FALSE(entry.latex.contains(QStringLiteral("== "))) << entry.latex.toStdString();
        EXPECT_FALSE(entry.plain.contains(QLatin1Char('\\'))) << entry.plain.toStdString();
        EXPECT_FALSE(entry.screen.contains(QLatin1Char('\\'))) << entry.screen.toStdString();
    }
    const QString latex = d.book.latexText();
    EXPECT_TRUE(latex.contains(QStringLiteral("7\\texttt{U+0000}8"))) << latex.toStdString();
    EXPECT_TRUE(d.book.plainText().contains(QStringLiteral("\u00ab") + nul + QStringLiteral("\u00bb")));
    EXPECT_TRUE(d.book.plainText().startsWith(QStringLiteral("== "))) << d.book.plainText().toStdString();
}

// Every way the ledger breaks is mended: as soon as an operation starts from a square matrix of
// numbers again (a typo corrected, a factor set right, or simply the next step), a new section
// starts from that matrix and reaches its determinant like any other.
TEST_F(JournalTest, EveryBrokenLedgerStartsAgainFromTheMatrixOnScreen)
{
    const std::vector<std::vector<const char*>> three = {{"2", "1", "1"}, {"1", "3", "2"}, {"1", "0", "4"}};
    const struct {
        const char* name;
        std::vector<std::vector<const char*>> matrix;
        std::function<void(SheetSteps&)> breaks;
        const char* said;  // the break's line
        bool restartLine;  // the new section says it takes up the broken one
    } cases[] = {
        {"a typo, corrected", {{"1/3", "2"}, {"3", "4"}},
         [](SheetSteps& d) {
             d.run(Operation::Compute);
             d.edit(1, 1, "1");
         },
         "элемент a(1,1) не число: «1/3»", false},
        {"a scale factor of zero", three,
         [](SheetSteps& d) {
             d.factor(FactorIndex(Factor::ym, 2), "0");
             d.run(Operation::MultiplyRows);
             d.edit(1, 2, "5");  // the zero row typed anew
         },
         "строка 2 умножена на 0", false},
        {"a Compute that left the first column", three,
         [](SheetSteps& d) {
             d.factor(FactorIndex(Factor::y, 2), "-0,4");
             d.factor(FactorIndex(Factor::y, 3), "-0,5");
             d.run(Operation::Compute);
             d.run(Operation::PutBack);
         },
         "после «Вычислить» элемент a(2,1) = 1/5, а не 0", true},
        {"an error after the matrix changed", three,
         [](SheetSteps& d) {
             d.factor(FactorIndex(Factor::ym, 1), "2");
             d.factor(FactorIndex(Factor::ym, 2), "0");
             d.run(Operation::DivideRows);
         },
         "операция прервана ошибкой, когда матрица уже изменилась", true},
        {"a swap with a row beyond the matrix", three,
         [](SheetSteps& d) {
             d.edit(1, 5, "7");  // a hidden row, typed: no new section
             d.spin(Spin::men1, 2);
             d.spin(Spin::men2, 5);
             d.run(Operation::SwapRows);
         },
         "строка 5 за пределами матрицы", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SheetSteps d(c.matrix);
        c.breaks(d);
        EXPECT_TRUE(d.book.plainText().contains(Text("det A: цепочка прервана: ") + Text(c.said))) << d.book.plainText().toStdString();
        const Rational expected = ExactDeterminant(Visible(d));
        Reduce(d);
        if (d.rows() == 1 && d.book.size() > 0 && !d.book.entry(d.book.size() - 1).opensSection)
            d.run(Operation::Pick);  // a 1 × 1 matrix left by the break: its own section states it
        const QString text = d.book.plainText();
        EXPECT_TRUE(text.contains(QStringLiteral("== ") + Text("Раздел 2") + QStringLiteral(" ==\n"))) << text.toStdString();
        EXPECT_EQ(text.contains(Text("Цепочка раздела 1 прервалась")), c.restartLine) << text.toStdString();
        EXPECT_EQ(LastLine(text), QStringLiteral("det A = ") + QString::fromStdString(expected.get_str())) << text.toStdString();
    }
}

// The operations as a textbook writes them: signs folded into the operation, a factor of 1 left
// out, a division as a division.
TEST_F(JournalTest, TheNotationOfTheOperations)
{
    using namespace journal::layout;
    using journal::Style;
    const std::optional<Rational> none;
    const struct {
        QString made;
        const char16_t* screen;
        const char* plain;
    } cases[] = {
        {CombineLabel(2, 1, Q("-3"), {}, Style::Screen), u"R\u2082 \u2190 R\u2082 \u2212 3\u00b7R\u2081", "R2 <- R2 - 3*R1"},
        {CombineLabel(2, 1, Q("3"), {}, Style::Screen), u"R\u2082 \u2190 R\u2082 + 3\u00b7R\u2081", "R2 <- R2 + 3*R1"},
        {CombineLabel(2, 1, Q("1"), {}, Style::Screen), u"R\u2082 \u2190 R\u2082 + R\u2081", "R2 <- R2 + R1"},
        {CombineLabel(3, 1, Q("-1"), {}, Style::Screen), u"R\u2083 \u2190 R\u2083 \u2212 R\u2081", "R3 <- R3 - R1"},
        {CombineLabel(2, 1, Q("-1/3"), {}, Style::Screen), u"R\u2082 \u2190 R\u2082 \u2212 (1/3)\u00b7R\u2081", "R2 <- R2 - (1/3)*R1"},
        {CombineLabel(2, 1, none, QStringLiteral("x"), Style::Screen), u"R\u2082 \u2190 R\u2082 + (\u00abx\u00bb)\u00b7R\u2081", "R2 <- R2 + («x»)*R1"},
        {ScaleLabel(1, Q("-13"), {}, true, Style::Screen), u"R\u2081 \u2190 R\u2081 / (\u221213)", "R1 <- R1 / (-13)"},
        {ScaleLabel(1, Q("3"), {}, true, Style::Screen), u"R\u2081 \u2190 R\u2081 / 3", "R1 <- R1 / 3"},
        {ScaleLabel(2, Q("1/2"), {}, true, Style::Screen), u"R\u2082 \u2190 R\u2082 / (1/2)", "R2 <- R2 / (1/2)"},
        {ScaleLabel(1, Q("-1"), {}, false, Style::Screen), u"R\u2081 \u2190 \u2212R\u2081", "R1 <- -R1"},
        {ScaleLabel(1, Q("-2"), {}, false, Style::Screen), u"R\u2081 \u2190 \u22122\u00b7R\u2081", "R1 <- -2*R1"},
        {ScaleLabel(1, Q("1/2"), {}, false, Style::Screen), u"R\u2081 \u2190 (1/2)\u00b7R\u2081", "R1 <- (1/2)*R1"},
        {SwapLabel(true, 1, 3, Style::Screen), u"R\u2081 \u2194 R\u2083", "R1 <-> R3"},
        {SwapLabel(false, 1, 2, Style::Screen), u"C\u2081 \u2194 C\u2082", "C1 <-> C2"},
        {LedgerLine(Q("-1"), Q("13"), Q("-13"), Style::Screen), u"det A = \u22121 \u00b7 13 \u00b7 det M = \u221213 \u00b7 det M",
         "det A = -1 * 13 * det M = -13 * det M"},
        {LedgerLine(Q("1"), Q("-1"), Q("-1"), Style::Screen), u"det A = \u2212det M", "det A = -det M"},
        {DetLine({Q("13"), Q("-450/13")}, Q("-450"), Style::Screen), u"det A = 13 \u00b7 (\u2212450/13) = \u2212450",
         "det A = 13 * (-450/13) = -450"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.made, QString::fromUtf16(c.screen));
        // The same piece in plain text: made again with Style::Plain from the same call.
        QString plain = c.made;
        plain.replace(QChar(0x2212), QLatin1Char('-')).replace(QChar(0x00b7), QStringLiteral("*"));
        plain.replace(QStringLiteral(" \u2190 "), QStringLiteral(" <- ")).replace(QStringLiteral(" \u2194 "), QStringLiteral(" <-> "));
        for (int k = 1; k <= 3; ++k)
            plain.replace(QChar(0x2080 + k), QString::number(k));
        plain.replace(QStringLiteral(" * "), QStringLiteral(" * "));
        EXPECT_EQ(plain, Text(c.plain));
    }
    EXPECT_EQ(CombineLabel(2, 1, Q("-3"), {}, Style::Plain), QStringLiteral("R2 <- R2 - 3*R1"));
    EXPECT_EQ(ScaleLabel(1, Q("-13"), {}, true, Style::Plain), QStringLiteral("R1 <- R1 / (-13)"));
    EXPECT_EQ(DetLine({Q("13"), Q("-450/13")}, Q("-450"), Style::Plain), QStringLiteral("det A = 13 * (-450/13) = -450"));
    // In LaTeX each operation is one box that a line break does not part.
    EXPECT_EQ(CombineLabel(2, 1, Q("-1/3"), {}, Style::Latex), QStringLiteral("\\journalunbroken{R_{2} \\leftarrow R_{2} - \\frac{1}{3} R_{1}}"));
    EXPECT_EQ(ScaleLabel(1, Q("-13"), {}, true, Style::Latex), QStringLiteral("\\journalunbroken{R_{1} \\leftarrow R_{1} / \\left(-13\\right)}"));
}

}  // namespace

namespace {

// A Compute whose row count is negative computes nothing, as one whose count is no count (which
// ends it with an error): its line names no rows, and its result has none.
TEST_F(JournalTest, AComputeOverNoRowsWritesNoRows)
{
    const struct {
        const char* rows;
        const char* entry;
    } cases[] = {
        {"", "Вычислить: строки не изменились (прервано ошибкой)\n"},
        {"-2", "Вычислить: строки не изменились\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        SheetSteps d({{"1", "2"}, {"3", "4"}});
        d.run(Operation::Pick);
        d.run(Operation::Compute);
        d.sheet.spin(Spin::bb) = QString::fromLatin1(c.rows);
        d.run(Operation::Compute);
        ASSERT_EQ(d.book.size(), 3u);
        EXPECT_EQ(d.book.entry(2).plain.toStdString(), c.entry);
        d.book.latexText();
    }
}

}  // namespace

namespace {

// The lines of the summary's U in plain text, the title line left out.
QStringList SummaryRows(const Journal& j, int n)
{
    const QStringList lines = j.plainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(Text("Итог: ")))
            return lines.mid(i + 1, n);
    return {};
}

// A column swap after a Put back moves the entries of the row kept: the worked example with
// C1 <-> C2 of the 2 × 2 matrix. Its summary, worked by hand.
TEST_F(JournalTest, TheSummaryFollowsAColumnSwapIntoTheRowsKept)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);  // [5/3 -2/3 / -2/3 -1/3], row 3 1 2 kept
    d.spin(Spin::menstolb1, 1);
    d.spin(Spin::menstolb2, 2);
    d.run(Operation::SwapColumns);  // [-2/3 5/3 / -1/3 -2/3], the row kept is 3 2 1
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);  // -2/3 - 1/2 · 5/3 = -3/2
    EXPECT_EQ(SummaryRows(d.book, 3), (QStringList{"[ [3]       2       1 ]", "[   0  [-2/3]     5/3 ]",
                                                   "[   0       0  [-3/2] ]"}));
    EXPECT_EQ(LastLine(d.book.plainText()), QStringLiteral("det A = -3"));
    // The sign of the swap stands apart from the diagonal's product.
    EXPECT_TRUE(d.book.plainText().contains(QStringLiteral("det A = (-1) * (3 * (-2/3) * (-3/2)) = -3\n")));
}

// U, entry by entry, is the matrix the steps made of A: a model that applies every step to the
// whole n × n matrix (a swap of columns to the rows already kept too) ends where the summary
// says, in random reductions with swaps of rows and columns, scalings and combinations.
TEST_F(JournalTest, TheSummaryIsTheMatrixTheStepsMadeEntryByEntry)
{
    std::mt19937 random(23);
    const auto draw = [&](int size) { return 1 + static_cast<int>(random() % static_cast<unsigned>(size)); };
    int summaries = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int n = 2 + round % 5;
        const RandomIntegers a(random, n);
        SheetSteps d(a.typed());
        std::vector<std::vector<Rational>> w = a.values;
        const auto at = [&](int row, int column) -> Rational& {
            return w[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        };
        bool reached = true;
        for (int done = 0; done + 1 < n; ++done) {
            const int size = n - done;
            const int c1 = draw(size);
            const int c2 = draw(size);
            d.spin(Spin::menstolb1, c1);
            d.spin(Spin::menstolb2, c2);
            d.run(Operation::SwapColumns);
            for (int r = 0; r < n; ++r)
                std::swap(at(r, done + c1 - 1), at(r, done + c2 - 1));
            const int scaled = draw(size);
            d.factor(FactorIndex(Factor::ym, scaled), "-2");
            d.run(Operation::MultiplyRows);
            d.factor(FactorIndex(Factor::ym, scaled), "1");
            for (int c = 0; c < n; ++c)
                at(done + scaled - 1, c) *= -2;
            const int source = draw(size);
            const int target = draw(size);
            d.spin(Spin::sl1, source);
            d.spin(Spin::sl2, target);
            d.factor(FactorIndex(Factor::ymn), "3");
            d.run(Operation::CombineRows);
            for (int c = 0; c < n; ++c)
                at(done + target - 1, c) += 3 * (source == target ? at(done + target - 1, c) : at(done + source - 1, c));
            int pivot = 1;
            while (pivot <= size && at(done + pivot - 1, done) == 0)
                ++pivot;
            if (pivot > size) {
                reached = false;
                break;
            }
            d.spin(Spin::men1, 1);
            d.spin(Spin::men2, pivot);
            d.run(Operation::SwapRows);
            std::swap(w[static_cast<std::size_t>(done)], w[static_cast<std::size_t>(done + pivot - 1)]);
            d.run(Operation::Pick);
            d.run(Operation::Compute);
            d.run(Operation::PutBack);
            for (int r = done + 1; r < n; ++r) {
                const Rational m = at(r, done) / at(done, done);
                for (int c = 0; c < n; ++c)
                    at(r, c) -= m * at(done, c);
            }
        }
        if (!reached)
            continue;
        ++summaries;
        const QStringList rows = SummaryRows(d.book, n);
        ASSERT_EQ(rows.size(), n) << d.book.plainText().toStdString();
        for (int r = 0; r < n; ++r) {
            QString row = rows[r];
            row.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            const QStringList cells = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_EQ(cells.size(), n) << rows[r].toStdString();
            for (int c = 0; c < n; ++c)
                EXPECT_EQ(Q(cells[c].toLatin1().constData()), at(r, c)) << "U(" << r + 1 << ", " << c + 1 << ")\n"
                                                                        << d.book.plainText().toStdString();
        }
    }
    EXPECT_GE(summaries, 30);
}

}  // namespace

namespace {

// The summary's product names each factor where it came from: the sign of the swap, each scaling's
// factor of det in the order of the steps (R1 <- R1 / 2 gives 2, R2 <- 2 R2 gives 1/2), then U's
// diagonal in parentheses; in plain text and in LaTeX alike.
TEST_F(JournalTest, TheSummaryProductKeepsEachFactorApart)
{
    const std::vector<std::vector<const char*>> typed = {{"2", "4", "1", "3"}, {"1", "1", "2", "0"}, {"3", "0", "1", "2"}, {"1", "2", "0", "1"}};
    SheetSteps d(typed);
    d.spin(Spin::men1, 1);
    d.spin(Spin::men2, 2);
    d.run(Operation::SwapRows);
    d.factor(FactorIndex(Factor::ym, 1), "2");
    d.run(Operation::DivideRows);
    d.factor(FactorIndex(Factor::ym, 1), "1");
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    d.factor(FactorIndex(Factor::ym, 2), "2");
    d.run(Operation::MultiplyRows);
    d.factor(FactorIndex(Factor::ym, 2), "1");
    for (int level = 0; level < 3 && d.rows() > 1; ++level) {
        ASSERT_TRUE(d.pivotPickCompute());
        d.run(Operation::PutBack);
    }
    ASSERT_EQ(d.rows(), 1);
    std::vector<std::vector<Rational>> a(4, std::vector<Rational>(4));
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            a[r][c] = std::stoi(typed[r][c]);
    const QString det = QString::fromStdString(ExactDeterminant(a).get_str());
    const QStringList lines = d.book.plainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    const QString product = lines[lines.size() - 2];
    EXPECT_TRUE(product.startsWith(QStringLiteral("det A = (-1) * 2 * 1/2 * ("))) << product.toStdString();
    EXPECT_TRUE(product.endsWith(QStringLiteral(") = ") + det)) << product.toStdString();
    EXPECT_EQ(LastLine(d.book.plainText()), QStringLiteral("det A = ") + det);
    EXPECT_TRUE(d.book.latexText().contains(QStringLiteral("\\det A = \\left(-1\\right) \\cdot 2 \\cdot \\frac{1}{2} \\cdot \\bigl(")))
        << d.book.latexText().toStdString();
}

}  // namespace
