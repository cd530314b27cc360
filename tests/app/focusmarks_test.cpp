// Where the keyboard focus is, seen at a glance in the windows as drawn: the grid's current cell
// and the answer window carry the focus mark while they have the focus and lose it with the
// focus; a button that has the focus after a dialog closed shows the style's own focus frame.
// ctest runs this program at the usual scale and again at twice the scale (QT_SCALE_FACTOR=2),
// where the mark is twice as many pixels of the screen wide.
#include "app/startup.h"
#include "dialogs/tform3.h"
#include "tests/support/mainwindow_fixture.h"
#include "forms/focusmark.h"
#include "journal/journalwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// How many pixels of the screen, from the outer edge inwards along the middle of each side,
// are in `colour` before another colour begins; the smallest of the four sides.
int EdgeDepth(const QImage& image, const QColor& colour)
{
    const auto run = [&](int x, int y, int dx, int dy) {
        int n = 0;
        while (x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixelColor(x, y).rgb() == colour.rgb()) {
            ++n;
            x += dx;
            y += dy;
        }
        return n;
    };
    const int w = image.width();
    const int h = image.height();
    return std::min({run(w / 2, 0, 0, 1), run(w / 2, h - 1, 0, -1), run(0, h / 2, 1, 0), run(w - 1, h / 2, -1, 0)});
}

class FocusMarksTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        QApplication::setStyle(CreateProgramStyle());  // as the program starts
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }

    static int Scale() { return static_cast<int>(std::lround(qApp->devicePixelRatio())); }

    // The window as drawn, over the place of `widget` (its children included).
    QImage drawn(const QWidget* widget, const QRect& part = {})
    {
        QApplication::processEvents();
        const QRect within = part.isNull() ? widget->rect() : part;
        const QRect inWindow(widget->mapTo(&form(), within.topLeft()), within.size());
        return form().grab(inWindow).toImage();
    }

    QImage currentCell()
    {
        MatrixGrid* grid = form().ShMatriza;
        const QRect cell = grid->visualRect(grid->currentIndex());
        return drawn(grid->viewport(), cell);
    }
};

TEST_F(FocusMarksTest, TheGridsCurrentCellCarriesTheMarkWhileTheGridHasTheFocus)
{
    const QColor mark = FocusColour(form().ShMatriza->palette());
    form().ShMatriza->setFocus(Qt::TabFocusReason);
    ws().setCell(1, 1, QStringLiteral("0"));
    EXPECT_EQ(EdgeDepth(currentCell(), mark), focusmark::Width * Scale());
    // The mark follows the current cell.
    form().aa->setValue(2);
    QTest::keyClick(form().ShMatriza, Qt::Key_Right);
    ASSERT_EQ(form().ShMatriza->currentIndex().column(), 2);
    EXPECT_EQ(EdgeDepth(currentCell(), mark), focusmark::Width * Scale());
    // Without the focus, no mark: the cell looks as before.
    QTest::keyClick(form().ShMatriza, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_FALSE(form().ShMatriza->hasFocus());
    EXPECT_EQ(EdgeDepth(currentCell(), mark), 0);
}

TEST_F(FocusMarksTest, TheAnswerWindowCarriesTheMarkWhileItHasTheFocus)
{
    AnswerEdit* answer = form().Memo1;
    const QColor mark = FocusColour(answer->palette());
    EXPECT_EQ(EdgeDepth(drawn(answer), mark), 0);
    QTest::mouseClick(answer->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    ASSERT_TRUE(answer->hasFocus());
    // An answer written into it keeps the mark.
    answer->setPlainText(QStringLiteral("+\n1 2\n3 4"));
    EXPECT_EQ(EdgeDepth(drawn(answer), mark), focusmark::Width * Scale());
    click(form().Button9);
    EXPECT_EQ(EdgeDepth(drawn(answer), mark), 0);
}

// The journal's text, reached by Tab from its buttons, shows the mark as the answer window does.
TEST_F(FocusMarksTest, TheJournalsTextCarriesTheMarkWhenTabReachesIt)
{
    form().N4->trigger();
    auto* journal = form().findChild<JournalWindow*>();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(journal));
    const QColor mark = FocusColour(journal->entries->palette());
    const auto drawnText = [&] {
        QApplication::processEvents();
        return journal->grab(QRect(journal->entries->mapTo(journal, QPoint(0, 0)), journal->entries->size())).toImage();
    };
    journal->save->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(EdgeDepth(drawnText(), mark), 0);
    for (int i = 0; i < 10 && !journal->entries->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(journal->entries->hasFocus());
    EXPECT_EQ(EdgeDepth(drawnText(), mark), focusmark::Width * Scale());
    journal->copyText->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(journal->entries->hasFocus());
    EXPECT_EQ(EdgeDepth(drawnText(), mark), 0);
}

TEST_F(FocusMarksTest, AfterTheFontDialogClosesItsButtonShowsTheFocus)
{
    const FontDialogRunner previous = SetFontDialogRunner([](const FontChoice&, QWidget*) -> std::optional<FontChoice> {
        return std::nullopt;  // cancelled
    });
    bool checked = false;
    ASSERT_TRUE(runModal([&] { form().N2->trigger(); }, [&](QWidget* window) {
        auto* settings = qobject_cast<TForm3*>(window);
        ASSERT_NE(settings, nullptr);
        QPushButton* button = settings->Button2;
        const auto look = [&] {
            QApplication::processEvents();
            return button->grab().toImage();
        };
        ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
        const QImage without = look();  // the focus is on "OK" when the window opens
        ASSERT_FALSE(button->hasFocus());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());  // the dialog, cancelled
        ASSERT_TRUE(button->hasFocus());
        EXPECT_NE(look(), without) << "the button with the focus looks as one without";
        checked = true;
    }));
    SetFontDialogRunner(previous);
    EXPECT_TRUE(checked);
}

}  // namespace
