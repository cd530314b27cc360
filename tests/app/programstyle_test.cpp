// The program's style: the platform's own look, with the menu bar's button for items that do
// not fit getting its picture only when it is first needed.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

QImage Drawn(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

TEST(ProgramStyleTest, StandardPicturesAreThePlatformStylesOwn)
{
    const std::unique_ptr<QStyle> style(CreateProgramStyle());
    QStyle* platform = QApplication::style();
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxCritical, QStyle::SP_DialogOkButton}) {
        SCOPED_TRACE(which);
        const QIcon icon = style->standardIcon(which);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(Drawn(icon), Drawn(platform->standardIcon(which)));
    }
}

TEST(ProgramStyleTest, AMenuBarTooNarrowForItsItemsShowsItsButtonWithThePicture)
{
    const QImage platformPicture = Drawn(QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    QApplication::setStyle(CreateProgramStyle());  // as the program starts; the application owns it
    QMainWindow window;
    for (const char* title : {"Выход", "Настройки", "?", "Ещё один пункт", "И ещё"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("x"));
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* more = window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    EXPECT_FALSE(more->icon().isNull());
    EXPECT_EQ(Drawn(more->icon()), platformPicture);
}

}  // namespace
