// Undo, redo and the grid's clipboard, through the main window's real controls and keys.
#include "app/tform1.h"
#include "tests/support/mainwindow_fixture.h"
#include "app/history.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <initializer_list>

namespace {

// Starts each test from a 3 × 3 matrix set through the window's own size fields, so the history
// already holds the steps of those size changes. Tests that count steps must therefore measure
// from the count they find, not from zero.
class HistoryTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetDecimalSeparator(QLatin1Char(','));
        // A 3 × 3 matrix with factors, a hidden text and a typed scale factor.
        form().aa->setValue(3);
        form().bb->setValue(3);
        // The sizes are set first because a size change writes "0" into the cells and would wipe
        // texts entered earlier. The table is indexed row first while setCell takes the column
        // first, so cells[0][2], "2", goes to column 3, row 1.
        const char* const cells[3][3] = {{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                setCell(c, r, QString::fromLatin1(cells[r - 1][c - 1]));
        // Lies outside the 3 × 3 part on show, so that comparing whole states also covers texts
        // the user cannot see.
        setCell(6, 6, QStringLiteral("hidden"));
        form().ym2->setText(QStringLiteral("2"));
    }

    // The whole workspace as one comparable value; comparing it before and after a step catches a
    // change the test did not name, such as one in a hidden cell or in the answer.
    WorkspaceState state() { return ws().snapshot(); }

    // The three key helpers send to the grid whatever has the focus, because the grid has no undo
    // of its own. Sent to a text field that was typed in, the same keys would take back the typing
    // instead.
    void undoKey() { QTest::keyClick(form().ShMatriza, Qt::Key_Z, Qt::ControlModifier); }
    void redoKey() { QTest::keyClick(form().ShMatriza, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void redoKeyY() { QTest::keyClick(form().ShMatriza, Qt::Key_Y, Qt::ControlModifier); }

    // Takes the column first, as cell and setCell do, and swaps the order for the model, which
    // wants the row first.
    QModelIndex index(int column, int row) { return form().ShMatriza->model()->index(row, column); }
};

using StartTest = MainWindowTest;

// Uses the plain fixture: HistoryTest's own size changes would be there to undo. The three texts
// are those of a freshly opened window, so a first snapshot taken too early, before the headers
// were filled, would show here.
TEST_F(StartTest, ThePreparedWindowHasNothingToUndo)
{
    QTest::keyClick(form().ShMatriza, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("0"));
    EXPECT_EQ(form().y2->text(), QStringLiteral("0"));
}

// The cases share one window and run in order. A case ends with its step undone, but what its
// `prepare` did stays: after "fish paste" cell (1, 1) still reads "changed", which is no number,
// so a case that computes has to stand before it.
TEST_F(HistoryTest, EveryKindOfStepIsUndoneAndRedone)
{
    const struct {
        const char* name;
        std::function<void()> step;
        // Does nothing by default, so the loop can call it for each case; calling an empty
        // std::function would throw.
        std::function<void()> prepare = [] {};
    } cases[] = {
        {"size arrow", [this] { QTest::keyClick(form().aa, Qt::Key_Up); }},
        {"size emptied by Delete", [this] {
             QTest::keyClick(form().bb, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(form().bb, Qt::Key_Delete);
         }},
        {"reset all", [this] { click(form().Button4); }},
        {"pick", [this] { click(form().Button9); }},
        {"compute", [this] { click(form().Button1); }},
        {"put back", [this] { click(form().Button3); }, [this] { click(form().Button1); }},
        {"swap rows", [this] { click(form().Button2); }},
        {"swap columns", [this] { click(form().Button5); }},
        {"multiply", [this] { click(form().BitBtn2); }},
        {"divide", [this] { click(form().Button7); }},
        {"combine", [this] { click(form().Button6); }},
        {"scale reset", [this] { click(form().Button8); }},
        {"fish paste", [this] { click(form().SpeedButton1); },
         [this] {
             // The first click stores the matrix, and changing a cell afterwards gives the second
             // click, the step itself, something to restore. Without the change the paste would
             // leave the state as it was and fail the ASSERT_NE below.
             click(form().SpeedButton1);  // stores
             setCell(1, 1, QStringLiteral("changed"));
         }},
        {"random matrix", [this] { click(form().SpeedButton8); }},
        {"clipboard paste", [this] {
             QApplication::clipboard()->setText(QStringLiteral("a\tb\nc\td\n"));
             form().ShMatriza->setCurrentIndex(index(2, 2));
             QTest::keyClick(form().ShMatriza, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cell edit", [this] { typeIntoCell(2, 3, QStringLiteral("42")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Taken after `prepare`, so that one undo has to lead back exactly here and not to the
        // state before the preparation.
        const WorkspaceState before = state();
        c.step();
        const WorkspaceState after = state();
        // A step that changed nothing would make the undo below take back some earlier step, and
        // the comparisons would then mislead.
        ASSERT_NE(before, after);
        undoKey();
        EXPECT_EQ(state(), before);
        redoKey();
        EXPECT_EQ(state(), after);
        // The second round goes through Ctrl+Y, the first having used Ctrl+Shift+Z. The last undo
        // leaves the state as it was before the step for the next case.
        undoKey();
        redoKeyY();
        EXPECT_EQ(state(), after);
        undoKey();
        EXPECT_EQ(state(), before);
    }
    // Only the emptied size text is reported, by the size change it runs.
    EXPECT_EQ(errors(), QStringList{QStringLiteral("'' is not a valid integer value.")});
}

// A compute that fails has already emptied the answer by the time it meets the bad cell. That
// partial change has to be recorded as a step too, or the earlier answer would be lost for good.
TEST_F(HistoryTest, AnErrorStepThatChangedSomethingIsUndone)
{
    click(form().Button1);
    setCell(2, 2, QStringLiteral("abc"));
    const WorkspaceState broken = state();
    click(form().Button1);  // empties the answer, then stops at «abc»
    ASSERT_EQ(errors(), QStringList{QStringLiteral("'abc' is not a valid floating point value.")});
    EXPECT_EQ(ws().answerText(), QString());
    undoKey();
    EXPECT_EQ(state(), broken);
    EXPECT_NE(ws().answerText(), QString());
}

// The result that Button3 puts back belongs to the recorded state. The second compute works on a
// matrix with 7 in cell (2, 2); if undo restored just the visible texts, the last click would put
// back that second result and the state would differ from `putBackFirst`.
TEST_F(HistoryTest, UndoingAComputeTakesBackItsResultForPutBack)
{
    click(form().Button1);
    click(form().Button3);
    const WorkspaceState putBackFirst = state();
    undoKey();
    setCell(2, 2, QStringLiteral("7"));
    click(form().Button1);  // a second result
    undoKey();              // and back to the first
    click(form().Button3);
    EXPECT_EQ(state(), putBackFirst);
}

// After the undo the swap waits to be redone. The scale reset then starts a new line of steps, so
// the redo key must do nothing; a swap still kept would be applied to a state it was not recorded
// from.
TEST_F(HistoryTest, ANewStepDropsTheRedoSteps)
{
    click(form().Button2);
    const WorkspaceState swapped = state();
    undoKey();
    click(form().Button8);
    const WorkspaceState reset = state();
    redoKey();
    EXPECT_EQ(state(), reset);
    EXPECT_NE(state(), swapped);
}

// Undo must restore the size and the texts together. If putting the size field back to 3 ran the
// ordinary size change after the cells were restored, they would be overwritten with "0".
TEST_F(HistoryTest, UndoneSizeComesBackWithoutClearing)
{
    setCell(3, 3, QStringLiteral("33"));
    QTest::keyClick(form().bb, Qt::Key_Down);  // 3 -> 2: the size change writes "0"
    ASSERT_EQ(cell(1, 1), QStringLiteral("0"));
    undoKey();
    EXPECT_EQ(form().bb->fieldText(), QStringLiteral("3"));
    // Four rows for a size of 3, because the header row counts as visible too.
    EXPECT_EQ(form().ShMatriza->matrix()->visibleRows(), 4);
    EXPECT_EQ(cell(1, 1), QStringLiteral("3"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("33"));
    EXPECT_EQ(cell(6, 6), QStringLiteral("hidden"));
    EXPECT_FALSE(form().y3->isHidden());
}

// The typing is older than the swap, yet Ctrl+Z in the field takes back the typing: the field's
// own undo comes before the history, whatever the order of the two. The text is typed with keys
// because QLineEdit::setText would clear the field's undo list.
TEST_F(HistoryTest, TextFieldsKeepTheirOwnUndo)
{
    form().ym3->setFocus();
    form().ym3->selectAll();
    QTest::keyClicks(form().ym3, QStringLiteral("5"));
    click(form().Button2);
    QTest::keyClick(form().ym3, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form().ym3->text(), QStringLiteral("1"));  // the field's own undo
    EXPECT_EQ(form().Znak->text(), QStringLiteral("-"));  // the swap stays
}

// A field with nothing of its own to take back leaves the keys to the history: a text field
// never typed in, a spin field (which has no typing to undo), the grid.
TEST_F(HistoryTest, TheKeysGoToTheHistoryFromAFieldWithNothingOfItsOwnToTakeBack)
{
    for (QWidget* field : std::initializer_list<QWidget*>{form().ym5, form().aa, form().ShMatriza}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // A round ends with the swap redone and Znak at "-", so the reset is what gives the next
        // field the same start.
        click(form().Button4);
        click(form().Button2);
        ASSERT_EQ(form().Znak->text(), QStringLiteral("-"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form().Znak->text(), QStringLiteral("+"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(form().Znak->text(), QStringLiteral("-"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(form().Znak->text(), QStringLiteral("-"));
    }
}

// Text that the program writes into the answer window must not count as the user's typing there;
// otherwise Ctrl+Z in that window would be used up by the editor and the compute would stay.
TEST_F(HistoryTest, AnAnswerWrittenByComputeIsUndoneByTheHistoryInTheAnswerWindowToo)
{
    click(form().Button1);
    QTest::keyClick(form().Memo1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ws().answerText(), QString());
    QTest::keyClick(form().Memo1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ws().answerText().startsWith(QStringLiteral("+\r\n3 | 1 | 2 | ")));
    // Typing of the user's own in the answer window is the window's to take back.
    form().Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form().Memo1, QStringLiteral("x"));
    QTest::keyClick(form().Memo1, Qt::Key_Z, Qt::ControlModifier);
    // The "x" went in at the very end, so this ending can match only once it is gone. Had the key
    // gone to the history instead, the compute would have been undone and the answer would be
    // empty.
    EXPECT_TRUE(ws().answerText().endsWith(QStringLiteral("\r\n2 | 0 | 1 | "))) << ws().answerText().toStdString();
}

TEST_F(HistoryTest, CopyThenPasteRoundTrip)
{
    MatrixGrid* grid = form().ShMatriza;
    // Columns 1 to 3 of rows 1 and 2, so the copied text has two lines of three texts, each line
    // closed by a break.
    grid->selectionModel()->select(QItemSelection(index(1, 1), index(3, 2)), QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("3\t1\t2\n1\t2\t0\n"));
    // Paste starts at the current cell. From row 3 the two copied lines fall on rows 3 and 4, the
    // second beyond the matrix size of 3, which the paste leaves alone.
    grid->setCurrentIndex(index(1, 3));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(1, 3), QStringLiteral("3"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("2"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("2"));  // hidden row 4 receives its text
    EXPECT_EQ(form().bb->fieldText(), QStringLiteral("3"));
}

// Texts go in unchanged, outer blanks and leading zeros included. In the first case the tab that
// opens line two gives an empty text in (1, 2) and "7" in (2, 2), and the final break starts no
// third row, so (1, 3) keeps "0".
TEST_F(HistoryTest, PastedTablesAreTakenAsTheyAre)
{
    const struct {
        const char* name;
        const char* text;
        int size;  // of the grid on show
        int column;
        int row;
        std::vector<std::tuple<int, int, const char*>> expected;
    } cases[] = {
        {"CR LF and a final break", "1,5\t x \r\n\t7\r\n", 3, 1, 1, {{1, 1, "1,5"}, {2, 1, " x "}, {1, 2, ""}, {2, 2, "7"}, {1, 3, "0"}}},
        {"no final break, beyond the size", "a\tb\nc", 2, 2, 2, {{2, 2, "a"}, {3, 2, "b"}, {2, 3, "c"}, {3, 3, "0"}}},
        {"one line, no tab", "  007 ", 3, 3, 1, {{3, 1, "  007 "}, {4, 1, "0"}}},
        {"clipped at the 8th row and column", "a\tb\tc\nd\te\tf\ng\th\ti", 8, 7, 7,
         {{7, 7, "a"}, {8, 7, "b"}, {7, 8, "d"}, {8, 8, "e"}, {6, 7, "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the cells so that the "0" entries in `expected` prove that a neighbouring cell
        // was not touched by this paste or left over from the last one.
        click(form().Button4);
        form().aa->setValue(c.size);
        form().bb->setValue(c.size);
        QApplication::clipboard()->setText(QString::fromUtf8(c.text));
        form().ShMatriza->setCurrentIndex(index(c.column, c.row));
        QTest::keyClick(form().ShMatriza, Qt::Key_V, Qt::ControlModifier);
        for (const auto& [column, row, text] : c.expected)
            EXPECT_EQ(cell(column, row), QString::fromUtf8(text)) << column << ", " << row;
        EXPECT_EQ(form().aa->value(), c.size);
    }
}

}  // namespace

namespace {

// A large answer left in the answer window costs the history once, however many steps keep it:
// 1,000 swaps under a 1 MB answer used to copy it into every step.
TEST_F(HistoryTest, ALargeAnswerIsKeptOnceAcrossManySteps)
{
    constexpr int Steps = 1000;
    const QString line = QStringLiteral("0,333 | -1,667 | 2,5 | ").repeated(40);  // 920 characters
    QStringList lines;
    for (int i = 0; i < 1200; ++i)
        lines << line;
    form().Memo1->setPlainText(lines.join(QLatin1Char('\n')));  // 1.1 million characters
    const std::size_t answerBytes = static_cast<std::size_t>(state().answer.size()) * sizeof(QChar);
    // The line has 23 characters repeated 40 times, so 1,200 lines give over 1.1 million
    // characters at two bytes each, a little more than 2 MiB.
    ASSERT_GT(answerBytes, std::size_t{2} << 20);

    const History& history = form().history();
    const std::size_t earlier = history.undoCount();  // the sizes set up before
    // With a copy of the answer in each step, 1,000 swaps would need over 2 GB. The bound below
    // allows the answer once plus 8 KiB a step, roughly 10 MB.
    for (int i = 0; i < Steps; ++i)
        click(form().Button2);
    EXPECT_EQ(history.undoCount(), earlier + Steps);
    // The answer once, and a few kilobytes for each step's cells and arrays.
    EXPECT_LT(history.bytes(), answerBytes + (earlier + Steps) * std::size_t{8 << 10});
    // The lower bound shows that the answer is counted at all; a size that left it out would pass
    // the upper bound easily.
    EXPECT_GT(history.bytes(), answerBytes);

    // Every step still comes back, the answer with it.
    const QString answer = state().answer;
    for (int i = 0; i < Steps; ++i)
        undoKey();
    EXPECT_EQ(cell(1, 1), QStringLiteral("3"));
    EXPECT_EQ(history.undoCount(), earlier);
    EXPECT_EQ(state().answer, answer);
}

// Snapshots that share nothing: each holds an answer of its own of `bytes` bytes.
Snapshot Distinct(int step, qsizetype bytes)
{
    Snapshot snapshot;
    // QChar takes two bytes, hence half of `bytes` as the length. The letter repeats after 26
    // steps, so it is the number in cell 10 that tells one snapshot from another, also when
    // `bytes` is 0 and the answer is empty.
    snapshot.workspace.answer = QString(bytes / 2, QChar(u'a' + step % 26));
    snapshot.workspace.cells[10] = QString::number(step);
    return snapshot;
}

// Step i leads from snapshot i to snapshot i + 1, so undoing it must show the number i again. The
// limits are chosen so that some of the steps have to go in each case.
TEST(HistoryMemory, TheOldestStepsGoWhenTheStepsHoldMoreThanTheLimit)
{
    constexpr qsizetype AnswerBytes = qsizetype{2} << 20;
    const struct {
        std::size_t limit;
        int steps;
    } cases[] = {
        {History::DefaultByteLimit, 100},  // 64 MiB: about 31 steps of 2 MiB
        {std::size_t{5} << 20, 10},        // two steps
        {std::size_t{1} << 20, 5},         // one step holds more than the limit: the newest stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        History history(c.limit);
        for (int i = 0; i < c.steps; ++i) {
            ASSERT_TRUE(history.record(Distinct(i, AnswerBytes), Distinct(i + 1, AnswerBytes)));
            // Checked after each record, since the limit has to hold all along and not just at the
            // end. The newest step is kept even when it alone is over the limit, so that the last
            // action can still be undone.
            EXPECT_TRUE(history.bytes() <= c.limit || history.undoCount() == 1) << i;
        }
        const std::size_t kept = history.undoCount();
        EXPECT_GE(kept, 1U);
        EXPECT_LT(kept, static_cast<std::size_t>(c.steps));
        // One step more would not have fitted: nothing went that the limit did not force out.
        EXPECT_GT(history.bytes() + AnswerBytes + 4096, c.limit);

        // Undo gives the newest steps back in turn, and ends where the kept ones end.
        Snapshot shown = Distinct(c.steps, AnswerBytes);
        // Undo returns false once nothing is left, which ends the loop. With two of ten steps
        // kept, the list reads "9", "8": the newest first and no gap, so it was the oldest that
        // were dropped.
        std::vector<QString> restored;
        while (history.undo([&] { return shown; }, [&](const Snapshot& s) { shown = s; }))
            restored.push_back(shown.workspace.cells[10]);
        ASSERT_EQ(restored.size(), kept);
        for (std::size_t k = 0; k < kept; ++k)
            EXPECT_EQ(restored[k], QString::number(c.steps - 1 - static_cast<int>(k)));
    }
}

// The answers are empty here, so the number of steps is what reaches its limit and not their
// bytes.
TEST(HistoryMemory, NoMoreThanTenThousandSteps)
{
    History history;
    // The bound is inclusive, which makes Limit + 6 records and pushes out the six oldest. The
    // last one leads from Limit + 5 to Limit + 6, so the single undo below must show Limit + 5.
    for (int i = 0; i <= static_cast<int>(History::Limit) + 5; ++i)
        history.record(Distinct(i, 0), Distinct(i + 1, 0));
    EXPECT_EQ(history.undoCount(), History::Limit);
    Snapshot shown;
    ASSERT_TRUE(history.undo([&] { return shown; }, [&](const Snapshot& s) { shown = s; }));
    EXPECT_EQ(shown.workspace.cells[10], QString::number(static_cast<int>(History::Limit) + 5));
}

}  // namespace
