#pragma once

// The main window on a real X server with a window manager (tools/with-window-manager.sh), driven
// by keys and clicks that come from the X server as a person's do: xdotool runs while the
// window's event loop goes on.

#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QWidget>

class XServerTest : public MainWindowTest {
public:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            << "xdotool is not installed (tools/deps.sh installs it)";
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through tools/with-window-manager.sh";
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }

    // One xdotool command, while the event loop goes on.
    static void xdotool(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QTest::qWait(100);  // the last events reach the window
    }
    // Keys by their X names ("ctrl+e", "minus"), and text typed, at a person's pace.
    static void keys(const QStringList& names)
    {
        xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + names);
    }
    static void type(const QString& text) { xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}); }
    // A click in the middle of a widget, on its window.
    static void click(QWidget* widget)
    {
        const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(widget->window()->winId()),
                 QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
};
