// The grid's keys through the main window: keys go to the window and Qt delivers them to the
// widget that has the focus (the grid or the editor of its current cell), as a person's keys do.
#include "app/tform1.h"
#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <vector>

namespace {

class GridKeysTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        grid()->setFocus();
    }

    MatrixGrid* grid() { return form().ShMatriza; }
    QWindow* window() { return form().windowHandle(); }

    void setSize(int columns, int rows)
    {
        form().aa->setValue(columns);
        form().bb->setValue(rows);
    }
    QModelIndex index(int column, int row) { return grid()->model()->index(row, column); }
    QPoint current() { return {grid()->currentIndex().column(), grid()->currentIndex().row()}; }
    void setCurrent(int column, int row)
    {
        grid()->setFocus();
        grid()->setCurrentIndex(index(column, row));
    }
    QPoint centreOf(int column, int row) { return grid()->visualRect(index(column, row)).center(); }
    // The current cell's editor is open.
    bool editing() { return grid()->indexWidget(grid()->currentIndex()) != nullptr; }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(window(), key, modifiers); }
    // Each character as a key press of its own, with no pause between them.
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }

    // The header cells keep their numbers whatever the keys did.
    void expectHeadersKept()
    {
        EXPECT_EQ(cell(0, 0), QString());
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(cell(k, 0), QString::number(k));
            EXPECT_EQ(cell(0, k), QString::number(k));
        }
    }
};

// A click on the current cell opens its editor only after the double-click interval; a key
// typed in that time used to be lost, and the editor then opened on the old text.
TEST_F(GridKeysTest, KeysTypedRightAfterAClickOnTheCurrentCellLandInIt)
{
    const struct {
        const char* name;
        bool inputMethod;
    } cases[] = {{"key press", false}, {"input method", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSize(3, 3);
        setCurrent(2, 2);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(1, 1));  // makes it current
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(1, 1));  // on the current cell
        ASSERT_FALSE(editing());  // Qt waits for a possible double click
        if (c.inputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("7"));
            QApplication::sendEvent(grid(), &commit);
        } else {
            type(QStringLiteral("7"));
        }
        EXPECT_EQ(cell(1, 1), QStringLiteral("7"));
        type(QStringLiteral("5"));
        key(Qt::Key_Return);
        EXPECT_EQ(cell(1, 1), QStringLiteral("75"));
        EXPECT_FALSE(editing());
        // The wait ends without opening an editor on the cell again.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_FALSE(editing());
        EXPECT_EQ(cell(1, 1), QStringLiteral("75"));
        EXPECT_EQ(current(), QPoint(1, 1));
    }
}

// Enter closes the editor at once, so the next key starts a new edit of the cell instead of
// running into the old one. The keys come as a burst, as from a fast typist: each goes to the
// widget that has the focus at that moment, with no turn of the event loop between them.
TEST_F(GridKeysTest, KeysTypedRightAfterEnterStartANewEdit)
{
    setSize(2, 2);
    setCurrent(1, 1);
    const auto burst = [](auto key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    burst('7');
    burst(Qt::Key_Return);
    burst('8');
    burst(Qt::Key_Enter, Qt::KeypadModifier);
    burst(Qt::Key_Down);
    burst('9');
    burst(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cell(1, 1), QStringLiteral("8"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("9"));
    EXPECT_FALSE(editing());
}

TEST_F(GridKeysTest, AMatrixTypedRowByRowWithTabReadsBack)
{
    const struct {
        const char* name;
        int pauseMs;  // after each key: none, or a person's pace with the event loop running
    } paces[] = {{"no pause", 0}, {"person's pace", 15}};
    for (const auto& pace : paces) {
        SCOPED_TRACE(pace.name);
        setSize(4, 4);
        setCurrent(1, 1);
        QStringList entries;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                entries << QStringLiteral("%1%2").arg(r == 2 && c == 3 ? QStringLiteral("-") : QString()).arg(10 * r + c);
        entries[5] = QStringLiteral("0,25");
        for (const QString& entry : entries) {
            for (const QChar ch : entry) {
                QTest::keyClick(window(), ch.toLatin1());
                if (pace.pauseMs > 0)
                    QTest::qWait(pace.pauseMs);
            }
            key(Qt::Key_Tab);
            if (pace.pauseMs > 0)
                QTest::qWait(pace.pauseMs);
        }
        key(Qt::Key_Escape);
        QApplication::processEvents();
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                EXPECT_EQ(cell(c, r), entries[(r - 1) * 4 + c - 1]) << "cell " << c << ", " << r;
        EXPECT_EQ(current(), QPoint(1, 1));  // Tab on the last cell goes round to the first
        EXPECT_TRUE(grid()->hasFocus());
        expectHeadersKept();
    }
}

TEST_F(GridKeysTest, TheCurrentCellIsAlwaysAMatrixCell)
{
    const struct {
        const char* name;
        int columns, rows;
        QPoint from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint to;
    } cases[] = {
        {"Tab", 3, 2, {1, 1}, Qt::Key_Tab, Qt::NoModifier, {2, 1}},
        {"Tab at the row's end", 3, 2, {3, 1}, Qt::Key_Tab, Qt::NoModifier, {1, 2}},
        {"Tab on the last cell", 3, 2, {3, 2}, Qt::Key_Tab, Qt::NoModifier, {1, 1}},
        {"Tab on a 1 x 1 matrix", 1, 1, {1, 1}, Qt::Key_Tab, Qt::NoModifier, {1, 1}},
        {"Shift+Tab", 3, 2, {2, 2}, Qt::Key_Tab, Qt::ShiftModifier, {1, 2}},
        {"Shift+Tab at the row's start", 3, 2, {1, 2}, Qt::Key_Tab, Qt::ShiftModifier, {3, 1}},
        {"Shift+Tab on the first cell", 3, 2, {1, 1}, Qt::Key_Tab, Qt::ShiftModifier, {3, 2}},
        {"Backtab on the first cell", 3, 2, {1, 1}, Qt::Key_Backtab, Qt::ShiftModifier, {3, 2}},
        {"Left at column 1", 3, 2, {1, 2}, Qt::Key_Left, Qt::NoModifier, {1, 2}},
        {"Up at row 1", 3, 2, {2, 1}, Qt::Key_Up, Qt::NoModifier, {2, 1}},
        {"Right at the last column", 3, 2, {3, 1}, Qt::Key_Right, Qt::NoModifier, {3, 1}},
        {"Down at the last row", 3, 2, {2, 2}, Qt::Key_Down, Qt::NoModifier, {2, 2}},
        {"Right", 3, 2, {1, 2}, Qt::Key_Right, Qt::NoModifier, {2, 2}},
        {"Down", 3, 2, {3, 1}, Qt::Key_Down, Qt::NoModifier, {3, 2}},
        {"Home", 3, 2, {3, 2}, Qt::Key_Home, Qt::NoModifier, {1, 2}},
        {"End", 3, 2, {1, 1}, Qt::Key_End, Qt::NoModifier, {3, 1}},
        {"Ctrl+Home", 3, 2, {3, 2}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
        {"Ctrl+End", 3, 2, {1, 1}, Qt::Key_End, Qt::ControlModifier, {3, 2}},
        {"Page Up", 3, 4, {2, 4}, Qt::Key_PageUp, Qt::NoModifier, {2, 1}},
        {"Page Down", 3, 4, {2, 1}, Qt::Key_PageDown, Qt::NoModifier, {2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tab also moves from an open editor; the other keys move its text cursor there.
        const bool tab = c.key == Qt::Key_Tab || c.key == Qt::Key_Backtab;
        for (const bool fromEditor : {false, tab}) {
            SCOPED_TRACE(fromEditor ? "from the open editor" : "from the grid");
            key(Qt::Key_Escape);
            setSize(c.columns, c.rows);
            setCurrent(c.from.x(), c.from.y());
            if (fromEditor) {
                type(QStringLiteral("e"));
                ASSERT_TRUE(editing());
            }
            key(c.key, c.modifiers);
            EXPECT_EQ(editing(), fromEditor);  // Tab in the editor edits the next cell
            if (fromEditor) {
                key(Qt::Key_Escape);
                EXPECT_EQ(cell(c.from.x(), c.from.y()), QStringLiteral("e"));
            }
            EXPECT_EQ(current(), c.to);
            EXPECT_TRUE(grid()->isAncestorOf(QApplication::focusWidget()) || grid()->hasFocus());
            // A key typed now lands in the cell reached.
            key(Qt::Key_Escape);
            type(QStringLiteral("x"));
            key(Qt::Key_Return);
            EXPECT_EQ(cell(c.to.x(), c.to.y()), QStringLiteral("x"));
            expectHeadersKept();
        }
    }
}

TEST_F(GridKeysTest, ClicksOnHeaderCellsLeaveTheCurrentCell)
{
    setSize(3, 3);
    setCurrent(2, 3);
    for (const QPoint header : {QPoint(0, 0), QPoint(0, 2), QPoint(3, 0)}) {
        SCOPED_TRACE(testing::Message() << "header " << header.x() << ", " << header.y());
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(header.x(), header.y()));
        EXPECT_EQ(current(), QPoint(2, 3));
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(1, 1));
        QTest::mouseMove(grid()->viewport(), centreOf(header.x(), header.y()));
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(header.x(), header.y()));
        EXPECT_EQ(current(), QPoint(1, 1)) << "a drag from (1, 1) over the header";
        setCurrent(2, 3);
    }
    type(QStringLiteral("4"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(2, 3), QStringLiteral("4"));
    expectHeadersKept();
}

TEST_F(GridKeysTest, TheCurrentCellFollowsWhenTheMatrixShrinks)
{
    setSize(4, 4);
    setCurrent(4, 4);
    form().bb->setValue(2);
    EXPECT_EQ(current(), QPoint(4, 2));
    form().aa->setValue(1);
    EXPECT_EQ(current(), QPoint(1, 2));
    form().bb->setValue(1);
    EXPECT_EQ(current(), QPoint(1, 1));
    form().aa->setValue(5);  // growing keeps it
    EXPECT_EQ(current(), QPoint(1, 1));
    key(Qt::Key_End);
    EXPECT_EQ(current(), QPoint(5, 1));
    type(QStringLiteral("3"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(5, 1), QStringLiteral("3"));
    expectHeadersKept();
}

// Tab stays inside the grid; Ctrl+Tab and Ctrl+Shift+Tab leave it along the window's focus
// order, from the grid and from the open editor (whose text is kept).
TEST_F(GridKeysTest, CtrlTabLeavesTheGridAlongTheFocusOrder)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    } cases[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, true},
        {"Ctrl+Shift+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Ctrl+Backtab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool fromEditor : {false, true}) {
            SCOPED_TRACE(fromEditor ? "from the open editor" : "from the grid");
            setSize(2, 2);
            setCurrent(2, 1);
            if (fromEditor) {
                type(QStringLiteral("6"));
                ASSERT_TRUE(editing());
            }
            key(c.key, c.modifiers);
            QWidget* expected = c.forward ? static_cast<QWidget*>(form().Button9) : form().sl2;
            EXPECT_TRUE(expected->hasFocus()) << "focus on "
                                              << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
            EXPECT_FALSE(editing());
            EXPECT_EQ(current(), QPoint(2, 1));
            if (fromEditor) {
                EXPECT_EQ(cell(2, 1), QStringLiteral("6"));
            }
            // Tab from the control before the grid comes back to it.
            grid()->setFocus();
        }
    }
    form().sl2->setFocus();
    key(Qt::Key_Tab);
    EXPECT_TRUE(grid()->hasFocus());
}

}  // namespace
