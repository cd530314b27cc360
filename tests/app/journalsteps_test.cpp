// The journal through the main window: its menu item, its window, and every kind of step made
// with the real buttons, keys and fields, checked against exact values computed here.
#include "app/tform1.h"
#include "journal/journal.h"
#include "journal/journalwindow.h"
#include "tests/support/determinant.h"
#include "tests/support/workedjournal.h"
#include "tests/support/mainwindow_fixture.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>
#include <gmpxx.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <array>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

class JournalStepsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetDecimalSeparator(QLatin1Char(','));
        QApplication::clipboard()->clear();
    }

    // Ctrl+J in the main window unless the journal window is open already (Ctrl+J would close
    // it); the journal window.
    JournalWindow* openJournal()
    {
        if (auto* open = form().findChild<JournalWindow*>(); open != nullptr && open->isVisible())
            return open;
        QTest::keyClick(form().ShMatriza, Qt::Key_J, Qt::ControlModifier);
        QApplication::processEvents();
        return form().findChild<JournalWindow*>();
    }
    // What "Копировать текст" puts on the clipboard.
    QString plain()
    {
        JournalWindow* window = openJournal();
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return {};
        click(window->copyText);
        return QApplication::clipboard()->text();
    }
    QString latex()
    {
        JournalWindow* window = openJournal();
        click(window->copyLatex);
        return QApplication::clipboard()->text();
    }
    static QString LastLine(const QString& text) { return text.trimmed().split(QLatin1Char('\n')).last(); }

    // The size by the arrows of aa and bb, as the user sets it.
    void size(int columns, int rows)
    {
        while (form().aa->value() < columns)
            QTest::keyClick(form().aa, Qt::Key_Up);
        while (form().aa->value() > columns)
            QTest::keyClick(form().aa, Qt::Key_Down);
        while (form().bb->value() < rows)
            QTest::keyClick(form().bb, Qt::Key_Up);
        while (form().bb->value() > rows)
            QTest::keyClick(form().bb, Qt::Key_Down);
    }
    void spin(SpinField* field, int value)
    {
        while (field->value() < value)
            QTest::keyClick(field, Qt::Key_Up);
        while (field->value() > value)
            QTest::keyClick(field, Qt::Key_Down);
    }
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    void enter(const std::vector<std::vector<const char*>>& rows)
    {
        size(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                typeIntoCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, QString::fromUtf8(rows[r][c]));
    }
    void enterWorkedExample() { enter({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}}); }
    // The keys as the user types them into the main window, which is made the active one again
    // after the journal's window (opened by plain() and latex()) took the focus.
    void undoKey() { mainWindowKey(Qt::Key_Z); }
    void redoKey() { mainWindowKey(Qt::Key_Y); }
    void mainWindowKey(Qt::Key key)
    {
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form(); }));
        QTest::keyClick(form().ShMatriza, key, Qt::ControlModifier);
    }
};

TEST_F(JournalStepsTest, TheMenuItemStandsBetweenSettingsAndHelpWithCtrlJ)
{
    const QList<QAction*> bar = form().MainMenu1->actions();
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[1], form().N2);
    EXPECT_EQ(bar[2], form().N4);
    EXPECT_EQ(bar[3], form().N5);  // "Задание…", tested with its window
    EXPECT_EQ(bar[4]->menu(), form().N3);
    EXPECT_EQ(form().N4->text(), QStringLiteral("Журнал"));
    EXPECT_EQ(form().N4->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
    // The window is made on first use, and is not modal: the main window goes on working.
    EXPECT_EQ(form().findChild<JournalWindow*>(), nullptr);
    form().N4->trigger();
    JournalWindow* window = form().findChild<JournalWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Журнал"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    click(form().Button2);
    QApplication::processEvents();
    EXPECT_TRUE(window->entries->toPlainText().contains(QString::fromUtf16(u"R\u2081 \u2194 R\u2082")));
    // Closing loses nothing; Ctrl+J brings the same window back with the whole journal.
    window->close();
    form().activateWindow();  // as the window manager does when the journal closes
    QApplication::processEvents();
    click(form().Button2);
    EXPECT_EQ(openJournal(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->entries->toPlainText().count(QString::fromUtf16(u"R\u2081 \u2194 R\u2082")), 2);
    EXPECT_TRUE(errors().isEmpty());
}

// Ctrl+J toggles the journal window from the main window and closes it from its own.
TEST_F(JournalStepsTest, CtrlJTogglesTheJournalFromEitherWindow)
{
    const auto ctrlJ = [](QWidget* where) {
        QApplication::setActiveWindow(where->window());  // as the window manager does on a click
        QTest::keyClick(where, Qt::Key_J, Qt::ControlModifier);
        QApplication::processEvents();
    };
    ctrlJ(form().ShMatriza);
    JournalWindow* window = form().findChild<JournalWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ctrlJ(form().ShMatriza);
    EXPECT_FALSE(window->isVisible());
    ctrlJ(form().ShMatriza);
    EXPECT_TRUE(window->isVisible());
    ctrlJ(window->entries);
    EXPECT_FALSE(window->isVisible());
    ctrlJ(form().ShMatriza);
    EXPECT_EQ(form().findChild<JournalWindow*>(), window);
    EXPECT_TRUE(window->isVisible());
}

// The history's keys work from the journal's window as Ctrl+J does, its text having the focus
// or its buttons: the main window's steps are undone and redone, and the journal follows.
TEST_F(JournalStepsTest, UndoAndRedoKeysWorkFromTheJournalsWindow)
{
    enterWorkedExample();
    const QString before = plain();
    click(form().Button2);  // rows 1 and 2
    JournalWindow* window = openJournal();
    ASSERT_NE(window, nullptr);
    const struct {
        const char* name;
        QWidget* where;
        Qt::KeyboardModifiers redoModifiers;
        Qt::Key redo;
    } cases[] = {
        {"the text, Ctrl+Shift+Z", window->entries, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
        {"a button, Ctrl+Y", window->copyText, Qt::ControlModifier, Qt::Key_Y},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
        c.where->setFocus();
        ASSERT_EQ(cell(1, 1), QStringLiteral("1"));
        QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(cell(1, 1), QStringLiteral("3"));
        EXPECT_EQ(plain(), before);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
        QTest::keyClick(window->windowHandle(), c.redo, c.redoModifiers);
        EXPECT_EQ(cell(1, 1), QStringLiteral("1"));
        EXPECT_TRUE(plain().contains(QStringLiteral("R1 <-> R2")));
    }
}

TEST_F(JournalStepsTest, TheWorkedExampleGoesDownInExactFractions)
{
    enterWorkedExample();
    click(form().Button9);  // Pick
    EXPECT_EQ(form().y2->text(), QStringLiteral("-0,333333333333333"));
    click(form().Button1);  // Compute
    click(form().Button3);  // Put back
    EXPECT_EQ(cell(1, 1), QStringLiteral("1,66666666666667"));
    click(form().Button9);
    click(form().Button1);
    click(form().Button3);
    const QString expected = QString::fromUtf8(WorkedExampleJournal);
    EXPECT_EQ(plain(), expected);
    // On screen: Unicode, and det A as a fraction and a decimal when it is not an integer.
    JournalWindow* window = openJournal();
    EXPECT_TRUE(window->entries->toPlainText().contains(QString::fromUtf16(u"[ \u22122/3  \u22121/3 ]")));
    EXPECT_TRUE(window->entries->toPlainText().endsWith(QString::fromUtf16(u"det A = 3 \u00b7 5/3 \u00b7 (\u22123/5) = \u22123\n")));
    // The summary is in the window too: the triangular matrix with its pivots marked.
    EXPECT_TRUE(window->entries->toPlainText().contains(QString::fromUtf16(u"[ [3]      1       2 ]\n[   0  [5/3]    \u22122/3 ]\n")));
    EXPECT_TRUE(errors().isEmpty());
}


// The oyster's random integers, reduced to 1 × 1 with every kind of step: the journal's det A
// is the determinant computed here exactly.
TEST_F(JournalStepsTest, ARandomMatrixReducedByEveryKindOfStepEndsWithItsExactDeterminant)
{
    int reached = 0;  // sizes that came down to 1 × 1 (a zero first column stops one early)
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE(n);
        size(n, n);
        click(form().SpeedButton8);  // the oyster
        std::vector<std::vector<mpq_class>> a(static_cast<std::size_t>(n), std::vector<mpq_class>(static_cast<std::size_t>(n)));
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c)
                a[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = cell(c, r).toInt();
        const mpq_class expected = ExactDeterminant(a);
        JournalWindow* window = openJournal();
        for (int size = n; size > 1; --size) {
            // A column swap, a scaling of one row by 3 and a division of another by 7, a
            // combination of two rows; then the step itself with a non-zero pivot.
            spin(form().menstolb1, 1);
            spin(form().menstolb2, size);
            click(form().Button5);
            type(form().ym1, QStringLiteral("3"));
            click(form().BitBtn2);
            type(form().ym1, QStringLiteral("1"));
            type(form().ym2, QStringLiteral("7"));
            click(form().Button7);
            click(form().Button8);  // the scale factors back to "1"
            spin(form().sl1, size);
            spin(form().sl2, 1);
            type(form().ymn, QStringLiteral("0,5"));
            click(form().Button6);
            int pivot = 1;
            while (pivot <= size && ParseNumber(cell(1, pivot)) == 0)
                ++pivot;
            if (pivot > size)
                break;
            if (pivot > 1) {
                spin(form().men1, 1);
                spin(form().men2, pivot);
                click(form().Button2);
            }
            click(form().Button9);
            click(form().Button1);
            click(form().Button3);
        }
        QApplication::processEvents();
        if (form().bb->value() == 1) {
            ++reached;
            EXPECT_EQ(LastLine(plain()), QStringLiteral("det A = ") + QString::fromStdString(expected.get_str()));
            EXPECT_FALSE(plain().contains(QStringLiteral("det A: ")));  // the ledger never broke
            EXPECT_TRUE(window->entries->toPlainText().contains(QStringLiteral("det A = ")));
        } else {
            EXPECT_EQ(expected, 0);
        }
    }
    EXPECT_GE(reached, 5);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(JournalStepsTest, EachWayTheLedgerBreaksIsSaid)
{
    const struct {
        const char* name;
        std::function<void()> steps;
        const char* line;
    } cases[] = {
        {"non-square",
         [this] {
             enter({{"1", "2", "3"}, {"4", "5", "6"}});
             click(form().Button9);
         },
         "det A: цепочка прервана: матрица 2 x 3 не квадратная"},
        {"a scale factor of zero",
         [this] {
             enter({{"1", "2"}, {"3", "4"}});
             type(form().ym2, QStringLiteral("0"));
             click(form().BitBtn2);
         },
         "det A: цепочка прервана: строка 2 умножена на 0"},
        {"a Compute that did not clear the first column",
         [this] {
             enter({{"1", "2"}, {"3", "4"}});
             type(form().y2, QStringLiteral("-2,9"));
             click(form().Button1);
             click(form().Button3);
         },
         "det A: цепочка прервана: после «Вычислить» элемент a(2,1) = 1/10, а не 0"},
        {"a Put back of another matrix's result",
         [this] {
             enter({{"1", "2"}, {"3", "4"}});
             click(form().Button9);
             click(form().Button1);
             typeIntoCell(2, 2, QStringLiteral("5"));
             click(form().Button3);
         },
         "det A: цепочка прервана: «Засунуть ответ в матрицу =>» взял результат «Вычислить» над другой матрицей"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        click(form().Button4);  // reset-all: a new section
        c.steps();
        const QStringList lines = plain().split(QLatin1Char('\n'));
        ASSERT_FALSE(lines.isEmpty());
        QString last;
        for (const QString& line : lines)
            if (line.startsWith(QStringLiteral("det A")))
                last = line;
        EXPECT_EQ(last, QString::fromUtf8(c.line));
    }
}

TEST_F(JournalStepsTest, UndoTakesTheLastEntryBackAndRedoBringsIt)
{
    enterWorkedExample();
    click(form().Button9);
    click(form().Button1);
    click(form().Button3);
    const QString full = plain();
    undoKey();  // Put back
    const QString withoutPutBack = plain();
    EXPECT_FALSE(withoutPutBack.contains(QStringLiteral("Засунуть ответ")));
    EXPECT_TRUE(full.startsWith(withoutPutBack));
    redoKey();
    EXPECT_EQ(plain(), full);
    EXPECT_EQ(cell(1, 1), QStringLiteral("1,66666666666667"));
    // After the undo the exact value comes back with the text: 5/3 again after Pick.
    undoKey();
    redoKey();
    click(form().Button9);
    EXPECT_TRUE(plain().contains(QStringLiteral("Множители, обнуляющие первый столбец (Подобрать): y3 = 2/5")));
    // A new step after an undo drops what could have been redone.
    undoKey();
    undoKey();
    click(form().Button2);
    const QString branched = plain();
    EXPECT_FALSE(branched.contains(QStringLiteral("Засунуть ответ")));
    EXPECT_TRUE(branched.contains(QStringLiteral("R1 <-> R2")));
    redoKey();  // nothing to redo
    EXPECT_EQ(plain(), branched);
}

TEST_F(JournalStepsTest, ACellEditedAfterComputeCountsAtItsTypedValue)
{
    enterWorkedExample();
    click(form().Button9);
    click(form().Button1);
    click(form().Button3);  // 5/3 -2/3 / -2/3 -1/3
    typeIntoCell(2, 2, QStringLiteral("0,1"));
    click(form().Button9);  // y2 = (2/3) / (5/3) = 2/5, whatever the edited cell
    click(form().Button1);
    const QString text = plain();
    EXPECT_TRUE(text.contains(QStringLiteral("== Раздел 2 ==\nA =\n[  5/3  -2/3 ]\n[ -2/3  1/10 ]\n"))) << text.toStdString();
    // 1/10 + (2/5)(-2/3) = 1/10 - 4/15 = -1/6
    EXPECT_TRUE(text.contains(QStringLiteral("[   0  -1/6 ]"))) << text.toStdString();
    click(form().Button3);
    EXPECT_EQ(LastLine(plain()), QStringLiteral("det A = -5/18"));
}

// A typo is corrected: the journal starts a new section from the corrected matrix, written down,
// and reaches its determinant.
TEST_F(JournalStepsTest, ACorrectedTypoStartsANewSectionThatReachesTheDeterminant)
{
    enter({{"1/3", "2"}, {"3", "4"}});
    click(form().Button1);  // Compute: an error box
    EXPECT_EQ(errors().size(), 1);
    typeIntoCell(1, 1, QStringLiteral("1"));
    click(form().Button9);
    click(form().Button1);
    click(form().Button3);
    const QString text = plain();
    EXPECT_TRUE(text.contains(QStringLiteral("det A: цепочка прервана: элемент a(1,1) не число: «1/3»\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("== Раздел 2 ==\nA =\n[ 1  2 ]\n[ 3  4 ]\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("det A = 1 * (-2) = -2\n"))) << text.toStdString();
    EXPECT_EQ(LastLine(text), QStringLiteral("det A = -2"));
}

// Every fish is a paste of texts, not an operation: a paste that changes the matrix opens a new
// section, whose first matrix is the pasted one at its decimal values.
TEST_F(JournalStepsTest, APasteFromAFishOpensANewSection)
{
    enter({{"2", "1"}, {"1", "3"}});
    std::array<QToolButton*, 7> fish = {form().SpeedButton1, form().SpeedButton2, form().SpeedButton3, form().SpeedButton4,
                                        form().SpeedButton5, form().SpeedButton6, form().SpeedButton7};
    for (QToolButton* button : fish)
        click(button);  // each stores the matrix
    click(form().Button2);
    for (std::size_t k = 0; k < fish.size(); ++k) {
        SCOPED_TRACE(k + 1);
        click(fish[k]);  // pastes 2 1 / 1 3 back over 1 3 / 2 1
        click(form().Button2);
    }
    const QString text = plain();
    click(form().SpeedButton9);  // the recycle bin changes no text: nothing for the journal
    EXPECT_EQ(plain(), text);
    EXPECT_EQ(text.count(QStringLiteral("== Раздел ")), 8) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("R1 <-> R2")), 8);
    EXPECT_EQ(text.count(QStringLiteral("A =\n[ 2  1 ]\n[ 1  3 ]\n")), 8);
    EXPECT_FALSE(text.contains(QStringLiteral("Вычислить")));
    EXPECT_FALSE(text.contains(QStringLiteral("Подобрать")));
    EXPECT_FALSE(text.contains(QStringLiteral("Засунуть ответ")));
}

// The LaTeX of a small journal, as a golden text; compiled by pdflatex.
TEST_F(JournalStepsTest, LatexOfASmallJournalIsAFragmentForAmsmath)
{
    enter({{"2", "1"}, {"1", "3"}});
    type(form().ym1, QStringLiteral("3"));
    click(form().BitBtn2);  // R1 <- 3 R1
    type(form().ymn, QStringLiteral("-0,5"));
    click(form().Button6);  // R2 <- R2 - R1 / 2
    click(form().Button9);
    click(form().Button1);
    click(form().Button3);
    const QString fragment = latex();
    EXPECT_TRUE(fragment.startsWith(QStringLiteral("% Тривикс: журнал шагов.\n% Нужны пакеты (pdflatex):\n"))) << fragment.toStdString();
    EXPECT_TRUE(fragment.contains(QStringLiteral("A &= \\begin{pmatrix}\n2 & 1\\rule[-1.1em]{0pt}{2.7em} \\\\\n1 & 3\\rule[-1.1em]{0pt}{2.7em}\n\\end{pmatrix} \\\\\n")));
    EXPECT_TRUE(fragment.contains(QStringLiteral("&\\xrightarrow{\\textstyle \\journalunbroken{R_{1} \\leftarrow 3 R_{1}}} \\begin{pmatrix}\n6 & 3\\rule[-1.1em]{0pt}{2.7em} \\\\\n1 & 3\\rule[-1.1em]{0pt}{2.7em}\n\\end{pmatrix}")));
    EXPECT_TRUE(fragment.contains(QStringLiteral("&\\xrightarrow{\\textstyle \\journalunbroken{R_{2} \\leftarrow R_{2} - \\frac{1}{2} R_{1}}} ")));
    EXPECT_TRUE(fragment.contains(QStringLiteral("\\intertext{$\\det A = \\frac{1}{3} \\cdot \\det M$}")));
    EXPECT_TRUE(fragment.contains(QStringLiteral("\\noindent $\\det A = \\frac{1}{3} \\cdot \\bigl(6 \\cdot \\frac{5}{2}\\bigr) = 5$\\par\n")))
        << fragment.toStdString();
    // The packages its first lines name are all it needs.
    QString preamble = QStringLiteral("\\documentclass{article}\n");
    for (const QString& line : fragment.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("%   \\usepackage")))
            preamble += line.mid(4) + QLatin1Char('\n');

    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    ASSERT_FALSE(pdflatex.isEmpty()) << "pdflatex is not installed (make test installs texlive-latex-base)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("journal.tex")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((preamble + QStringLiteral("\\begin{document}\n")).toUtf8());
    file.write(fragment.toUtf8());
    file.write("\\end{document}\n");
    file.close();
    QProcess run;
    run.setWorkingDirectory(dir.path());
    run.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"), QStringLiteral("journal.tex")});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("journal.pdf"))));
}

}  // namespace
