// The workspace over a set of controls built here, without the main window around them.
#include "forms/errorbox.h"
#include "workspace/factorfield.h"
#include "workspace/matrixgrid.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

// Drives a Workspace over widgets made by the fixture and checks what the user would see. Tests
// act either on the widgets, by setValue or sent keys and mouse events, or on `ws` directly, then
// read the outcome back from both sides. A changed text in `aa` or `bb` runs ChangeSize at once,
// so the grid and the factor fields can be checked right after setValue. Errors are collected in
// `errors` instead of being presented, and a test that provokes one must expect or clear it. Cells
// are addressed column first through `ws`, but row first through the grid's model.
class WorkspaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The presenter captures this fixture, so it must not outlive it: the former one is kept
        // here and TearDown puts it back.
        previous_ = SetErrorPresenter([this](const QString& text) { errors << text; });
        window = std::make_unique<QWidget>();
        WorkspaceControls& c = controls_;
        c.window = window.get();
        c.grid = new MatrixGrid(window.get());
        // The list holds the addresses of the struct's members, so each new field is stored in the
        // controls themselves and not in a copy of the pointer.
        for (SpinField** f : {&c.aa, &c.bb, &c.men1, &c.men2, &c.menstolb1, &c.menstolb2, &c.sl1, &c.sl2})
            *f = new SpinField(window.get());
        c.znak = new QLabel(window.get());
        c.answer = new QPlainTextEdit(window.get());
        // There is no y1: the first row has no such field. The y fields start hidden, which
        // matches a matrix of one row.
        for (int k = 2; k <= 8; ++k)
            makeField(QStringLiteral("y%1").arg(k))->hide();
        for (int k = 1; k <= 8; ++k)
            makeField(QStringLiteral("ym%1").arg(k));
        makeField(QStringLiteral("ymn"));
        // The y, ym and ymn fields get no member in the controls here; they exist as named
        // children of the window. They are therefore made and named before the workspace is built.
        ws = std::make_unique<Workspace>(c);
        // Connected once `ws` exists, because the handler uses it. The call is direct, so
        // ChangeSize has finished when setValue returns, and a text it cannot read ends up in
        // `errors`.
        for (SpinField* size : {c.aa, c.bb})
            QObject::connect(size, &SpinField::textChanged, window.get(), [this] { Guarded([this] { ws->ChangeSize(); }); });
        // The fields as the main window starts them.
        for (int col = 1; col <= 8; ++col)
            for (int row = 1; row <= 8; ++row)
                ws->setCell(col, row, QStringLiteral("0"));
        for (int k = 2; k <= 8; ++k)
            ws->setFactorText(Factor::y, k, QStringLiteral("0"));
        for (int k = 1; k <= 8; ++k)
            ws->setFactorText(Factor::ym, k, QStringLiteral("1"));
        ws->setFactorText(Factor::ymn, 0, QStringLiteral("1"));
        // The second field of each pair starts at 2 and the first at 1, so a pair never starts out
        // naming the same row or column twice.
        for (Spin field : {Spin::men1, Spin::menstolb1, Spin::sl1, Spin::men2, Spin::menstolb2, Spin::sl2})
            ws->writeValue(field, field == Spin::men2 || field == Spin::menstolb2 || field == Spin::sl2 ? 2 : 1);
        window->show();
    }

    void TearDown() override { SetErrorPresenter(previous_); }

    QLineEdit* makeField(const QString& name)
    {
        auto* edit = new QLineEdit(window.get());
        edit->setObjectName(name);
        return edit;
    }

    const WorkspaceControls& c() const { return controls_; }
    // Gives null for a name that no field has, so shown() may be asked about y2 to y8 only.
    QLineEdit* field(const QString& name) const { return window->findChild<QLineEdit*>(name); }
    // isHidden() tells whether the field itself was hidden, whatever the state of the window
    // around it; isVisible() would also depend on the window being shown.
    bool shown(int k) const { return !field(QStringLiteral("y%1").arg(k))->isHidden(); }

    // The window owns the widgets and `controls_` merely points at them. `ws` is declared after
    // both, so it is destroyed first, while the widgets it works on still exist.
    std::unique_ptr<QWidget> window;
    WorkspaceControls controls_;
    std::unique_ptr<Workspace> ws;
    QStringList errors;
    ErrorPresenter previous_;
};

TEST_F(WorkspaceTest, ArrowsStepWithinOneToEightAndSignalOnlyRealChanges)
{
    SpinField* aa = c().aa;
    QSignalSpy changes(aa, &SpinField::textChanged);
    aa->stepBy(-1);  // at 1 already
    EXPECT_EQ(aa->fieldText(), QStringLiteral("1"));
    // From 1, seven of the ten steps change the text and the last three stay at 8. With the
    // refused step down before them, that leaves exactly 7 signals.
    for (int i = 0; i < 10; ++i)
        aa->stepBy(1);
    EXPECT_EQ(aa->fieldText(), QStringLiteral("8"));
    EXPECT_EQ(changes.count(), 7);
    aa->setValue(8);
    aa->setValue(12);  // clamped to the 8 already shown
    EXPECT_EQ(changes.count(), 7);
    // One more than the size, since column 0 holds the headers: 8 + 1 = 9.
    EXPECT_EQ(c().grid->matrix()->visibleColumns(), 9);
    aa->setFocus();
    QTest::keyClick(aa, Qt::Key_Down);
    EXPECT_EQ(aa->fieldText(), QStringLiteral("7"));
}

TEST_F(WorkspaceTest, TypingPastingAndBackspaceAreRefusedDeleteEmpties)
{
    SpinField* bb = c().bb;
    bb->setValue(3);
    bb->setFocus();
    // Gives the paste keys below something to insert; with an empty clipboard they would leave the
    // 3 alone even if pasting were allowed.
    QApplication::clipboard()->setText(QStringLiteral("5"));
    QTest::keyClicks(bb, QStringLiteral("7x"));
    QTest::keyClick(bb, Qt::Key_Backspace);
    QTest::keyClick(bb, Qt::Key_Return);
    QTest::keyClick(bb, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(bb, Qt::Key_Insert, Qt::ShiftModifier);
    // Selects the text first, because a cut with nothing selected would change nothing in any
    // field.
    QTest::keyClick(bb, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(bb, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(bb->fieldText(), QStringLiteral("3"));
    // Also shows that the field was not emptied on the way: an empty text reports an error, as the
    // Delete below does.
    EXPECT_TRUE(errors.isEmpty());

    QTest::keyClick(bb, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(bb, Qt::Key_Delete);
    EXPECT_EQ(bb->fieldText(), QString());
    // An empty field still counts as 1, although it shows nothing. The size change and the next
    // step both start from that 1.
    EXPECT_EQ(bb->value(), 1);
    // The emptied text runs the size change, which cannot count the factor fields.
    EXPECT_EQ(errors, QStringList{QStringLiteral("'' is not a valid integer value.")});
    // One row and the header row: the grid is resized from value() even though the empty text is
    // reported as an error.
    EXPECT_EQ(c().grid->matrix()->visibleRows(), 2);
    for (int k = 2; k <= 8; ++k)
        EXPECT_FALSE(shown(k)) << k;
    // Steps from the value 1 behind the empty text, so the field shows 1 + 1 = 2.
    bb->stepBy(1);
    EXPECT_EQ(bb->fieldText(), QStringLiteral("2"));
}

// Opens the widget's context menu and hands it to `use` before closing it.
void WithContextMenu(QWidget* widget, const std::function<void(QMenu*)>& use)
{
    // Queued before the event is sent, so that it fires inside the event loop of the open menu.
    // The lambda refers to this function's parameters and so has to run before the function
    // returns. If no popup is open, `use` is not called; a caller has to check something that
    // `use` sets.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu != nullptr) {
            use(menu);
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
}

TEST_F(WorkspaceTest, SpinFieldMenuOffersNoCutPasteOrUndoAndTheWheelDoesNotStep)
{
    SpinField* aa = c().aa;
    aa->setValue(3);
    QStringList texts;
    WithContextMenu(aa, [&](QMenu* menu) {
        for (const QAction* action : menu->actions())
            texts << action->text();
    });
    // The empty string is the separator's text. The whole list is compared in order, so an added
    // entry fails the test as surely as a lost one.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Копировать"), QStringLiteral("Удалить"), QString(),
                                  QStringLiteral("Выделить всё")}));
    // An angle of 120 is one notch of a usual wheel. The field stands at 3, away from both limits,
    // so a step in either direction would show.
    QWheelEvent wheel(QPointF(5, 5), aa->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(aa, &wheel);
    EXPECT_EQ(aa->fieldText(), QStringLiteral("3"));
}

TEST_F(WorkspaceTest, TheFactorFieldMenusPasteIsCutToTheRoomLeft)
{
    QLineEdit* ym1 = field(QStringLiteral("ym1"));
    LimitTypedLength(ym1, 6);
    // Empties the field so that the room left is the full limit of 6: of the twelve digits pasted,
    // the first six stay.
    ym1->clear();
    QApplication::clipboard()->setText(QStringLiteral("123456789012"));
    bool pasted = false;
    WithContextMenu(ym1, [&](QMenu* menu) {
        // Matched by its start, because Qt may put the shortcut after the entry's name.
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("&Paste"))) {
                action->trigger();
                pasted = true;
            }
    });
    // Tells a menu that did not open, or had no such entry, from a paste that was cut wrongly.
    EXPECT_TRUE(pasted);
    EXPECT_EQ(ym1->text(), QStringLiteral("123456"));
}

TEST_F(WorkspaceTest, RaisingASizeClearsTheWholeVisibleMatrix)
{
    c().aa->setValue(3);
    c().bb->setValue(3);
    // Fills the cells with 11 to 33, none of them "0", so a zero found later can only come from
    // the size change.
    for (int col = 1; col <= 3; ++col)
        for (int row = 1; row <= 3; ++row)
            ws->setCell(col, row, QStringLiteral("%1%2").arg(col).arg(row));
    // Lies outside the matrix both before and after the change, so clearing must not reach it.
    ws->setCell(5, 5, QStringLiteral("hidden"));
    // Going from 3 to 4 columns resets all 4 x 3 visible cells, the nine filled ones included, and
    // not just the new column.
    c().aa->setValue(4);
    for (int col = 1; col <= 4; ++col)
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(ws->cell(col, row), QStringLiteral("0")) << col << row;
    EXPECT_EQ(ws->cell(5, 5), QStringLiteral("hidden"));
    EXPECT_EQ(ws->cell(1, 0), QString());  // headers are not the size change's business
}

TEST_F(WorkspaceTest, LoweringASizeHidesRowsWithTheirTexts)
{
    c().bb->setValue(5);
    ws->setCell(1, 5, QStringLiteral("row5"));
    ws->setCell(1, 2, QStringLiteral("row2"));
    c().bb->setValue(3);
    EXPECT_EQ(c().grid->matrix()->visibleRows(), 4);
    EXPECT_EQ(ws->cell(1, 5), QStringLiteral("row5"));
    // Lowering a size also resets the cells that stay visible; the text of row 5 survives because
    // that row is hidden by then.
    EXPECT_EQ(ws->cell(1, 2), QStringLiteral("0"));
}

TEST_F(WorkspaceTest, FactorFieldsFollowTheRowCount)
{
    // The order matters: the steps show all the fields, hide some, hide all, then bring one back,
    // so both directions are tried from a changed state.
    const struct {
        int rows;
        int lastShown;
    } cases[] = {{8, 8}, {3, 3}, {1, 1}, {2, 2}};
    // y6 is shown at 8 rows and hidden again at 3, and its text has to outlast both.
    ws->setFactorText(Factor::y, 6, QStringLiteral("kept"));
    for (const auto& step : cases) {
        c().bb->setValue(step.rows);
        for (int k = 2; k <= 8; ++k)
            EXPECT_EQ(shown(k), k <= step.lastShown) << "rows " << step.rows << " field y" << k;
    }
    EXPECT_EQ(ws->factorText(Factor::y, 6), QStringLiteral("kept"));
}

TEST_F(WorkspaceTest, UpdateFactorFieldsCountsABadTextAsOneRow)
{
    c().bb->setValue(4);
    c().bb->setFieldText(QString());  // the size change reports this one
    // Drops the error that the size change has just reported, so that the check below sees only
    // what UpdateFactorFields does: it takes the same bad text silently.
    errors.clear();
    ws->UpdateFactorFields();
    EXPECT_TRUE(errors.isEmpty());
    for (int k = 2; k <= 8; ++k)
        EXPECT_FALSE(shown(k)) << k;
}

TEST_F(WorkspaceTest, TypedLengthIsLimitedButWrittenTextsStayWhole)
{
    QLineEdit* y2 = field(QStringLiteral("y2"));
    LimitTypedLength(y2, 5);
    // With one row y2 is hidden, and a hidden field cannot take the focus.
    y2->show();
    y2->clear();
    y2->setFocus();
    QTest::keyClicks(y2, QStringLiteral("1234567"));
    EXPECT_EQ(y2->text(), QStringLiteral("12345"));
    QApplication::clipboard()->setText(QStringLiteral("abcdef"));
    // Writing "9" leaves room for 5 - 1 = 4 characters, so "abcd" goes in and "ef" is dropped.
    y2->setText(QStringLiteral("9"));
    QTest::keyClick(y2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(y2->text(), QStringLiteral("9abcd"));  // the paste is cut to the room left

    ws->setFactorText(Factor::y, 2, QStringLiteral("-0,333333333333333"));
    EXPECT_EQ(y2->text(), QStringLiteral("-0,333333333333333"));
    y2->end(false);
    // Deleting must work in a text that is over the limit. The text is still longer than 5
    // afterwards, so the "9" typed next is refused without cutting what is there.
    QTest::keyClick(y2, Qt::Key_Backspace);
    EXPECT_EQ(y2->text(), QStringLiteral("-0,33333333333333"));
    QTest::keyClicks(y2, QStringLiteral("9"));
    EXPECT_EQ(y2->text(), QStringLiteral("-0,33333333333333"));
}

TEST_F(WorkspaceTest, AnswerLinesAndCaret)
{
    ws->addAnswerLine();  // the last (only) line is empty: nothing to end
    ws->insertAnswer(QStringLiteral("+"));
    ws->addAnswerLine();
    ws->insertAnswer(QStringLiteral("1 | "));
    ws->insertAnswer(QStringLiteral("2 | "));
    ws->addAnswerLine();
    ws->insertAnswer(QStringLiteral("3 | "));
    // answerText() joins the lines with CR LF and keeps the trailing blanks;
    // displayedAnswerLines() gives the same lines without the breaks.
    EXPECT_EQ(ws->answerText(), QStringLiteral("+\r\n1 | 2 | \r\n3 | "));
    EXPECT_EQ(ws->displayedAnswerLines(), (QStringList{QStringLiteral("+"), QStringLiteral("1 | 2 | "), QStringLiteral("3 | ")}));
    ws->clearAnswer();
    EXPECT_EQ(ws->answerText(), QString());
    // A cleared answer still displays one line, an empty one, so the list is never expected to be
    // empty here.
    EXPECT_EQ(ws->displayedAnswerLines(), QStringList{QString()});
}

TEST_F(WorkspaceTest, DisplayedLinesAreTheWrappedPieces)
{
    c().answer->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    c().answer->resize(120, 200);
    QString row;
    for (int i = 0; i < 12; ++i)
        row += QStringLiteral("-0,667 | ");
    ws->insertAnswer(QStringLiteral("+"));
    ws->addAnswerLine();
    ws->insertAnswer(row);
    const QStringList lines = ws->displayedAnswerLines();
    // Without wrapping there would be exactly two lines, "+" and the row, and the checks below
    // would pass without testing anything; a third line proves that the row was split.
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines.front(), QStringLiteral("+"));
    EXPECT_EQ(lines.mid(1).join(QString()), row);  // the pieces put together are the row
    // Wrapping is display only: it puts no line break into the answer's text.
    EXPECT_EQ(ws->answerText(), QStringLiteral("+\r\n") + row);
}

TEST_F(WorkspaceTest, GridDoubleClickAnywhereIsReported)
{
    MatrixGrid* grid = c().grid;
    grid->resize(462, 228);
    c().aa->setValue(2);
    QSignalSpy clicks(grid, &MatrixGrid::doubleClickedAnywhere);
    // Row 0, column 1: a header cell. The model takes the row first.
    const QRect header = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, header.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(440, 200));  // below the cells
    EXPECT_EQ(clicks.count(), 2);
    // A header is not editable, so its double click opens no editor and can only be reported.
    EXPECT_EQ(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable, Qt::NoItemFlags);
}

TEST_F(WorkspaceTest, EditingWritesEveryKeystrokeThrough)
{
    MatrixGrid* grid = c().grid;
    grid->setCurrentIndex(grid->model()->index(1, 1));
    grid->edit(grid->currentIndex());
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Makes the typed digits replace the "0" from SetUp instead of joining it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12"));
    EXPECT_EQ(ws->cell(1, 1), QStringLiteral("12"));  // before the editor closes
    QSignalSpy clicks(grid, &MatrixGrid::doubleClickedAnywhere);
    QTest::mouseDClick(editor, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);  // reported once the editor has had its double click
    // The report waits in the event queue, so it arrives once events are processed.
    QApplication::processEvents();
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace

namespace {

// The answer text is read once while the answer window does not change: snapshots share it, and
// every change, inside a batch of writes or typed, is seen at once.
TEST_F(WorkspaceTest, TheAnswerTextFollowsEveryChangeAndIsSharedWhileUnchanged)
{
    ws->insertAnswer(QStringLiteral("a"));
    EXPECT_EQ(ws->answerText(), QStringLiteral("a"));
    // Text read in the middle of a batch must already hold the batch's own writes, not the text
    // kept from before it.
    ws->batchAnswer([&] {
        ws->insertAnswer(QStringLiteral("b"));
        EXPECT_EQ(ws->answerText(), QStringLiteral("ab"));
        ws->addAnswerLine();
        ws->insertAnswer(QStringLiteral("c"));
    });
    EXPECT_EQ(ws->answerText(), QStringLiteral("ab\r\nc"));
    c().answer->setFocus();
    // This change comes from the keyboard and not through `ws`, so a kept text must be dropped on
    // edits the workspace did not make.
    QTest::keyClick(c().answer, Qt::Key_D);
    EXPECT_EQ(ws->answerText(), QStringLiteral("ab\r\ncd"));

    const WorkspaceState first = ws->snapshot();
    // Changes a cell but not the answer, so the second snapshot has no reason to read the answer
    // again.
    ws->setCell(1, 1, QStringLiteral("5"));
    const WorkspaceState second = ws->snapshot();
    EXPECT_EQ(first.answer, QStringLiteral("ab\r\ncd"));
    // Compares the buffers and not the characters: equal texts would pass even if each snapshot
    // had its own copy, while QString's sharing gives one address.
    EXPECT_EQ(first.answer.constData(), second.answer.constData());

    ws->restore(first);
    EXPECT_EQ(ws->cell(1, 1), QStringLiteral("0"));
    EXPECT_EQ(ws->answerText(), QStringLiteral("ab\r\ncd"));
}

}  // namespace

namespace {

// The editor covers its cell whatever the cell holds: a short text, none, or a megabyte line that
// a paste put there (whose size the editor's placement no longer measures).
TEST_F(WorkspaceTest, ACellsEditorCoversTheCellWhateverItsText)
{
    MatrixGrid* grid = c().grid;
    grid->resize(462, 228);
    c().aa->setValue(3);
    c().bb->setValue(3);
    const QString texts[] = {QString(), QStringLiteral("-0,5"), QString(1 << 20, QLatin1Char('7'))};
    // The points hold column and row, in that order, so x and y change places in the calls to
    // index().
    for (const QPoint cell : {QPoint(1, 1), QPoint(3, 2)}) {
        for (const QString& text : texts) {
            SCOPED_TRACE(testing::Message() << "cell " << cell.x() << "," << cell.y() << ", " << text.size() << " chars");
            ws->setCell(cell.x(), cell.y(), text);
            const QModelIndex index = grid->model()->index(cell.y(), cell.x());
            grid->setCurrentIndex(index);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
            ASSERT_NE(editor, nullptr);
            // Both rectangles are in the viewport's coordinates and can be compared directly.
            EXPECT_EQ(editor->geometry(), grid->visualRect(index));
            EXPECT_EQ(editor->text(), text.left(editor->text().size()));  // a line edit holds 32,767 at most
            QTest::keyClick(editor, Qt::Key_Escape);
            QApplication::processEvents();
            // Escape drops the edit, so the cell must keep its full 1,048,576 digits although the
            // editor held only a part of them.
            EXPECT_EQ(ws->cell(cell.x(), cell.y()), text);
        }
    }
}

// A cell draws only the start of a long text, as Qt would cut the whole text with "…" at the
// cell's edge, and the same pixels as a grid that hands Qt the whole text, in either direction.
TEST_F(WorkspaceTest, ALongCellIsDrawnAsItsWholeTextIsDrawn)
{
    const auto times = [](const QString& unit, int count) { return unit.repeated(count); };
    const QString sep(QChar(0x2028));
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"digits", times(QStringLiteral("1234567890"), 100)},
        {"a megabyte of one digit", QString(1 << 20, QLatin1Char('7'))},
        {"Cyrillic words", times(QStringLiteral("ответ "), 200)},
        {"Arabic words", times(QStringLiteral("مرحبا بالعالم "), 100)},
        {"Hebrew and digits", times(QStringLiteral("שלום 123 "), 100)},
        {"digits, then Hebrew", QStringLiteral("42 ") + times(QStringLiteral("שלום "), 100)},
        {"a start of no width", QString(3000, QChar(0x200B)) + times(QStringLiteral("987654321"), 50)},
        {"combining marks", times(QStringLiteral("e\u0301"), 500)},
        {"characters beyond 16 bits", times(QStringLiteral("\U0001D7D9"), 300)},
        {"characters beyond 16 bits, shifted", times(QStringLiteral("1\U0001D7D9"), 300)},
        {"lines", QString(600, QLatin1Char('1')) + sep + QString(600, QLatin1Char('2'))},
        {"newlines", QString(600, QLatin1Char('1')) + QLatin1Char('\n') + QString(600, QLatin1Char('2'))},
        {"one character over the short length", QString(257, QChar(0x0448))},
        {"short", QStringLiteral("-0,5")},
    };
    // The reference grid: the stock delegate is given the whole text, so its pixels are what the
    // shortened drawing has to match.
    MatrixGrid* plain = new MatrixGrid(window.get());
    plain->setItemDelegate(new QStyledItemDelegate(plain));
    MatrixGrid* grid = c().grid;
    for (MatrixGrid* g : {grid, plain}) {
        g->resize(462, 228);
        g->matrix()->setVisibleColumns(3);
        g->matrix()->setVisibleRows(3);
        // Needed for the new grid: a child added to a window that is already shown stays hidden
        // until it is shown itself.
        g->show();
    }
    // Takes the focus away from both grids, so that a focus frame cannot make their images differ.
    window->setFocus();
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // The direction decides at which side of the cell a text starts and where it is cut, so
        // each text is drawn both ways.
        for (MatrixGrid* g : {grid, plain})
            g->setLayoutDirection(direction);
        for (const auto& [what, text] : cases) {
            SCOPED_TRACE(testing::Message() << what << (direction == Qt::RightToLeft ? ", right to left" : ""));
            for (MatrixGrid* g : {grid, plain})
                g->matrix()->setText(2, 1, text);
            const QRect cell = grid->visualRect(grid->model()->index(1, 2));
            // The images can be compared only if both grids place the cell alike.
            ASSERT_EQ(cell, plain->visualRect(plain->model()->index(1, 2)));
            const QImage drawn = grid->viewport()->grab(cell).toImage();
            EXPECT_EQ(drawn, plain->viewport()->grab(cell).toImage());
            if (text.size() > 10) {
                EXPECT_NE(drawn, grid->viewport()->grab(grid->visualRect(grid->model()->index(2, 2))).toImage())
                    << "the cell shows something";
            }
        }
    }
}

// The tooltip of a text that does not fit is the text, a long one with its middle left out.
TEST_F(WorkspaceTest, ACellsTooltipShowsALongTextsEnds)
{
    MatrixGrid* grid = c().grid;
    grid->resize(462, 228);
    // The head starts with "1" and the tail ends with "9", with sevens between, so the tip shows
    // whether it kept the outer ends.
    const QString head = QStringLiteral("1") + QString(199, QLatin1Char('7'));
    const QString tail = QString(199, QLatin1Char('7')) + QStringLiteral("9");
    // The second text has 200 + 1 + 200 = 401 characters and is shown whole. The third has 200 +
    // 1,048,576 + 200, and its middle gives way to one "…", which again makes 401.
    const struct {
        QString text, tip;
    } cases[] = {
        {QString(60, QLatin1Char('5')), QString(60, QLatin1Char('5'))},
        {head + QString(1, QLatin1Char('7')) + tail, head + QString(1, QLatin1Char('7')) + tail},
        {head + QString(1 << 20, QLatin1Char('7')) + tail, head + QChar(0x2026) + tail},
    };
    const QRect cellRect = grid->visualRect(grid->model()->index(1, 1));
    for (const auto& [text, tip] : cases) {
        SCOPED_TRACE(text.size());
        ws->setCell(1, 1, text);
        // Sent to the viewport, which is where an item view receives its tooltip requests; the
        // event carries the same point in local and global coordinates.
        QHelpEvent help(QEvent::ToolTip, cellRect.center(), grid->viewport()->mapToGlobal(cellRect.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), tip);
        QToolTip::hideText();
    }
}

}  // namespace
