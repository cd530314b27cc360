// An edit of a cell is one step of the history from its first key to its end, whatever the way
// into it: Ctrl+Z after it brings the old text back whole, and the journal follows. Every key
// and click here is a real event, delivered by Qt to the widget that has the focus.
#include "app/tform1.h"
#include "journal/journalwindow.h"
#include "tests/support/mainwindow_fixture.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

class CellEditTest : public MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetDecimalSeparator(QLatin1Char(','));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        QApplication::clipboard()->clear();
        // 2 1 0 / 1 3 1 / 0 1 4, each cell typed as a step of its own.
        QTest::keyClick(form().aa, Qt::Key_Up);
        QTest::keyClick(form().aa, Qt::Key_Up);
        QTest::keyClick(form().bb, Qt::Key_Up);
        QTest::keyClick(form().bb, Qt::Key_Up);
        const char* const rows[3][3] = {{"2", "1", "0"}, {"1", "3", "1"}, {"0", "1", "4"}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                typeIntoCell(c, r, QString::fromLatin1(rows[r - 1][c - 1]));
        grid()->setFocus();
        grid()->setCurrentIndex(index(1, 1));
    }

    using MainWindowTest::cell;
    MatrixGrid* grid() { return form().ShMatriza; }
    QModelIndex index(int column, int row) { return grid()->model()->index(row, column); }
    QPoint centreOf(int column, int row) { return grid()->visualRect(index(column, row)).center(); }
    bool editing() { return grid()->indexWidget(grid()->currentIndex()) != nullptr; }
    std::size_t steps() { return form().history().undoCount(); }

    // Keys go to the window, and Qt hands them to the focus widget, as a person's keys.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The window the user types into is the active one again once a menu has closed; the
        // main window's undo and redo act only there.
        if (QApplication::activeWindow() != &form()) {
            form().activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form(); }));
        }
        QTest::keyClick(form().windowHandle(), key, modifiers);
    }
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(form().windowHandle(), c.toLatin1());
    }
    void clickCell(int column, int row)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(column, row));
    }
    static void pause() { QTest::qWait(QApplication::doubleClickInterval() + 100); }
    void undoKey() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redoKey() { key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    // Ctrl+J, and the journal as "Копировать текст" gives it.
    QString journalText()
    {
        key(Qt::Key_J, Qt::ControlModifier);
        QApplication::processEvents();
        auto* window = form().findChild<JournalWindow*>();
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return {};
        click(window->copyText);
        form().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form()));
        return QApplication::clipboard()->text();
    }

};

// Every way into an edit of cell (3, 3), with the current cell at (1, 1) before it; the edit
// then types «75» over «4» and ends with Enter. `extraSteps` counts the steps other than the
// edit that the way itself makes (the double click's Compute).
struct Way {
    const char* name;
    std::function<void(CellEditTest&)> open;
    std::size_t extraSteps = 0;
};

const Way Ways[] = {
    {"ClickOnAnotherCellThenKeysAtOnce", [](CellEditTest& t) { t.clickCell(3, 3); }},
    {"ClickOnAnotherCellThenKeysAfterAPause", [](CellEditTest& t) {
         t.clickCell(3, 3);
         t.pause();
     }},
    {"ClickOnTheCurrentCellThenKeysAtOnce", [](CellEditTest& t) {
         t.clickCell(3, 3);
         t.pause();
         t.clickCell(3, 3);  // Qt waits for a double click before it opens the editor
     }},
    {"ClickOnTheCurrentCellThenKeysOnceItsEditorOpened", [](CellEditTest& t) {
         t.clickCell(3, 3);
         t.pause();
         t.clickCell(3, 3);
         t.pause();
         EXPECT_TRUE(t.editing());
     }},
    {"KeysOnTheCurrentCell", [](CellEditTest& t) { t.key(Qt::Key_End, Qt::ControlModifier); }},
    {"KeysOnTheCurrentCellAfterAPause", [](CellEditTest& t) {
         t.key(Qt::Key_End, Qt::ControlModifier);
         t.pause();
     }},
    {"F2", [](CellEditTest& t) {
         t.key(Qt::Key_End, Qt::ControlModifier);
         t.key(Qt::Key_F2);
     }},
    {"DoubleClick", [](CellEditTest& t) {
         // As a person's: a click, and a second press that Qt takes for a double click.
         t.clickCell(3, 3);
         QTest::mouseDClick(t.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, t.centreOf(3, 3));
         QTest::mouseRelease(t.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, t.centreOf(3, 3));
         EXPECT_TRUE(t.editing());
     }, 1},
};

void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class EveryWayIntoAnEdit : public CellEditTest, public testing::WithParamInterface<Way> {
protected:
    void openEditAndType()
    {
        GetParam().open(*this);
        type(QStringLiteral("75"));
        key(Qt::Key_Return);
    }
};

std::string WayName(const testing::TestParamInfo<Way>& info) { return info.param.name; }

TEST_P(EveryWayIntoAnEdit, IsOneStepFromItsFirstKey)
{
    const std::size_t before = steps();
    const std::size_t extra = GetParam().extraSteps;
    openEditAndType();
    ASSERT_FALSE(editing());
    EXPECT_EQ(cell(3, 3), QStringLiteral("75"));
    EXPECT_EQ(steps(), before + extra + 1);
    undoKey();
    EXPECT_EQ(cell(3, 3), QStringLiteral("4"));
    EXPECT_EQ(steps(), before + extra);
    redoKey();
    EXPECT_EQ(cell(3, 3), QStringLiteral("75"));
    undoKey();
    for (std::size_t k = 0; k < extra; ++k)
        undoKey();
    EXPECT_EQ(cell(3, 3), QStringLiteral("4"));
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(ws().answerText(), QString());
    // One more undo takes back the typing of the last cell before the edit, not the edit.
    undoKey();
    EXPECT_EQ(cell(3, 3), QStringLiteral("0"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("1"));
}

// After an undone edit the journal goes on over the matrix the grid shows: two swaps of rows 1
// and 2 around it bring back the first matrix, whose determinant the ledger then states.
TEST_P(EveryWayIntoAnEdit, IsFollowedByTheJournalWhenUndone)
{
    click(form().Button2);  // rows 1 and 2
    grid()->setFocus();
    openEditAndType();
    for (std::size_t k = 0; k <= GetParam().extraSteps; ++k)
        undoKey();
    ASSERT_EQ(cell(3, 3), QStringLiteral("4"));
    click(form().Button2);  // and back
    const QString text = journalText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("R1 <-> R2\n[ 2  1  0 ]\n[ 1  3  1 ]\n[ 0  1  4 ]\ndet A = -1 * (-1) * det M = det M\n")))
        << text.toStdString();
    // No section holds a matrix the grid never showed.
    EXPECT_FALSE(text.contains(QStringLiteral("75"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("  7 ]"))) << text.toStdString();
}

// Esc in the editor gives the cell back the text it had when the edit began, whatever was typed
// or written into the editor since, and the edit leaves no step and nothing in the journal.
TEST_P(EveryWayIntoAnEdit, EscGivesBackTheTextTheCellHadAndLeavesNoStep)
{
    const QString journalBefore = journalText();
    grid()->setFocus();
    grid()->setCurrentIndex(index(1, 1));
    const std::size_t before = steps();
    GetParam().open(*this);
    type(QStringLiteral("78"));
    key(Qt::Key_Home);
    type(QStringLiteral("1"));
    ASSERT_EQ(cell(3, 3), QStringLiteral("178"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(editing());
    EXPECT_EQ(cell(3, 3), QStringLiteral("4"));
    EXPECT_EQ(steps(), before + GetParam().extraSteps);
    EXPECT_EQ(grid()->model()->index(3, 3).data().toString(), QStringLiteral("4")) << "the grid shows it";
    if (GetParam().extraSteps == 0) {
        EXPECT_EQ(journalText(), journalBefore);
    }
    // The next edit starts from the text given back, and is a step of its own.
    grid()->setFocus();
    key(Qt::Key_F2);
    ASSERT_TRUE(editing());
    key(Qt::Key_End);
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(3, 3), QStringLiteral("45"));
    EXPECT_EQ(steps(), before + GetParam().extraSteps + 1);
    undoKey();
    EXPECT_EQ(cell(3, 3), QStringLiteral("4"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("1"));
}

// Tab ends an edit and opens the next cell's: each cell typed along a row is a step of its own.
TEST_F(CellEditTest, EachCellTypedAlongARowWithTabIsAStepOfItsOwn)
{
    const std::size_t before = steps();
    type(QStringLiteral("5"));
    key(Qt::Key_Tab);
    type(QStringLiteral("6"));
    key(Qt::Key_Tab);
    type(QStringLiteral("7"));
    key(Qt::Key_Return);
    EXPECT_EQ(steps(), before + 3);
    const struct {
        const char* c1;
        const char* c2;
        const char* c3;
    } undone[] = {{"5", "6", "0"}, {"5", "1", "0"}, {"2", "1", "0"}};
    for (const auto& row : undone) {
        undoKey();
        EXPECT_EQ(cell(1, 1), QString::fromLatin1(row.c1));
        EXPECT_EQ(cell(2, 1), QString::fromLatin1(row.c2));
        EXPECT_EQ(cell(3, 1), QString::fromLatin1(row.c3));
    }
    EXPECT_EQ(steps(), before);
}

// Whatever writes into an open editor (its own undo, a paste by key or by its menu, a drop)
// belongs to the edit's step: one Ctrl+Z after the edit brings the old text back.
TEST_F(CellEditTest, EveryWriteIntoAnOpenEditorBelongsToTheEdit)
{
    const auto editor = [this] { return qobject_cast<QLineEdit*>(grid()->indexWidget(index(3, 3))); };
    const struct {
        const char* name;
        std::function<void()> write;
        const char* text;  // the cell's text after the write
    } cases[] = {
        {"the editor's own undo", [&] {
             undoKey();
             EXPECT_NE(editor(), nullptr);  // the editor's, not the history's
         }, "4"},
        {"the editor's own undo and redo", [&] {
             undoKey();
             redoKey();
             EXPECT_NE(editor(), nullptr);
         }, "75"},
        {"keys in the middle of the text", [&] {
             key(Qt::Key_Home);
             type(QStringLiteral("12"));
         }, "1275"},
        {"Ctrl+V", [this] { key(Qt::Key_V, Qt::ControlModifier); }, "7512"},
        {"the context menu's paste", [&] {
             QLineEdit* field = editor();
             ASSERT_NE(field, nullptr);
             QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, field->rect().center(),
                                         field->mapToGlobal(field->rect().center()));
             QApplication::sendEvent(field, &menuEvent);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             // Paste, in any language: its text ends with its key.
             const QString pasteKey = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
             QAction* paste = nullptr;
             for (QAction* action : menu->actions())
                 if (action->text().endsWith(pasteKey))
                     paste = action;
             ASSERT_NE(paste, nullptr);
             paste->trigger();
             menu->close();
         }, "7512"},
        {"a drop", [&] {
             QLineEdit* field = editor();
             ASSERT_NE(field, nullptr);
             QMimeData data;
             data.setText(QStringLiteral("12"));
             const QPointF at(field->width() - 2, field->height() / 2);
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(field, &enter);
             QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(field, &move);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(field, &drop);
         }, "7512"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid()->setFocus();
        grid()->setCurrentIndex(index(3, 3));
        QApplication::clipboard()->setText(QStringLiteral("12"));
        const std::size_t before = steps();
        type(QStringLiteral("75"));
        ASSERT_NE(editor(), nullptr);
        c.write();
        EXPECT_EQ(cell(3, 3), QString::fromLatin1(c.text));
        key(Qt::Key_Return);
        ASSERT_EQ(editor(), nullptr);
        const bool changed = cell(3, 3) != QStringLiteral("4");
        EXPECT_EQ(steps(), before + (changed ? 1 : 0));
        if (changed)
            undoKey();
        EXPECT_EQ(cell(3, 3), QStringLiteral("4"));
        EXPECT_EQ(steps(), before);
        EXPECT_EQ(cell(2, 3), QStringLiteral("1"));  // the step before the edit stays
    }
}

// Ctrl+Z or Ctrl+Shift+Z in an editor with no typing of its own to take back ends the edit and
// closes the editor before the history moves: what is typed next is a new edit, a step of its
// own, over the text the history brought back.
TEST_F(CellEditTest, UndoAndRedoInAnEditorWithNothingTypedEndTheEditFirst)
{
    const struct {
        const char* name;
        bool redo;
        const char* shown;   // cell (3, 3) once the history moved
        const char* typed;
    } cases[] = {{"redo", true, "4", "6"}, {"undo", false, "0", "9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid()->setFocus();
        key(Qt::Key_End, Qt::ControlModifier);
        if (c.redo)
            undoKey();  // the typing of «4», to be redone
        const std::size_t before = steps();
        key(Qt::Key_F2);
        ASSERT_TRUE(editing());
        if (c.redo)
            redoKey();
        else
            undoKey();
        EXPECT_FALSE(editing());
        EXPECT_EQ(QApplication::focusWidget(), grid());
        EXPECT_EQ(cell(3, 3), QString::fromLatin1(c.shown));
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        EXPECT_EQ(cell(3, 3), QString::fromLatin1(c.typed));
        EXPECT_EQ(steps(), c.redo ? before + 2 : before);  // the move, then the new edit
        EXPECT_EQ(form().history().redoCount(), 0u);
        undoKey();
        EXPECT_EQ(cell(3, 3), QString::fromLatin1(c.shown));
        if (c.redo)
            continue;
        redoKey();  // the new edit, not the step the history had undone
        EXPECT_EQ(cell(3, 3), QString::fromLatin1(c.typed));
    }
}

// An undo that takes away the row of the open editor leaves the keys with the grid.
TEST_F(CellEditTest, AnUndoThatRemovesTheEditedRowLeavesTheFocusOnTheGrid)
{
    QTest::keyClick(form().bb, Qt::Key_Up);
    grid()->setFocus();
    grid()->setCurrentIndex(index(1, 4));
    key(Qt::Key_F2);
    ASSERT_TRUE(editing());
    undoKey();
    EXPECT_EQ(grid()->matrix()->visibleRows(), 4);  // 3 rows and the header
    EXPECT_EQ(QApplication::focusWidget(), grid());
    type(QStringLiteral("8"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, 3), QStringLiteral("8"));
}

// A double click on a cell opens its editor and runs Compute; an error box then takes the focus,
// which ends the edit inside Compute's step. What the edit changed before is a step of its own,
// and the rest is Compute's: one Ctrl+Z for each.
TEST_F(CellEditTest, AnEditEndedByAnErrorBoxInsideAnOperationLeavesNoStepTwice)
{
    QStringList shown;
    SetErrorPresenter([&](const QString& text) {
        shown << text;
        form().Memo1->setFocus();  // as the modal box takes it
    });
    click(form().Button1);
    const QString answer = ws().answerText();
    ASSERT_FALSE(answer.isEmpty());
    typeIntoCell(1, 1, QStringLiteral("x"));
    grid()->setFocus();
    const std::size_t before = steps();
    clickCell(3, 3);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(3, 3));
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(3, 3));
    ASSERT_EQ(shown, QStringList{QStringLiteral("'x' is not a valid floating point value.")});
    EXPECT_FALSE(editing());
    EXPECT_EQ(ws().answerText(), QString());  // Compute emptied the answer, then stopped
    EXPECT_EQ(steps(), before + 1);
    grid()->setFocus();
    undoKey();
    EXPECT_EQ(ws().answerText(), answer);
    EXPECT_EQ(cell(1, 1), QStringLiteral("x"));
    undoKey();
    EXPECT_EQ(cell(1, 1), QStringLiteral("2"));
}

// A double click on the open editor itself runs Compute, whose real, modal error box runs an
// event loop of its own while Qt is still delivering the double click to the editor; the edit
// ends inside Compute, and the editor it closed must not be deleted under that delivery. The
// box is closed with Space or Enter, as a person closes it, and the program goes on.
TEST_F(CellEditTest, ADoubleClickOnTheOpenEditorThatEndsInARealErrorBoxLeavesTheGridUsable)
{
    SetErrorPresenter({});  // the real box; the fixture puts its recorder back afterwards
    for (const Qt::Key closeKey : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(closeKey == Qt::Key_Space ? "Space" : "Enter");
        clickCell(1, 1);
        pause();
        key(Qt::Key_F2);
        type(QStringLiteral("x"));
        ASSERT_TRUE(editing());
        QWidget* editor = grid()->indexWidget(index(1, 1));
        ASSERT_NE(editor, nullptr);
        const QPoint where = editor->mapTo(&form(), editor->rect().center());
        QString shown;
        const bool opened = runModal(
            [&] {
                // Through the window, as the X server's clicks come: Qt picks the receiver.
                QTest::mouseDClick(form().windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
            },
            [&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    shown = box->text();
                QTest::keyClick(modal->windowHandle(), closeKey);
            });
        ASSERT_TRUE(opened);
        EXPECT_EQ(shown, QStringLiteral("'x' is not a valid floating point value."));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        QTest::mouseRelease(form().windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
        QApplication::processEvents();
        EXPECT_FALSE(editing());
        EXPECT_EQ(cell(1, 1), QStringLiteral("x"));
        // The grid still takes clicks and keys: an edit of another cell.
        typeIntoCell(2, 1, QStringLiteral("7"));
        EXPECT_EQ(cell(2, 1), QStringLiteral("7"));
        typeIntoCell(1, 1, QStringLiteral("2"));
    }
}

INSTANTIATE_TEST_SUITE_P(CellEdit, EveryWayIntoAnEdit, testing::ValuesIn(Ways), WayName);

}  // namespace
