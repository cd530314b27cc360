// The journal's window through its real buttons and keys, fed by the steps of a sheet.
#include "journal/journalwindow.h"
#include "tests/support/sheetsteps.h"
#include "forms/errorbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <iostream>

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

    // A journal of one step shown in its window, and a folder of its own to save into.
    struct Saving {
        Saving() : d(Worked()), window(d.book)
        {
            d.run(Operation::Pick);
            window.show();
        }
        SheetSteps d;
        JournalWindow window;
        QTemporaryDir dir;
    };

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
    EXPECT_EQ(saveAs(QStringLiteral("steps.tex"), true), d.book.latexDocument());  // a whole document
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

// Every failed save names the path and its cause as the answer and matrix saves do, leaves
// whatever stood at the path as it was, and leaves no piece of itself behind.
TEST_F(JournalWindowTest, AFailedSaveNamesItsCauseAndChangesNothing)
{
    Saving saving;
    const QTemporaryDir& dir = saving.dir;
    ASSERT_TRUE(dir.isValid());
    // As the program does at start-up: past the file-size limit a write fails instead of the
    // signal ending the program.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previousXfsz = {};
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previousXfsz), 0);
    const QString old = QStringLiteral("the journal saved before\n");
    {
        QFile file(dir.filePath(QStringLiteral("limit.tex")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old.toUtf8()), old.toUtf8().size());
    }
    const QString fifo = dir.filePath(QStringLiteral("pipe.tex"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = dir.filePath(QStringLiteral("socket.tex"));
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    ASSERT_LT(static_cast<size_t>(socketName.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.constData(), static_cast<size_t>(socketName.size()));
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const bool haveFull = QFileInfo(QStringLiteral("/dev/full")).exists();
    const QString fullLink = dir.filePath(QStringLiteral("full.tex"));
    if (haveFull) {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), fullLink));
    }
    bool typedFullLatex = false;
    const QString typedFull = JournalSaveTarget(QStringLiteral("/dev/full"), true, &typedFullLatex);

    const auto cause = [](const QString& path, const QString& why) {
        return ErrorBoxText(QStringLiteral("Cannot save %1: %2").arg(path, why));
    };
    const struct {
        const char* what;
        QString path;
        QString error;
        rlim_t sizeLimit;  // RLIM_INFINITY: the limit stays as it is
        bool skip;
    } cases[] = {
        {"a folder", dir.path(), cause(dir.path(), QStringLiteral("File access denied")), RLIM_INFINITY, false},
        {"past the file-size limit", dir.filePath(QStringLiteral("limit.tex")),
         cause(dir.filePath(QStringLiteral("limit.tex")), QStringLiteral("I/O error 27")), 100, false},
        {"a FIFO", fifo, cause(fifo, QStringLiteral("Not a regular file")), RLIM_INFINITY, false},
        {"a socket", socketPath, cause(socketPath, QStringLiteral("Not a regular file")), RLIM_INFINITY, false},
        {"/dev/full typed", typedFull, cause(QStringLiteral("/dev/full"), QStringLiteral("Not a regular file")),
         RLIM_INFINITY, !haveFull},
        {"a link to /dev/full", fullLink, cause(fullLink, QStringLiteral("Not a regular file")), RLIM_INFINITY,
         !haveFull},
        // A folder where nobody may make a file, root included.
        {"a folder that denies everyone", QStringLiteral("/sys/steps.tex"),
         cause(QStringLiteral("/sys/steps.tex"), QStringLiteral("File access denied")), RLIM_INFINITY,
         !QFileInfo(QStringLiteral("/sys")).isDir()},
        {"a folder that does not exist", dir.filePath(QStringLiteral("missing/steps.txt")),
         cause(dir.filePath(QStringLiteral("missing/steps.txt")), QStringLiteral("Invalid filename")), RLIM_INFINITY,
         false},
    };
    QStringList errors;
    const ErrorPresenter previous = SetErrorPresenter([&](const QString& text) { errors.append(text); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.skip) {
            std::cout << "skipped: " << c.what << ", not on this system\n";
            continue;
        }
        errors.clear();
        JournalWindow::SetSavePathAsker([&](QWidget*, bool* latex) {
            *latex = true;
            return c.path;
        });
        rlimit limit = {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit before = limit;
        if (c.sizeLimit != RLIM_INFINITY) {
            limit.rlim_cur = c.sizeLimit;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
        QTest::mouseClick(saving.window.save, Qt::LeftButton);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        EXPECT_EQ(errors, QStringList{c.error});
    }
    SetErrorPresenter(previous);
    sigaction(SIGXFSZ, &previousXfsz, nullptr);
    ::close(socketFd);
    QFile limited(dir.filePath(QStringLiteral("limit.tex")));
    ASSERT_TRUE(limited.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(limited.readAll()), old) << "the file that could not be replaced changed";
    struct stat status = {};
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced";
    ASSERT_EQ(lstat(socketName.constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode)) << "the socket was replaced";
    if (haveFull) {
        EXPECT_EQ(QFileInfo(fullLink).symLinkTarget(), QStringLiteral("/dev/full"));
        ASSERT_EQ(stat("/dev/full", &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/full.tex")));
    }
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, (QStringList{QStringLiteral("full.tex"), QStringLiteral("limit.tex"), QStringLiteral("pipe.tex"),
                                 QStringLiteral("socket.tex")}).mid(haveFull ? 0 : 1))
        << "a failed save left a piece of itself";
}

// A save replaces the file a link names, with its permissions; the link stays a link.
TEST_F(JournalWindowTest, ASaveReplacesTheFileALinkNamesAndKeepsItsPermissions)
{
    Saving saving;
    const QTemporaryDir& dir = saving.dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("steps.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old text, longer than nothing");
    }
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));
    JournalWindow::SetSavePathAsker([&](QWidget*, bool* latex) {
        *latex = false;
        return link;
    });
    QTest::mouseClick(saving.window.save, Qt::LeftButton);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), saving.d.book.plainText());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    struct stat status = {};
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(JournalSaveTarget, AddsTheFiltersSuffixOnlyToANameThatNamesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile file(dir.filePath(QStringLiteral("notes")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        QString typed;
        bool latexFilter;
        QString path;
        bool latex;
    } cases[] = {
        {dir.filePath(QStringLiteral("steps")), true, dir.filePath(QStringLiteral("steps.tex")), true},
        {dir.filePath(QStringLiteral("steps")), false, dir.filePath(QStringLiteral("steps.txt")), false},
        {dir.filePath(QStringLiteral("steps.TXT")), true, dir.filePath(QStringLiteral("steps.TXT")), false},
        {dir.filePath(QStringLiteral("steps.tex")), false, dir.filePath(QStringLiteral("steps.tex")), true},
        {dir.filePath(QStringLiteral("steps.v2")), false, dir.filePath(QStringLiteral("steps.v2.txt")), false},
        // The dialog asked before replacing the file typed: that one, not another.
        {dir.filePath(QStringLiteral("notes")), true, dir.filePath(QStringLiteral("notes")), true},
        {QStringLiteral("/dev/full"), false, QStringLiteral("/dev/full"), false},
    };
    for (const auto& c : cases) {
        bool latex = !c.latex;
        EXPECT_EQ(JournalSaveTarget(c.typed, c.latexFilter, &latex), c.path) << c.typed.toStdString();
        EXPECT_EQ(latex, c.latex) << c.typed.toStdString();
    }
}

}  // namespace
