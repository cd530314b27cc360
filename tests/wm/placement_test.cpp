// The five windows and the two message boxes on an X server whose window manager draws thin
// borders (1 px, a 20 px title bar): the frames stand where the program puts them, whatever
// the borders, and the boxes stand in the middle of the screen. Run by ctest through
// tools/with-window-manager.sh.
#include "app/helpmessage.h"
#include "app/startup.h"
#include "forms/errorbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <ostream>

void PrintTo(const QPoint& point, std::ostream* out) { *out << point.x() << ", " << point.y(); }

namespace {

// Waits until the window manager has framed the shown window, Qt knows the frame, and the
// frame has stopped moving and resizing (the manager may map it small first).
bool Framed(QWidget* window)
{
    const bool framed = QTest::qWaitFor([window] {
        const QWindow* handle = window->windowHandle();
        return window->isVisible() && handle != nullptr && !handle->frameMargins().isNull();
    }, 10000);
    if (!framed)
        return false;
    QRect last;
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(50);
        const QRect now = window->frameGeometry();
        if (now == last && now.width() > window->width() && now.height() > window->height())
            return true;
        last = now;
    }
    return false;
}

class WindowManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through tools/with-window-manager.sh";
        windows = CreateWindows();
        windows.form1->show();
        ASSERT_TRUE(Framed(windows.form1.get())) << "no window manager framed the main window";
    }

    // The frame of the modal box that `show` opens, taken once it is framed.
    static QRect BoxFrame(const std::function<void()>& show)
    {
        QRect frame;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) {
                ADD_FAILURE() << "no box opened";
                return;
            }
            if (Framed(box))
                frame = box->frameGeometry();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        show();
        return frame;
    }

    static void ExpectCentred(const QRect& frame)
    {
        ASSERT_FALSE(frame.isEmpty());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The boxes have no resize handle at their foot, which the main window's frame shows:
        // a few pixels of the guess stay.
        EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 3) << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height();
        EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 3) << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height();
    }

    ProgramWindows windows;
};

TEST_F(WindowManagerTest, EveryWindowsFrameStandsAtItsPlace)
{
    EXPECT_EQ(windows.form1->frameGeometry().topLeft(), QPoint(237, 302));
    const std::pair<QDialog*, QPoint> secondary[] = {
        {windows.form2(), {235, 511}},
        {windows.form3(), {147, 57}},
        {windows.form4(), {485, 404}},
        {windows.form5(), {628, 264}},
    };
    for (const auto& [window, place] : secondary) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        ASSERT_TRUE(Framed(window));
        EXPECT_EQ(window->frameGeometry().topLeft(), place);
        window->hide();
    }
}

TEST_F(WindowManagerTest, ErrorBoxStandsInTheMiddleOfTheScreen)
{
    const ErrorPresenter previous = SetErrorPresenter({});
    const QRect frame = BoxFrame([] { ErrorBox(InOutError(3)); });
    SetErrorPresenter(previous);
    ExpectCentred(frame);
}

TEST_F(WindowManagerTest, HelpMessageStandsInTheMiddleOfTheScreen)
{
    const HelpPresenter previous = SetHelpPresenter({});
    const QRect frame = BoxFrame([] { ShowHelpMessage(); });
    SetHelpPresenter(previous);
    ExpectCentred(frame);
}

}  // namespace
