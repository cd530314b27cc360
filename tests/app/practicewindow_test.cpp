// The practice mode through the main window: its key, its box in the settings window, its check
// button, menu item and key, the verdicts, the marks on wrong cells, the student's steps in the
// journal and in the undo history, and the window as before with the mode off.
#include "app/practicemode.h"
#include "app/tform1.h"
#include "core/numbertext.h"
#include "dialogs/tform3.h"
#include "journal/journal.h"
#include "journal/journalwindow.h"
#include "tests/support/mainwindow_fixture.h"
#include "workspace/matrixgrid.h"
#include "workspace/practiceswitch.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

class PracticeWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetDecimalSeparator(QLatin1Char(','));
        ws().practice().setTells(PracticeSwitch::Tells::WrongCells);
    }
    void TearDown() override
    {
        ws().exactFractions().setOn(false);
        ws().practice().setOn(false);
        ws().practice().setTells(PracticeSwitch::Tells::WrongCells);
        MainWindowTest::TearDown();
    }

    void practiceKey()
    {
        QTest::keyClick(form().ShMatriza, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    }
    void checkKey()
    {
        QTest::keyClick(form().ShMatriza, Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QString verdict() { return form().practice()->verdictLine()->text(); }

    void size(int columns, int rows)
    {
        while (form().aa->value() < columns)
            QTest::keyClick(form().aa, Qt::Key_Up);
        while (form().bb->value() < rows)
            QTest::keyClick(form().bb, Qt::Key_Up);
    }
    void enter(const std::vector<std::vector<const char*>>& rows)
    {
        size(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                typeIntoCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, QString::fromUtf8(rows[r][c]));
    }
    void typeRow(int row, const std::vector<const char*>& texts)
    {
        for (std::size_t c = 0; c < texts.size(); ++c)
            typeIntoCell(static_cast<int>(c) + 1, row, QString::fromUtf8(texts[c]));
    }
    const journal::Journal& journal() { return form().journal(); }
    QString mark(int column, int row) { return form().ShMatriza->matrix()->mark(column, row); }
    int markedCells()
    {
        int count = 0;
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c)
                count += mark(c, r).isEmpty() ? 0 : 1;
        return count;
    }
};

TEST_F(PracticeWindowTest, OffByDefaultTurnedOnByItsKeyAndKeptInTheSettings)
{
    EXPECT_FALSE(ws().practice().isOn());
    EXPECT_EQ(form().practice(), nullptr);  // nothing of it is made while it is off
    EXPECT_EQ(form().MainMenu1->actions().size(), 5);  // with "Задание…"
    practiceKey();
    ASSERT_TRUE(ws().practice().isOn());
    ASSERT_NE(form().practice(), nullptr);
    QPushButton* check = form().practice()->checkButton();
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(check->text(), QStringLiteral("Проверить шаг"));
    EXPECT_FALSE(check->accessibleName().isEmpty());
    EXPECT_TRUE(form().practice()->verdictLine()->isVisible());
    EXPECT_TRUE(form().practice()->verdictLine()->text().startsWith(QStringLiteral("Практика")));
    EXPECT_EQ(form().MainMenu1->actions().size(), 6);
    EXPECT_TRUE(form().practice()->checkAction()->isVisible());
    // Nothing that was there moved: the button stands right of "Вычислить", the line under it.
    EXPECT_FALSE(check->geometry().intersects(form().Button1->geometry()));
    for (QWidget* w : form().centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != check && w != form().practice()->verdictLine() && w != form().practice()->showButton() && w->isVisible()) {
            EXPECT_FALSE(w->geometry().intersects(check->geometry())) << w->objectName().toStdString();
            EXPECT_FALSE(w->geometry().intersects(form().practice()->verdictLine()->geometry())) << w->objectName().toStdString();
        }
    // The settings window's box follows it, and turns it off again.
    ASSERT_TRUE(runModal([&] { form().N2->trigger(); }, [&](QWidget* window) {
        auto* settings = qobject_cast<TForm3*>(window);
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->CheckBox2->isChecked());
        EXPECT_EQ(settings->ComboBox1->currentIndex(), 1);
        settings->CheckBox2->click();
        window->close();
    }));
    EXPECT_FALSE(ws().practice().isOn());
    EXPECT_FALSE(check->isVisible());
    EXPECT_FALSE(form().practice()->verdictLine()->isVisible());
    EXPECT_FALSE(form().practice()->checkAction()->isVisible());
    // Kept across runs: a new switch reads what the last one left.
    ws().practice().setOn(true);
    EXPECT_TRUE(PracticeSwitch().isOn());
    ws().practice().setOn(false);
    EXPECT_FALSE(PracticeSwitch().isOn());
    EXPECT_TRUE(errors().isEmpty());
}

// Neither key is one that Qt's text fields or the desktop already use.
TEST_F(PracticeWindowTest, ItsKeysAreNoStandardKeys)
{
    const QKeySequence ours[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_Return),
                                 QKeySequence(Qt::CTRL | Qt::Key_Enter)};
    for (int k = QKeySequence::HelpContents; k <= QKeySequence::Cancel; ++k)
        for (const QKeySequence& standard : QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(k)))
            for (const QKeySequence& key : ours)
                EXPECT_NE(standard, key) << "standard key " << k << ": " << key.toString().toStdString();
}

// The worked example done by the student's own steps, with one slip made and mended, then the
// program's Pick, Compute and Put back: the journal has the student's steps with det A = −3.
TEST_F(PracticeWindowTest, AStudentWorksTheExampleWithOneSlipMendedAndTheJournalFollows)
{
    enter({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}});
    practiceKey();
    typeRow(2, {"0", "1,66666666666667", "-0,666666666666667"});
    checkKey();
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Верно: R\u2082 \u2190 R\u2082 \u2212 (1/3)\u00b7R\u2081"));
    EXPECT_EQ(markedCells(), 0);
    // The slip: a value rounded too early. Its cell alone is marked, nothing goes to the journal.
    typeRow(3, {"0", "-0,666666666666667", "-0,33"});
    const QString before = journal().plainText();
    click(form().practice()->checkButton());
    EXPECT_TRUE(verdict().startsWith(QStringLiteral("Неверно"))) << verdict().toStdString();
    EXPECT_TRUE(verdict().contains(QStringLiteral("округлено слишком рано"))) << verdict().toStdString();
    EXPECT_TRUE(verdict().contains(QString::fromUtf16(u"a\u2083\u2083"))) << verdict().toStdString();
    EXPECT_EQ(markedCells(), 1);
    EXPECT_TRUE(mark(3, 3).contains(QString::fromUtf16(u"a\u2083\u2083")));
    const QModelIndex wrong = form().ShMatriza->model()->index(3, 3);
    EXPECT_EQ(wrong.data(Qt::AccessibleDescriptionRole).toString(), mark(3, 3));
    EXPECT_FALSE(form().practice()->showButton()->isVisible());  // the default tells no values
    EXPECT_EQ(journal().plainText().count(QStringLiteral("Ученик")), 1);
    // Mended: the mark goes with the new text, and the check by the menu item accepts it.
    typeIntoCell(3, 3, QStringLiteral("-0,333333333333333"));
    EXPECT_EQ(markedCells(), 0);
    form().practice()->checkAction()->trigger();
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Верно: R\u2083 \u2190 R\u2083 \u2212 (2/3)\u00b7R\u2081"));
    // The program's own steps go on from there: Put back takes the first row and column away.
    click(form().Button3);
    EXPECT_EQ(form().aa->value(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("1,66666666666667"));
    click(form().Button9);
    click(form().Button1);
    click(form().Button3);
    const QString text = journal().plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Ученик: R2 <- R2 - (1/3)*R1\n[ 3    1     2 ]\n[ 0  5/3  -2/3 ]\n[ 2    0     1 ]\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ученик: R3 <- R3 - (2/3)*R1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Под ведущим элементом [3] нули"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("det A = 3 * 5/3 * (-3/5) = -3\n"))) << text.toStdString();
    // The section ends with how the work went, and then, as always, with det A.
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        "\nКак шла работа: шагов ученика 2, шагов программы 4; проверок 3, из них нашли ошибку 1; подсказок 0\n"
        "det A = -3\n")))
        << text.toStdString();
    // The journal's file holds the same text, how the work went included.
    ASSERT_NE(journal().file(), nullptr);
    QFile file(journal().file()->path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), text);
    // LaTeX shows the student's steps as such too, and how the work went.
    const QString latex = journal().latexText();
    EXPECT_TRUE(latex.contains(QStringLiteral("\\intertext{Ученик: $\\journalunbroken{R_{2} \\leftarrow R_{2} - \\frac{1}{3} R_{1}}$:}"))) << latex.toStdString();
    EXPECT_TRUE(latex.contains(QStringLiteral("Как шла работа: шагов ученика 2, шагов программы 4;"))) << latex.toStdString();
    EXPECT_GT(before.size(), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

// The elimination step typed whole, in fractions: one check, one entry of the student's with
// every row it changed, and Put back takes the first row and column away from it.
TEST_F(PracticeWindowTest, TheEliminationStepTypedWholeInFractions)
{
    ws().exactFractions().setOn(true);
    enter({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}});
    practiceKey();
    typeRow(2, {"0", "5/3", "-2/3"});
    typeRow(3, {"0", "-2/3", "-1/3"});
    checkKey();
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Верно: R₂ ← R₂ − (1/3)·R₁, R₃ ← R₃ − (2/3)·R₁"));
    const QString text = journal().plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Ученик: R2 <- R2 - (1/3)*R1, R3 <- R3 - (2/3)*R1\n[ 3     1     2 ]\n[ 0   5/3  -2/3 ]\n"
                                             "[ 0  -2/3  -1/3 ]\n")))
        << text.toStdString();
    click(form().Button3);
    EXPECT_EQ(form().aa->value(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("5/3"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("-1/3"));
    EXPECT_TRUE(journal().plainText().contains(QStringLiteral("Под ведущим элементом [3] нули")));
    EXPECT_TRUE(journal().plainText().contains(QStringLiteral("det A = 3 * det M")));
    ws().exactFractions().setOn(false);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

// An accepted check is one step of the history: Ctrl+Z takes its entry back, and the next check
// starts from the matrix before it again.
TEST_F(PracticeWindowTest, UndoTakesBackAnAcceptedCheck)
{
    enter({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}});
    practiceKey();
    typeRow(1, {"1", "2", "0"});
    typeRow(2, {"3", "1", "2"});
    const std::size_t steps = form().history().undoCount();
    const std::size_t entries = journal().size();
    checkKey();
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Верно: R\u2081 \u2194 R\u2082"));
    EXPECT_EQ(form().history().undoCount(), steps + 1);
    EXPECT_EQ(journal().size(), entries + 1);
    EXPECT_FALSE(ws().signFlag());  // a swap turns the sign, as the button's does
    QTest::keyClick(form().ShMatriza, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(journal().size(), entries);
    EXPECT_TRUE(ws().signFlag());
    EXPECT_EQ(cell(1, 1), QStringLiteral("1"));  // the typed matrix stays: only the check went
    // The check starts from the matrix before the swap again, and accepts it anew.
    checkKey();
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Верно: R\u2081 \u2194 R\u2082"));
    EXPECT_EQ(journal().size(), entries + 1);
    EXPECT_TRUE(errors().isEmpty());
}

// How much a wrong check tells is a setting: only that it is wrong; the cells marked; and the
// right values on request, which the journal counts as a hint.
TEST_F(PracticeWindowTest, HowMuchAWrongCheckTells)
{
    enter({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}});
    practiceKey();
    typeRow(3, {"-4", "-2", "-4"});  // R₃ − 2·R₁ with a slip in a₃₃

    ws().practice().setTells(PracticeSwitch::Tells::RightOrWrong);
    checkKey();
    EXPECT_EQ(verdict(), QStringLiteral("Неверно"));
    EXPECT_EQ(markedCells(), 0);

    ws().practice().setTells(PracticeSwitch::Tells::WrongCells);
    checkKey();
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Неверно: похоже на R\u2083 \u2190 R\u2083 \u2212 2\u00b7R\u2081, ошибка в вычислении; "
                                            u"неверные клетки: a\u2083\u2083"));
    EXPECT_EQ(markedCells(), 1);
    EXPECT_FALSE(mark(3, 3).isEmpty());
    EXPECT_FALSE(form().practice()->showButton()->isVisible());

    ws().practice().setTells(PracticeSwitch::Tells::RightValues);
    checkKey();
    QPushButton* show = form().practice()->showButton();
    ASSERT_TRUE(show->isVisible());
    click(show);
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Верные значения: a\u2083\u2083 = \u22123"));
    EXPECT_TRUE(mark(3, 3).endsWith(QString::fromUtf16(u"верно: \u22123"))) << mark(3, 3).toStdString();
    click(show);  // shown again: still one hint
    typeIntoCell(3, 3, QStringLiteral("-3"));
    checkKey();
    EXPECT_TRUE(verdict().startsWith(QStringLiteral("Верно")));
    EXPECT_TRUE(journal().plainText().contains(QStringLiteral("проверок 4, из них нашли ошибку 3; подсказок 1")))
        << journal().plainText().toStdString();
    EXPECT_TRUE(errors().isEmpty());
}

// A matrix two steps away, and one that did not change.
TEST_F(PracticeWindowTest, NotOneStepAndNoChangeAreSaidSo)
{
    enter({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}});
    practiceKey();
    checkKey();
    EXPECT_TRUE(verdict().startsWith(QStringLiteral("Матрица не изменилась")));
    typeRow(1, {"9", "3", "6"});
    typeRow(2, {"2", "0", "1"});
    typeRow(3, {"1", "2", "0"});  // R₂ ↔ R₃ and R₁ ← 3·R₁: det −3 becomes 9
    checkKey();
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Это не один шаг: изменились R\u2081, R\u2082, R\u2083; det умножен на \u22123"));
    EXPECT_EQ(markedCells(), 0);
    EXPECT_TRUE(errors().isEmpty());
}

// The student's typing is the step in progress: the journal hears of it only once a program's
// operation starts without the step checked, and then as any change of the matrix by no
// operation, which breaks the chain.
TEST_F(PracticeWindowTest, TypingNeverCheckedReachesTheJournalAtTheNextOperation)
{
    enter({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}});
    practiceKey();
    click(form().Button9);  // Pick: the section opens with the matrix as entered
    const QString before = journal().plainText();
    ASSERT_TRUE(before.contains(QStringLiteral("== Раздел 1 ==")));
    typeRow(2, {"0", "5", "7"});
    EXPECT_EQ(journal().plainText(), before);
    click(form().Button9);  // Pick
    const QString after = journal().plainText();
    EXPECT_TRUE(after.contains(QStringLiteral("== Раздел 2 ==\n"))) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("[ 0  5  7 ]"))) << after.toStdString();
    // Turned off with typing unchecked: the journal hears of it then.
    typeRow(3, {"1", "1", "1"});
    const QString typed = journal().plainText();
    practiceKey();
    EXPECT_NE(journal().plainText(), typed);
    EXPECT_TRUE(errors().isEmpty());
}

// With the mode off, the window computes, shows and keeps its journal exactly as without it.
TEST_F(PracticeWindowTest, OffAgainEverythingIsAsBefore)
{
    enter({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}});
    const QString start = journal().plainText();
    practiceKey();
    typeRow(2, {"0", "1,66666666666667", "-0,666666666666667"});
    checkKey();
    practiceKey();
    EXPECT_FALSE(ws().practice().isOn());
    EXPECT_FALSE(form().practice()->checkButton()->isVisible());
    EXPECT_EQ(markedCells(), 0);
    // The program's own steps as always: Pick reads the matrix as it is now.
    click(form().Button9);
    EXPECT_EQ(form().y2->text(), QStringLiteral("0"));
    EXPECT_EQ(form().y3->text(), QStringLiteral("-0,666666666666667"));
    // Ctrl+Enter does nothing with the mode off.
    const std::size_t entries = journal().size();
    checkKey();
    EXPECT_EQ(journal().size(), entries);
    EXPECT_TRUE(errors().isEmpty());
}

}  // namespace

// Checks at the edges: cells that hold no number, a 1 × 1 matrix, Ctrl+Enter with a cell's editor
// still open (its text is part of the step), the mode of fractions turned on between the typing
// and the check, and an 8 × 8 matrix of long fractions; each check says something, and a right
// one is the step the buttons make.
TEST_F(PracticeWindowTest, ChecksAtTheEdges)
{
    enter({{"5"}});
    practiceKey();
    typeIntoCell(1, 1, QStringLiteral("10"));
    checkKey();
    EXPECT_TRUE(verdict().startsWith(QStringLiteral("Верно"))) << verdict().toStdString();

    typeIntoCell(1, 1, QStringLiteral("x"));
    checkKey();
    EXPECT_FALSE(verdict().isEmpty());
    EXPECT_FALSE(verdict().startsWith(QStringLiteral("Верно"))) << verdict().toStdString();
    typeIntoCell(1, 1, QString());
    checkKey();
    EXPECT_FALSE(verdict().startsWith(QStringLiteral("Верно"))) << verdict().toStdString();
    typeIntoCell(1, 1, QStringLiteral("1/0"));
    checkKey();
    EXPECT_FALSE(verdict().startsWith(QStringLiteral("Верно"))) << verdict().toStdString();

    // Ctrl+Enter in an open editor: the text being typed is the step's.
    typeIntoCell(1, 1, QStringLiteral("30"), false);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(verdict().startsWith(QStringLiteral("Верно"))) << verdict().toStdString();
    EXPECT_EQ(cell(1, 1), QStringLiteral("30"));

    // The mode of fractions turned on after the typing, before the check.
    typeIntoCell(1, 1, QStringLiteral("10"));
    ws().exactFractions().setOn(true);
    checkKey();
    EXPECT_TRUE(verdict().startsWith(QStringLiteral("Верно"))) << verdict().toStdString();
    ws().exactFractions().setOn(false);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

// An 8 × 8 matrix of long fractions, exact fractions on: R₁ ↔ R₈ typed is right, and the journal
// keeps each fraction whole.
TEST_F(PracticeWindowTest, ASwapOfLongFractionsAtEightByEight)
{
    ws().exactFractions().setOn(true);
    std::vector<std::vector<QString>> rows(8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            rows[static_cast<std::size_t>(r)].push_back(QStringLiteral("%1/%2").arg(123456789 + 1000 * r + c).arg(987654323 + 2 * c));
    size(8, 8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            setCell(c + 1, r + 1, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    practiceKey();
    for (int c = 0; c < 8; ++c) {
        typeIntoCell(c + 1, 1, rows[7][static_cast<std::size_t>(c)]);
        typeIntoCell(c + 1, 8, rows[0][static_cast<std::size_t>(c)]);
    }
    checkKey();
    EXPECT_EQ(verdict(), QString::fromUtf16(u"Верно: R\u2081 \u2194 R\u2088"));
    EXPECT_TRUE(journal().plainText().contains(rows[7][0])) << rows[7][0].toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

// Undo and redo step through accepted checks, the typing and the program's own steps alike: a
// checked swap, the swap button's (rows 1 and 2 back), a checked row scaled; everything undone
// brings back the grid and the journal as entered, everything redone those at the end.
TEST_F(PracticeWindowTest, UndoAndRedoAcrossChecksAndTheProgramsSteps)
{
    enter({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}});
    practiceKey();
    const QStringList first = visibleCells();
    const std::size_t firstEntries = journal().size();
    const std::size_t firstUndo = form().history().undoCount();
    typeRow(1, {"1", "2", "0"});
    typeRow(2, {"3", "1", "2"});
    checkKey();
    ASSERT_TRUE(verdict().startsWith(QStringLiteral("Верно"))) << verdict().toStdString();
    click(form().Button2);  // the program swaps rows 1 and 2 back
    typeRow(3, {"4", "0", "2"});
    checkKey();
    ASSERT_TRUE(verdict().startsWith(QStringLiteral("Верно"))) << verdict().toStdString();
    const QStringList last = visibleCells();
    const std::size_t lastEntries = journal().size();
    ASSERT_GT(lastEntries, firstEntries + 2);
    const std::size_t steps = form().history().undoCount() - firstUndo;
    for (std::size_t i = 0; i < steps; ++i) {
        QTest::keyClick(form().ShMatriza, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    EXPECT_EQ(visibleCells(), first);
    EXPECT_EQ(journal().size(), firstEntries);
    for (std::size_t i = 0; i < steps; ++i) {
        QTest::keyClick(form().ShMatriza, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    }
    EXPECT_EQ(visibleCells(), last);
    EXPECT_EQ(journal().size(), lastEntries);
    // And the check after it all starts from the matrix on show.
    checkKey();
    EXPECT_TRUE(verdict().startsWith(QStringLiteral("Матрица не изменилась"))) << verdict().toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}
