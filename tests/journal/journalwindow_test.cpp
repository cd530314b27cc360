// The journal's window through its real buttons and keys, fed by the steps of a sheet.
#include "journal/journalwindow.h"
#include "tests/support/sheetsteps.h"
#include "workspace/errorbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

class JournalWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(','));
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        JournalWindow::SetSavePathAsker({});
        SetDecimalSeparator(previous_);
    }

    static SheetSteps Worked() { return SheetSteps({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}}); }
    static void Settle() { QApplication::processEvents(); }

private:
    QChar previous_;
};

TEST_F(JournalWindowTest, ShowsTheJournalAndFollowsEveryStep)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    JournalWindow window(d.book);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Журнал"));
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
    EXPECT_TRUE(window.entries->toPlainText().contains(QString::fromUtf16(u"y\u2082 = \u22121/3")));
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    Settle();
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
    EXPECT_TRUE(window.entries->toPlainText().contains(QString::fromUtf16(u"det A = 3 \u00b7 det M")));
}

TEST_F(JournalWindowTest, ClosingLosesNothingAndReopeningShowsTheWholeJournal)
{
    SheetSteps d = Worked();
    JournalWindow window(d.book);
    window.show();
    d.run(Operation::Pick);
    Settle();
    window.close();
    d.run(Operation::Compute);  // while closed
    d.run(Operation::PutBack);
    Settle();
    window.show();
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
    EXPECT_TRUE(window.entries->toPlainText().contains(QStringLiteral("Засунуть ответ")));
}

TEST_F(JournalWindowTest, AnUndoneEntryLeavesTheWindowAndAStepMadeInsteadTakesItsPlace)
{
    SheetSteps d = Worked();
    JournalWindow window(d.book);
    window.show();
    d.run(Operation::Pick);
    const auto afterPick = d.book.state();
    const SheetTexts sheetAfterPick = d.sheet;
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    Settle();
    d.book.restore(afterPick);
    d.sheet = sheetAfterPick;
    Settle();
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
    EXPECT_FALSE(window.entries->toPlainText().contains(QStringLiteral("Вычислить")));
    d.run(Operation::SwapRows);
    Settle();
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
    EXPECT_TRUE(window.entries->toPlainText().endsWith(QString::fromUtf16(u"det A = \u2212det M\n")));
}

TEST_F(JournalWindowTest, ALongJournalKeepsTheNewestEntryInView)
{
    SheetSteps d({{"2", "1"}, {"1", "3"}});
    JournalWindow window(d.book);
    window.resize(400, 300);
    window.show();
    for (int i = 0; i < 60; ++i)
        d.run(Operation::SwapRows);
    Settle();
    QScrollBar* bar = window.entries->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(JournalWindowTest, ButtonsAndKeysCopyPlainTextAndLatex)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    JournalWindow window(d.book);
    window.show();
    QApplication::setActiveWindow(&window);
    const struct {
        const char* what;
        std::function<void()> act;
        QString expected;
    } cases[] = {
        {"button text", [&] { QTest::mouseClick(window.copyText, Qt::LeftButton); }, d.book.plainText()},
        {"button LaTeX", [&] { QTest::mouseClick(window.copyLatex, Qt::LeftButton); }, d.book.latexText()},
        {"Ctrl+Shift+C", [&] { QTest::keyClick(window.entries, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); },
         d.book.plainText()},
        {"Ctrl+Shift+L", [&] { QTest::keyClick(window.entries, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier); },
         d.book.latexText()},
    };
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        c.act();
        EXPECT_EQ(QApplication::clipboard()->text(), c.expected) << c.what;
    }
    EXPECT_TRUE(d.book.plainText().contains(QStringLiteral("y2 = -1/3")));
    EXPECT_TRUE(d.book.latexText().contains(QStringLiteral("\\frac{1}{3}")));
}

TEST_F(JournalWindowTest, SaveWritesLatexOrTextByTheChosenName)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    JournalWindow window(d.book);
    window.show();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto saveAs = [&](const QString& name, bool latex) {
        JournalWindow::SetSavePathAsker([&, name, latex](QWidget*, bool* isLatex) {
            *isLatex = latex;
            return name.isEmpty() ? QString() : dir.filePath(name);
        });
        QTest::mouseClick(window.save, Qt::LeftButton);
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    EXPECT_EQ(saveAs(QStringLiteral("steps.tex"), true), d.book.latexText());
    EXPECT_EQ(saveAs(QStringLiteral("steps.txt"), false), d.book.plainText());
    saveAs(QString(), false);  // cancelled: nothing written, nothing said
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(JournalWindowTest, ASaveThatFailsIsReported)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    JournalWindow window(d.book);
    window.show();
    QStringList errors;
    const ErrorPresenter previous = SetErrorPresenter([&](const QString& text) { errors.append(text); });
    QTemporaryDir dir;
    JournalWindow::SetSavePathAsker([&](QWidget*, bool* latex) {
        *latex = false;
        return dir.filePath(QStringLiteral("missing/folder/steps.txt"));
    });
    QTest::mouseClick(window.save, Qt::LeftButton);
    SetErrorPresenter(previous);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Cannot save "))) << errors.front().toStdString();
}

TEST(JournalWindowPlace, BesideTheMainWindowWhereItFitsWholeElseSmallerInTheLargestRoom)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(560, 600);
    const struct {
        const char* where;
        QRect main;
        std::optional<QRect> place;
    } cases[] = {
        {"right", QRect(100, 200, 1013, 430), QRect(1113, 200, 560, 600)},
        {"right, raised to fit the screen's height", QRect(100, 700, 1013, 380), QRect(1113, 480, 560, 600)},
        {"left", QRect(700, 100, 1013, 430), QRect(140, 100, 560, 600)},
        {"below", QRect(0, 0, 1600, 430), QRect(0, 430, 560, 600)},
        {"above", QRect(0, 600, 1600, 430), QRect(0, 0, 560, 600)},
        {"smaller, to the right", QRect(0, 300, 1600, 500), QRect(1600, 300, 320, 600)},
        {"nowhere", QRect(0, 0, 1900, 1000), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceBeside(size, c.main, screen), c.place) << c.where;
    // The main window where the program opens it on a screen of 1280 × 1024: the room above it
    // is larger than the room below.
    EXPECT_EQ(PlaceBeside(size, QRect(241, 325, 1013, 430), QRect(0, 0, 1280, 1024)), QRect(241, 0, 560, 325));
}

}  // namespace
