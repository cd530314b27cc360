// The program at twice the scale (QT_SCALE_FACTOR=2, as ctest runs this program) on a
// 1280 x 1024 screen, which holds 640 x 512 of the program's pixels: every window whose place
// would leave part of it off the screen is moved the least distance that brings it on.
#include "app/startup.h"
#include "journal/journalwindow.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

TEST(ScaledScreen, WindowsMoveOntoTheScreenByTheLeastDistance)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    const QRect area = screen->availableGeometry();
    ASSERT_EQ(area, QRect(0, 0, 640, 512));

    ProgramWindows windows = CreateWindows();
    struct Case {
        const char* name;
        QWidget* window;
        QPoint place;  // of the frame
    };
    const Case cases[] = {
        // 1021 × 457 at 237, 302: wider than the screen, so at its left edge; raised to end at its bottom.
        {"Form1", windows.form1.get(), {0, 55}},
        {"Form2", windows.form2(), {235, 380}},  // 280 × 132 at 235, 511: raised only
        {"Form3", windows.form3(), {125, 57}},   // 515 × 362 at 147, 57: moved left only
        {"Form4", windows.form4(), {137, 252}},  // 503 × 260 at 485, 404: left and up
        {"Form5", windows.form5(), {362, 264}},  // 278 × 128 at 628, 264: left only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.window->pos(), c.place);
    }
    // Shown, the main window's bottom row is on the screen: "Вычислить" and the first fish
    // (the window is wider than the screen, so its right part stays beyond the right edge).
    windows.form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.form1.get()));
    const QRect frame = windows.form1->frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint(0, 55));
    EXPECT_LE(frame.bottom(), area.bottom());
    for (const char* name : {"Button1", "SpeedButton1"}) {
        SCOPED_TRACE(name);
        auto* control = windows.form1->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_TRUE(area.intersects(onScreen));
        EXPECT_LE(onScreen.bottom(), area.bottom());
    }
}

// The journal's window, larger than the screen at this scale, opens within its free area, its
// buttons on it.
TEST(ScaledScreen, TheJournalOpensWithinTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ProgramWindows windows = CreateWindows();
    windows.form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.form1.get()));
    windows.form1->N4->trigger();
    auto* journal = windows.form1->findChild<JournalWindow*>();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(journal));
    EXPECT_TRUE(area.contains(journal->frameGeometry())) << journal->frameGeometry().width() << " x "
                                                          << journal->frameGeometry().height();
    for (QWidget* button : {static_cast<QWidget*>(journal->copyText), static_cast<QWidget*>(journal->save)}) {
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(area.contains(onScreen));
    }
}

}  // namespace
