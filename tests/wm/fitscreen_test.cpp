// The main window at twice the scale on an X server of 1280 x 1024 whose window manager frames
// it (openbox): the window does not fit the 640 x 512 that the screen holds of its pixels, so it
// opens inside the screen, title bar and its buttons included, and scrolls. Run by ctest through
// tools/with-window-manager.sh with QT_SCALE_FACTOR=2.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

TEST(WindowManagerScaled, TheMainWindowOpensInsideTheScreenAndScrolls)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through tools/with-window-manager.sh";
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ProgramWindows windows = CreateWindows();
    TForm1& form = *windows.form1;
    form.show();
    // Framed by the manager, and no longer moving or resizing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.windowHandle() != nullptr && !form.windowHandle()->frameMargins().isNull(); }, 10000));
    QRect last;
    for (int i = 0; i < 40 && form.frameGeometry() != last; ++i) {
        last = form.frameGeometry();
        QTest::qWait(50);
    }
    const QRect frame = form.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height()
                                      << " on " << area.width() << " x " << area.height();
    auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("WindowScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // Scrolled to its far right, the oyster is on the screen.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    QTest::qWait(50);
    const QRect oyster(form.SpeedButton8->mapToGlobal(QPoint(0, 0)), form.SpeedButton8->size());
    EXPECT_TRUE(area.contains(oyster));
}

}  // namespace
