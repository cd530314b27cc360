// The main window on a screen that holds it and on screens that do not: ctest runs this program
// on 1280 x 1024 (it fits), at twice the scale there (640 x 512 of the window's pixels), on an
// 800 x 600 screen and at twice the scale on 1024 x 768 (512 x 384). Where the window's 1021 x 457 frame does not fit, it opens at the largest size
// that fits, inside the screen, and its controls scroll both ways, each reachable; where it fits,
// nothing differs from the window as designed.
#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <set>
#include <vector>

namespace {

const QSize DesignedFrame(1021, 457);

class FitScreenTest : public MainWindowTest {
protected:
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    static bool Fits() { return DesignedFrame.width() <= Area().width() && DesignedFrame.height() <= Area().height(); }
    QScrollArea* scroll() { return form().findChild<QScrollArea*>(QStringLiteral("WindowScroll")); }

    // Whether `control` is on show in the window, inside the screen: the whole of it, or as much
    // as the window's view holds of one wider or taller than the view ("Вычислить").
    bool onShow(const QWidget* control)
    {
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        QWidget* view = scroll() != nullptr ? scroll()->viewport() : form().centralWidget();
        const QRect seen(view->mapToGlobal(QPoint(0, 0)), view->size());
        const QRect shown = onScreen & seen;
        const bool ok = Area().contains(shown) && shown.width() == std::min(onScreen.width(), seen.width()) &&
                        shown.height() == std::min(onScreen.height(), seen.height());
        if (!ok)
            ADD_FAILURE() << control->objectName().toStdString() << " at " << onScreen.x() << ", " << onScreen.y()
                          << ", " << onScreen.width() << " x " << onScreen.height() << "; the view " << seen.x()
                          << ", " << seen.y() << ", " << seen.width() << " x " << seen.height();
        return ok;
    }
};

// What only a window that does not fit its screen does: ctest leaves these tests out where the
// window fits (test_fitscreen, 1280 x 1024 at 1x).
class ScrollingWindowTest : public FitScreenTest {
protected:
    void SetUp() override
    {
        FitScreenTest::SetUp();
        ASSERT_FALSE(Fits()) << "the window fits this screen";
    }
};

TEST_F(FitScreenTest, TheWindowOpensInsideTheScreen)
{
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(Area().width()).arg(Area().height()).toStdString());
    const QRect frame = form().frameGeometry();
    if (Fits()) {
        EXPECT_EQ(scroll(), nullptr) << "a window that fits has no scrolling part";
        EXPECT_EQ(form().centralWidget(), form().centralwidget);
        EXPECT_EQ(form().size(), QSize(1013, 430));
        EXPECT_EQ(frame.topLeft(), QPoint(237, 302));
        return;
    }
    ASSERT_NE(scroll(), nullptr);
    EXPECT_TRUE(Area().contains(frame)) << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height();
    // The largest size that fits: each side of the frame as designed or as the screen's, less
    // the usual frame (4 px borders, a 19 px title bar) that the client size is given by.
    EXPECT_EQ(form().size(), DesignedFrame.boundedTo(Area().size()) - QSize(8, 27));
    // The controls keep their designed places in what scrolls, at its designed size.
    EXPECT_EQ(scroll()->widget(), form().centralwidget);
    EXPECT_EQ(form().centralwidget->size(), QSize(1013, 430 - form().menuBar()->height()));
    EXPECT_EQ(form().SpeedButton8->pos(), QPoint(965, 3));
    EXPECT_EQ(form().ShMatriza->pos(), QPoint(388, 73));
    // It scrolls both ways: with the horizontal bar the rest of the height does not fit either.
    EXPECT_GT(scroll()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll()->verticalScrollBar()->maximum(), 0);
    // The menu stays in view above what scrolls.
    EXPECT_TRUE(Area().contains(QRect(form().menuBar()->mapToGlobal(QPoint(0, 0)), form().menuBar()->size())));
}

TEST_F(ScrollingWindowTest, EveryControlCanBeScrolledIntoView)
{
    ASSERT_NE(scroll(), nullptr);
    // The controls at the far right and bottom that a window beyond the screen's edge hid.
    const std::vector<QWidget*> controls = {form().Button4, form().SpeedButton5, form().SpeedButton7, form().ym1,
                                            form().ym8, form().BitBtn2, form().Button7, form().Button6,
                                            form().SpeedButton8, form().SpeedButton9, form().Button1, form().sl2};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QSize view = scroll()->viewport()->size();
        scroll()->ensureVisible(control->x() + control->width() / 2, control->y() + control->height() / 2,
                                std::min(control->width() / 2 + 1, view.width() / 2),
                                std::min(control->height() / 2 + 1, view.height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(onShow(control));
    }
    // The oyster, top right, by the scroll bars themselves as a mouse would move them.
    scroll()->horizontalScrollBar()->setValue(scroll()->horizontalScrollBar()->maximum());
    scroll()->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_TRUE(onShow(form().SpeedButton8));
    // A click there reaches it: the oyster fills the matrix.
    form().ShMatriza->matrix()->setText(1, 1, QStringLiteral("x"));
    click(form().SpeedButton8);
    EXPECT_NE(cell(1, 1), QStringLiteral("x"));
}

TEST_F(ScrollingWindowTest, TabBringsEachControlItFocusesIntoView)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    ASSERT_TRUE(form().ShMatriza->hasFocus());
    EXPECT_EQ(scroll()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(scroll()->verticalScrollBar()->value(), 0);
    std::set<QWidget*> seen;
    for (int i = 0; i < 60; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The spin fields' focus is in their inner text field; the field is what is seen.
        QWidget* control = focus->parentWidget() != nullptr && qobject_cast<SpinField*>(focus->parentWidget()) != nullptr
                               ? focus->parentWidget()
                               : focus;
        seen.insert(control);
        // The grid has the focus as the window opens, which shows the window from its top left.
        if (i > 0) {
            EXPECT_TRUE(onShow(control)) << control->objectName().toStdString();
        }
        // Ctrl+Tab leaves the grid; Tab moves everywhere else.
        QTest::keyClick(focus, Qt::Key_Tab, control == form().ShMatriza ? Qt::ControlModifier : Qt::NoModifier);
        QApplication::processEvents();
    }
    // The walk went round the window, the far right included.
    EXPECT_TRUE(seen.count(form().ym8) == 1 && seen.count(form().Button6) == 1 && seen.count(form().sl2) == 1);
}

// Only the keyboard scrolls a control into view: a click on a control cut by the view's edge,
// and the focus coming back to it when the settings window closes, leave the view where it was
// (a click on "Вычислить" moved it by a quarter of its width and the answer window with it).
TEST_F(ScrollingWindowTest, AClickOrTheFocusComingBackLeavesTheViewWhereItIs)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    QScrollBar* across = scroll()->horizontalScrollBar();
    QScrollBar* down = scroll()->verticalScrollBar();
    const QSize view = scroll()->viewport()->size();
    // Along each axis the view placed so that the control sticks out of it beyond its far edge,
    // 12 px of it inside, or where the view cannot scroll that far, beyond its near edge; the
    // click lands in the middle of what the view shows of it.
    const auto place = [](QScrollBar* bar, int start, int length) {
        bar->setValue(start + 12 - length);
        if (bar->value() != start + 12 - length)
            bar->setValue(start + 12);
    };
    const auto cut = [&](QWidget* control) {
        const QPoint at = control->mapTo(form().centralwidget, QPoint(0, 0));
        place(across, at.x(), view.width());
        place(down, at.y(), view.height());
        QApplication::processEvents();
        const QRect shown = QRect(control->mapTo(scroll()->viewport(), QPoint(0, 0)), control->size()) & scroll()->viewport()->rect();
        return control->mapFrom(scroll()->viewport(), shown.center());
    };
    int cutControls = 0;
    for (QWidget* control : std::vector<QWidget*>{form().Button1, form().Button9, form().ym1, form().Button6, form().y2}) {
        SCOPED_TRACE(control->objectName().toStdString());
        form().ShMatriza->setFocus();
        const QPoint at = cut(control);
        ASSERT_TRUE(control->rect().contains(at));
        if (scroll()->viewport()->rect().contains(QRect(control->mapTo(scroll()->viewport(), QPoint(0, 0)), control->size())))
            continue;  // wholly in view wherever the view is, on this screen
        ++cutControls;
        const QPoint where(across->value(), down->value());
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        EXPECT_EQ(QPoint(across->value(), down->value()), where);
        // The focus comes back to the control when the settings window closes.
        if (QApplication::focusWidget() == control) {
            cut(control);
            const QPoint shown(across->value(), down->value());
            EXPECT_TRUE(runModal([&] { form().N2->trigger(); }));
            form().activateWindow();  // as the window manager does when the window above closes
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }));
            EXPECT_EQ(QPoint(across->value(), down->value()), shown) << "after the settings window";
        }
    }
    EXPECT_GE(cutControls, 3);
    // Tab from there brings the next control into view, as before.
    form().Button1->setFocus(Qt::MouseFocusReason);
    cut(form().Button4);
    QTest::keyClick(form().Button1, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), form().Memo1);
    EXPECT_TRUE(onShow(form().Memo1));
}

// Every other window of the program opens inside the screen, and each of its controls can be
// brought into view: the window holds it whole, or scrolls to it as the main window does.
TEST_F(FitScreenTest, EveryOtherWindowFitsTheScreenOrScrolls)
{
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(Area().width()).arg(Area().height()).toStdString());
    const auto check = [&](QWidget* window) {
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(Area().contains(frame)) << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height();
        EXPECT_TRUE(window->size().width() >= window->minimumSizeHint().width() || window->layout() == nullptr);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(window) || control->focusPolicy() == Qt::NoFocus || control->inherits("QScrollBar"))
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            auto* scroll = qobject_cast<QScrollArea*>(control->parentWidget());
            for (QWidget* w = control->parentWidget(); w != nullptr && w != window && scroll == nullptr; w = w->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(w); area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(control))
                    scroll = area;
            if (scroll != nullptr)
                scroll->ensureWidgetVisible(control, 0, 0);
            QApplication::processEvents();
            const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
            QRect seen = window->rect();
            if (scroll != nullptr)
                seen = QRect(scroll->viewport()->mapTo(window, QPoint(0, 0)), scroll->viewport()->size());
            const QRect shown = place & seen;
            EXPECT_EQ(shown.width(), std::min(place.width(), seen.width()));
            EXPECT_EQ(shown.height(), std::min(place.height(), seen.height()));
        }
    };
    for (QAction* item : {form().N2, form().N31}) {
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_TRUE(runModal([&] { item->trigger(); }, check));
    }
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{form().BitBtn1, form().BitBtn3}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(runModal([&] { button->click(); }, check));
    }
    form().N4->trigger();
    QWidget* journal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &form() && w->isVisible() && w->objectName().contains(QStringLiteral("ournal"), Qt::CaseInsensitive))
            journal = w;
    check(journal);
}

}  // namespace
