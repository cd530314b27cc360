// The elimination step through the main window's real buttons: "Подобрать", "Вычислить",
// "Засунуть ответ в матрицу =>" and the double click on the grid, on the window's own controls
// (the answer window's wrapping, a hidden factor field, the error box). What each operation
// does is tested in tests/ops on a plain sheet.
#include "tests/support/mainwindow_fixture.h"
#include "workspace/matrixgrid.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <vector>

namespace {

const QString CrLf = QStringLiteral("\r\n");

class EliminationTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetDecimalSeparator(QLatin1Char(','));  // the fixture restores the separator
    }

    // Sets the size with the size fields (each change clears the visible matrix), then writes
    // the cells row by row.
    void enter(int columns, int rows, const QStringList& cells)
    {
        form().aa->setValue(columns);
        form().bb->setValue(rows);
        ASSERT_EQ(cells.size(), columns * rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                setCell(c, r, cells[(r - 1) * columns + (c - 1)]);
    }

    // The visible matrix, row by row.
    QStringList matrix()
    {
        QStringList cells;
        for (int r = 1; r <= form().bb->value(); ++r)
            for (int c = 1; c <= form().aa->value(); ++c)
                cells << cell(c, r);
        return cells;
    }

    QString factor(int row) { return ws().factorText(Factor::y, row); }
    void setFactor(int row, const QString& text) { ws().setFactorText(Factor::y, row, text); }
    void setFactors(const QStringList& texts)
    {
        for (int k = 0; k < texts.size(); ++k)
            setFactor(k + 2, texts[k]);
    }
    QStringList factors(int last)
    {
        QStringList texts;
        for (int k = 2; k <= last; ++k)
            texts << factor(k);
        return texts;
    }

    void pick() { click(form().Button9); }
    void compute() { click(form().Button1); }
    void putBack() { click(form().Button3); }
    QString answer() { return ws().answerText(); }
    QString sizes() { return form().aa->fieldText() + QLatin1Char('x') + form().bb->fieldText(); }

    // The error texts shown since the last call.
    QStringList newErrors()
    {
        const QStringList shown = errors().mid(seen_);
        seen_ = errors().size();
        return shown;
    }

private:
    qsizetype seen_ = 0;
};

QString Answer(const QString& sign, const QStringList& rows)
{
    QString text = sign;
    for (const QString& row : rows)
        text += CrLf + row;
    return text;
}

TEST_F(EliminationTest, WorkedExampleThroughTheButtons)
{
    enter(3, 3, {"3", "1", "2", "1", "2", "0", "2", "0", "1"});
    pick();
    EXPECT_EQ(factors(3), (QStringList{"-0,333333333333333", "-0,666666666666667"}));
    compute();
    EXPECT_EQ(answer(), QStringLiteral("+\r\n3 | 1 | 2 | \r\n0 | 1,667 | -0,667 | \r\n0 | -0,667 | -0,333 | "));
    putBack();
    EXPECT_EQ(sizes(), QStringLiteral("2x2"));
    EXPECT_EQ(matrix(), (QStringList{"1,66666666666667", "-0,666666666666666", "-0,666666666666667",
                                     "-0,333333333333334"}));
    EXPECT_EQ(newErrors(), QStringList{});
}

TEST_F(EliminationTest, EightByEightAnswerHasNineLinesAndWrapsOnlyOnDisplay)
{
    QStringList cells;
    for (int i = 0; i < 64; ++i)
        cells << QStringLiteral("1234567,%1").arg(i + 100);
    enter(8, 8, cells);
    compute();
    const QStringList lines = answer().split(CrLf);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], QStringLiteral("1234567,1 | 1234567,101 | 1234567,102 | 1234567,103 | 1234567,104 | "
                                       "1234567,105 | 1234567,106 | 1234567,107 | "));
    EXPECT_GT(ws().displayedAnswerLines().size(), 9);
}

TEST_F(EliminationTest, PickWritesHiddenFieldsWhole)
{
    enter(1, 3, {"3", "1", "2"});
    form().bb->setValue(3);
    form().y3->hide();
    pick();
    EXPECT_EQ(factor(3), QStringLiteral("-0,666666666666667"));
}

TEST_F(EliminationTest, PutBackShowsTheSizeChangeErrorAndGoesOn)
{
    enter(3, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    compute();
    form().bb->setFieldText(QString());
    newErrors();
    putBack();
    // Lowering aa runs the size change, which cannot count the rows; then bb gets "1".
    EXPECT_EQ(newErrors(), QStringList{QStringLiteral("'' is not a valid integer value.")});
    EXPECT_EQ(sizes(), QStringLiteral("2x1"));
    EXPECT_EQ(matrix(), (QStringList{"5", "6"}));
}

TEST_F(EliminationTest, DoubleClickOnTheGridComputesOnce)
{
    enter(2, 2, {"1", "2", "3", "4"});
    setFactor(2, QStringLiteral("-3"));
    const QString expected = Answer("+", {"1 | 2 | ", "0 | -2 | "});
    MatrixGrid* grid = form().ShMatriza;
    const QPoint header = grid->visualRect(grid->model()->index(0, 1)).center();
    const QPoint cell = grid->visualRect(grid->model()->index(2, 2)).center();

    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, header);
    EXPECT_EQ(answer(), expected);

    // Inside the open editor, with the text typed so far and not committed.
    typeIntoCell(2, 2, QStringLiteral("-5"), false);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    QTest::mouseDClick(editor, Qt::LeftButton, {}, editor->rect().center());
    QApplication::processEvents();  // Compute runs once the editor has had its double click
    EXPECT_EQ(answer(), Answer("+", {"1 | 2 | ", "0 | -11 | "}));

    // Once per double click: an invalid cell is reported once.
    setCell(1, 1, QStringLiteral("bad"));
    newErrors();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(newErrors(), QStringList{QStringLiteral("'bad' is not a valid floating point value.")});
}

}  // namespace
