// Exact fractions through the main window: the switch (the settings file, Ctrl+D, the check box
// of the settings window, the grid's corner), fractions typed and reduced through the buttons,
// switching that rewrites no cell, the rewrite button as one undo step, a paste of fractions,
// and long texts with their ellipsis and tooltip.
#include "tests/support/mainwindow_fixture.h"

#include "core/exact.h"
#include "core/numbertext.h"
#include "dialogs/tform3.h"
#include "dialogs/tform5.h"
#include "journal/journalwindow.h"
#include "workspace/exactfractions.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QToolButton>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

QString SettingsFile() { return QSettings(QStringLiteral("trivix"), QStringLiteral("trivix")).fileName(); }

class ExactFractionsWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetDecimalSeparator(QLatin1Char(','));
    }
    void TearDown() override
    {
        ws().exactFractions().setOn(false);
        MainWindowTest::TearDown();
    }

    TForm3* settings() { return qobject_cast<TForm3*>(form3()); }
    void pressCtrlD() { QTest::keyClick(&form(), Qt::Key_D, Qt::ControlModifier); }
    void enter(int columns, int rows, const QStringList& cells)
    {
        form().aa->setValue(columns);
        form().bb->setValue(rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                setCell(c, r, cells[(r - 1) * columns + (c - 1)]);
    }
    QStringList matrix()
    {
        QStringList cells;
        for (int r = 1; r <= ws().value(Spin::bb); ++r)
            for (int c = 1; c <= ws().value(Spin::aa); ++c)
                cells << cell(c, r);
        return cells;
    }
    void step()
    {
        click(form().Button9);
        click(form().Button1);
        click(form().Button3);
    }
    QImage corner()
    {
        MatrixGrid* grid = form().ShMatriza;
        return grid->viewport()->grab(grid->visualRect(grid->model()->index(0, 0))).toImage();
    }
};

TEST_F(ExactFractionsWindowTest, NoSettingsFileMeansOffAndTheStateIsKeptAcrossRuns)
{
    QFile::remove(SettingsFile());
    ASSERT_FALSE(QFile::exists(SettingsFile()));
    SetExactFractionsOn(true);  // whatever the last run left in memory
    ExactFractionsSwitch fresh;
    EXPECT_FALSE(fresh.isOn());
    EXPECT_FALSE(ExactFractionsOn());
    EXPECT_FALSE(ExactFractionsSwitch::Stored());

    fresh.setOn(true);
    EXPECT_TRUE(QFile::exists(SettingsFile()));
    SetExactFractionsOn(false);
    ExactFractionsSwitch nextRun;
    EXPECT_TRUE(nextRun.isOn());
    nextRun.setOn(false);
    ExactFractionsSwitch third;
    EXPECT_FALSE(third.isOn());
}

TEST_F(ExactFractionsWindowTest, CtrlDAndTheCheckBoxTurnItAndTheCornerShowsIt)
{
    ASSERT_FALSE(ExactFractionsOn());
    const QImage off = corner();
    ASSERT_NE(settings(), nullptr);
    EXPECT_EQ(settings()->CheckBox1->text(), QStringLiteral("Точные дроби"));
    EXPECT_FALSE(settings()->CheckBox1->isChecked());

    pressCtrlD();
    EXPECT_TRUE(ExactFractionsOn());
    EXPECT_TRUE(ExactFractionsSwitch::Stored());
    EXPECT_TRUE(settings()->CheckBox1->isChecked());
    QApplication::processEvents();
    EXPECT_NE(corner(), off);

    // The corner's tooltip says what the mark means.
    MatrixGrid* grid = form().ShMatriza;
    const QPoint middle = grid->visualRect(grid->model()->index(0, 0)).center();
    QHelpEvent help(QEvent::ToolTip, middle, grid->viewport()->mapToGlobal(middle));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Точные дроби включены (Ctrl+D)"));
    QToolTip::hideText();

    settings()->CheckBox1->click();
    EXPECT_FALSE(ExactFractionsOn());
    EXPECT_FALSE(ExactFractionsSwitch::Stored());
    QApplication::processEvents();
    EXPECT_EQ(corner(), off);
    pressCtrlD();
    pressCtrlD();
    EXPECT_FALSE(settings()->CheckBox1->isChecked());
    // Turning it is no step of the history.
    EXPECT_EQ(form().history().undoCount(), 0u);
}

TEST_F(ExactFractionsWindowTest, FractionsTypedByTabReduceToExactCellsAndAnExactDeterminant)
{
    pressCtrlD();
    form().aa->setValue(4);
    form().bb->setValue(4);
    const QStringList hilbert = {"1", "1/2", "1/3", "1/4", "1/2", "1/3", "1/4", "1/5",
                                 "1/3", "1/4", "1/5", "1/6", "1/4", "1/5", "1/6", "1/7"};
    typeIntoCell(1, 1, hilbert[0], false);
    auto* editor = form().ShMatriza->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    for (int k = 1; k < hilbert.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), hilbert[k]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(matrix(), hilbert);

    step();
    EXPECT_EQ(matrix(), QStringList({"1/12", "1/12", "3/40", "1/12", "4/45", "1/12", "3/40", "1/12", "9/112"}));
    step();
    step();
    EXPECT_EQ(matrix(), QStringList({"1/2800"}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(form().workspace().answerText().contains(QStringLiteral("1/2800 | ")));
    EXPECT_EQ(form().Znak->text(), QStringLiteral("+"));

    // A save writes the text as shown.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    auto* save = qobject_cast<TForm5*>(form5());
    ASSERT_NE(save, nullptr);
    save->Edit1->setText(QStringLiteral("C"));
    save->Edit2->setText(QStringLiteral("fractions"));
    save->Edit3->setText(QStringLiteral("txt"));
    runModal([&] { click(form().BitBtn3); }, [&](QWidget*) { click(save->Button1); });
    qputenv("HOME", oldHome);
    QFile saved(home.filePath(QStringLiteral("fractions.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("\r\n1/2800\t|\r\n"));
}

TEST_F(ExactFractionsWindowTest, SwitchingRewritesNoCellAndTheButtonRewritesThemAsOneStep)
{
    enter(3, 3, {"3", "1", "2", "1", "2", "0", "2", "0", "1"});
    step();
    // The extended arithmetic's texts: two of them one unit off the nearest texts of -2/3 and -1/3.
    const QStringList decimals = {"1,66666666666667", "-0,666666666666666", "-0,666666666666667", "-0,333333333333334"};
    ASSERT_EQ(matrix(), decimals);

    pressCtrlD();
    EXPECT_EQ(matrix(), decimals);
    const std::size_t steps = form().history().undoCount();
    settings()->Button3->click();
    // The journal's exact values of what the operations wrote.
    EXPECT_EQ(matrix(), QStringList({"5/3", "-2/3", "-2/3", "-1/3"}));
    EXPECT_EQ(form().history().undoCount(), steps + 1);
    QTest::keyClick(&form(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(matrix(), decimals);
    QTest::keyClick(&form(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(matrix(), QStringList({"5/3", "-2/3", "-2/3", "-1/3"}));

    // Off, the fractions stay, and Compute names the first as an invalid text.
    pressCtrlD();
    EXPECT_EQ(matrix(), QStringList({"5/3", "-2/3", "-2/3", "-1/3"}));
    click(form().Button1);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors().front(), QStringLiteral("'5/3' is not a valid floating point value."));
    // The button writes them back in the form outside the mode: the number texts of the exact
    // values.
    settings()->Button3->click();
    EXPECT_EQ(matrix(), QStringList({"1,66666666666667", "-0,666666666666667", "-0,666666666666667", "-0,333333333333333"}));
}

// The rewrite changes no value: the journal's section goes on through it; a cell typed to
// another value opens the next section.
TEST_F(ExactFractionsWindowTest, TheRewriteOpensNoNewJournalSection)
{
    enter(3, 3, {"3", "1", "2", "1", "2", "0", "2", "0", "1"});
    step();
    pressCtrlD();
    settings()->Button3->click();
    ASSERT_EQ(matrix(), QStringList({"5/3", "-2/3", "-2/3", "-1/3"}));
    click(form().Button9);
    QTest::keyClick(form().ShMatriza, Qt::Key_J, Qt::ControlModifier);
    QApplication::processEvents();
    auto* journal = form().findChild<JournalWindow*>();
    ASSERT_NE(journal, nullptr);
    const QString text = journal->entries->toPlainText();
    EXPECT_EQ(text.count(QStringLiteral("Подобрать")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Раздел 2"))) << text.toStdString();
    typeIntoCell(1, 1, QStringLiteral("7"));
    click(form().Button9);
    QApplication::processEvents();
    EXPECT_TRUE(journal->entries->toPlainText().contains(QStringLiteral("Раздел 2"))) << journal->entries->toPlainText().toStdString();
}

TEST_F(ExactFractionsWindowTest, APasteOfFractionsWorksInTheMode)
{
    pressCtrlD();
    enter(2, 2, {"0", "0", "0", "0"});
    QApplication::clipboard()->setText(QStringLiteral("1/2\t-2/3\r\n3 / 4\t5\r\n"));
    MatrixGrid* grid = form().ShMatriza;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(matrix(), QStringList({"1/2", "-2/3", "3 / 4", "5"}));
    click(form().Button1);  // Compute with the pasted texts
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(form().workspace().answerText().startsWith(QStringLiteral("+\r\n1/2 | -2/3 | ")));
}

TEST_F(ExactFractionsWindowTest, ALongTextEndsInAnEllipsisAndItsTooltipGivesTheExactValue)
{
    // y2 = -8/13 and, after the step, the cell -64/13, both long as number text.
    enter(2, 2, {"13", "8", "8", "0"});
    click(form().Button9);
    ASSERT_EQ(form().y2->text(), QStringLiteral("-0,615384615384615"));
    click(form().Button1);
    click(form().Button3);
    ASSERT_EQ(matrix(), QStringList({"-4,92307692307692"}));

    MatrixGrid* grid = form().ShMatriza;
    const QRect cellRect = grid->visualRect(grid->model()->index(1, 1));
    QHelpEvent help(QEvent::ToolTip, cellRect.center(), grid->viewport()->mapToGlobal(cellRect.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("-4,92307692307692 = −64/13"));
    QToolTip::hideText();

    // The cell draws just what a text cut to its width with "…" draws.
    form().Button1->setFocus();
    QApplication::processEvents();
    const QImage longText = grid->viewport()->grab(cellRect).toImage();
    const QString shown = grid->fontMetrics().elidedText(cell(1, 1), Qt::ElideRight,
                                                          cellRect.width() - 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1));
    ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
    setCell(1, 1, shown);
    EXPECT_EQ(grid->viewport()->grab(cellRect).toImage(), longText);
    // A text that fits has no tooltip of its own.
    setCell(1, 1, QStringLiteral("7"));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text().startsWith(QStringLiteral("7")));
    // Beyond the cells of a small matrix there is no cell to tell of (the view asks with none;
    // the question once read outside the journal's cells).
    const QPoint beyond = grid->viewport()->rect().bottomRight() - QPoint(2, 2);
    ASSERT_FALSE(grid->indexAt(beyond).isValid());
    QHelpEvent outside(QEvent::ToolTip, beyond, grid->viewport()->mapToGlobal(beyond));
    QApplication::sendEvent(grid->viewport(), &outside);
    EXPECT_FALSE(QToolTip::isVisible());

    // The factor field y2, Pick's -8/13 (the step put back left it as Pick wrote it).
    enter(2, 2, {"13", "8", "8", "0"});
    click(form().Button9);
    QLineEdit* y2 = form().y2;
    ASSERT_FALSE(y2->hasFocus());
    QHelpEvent fieldHelp(QEvent::ToolTip, y2->rect().center(), y2->mapToGlobal(y2->rect().center()));
    QApplication::sendEvent(y2, &fieldHelp);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("-0,615384615384615 = −8/13"));
    QToolTip::hideText();
    const QImage elided = y2->grab().toImage();
    // It draws what the field itself draws for the text cut to its width with "…".
    const QString full = y2->text();
    y2->setText(y2->fontMetrics().elidedText(full, Qt::ElideRight, y2->width() - 8));
    EXPECT_EQ(y2->grab().toImage(), elided) << "the cut text draws as the long text does";
    EXPECT_TRUE(y2->text().endsWith(QChar(0x2026)));
    y2->setText(full);
    y2->setFocus();
    QApplication::processEvents();
    EXPECT_NE(y2->grab().toImage(), elided) << "the field being edited shows its text as it is";
}

// A Compute that fails leaves the result array as the last one that ran to its end left it, and
// Put back writes that result's exact values: as the numbers Put back reads, so the fractions.
TEST_F(ExactFractionsWindowTest, PutBackAfterAFailedComputeWritesTheLastResultExactly)
{
    pressCtrlD();
    struct Case {
        const char* name;
        QString retyped;  // what (3, 3) says when Put back runs
    };
    for (const Case& c : {Case{"typed back", QStringLiteral("1")}, Case{"left invalid", QStringLiteral("1,,5")}}) {
        SCOPED_TRACE(c.name);
        enter(3, 3, {"3", "1", "2", "1", "2", "0", "2", "0", "1"});
        click(form().Button9);
        click(form().Button1);
        ASSERT_TRUE(form().workspace().answerText().contains(QStringLiteral("0 | 5/3 | -2/3 | ")));
        typeIntoCell(3, 3, QStringLiteral("1,,5"));
        const qsizetype shown = errors().size();
        click(form().Button1);
        ASSERT_EQ(errors().size(), shown + 1);
        EXPECT_EQ(errors().back(), QStringLiteral("'1,,5' is not a valid floating point value."));
        if (c.retyped != QStringLiteral("1,,5"))
            typeIntoCell(3, 3, c.retyped);
        click(form().Button3);
        EXPECT_EQ(matrix(), QStringList({"5/3", "-2/3", "-2/3", "-1/3"}));
        if (c.retyped == QStringLiteral("1")) {
            // The journal goes on through the failed Compute to det A of the matrix typed.
            click(form().Button9);
            click(form().Button1);
            click(form().Button3);
            EXPECT_EQ(matrix(), QStringList({"-3/5"}));
            QTest::keyClick(form().ShMatriza, Qt::Key_J, Qt::ControlModifier);
            QApplication::processEvents();
            auto* journal = form().findChild<JournalWindow*>();
            ASSERT_NE(journal, nullptr);
            const QString text = journal->entries->toPlainText();
            EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("det A = 3 · 5/3 · (−3/5) = −3"))) << text.toStdString();
        }
    }
}

// A fish keeps what the cells were worth: the decimals an operation wrote come back from it with
// the exact values they stood for, through "Сбросить всё" and the switch of the mode.
TEST_F(ExactFractionsWindowTest, AFishGivesBackTheExactValuesOfWhatItStored)
{
    enter(3, 3, {"3", "1", "2", "1", "2", "0", "2", "0", "1"});
    step();
    const QStringList decimals = matrix();
    ASSERT_EQ(decimals.front(), QStringLiteral("1,66666666666667"));
    QToolButton* fish = form().SpeedButton1;
    click(fish);
    click(form().Button4);  // "Сбросить всё"
    ASSERT_NE(matrix(), decimals);
    form().aa->setValue(2);
    form().bb->setValue(2);
    click(fish);
    ASSERT_EQ(matrix(), decimals);
    pressCtrlD();
    click(form().Button9);
    EXPECT_EQ(form().y2->text(), QStringLiteral("2/5"));
    click(form().Button1);
    click(form().Button3);
    EXPECT_EQ(matrix(), QStringList({"-3/5"}));
    // The rewrite shows them as the journal keeps them.
    form().aa->setValue(2);
    form().bb->setValue(2);
    click(fish);
    settings()->Button3->click();
    EXPECT_EQ(matrix(), QStringList({"5/3", "-2/3", "-2/3", "-1/3"}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

// The factor fields' length limits are for number texts: with the mode on, a fraction typed or
// pasted is never cut into another number; each of its two numbers has the limit.
TEST_F(ExactFractionsWindowTest, AFactorFieldNeverCutsAFractionIntoAnotherNumber)
{
    form().bb->setValue(8);
    struct Case {
        bool exact;
        QLineEdit* field;
        QString typed;
        QString kept;
        QString pasted;  // after a paste of `typed` over the whole text
    };
    const Case cases[] = {
        {true, form().y2, QStringLiteral("-12/13"), QStringLiteral("-12/13"), QStringLiteral("-12/13")},
        {true, form().ym1, QStringLiteral("-123/45"), QStringLiteral("-123/45"), QStringLiteral("-123/45")},
        {true, form().ymn, QStringLiteral("12345/654321"), QStringLiteral("12345/654321"), QStringLiteral("12345/654321")},
        {true, form().y2, QStringLiteral("12345 / 67890"), QStringLiteral("12345 / 67890"), QStringLiteral("12345 / 67890")},
        // A number longer than the limit is refused key by key, as a number text is; the paste
        // of the fraction is refused whole.
        {true, form().y2, QStringLiteral("123456/1234567"), QStringLiteral("12345/12345"), QStringLiteral("12345/12345")},
        {true, form().y3, QStringLiteral("1234567"), QStringLiteral("12345"), QStringLiteral("12345")},
        // With the mode off a fraction is no number, and the text has the limit.
        {false, form().y2, QStringLiteral("-12/13"), QStringLiteral("-12/1"), QStringLiteral("-12/1")},
        {false, form().ym1, QStringLiteral("-123/45"), QStringLiteral("-123/4"), QStringLiteral("-123/4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.field->objectName() + QLatin1Char(' ') + c.typed).toStdString());
        if (ExactFractionsOn() != c.exact)
            pressCtrlD();
        c.field->setFocus();
        c.field->selectAll();
        QTest::keyClick(c.field, Qt::Key_Delete);
        QTest::keyClicks(c.field, c.typed);
        EXPECT_EQ(c.field->text(), c.kept);
        // A paste of the same text over it.
        QApplication::clipboard()->setText(c.typed);
        c.field->selectAll();
        QTest::keyClick(c.field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.field->text(), c.pasted);
    }

    // A paste that would cut a fraction's number is refused whole; one that fits goes in whole.
    if (!ExactFractionsOn())
        pressCtrlD();
    QLineEdit* y2 = form().y2;
    y2->setFocus();
    // The field's text after a paste of `pasted` at the end of `text`.
    const auto paste = [&](const QString& text, const QString& pasted) {
        y2->setText(text);
        y2->end(false);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(y2, Qt::Key_V, Qt::ControlModifier);
        return y2->text();
    };
    EXPECT_EQ(paste(QStringLiteral("7"), QStringLiteral("123456/7")), QStringLiteral("7"));
    EXPECT_EQ(paste(QStringLiteral("7"), QStringLiteral("/13")), QStringLiteral("7/13"));
    EXPECT_EQ(paste(QStringLiteral("-1"), QStringLiteral("2/12345678")), QStringLiteral("-1"));
    // A number text is cut to the room left, as with the mode off.
    EXPECT_EQ(paste(QStringLiteral("-1"), QStringLiteral("23456")), QStringLiteral("-1234"));

    // What Pick writes for 13, 12 is read back by the step as the fraction typed.
    enter(2, 2, {"13", "1", "12", "1"});
    form().y2->setFocus();
    form().y2->selectAll();
    QTest::keyClicks(form().y2, QStringLiteral("-12/13"));
    click(form().Button1);
    EXPECT_TRUE(form().workspace().answerText().contains(QStringLiteral("0 | 1/13 | "))) << form().workspace().answerText().toStdString();
}

// A long text's tooltip says each thing once: the text, and its exact value only where that is
// another value than the text's own, in full.
TEST_F(ExactFractionsWindowTest, ALongTextsTooltipSaysEachThingOnce)
{
    const auto cellTip = [&](int column, int row) {
        MatrixGrid* grid = form().ShMatriza;
        const QPoint middle = grid->visualRect(grid->model()->index(row, column)).center();
        QHelpEvent help(QEvent::ToolTip, middle, grid->viewport()->mapToGlobal(middle));
        QApplication::sendEvent(grid->viewport(), &help);
        const QString shown = QToolTip::text();
        QToolTip::hideText();
        return shown;
    };
    const auto fieldTip = [&](QLineEdit* field) {
        form().Button1->setFocus();
        QHelpEvent help(QEvent::ToolTip, field->rect().center(), field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &help);
        const QString shown = QToolTip::text();
        QToolTip::hideText();
        return shown;
    };
    // A decimal Pick wrote for an exact value with a numerator of 49 digits.
    enter(2, 2, {"3", "1", "1E48", "1"});
    click(form().Button9);
    ASSERT_EQ(form().y2->text(), QStringLiteral("-3,33333333333333E47"));
    EXPECT_EQ(fieldTip(form().y2),
              QStringLiteral("-3,33333333333333E47 = −1000000000000000000000000000000000000000000000000/3"));
    // Typed texts are worth what they say: a decimal of 49 digits, a fraction, in either mode.
    for (bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exact fractions" : "decimals");
        if (ExactFractionsOn() != exact)
            pressCtrlD();
        typeIntoCell(1, 1, QStringLiteral("1,76393202250021E48"));
        EXPECT_EQ(cellTip(1, 1), QStringLiteral("1,76393202250021E48"));
        typeIntoCell(2, 1, QStringLiteral("-53497612/18413"));
        EXPECT_EQ(cellTip(2, 1), QStringLiteral("-53497612/18413"));
    }
    // What an operation wrote as a fraction reads as the fraction it is.
    pressCtrlD();
    ASSERT_TRUE(ExactFractionsOn());
    enter(2, 2, {"18413", "1", "53497612", "1"});
    click(form().Button9);
    ASSERT_EQ(form().y2->text(), QStringLiteral("-53497612/18413"));
    EXPECT_EQ(fieldTip(form().y2), QStringLiteral("-53497612/18413"));
    // A decimal an operation wrote, read with the mode on, still names its value.
    pressCtrlD();
    enter(2, 2, {"13", "8", "8", "0"});
    click(form().Button9);
    pressCtrlD();
    EXPECT_EQ(fieldTip(form().y2), QStringLiteral("-0,615384615384615 = −8/13"));
}

// With the mode off a typed fraction is an invalid text to the operations, and the rewrite, which
// reads fractions in either mode, turns it into the number text of its value.
TEST_F(ExactFractionsWindowTest, OffTheRewriteTurnsATypedFractionIntoItsNumberText)
{
    ASSERT_FALSE(ExactFractionsOn());
    enter(2, 2, {"3", "1", "1", "2"});
    typeIntoCell(1, 1, QStringLiteral("1/3"));
    click(form().Button1);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors().front(), QStringLiteral("'1/3' is not a valid floating point value."));
    const std::size_t steps = form().history().undoCount();
    settings()->Button3->click();
    EXPECT_EQ(matrix(), QStringList({"0,333333333333333", "1", "1", "2"}));
    EXPECT_EQ(form().history().undoCount(), steps + 1);
    // Worth 1/3 exactly: Pick's factor for the second row is -3.
    pressCtrlD();
    click(form().Button9);
    EXPECT_EQ(form().y2->text(), QStringLiteral("-3"));
}

}  // namespace
