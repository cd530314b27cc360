/*
 * Sets up real program windows for each test and drives them through Qt's own event handling.
 * SetUp swaps the global presenters for recorders before it creates the windows, and TearDown puts
 * the saved ones back. Typing and clicks go to the widgets as synthetic events, while modal
 * windows are handled by a poll queued before the trigger, because the trigger may block until the
 * window closes.
 */
#include "tests/support/mainwindow_fixture.h"

#include "core/numbertext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// How long runModal waits for the window to open: ticks of the event loop, not time.
constexpr int ModalPolls = 200;

// Looks for a modal window and, finding none, queues itself again with a zero timer, so a nested
// event loop keeps it going. With pollsLeft at 200 it looks at most 201 times.
void DriveWhenOpen(const std::function<void(QWidget*)>& drive, const std::shared_ptr<bool>& opened,
                   int pollsLeft)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        if (pollsLeft > 0)
            QTimer::singleShot(0, [=] { DriveWhenOpen(drive, opened, pollsLeft - 1); });
        return;
    }
    *opened = true;
    if (drive)
        drive(modal);
    // The pointers are only compared, since `drive` may already have closed and deleted the
    // window.
    if (QWidget* still = QApplication::activeModalWidget(); still == modal)
        modal->close();
}

}  // namespace

void MainWindowTest::SetUp()
{
    previousSeparator_ = DecimalSeparator();
    previousErrors_ = SetErrorPresenter([this](const QString& text) { errors_ << text; });
    previousHelp_ = SetHelpPresenter([this](const QString& title, const QString& text) {
        helpTitles_ << title;
        helpTexts_ << text;
    });
    // The fonts as the program starts with them.
    InstallFontSubstitutions();
    InstallApplicationFont();
    windows_ = CreateWindows();
    form().show();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
}

void MainWindowTest::TearDown()
{
    // The windows are let go while the recorders are still set; the recorders capture this
    // fixture, so they must not outlive it.
    windows_ = ProgramWindows();
    SetHelpPresenter(previousHelp_);
    SetErrorPresenter(previousErrors_);
    SetDecimalSeparator(previousSeparator_);
}

void MainWindowTest::typeIntoCell(int column, int row, const QString& text, bool commit)
{
    MatrixGrid* grid = form().ShMatriza;
    const QModelIndex index = grid->model()->index(row, column);
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(index.isValid()) << "cell " << column << ", " << row << " is not on show";
    grid->setFocus();
    grid->setCurrentIndex(index);
    static_cast<QAbstractItemView*>(grid)->edit(index);  // the public overload
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    if (editor == nullptr)
        editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "no editor opened on cell " << column << ", " << row;
    // With everything selected, the first key replaces the old text.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    if (commit) {
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
}

void MainWindowTest::click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

QStringList MainWindowTest::visibleCells()
{
    // With aa = 2 and bb = 2 the order is (1,1), (2,1), (1,2), (2,2), column first.
    QStringList cells;
    for (int r = 1; r <= ws().value(Spin::bb); ++r)
        for (int c = 1; c <= ws().value(Spin::aa); ++c)
            cells << cell(c, r);
    return cells;
}

bool MainWindowTest::runModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& drive)
{
    // Shared, because a poll still queued may run after this function has returned.
    auto opened = std::make_shared<bool>(false);
    QTimer::singleShot(0, [=] { DriveWhenOpen(drive, opened, ModalPolls); });
    trigger();
    // A trigger that opened nothing leaves the poll running; let it end before the next test.
    for (int i = 0; i <= ModalPolls && !*opened; ++i)
        QApplication::processEvents();
    return *opened;
}
