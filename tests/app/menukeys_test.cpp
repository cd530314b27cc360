// The menu bar from the keyboard, through key events as the window system gives them: Alt
// alone and F10 put the bar in its keyboard mode on its first item, the arrows move along it
// and open "?", Enter runs an item, Esc leaves the bar and gives the focus back; "Журнал" shows
// its Ctrl+J in its tooltip.
#include "app/startup.h"
#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace {

class MenuKeysTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        QApplication::setStyle(CreateProgramStyle());  // as the program starts
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        ASSERT_EQ(QApplication::focusWidget(), form().ShMatriza);
    }

    QMenuBar* bar() { return form().menuBar(); }
    QString current() { return bar()->activeAction() != nullptr ? bar()->activeAction()->text() : QString(); }
    // A key pressed and released where the keyboard focus is, as the window system sends it.
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k, modifiers);
    }
    static void lonelyAlt()
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
    }
};

TEST_F(MenuKeysTest, AltAloneOrF10OpensTheBarOnItsFirstItemAndEscLeavesIt)
{
    struct Case {
        const char* name;
        void (*open)();
    };
    const Case cases[] = {{"Alt", &MenuKeysTest::lonelyAlt}, {"F10", [] { key(Qt::Key_F10); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_TRUE(bar()->hasFocus());
        EXPECT_EQ(current(), QStringLiteral("Выход"));
        key(Qt::Key_Right);
        EXPECT_EQ(current(), QStringLiteral("Настройки"));
        key(Qt::Key_Left);
        key(Qt::Key_Left);  // round to the last
        EXPECT_EQ(current(), QStringLiteral("?"));
        key(Qt::Key_Escape);
        EXPECT_EQ(current(), QString());
        EXPECT_EQ(QApplication::focusWidget(), form().ShMatriza) << "the focus comes back";
        // Pressed twice, the key leaves the bar again.
        c.open();
        EXPECT_TRUE(bar()->hasFocus());
        c.open();
        EXPECT_FALSE(bar()->hasFocus());
        EXPECT_EQ(QApplication::focusWidget(), form().ShMatriza);
    }
}

TEST_F(MenuKeysTest, AltWithAnotherKeyDoesNotOpenTheBar)
{
    QWidget* grid = form().ShMatriza;
    QTest::keyPress(grid, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::AltModifier);
    QTest::keyRelease(grid, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(bar()->hasFocus());
    EXPECT_EQ(current(), QString());
}

TEST_F(MenuKeysTest, ArrowsOpenTheHelpMenuAndEnterRunsAnItem)
{
    key(Qt::Key_F10);
    key(Qt::Key_Left);
    ASSERT_EQ(current(), QStringLiteral("?"));
    key(Qt::Key_Down);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, form().N3);
    // "О программе" is highlighted; Down, then Enter runs "Справка".
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), form().N32);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !helpTexts().isEmpty(); }, 2000));
    EXPECT_EQ(helpTexts().size(), 1);
}

TEST_F(MenuKeysTest, EnterOnTheJournalOpensIt)
{
    key(Qt::Key_F10);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    ASSERT_EQ(current(), QStringLiteral("Журнал"));
    key(Qt::Key_Return);
    QWidget* journal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &form() && w->isVisible() && w->objectName().contains(QStringLiteral("ournal"), Qt::CaseInsensitive))
            journal = w;
    EXPECT_NE(journal, nullptr);
    EXPECT_FALSE(bar()->hasFocus());
}

TEST_F(MenuKeysTest, TheJournalItemShowsItsShortcutInItsTooltipAndTheCaptionsStay)
{
    QStringList captions;
    for (const QAction* item : bar()->actions())
        captions << item->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Выход"), QStringLiteral("Настройки"), QStringLiteral("Журнал"),
                                     QStringLiteral("Задание…"), QStringLiteral("?")}));
    const QRect journal = bar()->actionGeometry(form().N4);
    ASSERT_FALSE(journal.isEmpty());
    QHelpEvent help(QEvent::ToolTip, journal.center(), bar()->mapToGlobal(journal.center()));
    QApplication::sendEvent(bar(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Журнал (Ctrl+J)"));
    const QRect exercise = bar()->actionGeometry(form().N5);
    QHelpEvent exerciseHelp(QEvent::ToolTip, exercise.center(), bar()->mapToGlobal(exercise.center()));
    QApplication::sendEvent(bar(), &exerciseHelp);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Задание… (Ctrl+E)"));
    // An item without a shortcut shows none.
    const QRect exit = bar()->actionGeometry(form().N1);
    QHelpEvent none(QEvent::ToolTip, exit.center(), bar()->mapToGlobal(exit.center()));
    QApplication::sendEvent(bar(), &none);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(MenuKeysTest, TheItemTheKeyboardIsOnIsMarkedInTheHighlightColour)
{
    const QColor highlight = bar()->palette().color(QPalette::Highlight);
    const auto marked = [&] {
        const QImage image = bar()->grab(bar()->actionGeometry(form().N1)).toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == highlight ? 1 : 0;
        return count;
    };
    EXPECT_EQ(marked(), 0);
    key(Qt::Key_F10);
    ASSERT_EQ(current(), QStringLiteral("Выход"));
    EXPECT_GT(marked(), 100) << "a mark the eye finds at once, not a line";
    key(Qt::Key_Escape);
    EXPECT_EQ(marked(), 0);
}

// A click outside the bar leaves its keyboard mode wherever it lands, as a click on a control
// does: Enter then no longer runs the item that was highlighted ("Выход" would end the program).
TEST_F(MenuKeysTest, AClickOutsideTheBarLeavesItsKeyboardMode)
{
    struct Case {
        const char* name;
        std::function<QPoint()> where;  // in the main window
    };
    const Case cases[] = {
        {"an empty place", [&] { return QPoint(form().width() - 4, form().height() - 4); }},
        {"a label", [&] { return form().Label3->mapTo(&form(), form().Label3->rect().center()); }},
        {"a control", [&] { return form().ShMatriza->mapTo(&form(), form().ShMatriza->rect().center()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form().ShMatriza->setFocus();
        key(Qt::Key_F10);
        ASSERT_EQ(current(), QStringLiteral("Выход"));

        const QPoint at = c.where();
        QWidget* under = form().childAt(at);
        QWidget* target = under != nullptr ? under : &form();
        ASSERT_FALSE(bar()->isAncestorOf(target) || target == bar());
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&form(), at));
        EXPECT_EQ(current(), QString());
        EXPECT_FALSE(bar()->hasFocus());
        key(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(form().isVisible()) << "Enter ended the program";
        if (!form().isVisible()) {
            form().show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        }
    }
}

}  // namespace
