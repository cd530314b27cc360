// The practice mode through the real window, with keys and clicks that come from the X server at
// a person's pace (xdotool): the mode turned on by its key, the worked example's first column
// cleared by typed steps with one slip made and mended, an accepted check taken back with Ctrl+Z
// and made again, then the program's Put back, Pick, Compute and Put back; the journal has the
// student's steps and det A = −3; the mode off again leaves the window as before. Run by ctest
// through tools/with-window-manager.sh.
#include "app/practicemode.h"
#include "app/tform1.h"
#include "core/numbertext.h"
#include "journal/journal.h"
#include "tests/support/xserver.h"
#include "workspace/matrixgrid.h"
#include "workspace/practiceswitch.h"
#include "workspace/spinfield.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

class RealPracticeTest : public XServerTest {
public:
    void SetUp() override
    {
        XServerTest::SetUp();
        if (HasFatalFailure())
            return;
        SetDecimalSeparator(QLatin1Char(','));
        form().aa->setValue(3);
        form().bb->setValue(3);
        const char* const rows[3][3] = {{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                typeIntoCell(c, r, QString::fromLatin1(rows[r - 1][c - 1]));
        grid()->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        ws().practice().setOn(false);
        MainWindowTest::TearDown();
    }

    MatrixGrid* grid() { return form().ShMatriza; }
    QString verdict() { return form().practice()->verdictLine()->text(); }

    // At a person's pace: 120 ms between keys.
    void keys(const QStringList& names) { xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("120")} + names); }
    void type(const QString& text)
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("120"), QStringLiteral("--"), text});
    }
    void click(QWidget* widget)
    {
        const QPoint at = widget->mapTo(&form(), widget->rect().center());
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(form().winId()),
                 QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(QApplication::doubleClickInterval() + 100);  // two clicks in a row are no double click
    }
    // Row `row` typed from its first cell along with Tab, the last one ended with Return.
    void typeRow(int row, const QString& cells)
    {
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(row, 1));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        type(cells);
        keys({QStringLiteral("Return")});
    }
};

TEST_F(RealPracticeTest, AWorkedExampleByTypedStepsAndThenByTheProgram)
{
    ASSERT_FALSE(ws().practice().isOn());
    keys({QStringLiteral("ctrl+shift+p")});
    ASSERT_TRUE(ws().practice().isOn());
    ASSERT_NE(form().practice(), nullptr);
    EXPECT_TRUE(form().practice()->checkButton()->isVisible());

    // R₂ ← R₂ − (1/3)·R₁, checked by Ctrl+Enter.
    typeRow(2, QStringLiteral("0\t1,66666666666667\t-0,666666666666667"));
    keys({QStringLiteral("ctrl+Return")});
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Верно: R\u2082 \u2190 R\u2082 \u2212 (1/3)\u00b7R\u2081"));
    const std::size_t entries = form().journal().size();
    // Ctrl+Z takes the accepted check back; the typed row stays, and the check accepts it again.
    keys({QStringLiteral("ctrl+z")});
    EXPECT_EQ(form().journal().size(), entries - 1);
    EXPECT_EQ(ws().cell(2, 2), QStringLiteral("1,66666666666667"));
    click(form().practice()->checkButton());
    EXPECT_EQ(form().journal().size(), entries);
    EXPECT_TRUE(verdict().startsWith(QStringLiteral("Верно")));

    // R₃ ← R₃ − (2/3)·R₁ with a value rounded too early, checked from inside the cell's editor.
    grid()->setFocus();
    grid()->setCurrentIndex(grid()->model()->index(3, 1));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    type(QStringLiteral("0\t-0,666666666666667\t-0,33"));
    keys({QStringLiteral("ctrl+Return")});
    EXPECT_TRUE(verdict().contains(QStringLiteral("округлено слишком рано"))) << verdict().toStdString();
    EXPECT_FALSE(grid()->matrix()->mark(3, 3).isEmpty());
    EXPECT_TRUE(grid()->matrix()->mark(1, 3).isEmpty());
    EXPECT_TRUE(grid()->matrix()->mark(2, 3).isEmpty());
    EXPECT_EQ(form().journal().size(), entries) << form().journal().plainText().toStdString();
    // Mended.
    grid()->setCurrentIndex(grid()->model()->index(3, 3));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    type(QStringLiteral("-0,333333333333333"));
    keys({QStringLiteral("Return"), QStringLiteral("ctrl+Return")});
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Верно: R\u2083 \u2190 R\u2083 \u2212 (2/3)\u00b7R\u2081"));
    EXPECT_TRUE(grid()->matrix()->mark(3, 3).isEmpty());

    // The program's own steps from there: Put back, Pick, Compute, Put back.
    click(form().Button3);
    EXPECT_EQ(form().aa->value(), 2);
    click(form().Button9);
    click(form().Button1);
    click(form().Button3);
    EXPECT_EQ(form().aa->value(), 1);
    const QString text = form().journal().plainText();
    EXPECT_EQ(text.count(QStringLiteral("Ученик: ")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ученик: R3 <- R3 - (2/3)*R1\n[ 3     1     2 ]\n[ 0   5/3  -2/3 ]\n[ 0  -2/3  -1/3 ]\n")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("; проверок 4, из них нашли ошибку 1; подсказок 0\ndet A = -3\n"))) << text.toStdString();

    // Off again by its key: the controls go, Ctrl+Enter does nothing, the buttons work as always.
    keys({QStringLiteral("ctrl+shift+p")});
    EXPECT_FALSE(ws().practice().isOn());
    EXPECT_FALSE(form().practice()->checkButton()->isVisible());
    const std::size_t after = form().journal().size();
    keys({QStringLiteral("ctrl+Return")});
    EXPECT_EQ(form().journal().size(), after);
    click(form().Button2);  // a swap of rows 1 and 2 on the 1 × 1 matrix: R₁ ↔ R₂ outside it
    EXPECT_EQ(form().journal().size(), after + 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
