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
#include <QDesktopServices>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QUrl>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>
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
#include <malloc.h>
#include <random>

namespace {

// Takes the URLs the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Holds the last URL handed over. It stays an empty QUrl until then, so a button that opens
    // nothing fails the comparison instead of passing by chance.
    QUrl opened;
public slots:
    // Has to be a slot under this very name: QDesktopServices::setUrlHandler is given the name
    // "open" as a string and finds the method through the meta-object, which is also why the class
    // carries Q_OBJECT and the source includes its own .moc.
    void open(const QUrl& url) { opened = url; }
};

// The tests share process-wide settings: the decimal separator, the clipboard and the function
// that answers the save dialog. SetUp and TearDown bring these to a known state. What a single
// test changes beyond them, such as signals, limits, HOME or the error presenter, it puts back
// itself.
class JournalWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Remembered before it is changed, so that TearDown can give later tests the separator
        // they started with. The sheets here write their fractions with a comma, as in
        // "0,1234567".
        previous_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(','));
        // Text left by an earlier test, or by the desktop, must not pass for a copy made here.
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The askers set in the tests capture locals by reference, and those locals are gone once
        // the test body returns. Dropping the asker here, which also happens after a failed
        // ASSERT, keeps a later click from calling into them.
        JournalWindow::SetSavePathAsker({});
        SetDecimalSeparator(previous_);
    }

    // The matrix is symmetric, so it reads the same by rows and by columns. Its corner is 3 with 1
    // and 2 below it, hence the multipliers −1/3 and −2/3 in the expected texts, and its
    // determinant is −3.
    static SheetSteps Worked() { return SheetSteps({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}}); }
    // Delivers the events queued so far. Tests call it between a step and a look at the window, so
    // that updates the window has left to the event loop are in its text. It does not wait for
    // timers that are not yet due.
    static void Settle() { QApplication::processEvents(); }

    // A journal of one step shown in its window, and a folder of its own to save into.
    struct Saving {
        // The step is needed: with an empty journal the save button asks for no path and writes
        // nothing, so the save tests would have nothing to look at.
        Saving() : d(Worked()), window(d.book)
        {
            d.run(Operation::Pick);
            window.show();
        }
        // Declared before the window on purpose. Members are built in this order and destroyed in
        // reverse, so the journal inside d exists before the window refers to it and outlives it.
        SheetSteps d;
        JournalWindow window;
        // Belongs to this one journal, so a test can list the folder and compare the names
        // exactly. It is removed with its contents when the struct goes.
        QTemporaryDir dir;
    };

    // A journal of one step kept in a file in `folder`, shown in a window of 560 × 600.
    struct Filed {
        // The file is set up after the window is built and the step comes after the window is
        // shown, so the window has to learn of the file and of its success or failure while it is
        // open.
        explicit Filed(const QString& folder) : d(Worked()), window(d.book)
        {
            d.book.keepFile(folder);
            // Set before showing, so that the file line is laid out for this width. It is narrow
            // enough that the deep path in the file-line test has to be shortened.
            window.resize(560, 600);
            window.show();
            d.run(Operation::Pick);
            Settle();
        }
        // As in Saving, the sheet comes first because the window refers to the journal inside it.
        SheetSteps d;
        JournalWindow window;
    };

private:
    // The separator in force before the test, written by SetUp and read by TearDown.
    QChar previous_;
};

// The steps' subscripts (y₂ … y₈, R₁ … R₈) read at the window's usual scale: each digit as the
// text draws it stands at least 7 px tall, and any two of them differ in at least 8 pixels
// (y₅ and y₆ were one dot apart at the earlier size).
TEST_F(JournalWindowTest, EverySubscriptDigitReadsInTheText)
{
    // An empty journal is enough: what is measured is the font of the text view, and the digits
    // are drawn apart from the window.
    const journal::Journal book;
    JournalWindow window(book);
    const QFont font = window.entries->font();
    // Draws one digit black on white at a fixed origin, so images of two digits can be compared
    // pixel by pixel without lining them up. The y given to drawText is the baseline; at 32 of 48
    // it leaves 16 rows below for a subscript that hangs under it.
    const auto draw = [&](QChar digit) {
        QImage image(48, 48, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(8, 32, QString(digit));
        return image;
    };
    // Smoothed edges give greys between 0 and 255. The threshold of 160 takes the darker part of
    // an edge as ink and leaves out its faint fringe.
    const auto dark = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    std::vector<QImage> digits;
    // The subscript digits are consecutive code points from U+2080, so 2 gives U+2082, the ₂ of
    // y₂.
    for (char16_t d = 0; d < 10; ++d)
        digits.push_back(draw(QChar(u'\u2080' + d)));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Start values that a first dark pixel replaces. A digit that draws nothing keeps them and
        // gets a height of −1 − 48 + 1 = −48, which fails the check below.
        int top = digits[i].height();
        int bottom = -1;
        for (int y = 0; y < digits[i].height(); ++y)
            for (int x = 0; x < digits[i].width(); ++x)
                if (dark(digits[i], x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Both ends count, hence the + 1: ink from row 30 to row 36 is 7 px tall.
        EXPECT_GE(bottom - top + 1, 7) << "subscript " << i;
        // Starting at i + 1 compares a pair once and no digit with itself: ten digits make 45
        // pairs.
        for (std::size_t j = i + 1; j < digits.size(); ++j) {
            int differing = 0;
            for (int y = 0; y < digits[i].height(); ++y)
                for (int x = 0; x < digits[i].width(); ++x)
                    differing += dark(digits[i], x, y) != dark(digits[j], x, y) ? 1 : 0;
            EXPECT_GE(differing, 8) << "subscripts " << i << " and " << j;
        }
    }
}

TEST_F(JournalWindowTest, ShowsTheJournalAndFollowsEveryStep)
{
    SheetSteps d = Worked();
    // This step comes before the window exists, so the window must take in entries already in the
    // journal. The two later steps test the other path, following a journal while open.
    d.run(Operation::Pick);
    JournalWindow window(d.book);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Журнал"));
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
    // y₂ is −1/3 because the cell under the corner is 1 and the corner is 3. The window writes a
    // subscript and a real minus sign, unlike the plain text, which has "y2 = -1/3".
    EXPECT_TRUE(window.entries->toPlainText().contains(QString::fromUtf16(u"y\u2082 = \u22121/3")));
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    Settle();
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
    // The factor is the corner element 3. The smaller matrix left after the elimination has
    // determinant −1, and 3 · (−1) gives the −3 of the whole matrix.
    EXPECT_TRUE(window.entries->toPlainText().contains(QString::fromUtf16(u"det A = 3 \u00b7 det M")));
}

// A cell typed anew ends the section: the window's last line says so at once.
TEST_F(JournalWindowTest, ASectionEndedByAnEditSaysWhyAtItsEnd)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    JournalWindow window(d.book);
    window.show();
    // The column comes first and the row second: (1, 2) is the cell the message calls a₂₁.
    d.edit(1, 2, "7");
    Settle();
    // Comparing the end of the text, not just looking for the sentence, fixes its place too: after
    // the last step's entry, a blank line between them, and nothing following it.
    EXPECT_TRUE(window.entries->toPlainText().endsWith(
        QString::fromUtf16(u"Множители, обнуляющие первый столбец (Подобрать): y\u2082 = \u22121/3, y\u2083 = \u22122/3\n\ndet A: цепочка прервана: элемент a\u2082\u2081 изменён на 7\n")))
        << window.entries->toPlainText().toStdString();
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
}

TEST_F(JournalWindowTest, ClosingLosesNothingAndReopeningShowsTheWholeJournal)
{
    SheetSteps d = Worked();
    JournalWindow window(d.book);
    window.show();
    d.run(Operation::Pick);
    Settle();
    // The window is a local object and is hidden here, not destroyed, so the same object is shown
    // again below with whatever it kept.
    window.close();
    d.run(Operation::Compute);  // while closed
    d.run(Operation::PutBack);
    // Run while the window is hidden, so that updates queued by the two steps are used up before
    // it reopens. What it shows then cannot come from events still waiting.
    Settle();
    window.show();
    // Read without settling first: the whole text has to be there as soon as show() returns.
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
    EXPECT_TRUE(window.entries->toPlainText().contains(QStringLiteral("Засунуть ответ")));
}

TEST_F(JournalWindowTest, AnUndoneEntryLeavesTheWindowAndAStepMadeInsteadTakesItsPlace)
{
    SheetSteps d = Worked();
    JournalWindow window(d.book);
    window.show();
    d.run(Operation::Pick);
    // The state is taken between the first and second step. Restoring it later is the undo.
    const auto afterPick = d.book.state();
    // The journal's state does not bring back the sheet's cells, so the test keeps them itself and
    // puts both back together. With the journal alone restored, the swap below would work on the
    // sheet as the answer was put back into it.
    const SheetTexts sheetAfterPick = d.sheet;
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    Settle();
    d.book.restore(afterPick);
    d.sheet = sheetAfterPick;
    Settle();
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
    EXPECT_FALSE(window.entries->toPlainText().contains(QStringLiteral("Вычислить")));
    // A new step after an undo takes the place of the two undone ones. Comparing the whole text
    // afterwards would show any of them that came back or stayed.
    d.run(Operation::SwapRows);
    Settle();
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
    // Swapping two rows turns the sign of the determinant, so the new entry ends with a minus and
    // no other factor.
    EXPECT_TRUE(window.entries->toPlainText().endsWith(QString::fromUtf16(u"det A = \u2212det M\n")));
}

TEST_F(JournalWindowTest, ALongJournalKeepsTheNewestEntryInView)
{
    // Swapping rows leaves the size at 2 × 2, so the step can be repeated 60 times to make a long
    // journal without changing the sheet's shape.
    SheetSteps d({{"2", "1"}, {"1", "3"}});
    JournalWindow window(d.book);
    window.resize(400, 300);
    window.show();
    for (int i = 0; i < 60; ++i)
        d.run(Operation::SwapRows);
    Settle();
    QScrollBar* bar = window.entries->verticalScrollBar();
    // Guards the next check: if everything fitted the window, value and maximum would both be 0
    // and the comparison would prove nothing.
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
    // The key cases below are shortcuts, and Qt delivers those to the active window.
    QApplication::setActiveWindow(&window);
    // The expected texts are taken once, when the table is built. That holds because no step is
    // run while the cases are tried.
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
        // A marker that no case expects: an action that copies nothing leaves it in place and
        // fails, whatever the case before had copied.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        c.act();
        EXPECT_EQ(QApplication::clipboard()->text(), c.expected) << c.what;
    }
    // Plain text keeps to an ordinary digit and hyphen, where the window shows y₂ = −1/3 with a
    // subscript and a minus sign; the LaTeX has the same fraction as a command.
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
    // Runs one save from the click to reading the file back. The chosen format goes through
    // isLatex, as the dialog would report it, and the path is the return value.
    const auto saveAs = [&](const QString& name, bool latex) {
        // name and latex are captured by value because the asker stays installed after this call
        // has returned, when references to its parameters would dangle. The folder outlives the
        // clicks, so a reference to it will do.
        JournalWindow::SetSavePathAsker([&, name, latex](QWidget*, bool* isLatex) {
            *isLatex = latex;
            // An empty path is how the asker says that the dialog was cancelled.
            return name.isEmpty() ? QString() : dir.filePath(name);
        });
        QTest::mouseClick(window.save, Qt::LeftButton);
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The saved .tex is compared with latexDocument(), while the copy button gives latexText(),
    // the steps without a document around them.
    EXPECT_EQ(saveAs(QStringLiteral("steps.tex"), true), d.book.latexDocument());  // a whole document
    EXPECT_EQ(saveAs(QStringLiteral("steps.txt"), false), d.book.plainText());
    saveAs(QString(), false);  // cancelled: nothing written, nothing said
    // Two files from the first two calls; a third would mean that the cancelled save had written
    // something.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(JournalWindowTest, ASaveThatFailsIsReported)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    JournalWindow window(d.book);
    window.show();
    QStringList errors;
    // Takes the place of the error box, which would otherwise wait for a click. The presenter it
    // replaces is returned so that it can be put back.
    const ErrorPresenter previous = SetErrorPresenter([&](const QString& text) { errors.append(text); });
    QTemporaryDir dir;
    JournalWindow::SetSavePathAsker([&](QWidget*, bool* latex) {
        *latex = false;
        return dir.filePath(QStringLiteral("missing/folder/steps.txt"));
    });
    QTest::mouseClick(window.save, Qt::LeftButton);
    // Put back before the ASSERT, which leaves the function when it fails and would leave behind a
    // presenter that refers to the dead list.
    SetErrorPresenter(previous);
    // An ASSERT because the next line reads front(), which needs an element.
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
    // Keeps the earlier handling of the signal, which is put back after the last case.
    struct sigaction previousXfsz = {};
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previousXfsz), 0);
    // 25 bytes, well under the limit of 100 used for this file below, so the old text fits and it
    // is the new document that does not.
    const QString old = QStringLiteral("the journal saved before\n");
    {
        QFile file(dir.filePath(QStringLiteral("limit.tex")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old.toUtf8()), old.toUtf8().size());
    }
    const QString fifo = dir.filePath(QStringLiteral("pipe.tex"));
    // Opening a FIFO for writing waits until somebody reads from it. With no reader here, a save
    // that opened the path before looking at its kind would hang instead of failing.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = dir.filePath(QStringLiteral("socket.tex"));
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    // The name must fit the fixed array with room for its closing zero. The strict comparison
    // leaves that byte, and the zero is there already because the address was cleared.
    ASSERT_LT(static_cast<size_t>(socketName.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.constData(), static_cast<size_t>(socketName.size()));
    // bind() is what makes the socket appear in the folder under this name.
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The device may be absent; the two cases that need it are then skipped, and the link is
    // missing from the list checked at the end.
    const bool haveFull = QFileInfo(QStringLiteral("/dev/full")).exists();
    const QString fullLink = dir.filePath(QStringLiteral("full.tex"));
    if (haveFull) {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), fullLink));
    }
    bool typedFullLatex = false;
    // Passed through the function that turns a typed name into a path, to take the way of a name
    // typed in the dialog. The path exists, so it keeps its name and gets no ".tex".
    const QString typedFull = JournalSaveTarget(QStringLiteral("/dev/full"), true, &typedFullLatex);

    // Builds the expected message through ErrorBoxText too, so that it compares equal to what the
    // presenter is handed.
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
        // Emptied for the next case, so the comparison below demands exactly one message from this
        // save and none left from the last.
        errors.clear();
        JournalWindow::SetSavePathAsker([&](QWidget*, bool* latex) {
            *latex = true;
            return c.path;
        });
        rlimit limit = {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit before = limit;
        if (c.sizeLimit != RLIM_INFINITY) {
            // Only the soft limit is lowered. The hard one stays, so the process may raise the
            // limit again afterwards without special rights.
            limit.rlim_cur = c.sizeLimit;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
        QTest::mouseClick(saving.window.save, Qt::LeftButton);
        // Put back right after the click, before a check can print: the limit covers the whole
        // process, the test's own output to a file included. Where the limit was not lowered this
        // changes nothing.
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
    // lstat looks at the path itself and not at what a link there would lead to, so a link put in
    // place of the FIFO would not pass.
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced";
    ASSERT_EQ(lstat(socketName.constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode)) << "the socket was replaced";
    if (haveFull) {
        // The link still names the device, the device is still a character device, and no
        // "/dev/full.tex" has appeared beside it: neither the typed name nor the link led to a new
        // file.
        EXPECT_EQ(QFileInfo(fullLink).symLinkTarget(), QStringLiteral("/dev/full"));
        ASSERT_EQ(stat("/dev/full", &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/full.tex")));
    }
    // QDir leaves out FIFOs and sockets unless System is given, and dot files unless Hidden is
    // given. Without these the two special files would be missing from the list, and a hidden
    // temporary file would go unnoticed.
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The names come sorted, with the link to the device first. mid(1) drops that one where the
    // device is absent, leaving three names instead of four.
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
    // A mode a new file would hardly get by itself: 0644 is usual under a umask of 022, and
    // temporary files are commonly 0600. Finding 0640 afterwards shows that the permissions were
    // carried over.
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));
    // The window is given the link's path; the checks then look at both ends, the target for text
    // and permissions and the link for where it points.
    JournalWindow::SetSavePathAsker([&](QWidget*, bool* latex) {
        *latex = false;
        return link;
    });
    QTest::mouseClick(saving.window.save, Qt::LeftButton);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), saving.d.book.plainText());
    // Had the new file been put in the place of the link itself, this would be empty.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    struct stat status = {};
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &status), 0);
    // st_mode holds the kind of file as well. The mask keeps the permission bits: 0100640 & 07777
    // is 0640.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(JournalWindowTest, EscCtrlWAndCtrlJCloseTheWindow)
{
    SheetSteps d = Worked();
    JournalWindow window(d.book);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_J)}) {
        // The case before closed the window, so it is shown and made active again for the next
        // keys.
        window.show();
        QApplication::setActiveWindow(&window);
        // Without this check a window that had not opened would pass as one that the keys closed.
        ASSERT_TRUE(window.isVisible());
        // Sent to the text view, not to the window: the keys must work even though the text could
        // take them for itself.
        QTest::keySequence(window.entries, keys);
        EXPECT_FALSE(window.isVisible()) << keys.toString().toStdString();
    }
}

TEST_F(JournalWindowTest, AnEmptyJournalSaysWhatWillAppear)
{
    SheetSteps d = Worked();
    JournalWindow window(d.book);
    window.show();
    EXPECT_TRUE(window.entries->toPlainText().isEmpty());
    EXPECT_TRUE(window.entries->placeholderText().startsWith(QStringLiteral("Здесь появятся шаги")));
    d.run(Operation::Pick);
    Settle();
    EXPECT_FALSE(window.entries->toPlainText().isEmpty());
}

// A journal with no step in force, before the first or with every step undone, is not saved (its
// document would have no page): no dialog, no file, and the window says why.
TEST_F(JournalWindowTest, AnEmptyJournalIsNotSaved)
{
    SheetSteps d = Worked();
    // The state before the first step. Restoring it in the third case empties the journal again.
    const auto start = d.book.state();
    JournalWindow window(d.book);
    window.show();
    QTemporaryDir dir;
    // Counts how often the window asks for a path, which shows that an empty journal stops the
    // save before the dialog and not after it.
    int asked = 0;
    JournalWindow::SetSavePathAsker([&](QWidget*, bool* latex) {
        ++asked;
        *latex = true;
        return dir.filePath(QStringLiteral("steps.tex"));
    });
    // The cases build on one another and keep this order: the third undoes the step that the
    // second one made.
    const struct {
        const char* name;
        std::function<void()> before;
        bool saved;
    } cases[] = {
        {"no step yet", [] {}, false},
        {"one step", [&] { d.run(Operation::Pick); }, true},
        {"every step undone", [&] { d.book.restore(start); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the file saved in the second case would still be there in the third and look
        // like a save of the empty journal.
        QFile::remove(dir.filePath(QStringLiteral("steps.tex")));
        asked = 0;
        c.before();
        Settle();
        QTest::mouseClick(window.save, Qt::LeftButton);
        EXPECT_EQ(asked, c.saved ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QStringLiteral("steps.tex"))), c.saved);
        // A save that succeeds says nothing in this line; the text appears only where there is
        // nothing to save.
        EXPECT_EQ(window.notice->text(), c.saved ? QString() : QStringLiteral("В журнале нет шагов: сохранять нечего"));
        // Cleared by hand instead of waiting for the line to go by itself; the first case's text
        // would otherwise still stand in the second, which expects none.
        window.notice->clear();
    }
}

// A copy says so beside the buttons, and the line goes again.
TEST_F(JournalWindowTest, ACopySaysSoForAMoment)
{
    SheetSteps d = Worked();
    d.run(Operation::Pick);
    JournalWindow window(d.book);
    window.show();
    EXPECT_TRUE(window.notice->text().isEmpty());
    QTest::mouseClick(window.copyText, Qt::LeftButton);
    EXPECT_EQ(window.notice->text(), QStringLiteral("Текст скопирован"));
    // The second copy comes while the first notice is still shown, so the new text must replace
    // the old one at once.
    QTest::mouseClick(window.copyLatex, Qt::LeftButton);
    EXPECT_EQ(window.notice->text(), QStringLiteral("LaTeX скопирован"));
    EXPECT_TRUE(window.notice->isVisible());
    // qWaitFor runs the event loop until the line is empty, so the test ends as soon as it clears.
    // The extra second allows for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.notice->text().isEmpty(); }, JournalWindow::NoticeMilliseconds + 1000));
}

// Prose lines wrap to the window's width; a matrix row stays one line and the text scrolls
// sideways only when a matrix is wider than the window.
TEST_F(JournalWindowTest, ProseWrapsAndMatricesKeepTheirColumns)
{
    std::vector<std::vector<const char*>> rows(8, std::vector<const char*>(8, "0,1234567"));
    // With the same number everywhere the rows would be equal and the elimination would leave
    // zeros. The different diagonal makes the first multiplier −0,1234567 / 2,7182818, about
    // −0,045, which is no round number and makes for long lines.
    for (int i = 0; i < 8; ++i)
        rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = "2,7182818";
    SheetSteps wide(rows);
    wide.run(Operation::Pick);
    wide.run(Operation::Compute);
    // The counterpart that fits the window: no line of it should wrap and no sideways scrolling
    // should be offered.
    SheetSteps narrow({{"2", "1"}, {"1", "3"}});
    narrow.run(Operation::SwapRows);
    for (SheetSteps* d : {&wide, &narrow}) {
        JournalWindow window(d->book);
        window.resize(480, 400);
        window.show();
        Settle();
        // The viewport is the area the text is drawn in, without frame or scroll bars.
        const int width = window.entries->viewport()->width();
        bool sawProse = false;
        bool sawMatrix = false;
        for (QTextBlock b = window.entries->document()->begin(); b.isValid(); b = b.next()) {
            window.entries->setTextCursor(QTextCursor(b));  // lays it out, as shown
            window.entries->ensureCursorVisible();
            Settle();
            // Each line of the entry's text and the lines it is laid out in.
            const QTextLayout* layout = b.layout();
            // Position in the block where the current line of text begins. An entry is one block
            // whose lines are parted by line separators, so laid-out lines are matched to text
            // lines by position.
            int start = 0;
            for (const QString& text : b.text().split(QChar(QChar::LineSeparator))) {
                const int end = start + static_cast<int>(text.size());
                std::vector<QTextLine> laid;
                // A laid-out line belongs to the text line in which it starts. For "ab", a
                // separator and "cde", the first text line takes starts 0 to 1 and the second
                // takes 3 to 5. The max() covers an empty line, where end − 1 would lie before
                // start.
                for (int i = 0; i < layout->lineCount(); ++i)
                    if (layout->lineAt(i).textStart() >= start && layout->lineAt(i).textStart() <= std::max(start, end - 1))
                        laid.push_back(layout->lineAt(i));
                // The + 1 steps over the separator. It comes before the check for an empty text,
                // so that a blank line moves the position on as well.
                start = end + 1;
                if (text.isEmpty())
                    continue;
                // A matrix row is known by its bracket and the no-break space after it. Such
                // spaces give the layout no place to break, which is how the row stays on one
                // line.
                if (text.startsWith(QStringLiteral("[\u00a0"))) {
                    sawMatrix = true;
                    EXPECT_EQ(laid.size(), 1u) << text.toStdString();
                } else if (laid.size() > 1) {
                    sawProse = true;
                    for (const QTextLine& line : laid)
                        EXPECT_LE(line.naturalTextWidth(), width) << text.toStdString();
                } else {
                    // An ASSERT because front() on the next line needs an element; a line that was
                    // not laid out stops the test here.
                    ASSERT_EQ(laid.size(), 1u) << text.toStdString();
                    EXPECT_LE(laid.front().naturalTextWidth(), width) << text.toStdString();
                }
            }
        }
        EXPECT_TRUE(sawMatrix);
        const bool isWide = d == &wide;
        // Both ways at once: the wide journal must wrap some prose, and the narrow one must not
        // wrap at all.
        EXPECT_EQ(sawProse, isWide) << "the long line of Compute wraps";
        EXPECT_EQ(window.entries->horizontalScrollBar()->maximum() > 0, isWide);
        // Copied from the window, a matrix row has its blanks back.
        window.entries->selectAll();
        // The view holds no-break spaces to keep the columns together. They must not travel with a
        // copy, where they would look like blanks but not match them.
        EXPECT_FALSE(window.entries->textCursor().selection().toPlainText().contains(QChar(0x00a0)));
    }
}

// "Сохранить…" opens in the home folder at first, then in the folder last saved into, with a
// name from the date and both kinds of file offered.
TEST_F(JournalWindowTest, SaveOpensInTheFolderLastUsedAndOffersANameFromTheDate)
{
    EXPECT_EQ(JournalWindow::OfferedName(QDate(2026, 12, 25)), QStringLiteral("журнал-2026-12-25.tex"));
    Saving s;
    const QString target = s.dir.filePath(QStringLiteral("steps.txt"));
    JournalWindow::SetSavePathAsker([&](QWidget*, bool* latex) {
        *latex = false;
        return target;
    });
    // A first save that succeeds, so that there is a folder last saved into for the dialog to open
    // in.
    QTest::mouseClick(s.window.save, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(JournalWindow::SaveFolder(), s.dir.path());
    JournalWindow::SetSavePathAsker({});  // the real dialog
    QString folder, name;
    QStringList filters;
    // Set before the click because the dialog is modal: the click does not return until it closes.
    // The timer fires inside the dialog's own event loop, reads what it offers and closes it.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // With no file dialog open the three values stay empty and the checks after the click
        // fail.
        if (dialog == nullptr)
            return;
        folder = dialog->directory().absolutePath();
        name = dialog->selectedFiles().value(0);
        filters = dialog->nameFilters();
        // Closes the dialog as a cancel, so the click returns and nothing is saved.
        dialog->reject();
    });
    QTest::mouseClick(s.window.save, Qt::LeftButton);
    EXPECT_EQ(folder, s.dir.path());
    // The dialog gives the offered name with its folder, so the last part alone is compared.
    EXPECT_EQ(QFileInfo(name).fileName(), JournalWindow::OfferedName(QDate::currentDate()));
    EXPECT_EQ(filters, QStringList({QStringLiteral("LaTeX (*.tex)"), QStringLiteral("Текст (*.txt)")}));
}

// The window names the journal's file: where it will be before the first step, the file
// after it, and once why there is none when the folder cannot be written.
TEST_F(JournalWindowTest, TheWindowNamesTheJournalsFileOrWhyThereIsNone)
{
    QTemporaryDir dir;
    {
        SheetSteps d = Worked();
        // The folder does not exist yet. keepFile() leaves it so until the first step, which is
        // why the window can name just the folder at this point.
        d.book.keepFile(dir.filePath(QStringLiteral("trivix")));
        JournalWindow window(d.book);
        window.show();
        EXPECT_TRUE(window.fileLine->toolTip().contains(dir.filePath(QStringLiteral("trivix")))) << window.fileLine->toolTip().toStdString();
        EXPECT_TRUE(window.openFolder->isVisible());
        d.run(Operation::Pick);
        Settle();
        EXPECT_EQ(window.fileLine->toolTip(), QStringLiteral("Файл журнала: ") + d.book.file()->path());
        // "Открыть папку" hands the folder to the desktop.
        UrlCatcher catcher;
        // Catches file URLs for the length of one click, so that no file manager opens. The
        // handler is process-wide and is taken off again right after.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        QTest::mouseClick(window.openFolder, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // What is opened is the folder, not the journal's file inside it.
        EXPECT_EQ(catcher.opened, QUrl::fromLocalFile(dir.filePath(QStringLiteral("trivix"))));
    }
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SheetSteps d = Worked();
    // "file" is a regular file, so no folder can be made below it. This fails for root too, unlike
    // a folder whose permissions forbid writing.
    d.book.keepFile(dir.filePath(QStringLiteral("file/trivix")));
    JournalWindow window(d.book);
    window.show();
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    Settle();
    EXPECT_TRUE(window.fileLine->text().startsWith(QStringLiteral("Журнал не записывается в файл: "))) << window.fileLine->text().toStdString();
    // The window goes on showing both steps even though neither reached a file.
    EXPECT_EQ(window.entries->toPlainText(), d.book.screenText());
}

// The file line fits the window: a path under the home folder written from "~", shortened in its
// middle where the line is too long, the cause of a failure whole, the whole line as its tooltip;
// laid out anew as the window's width changes, and the file named again once it can be written.
TEST_F(JournalWindowTest, TheFileLineFitsKeepsTheCauseAndNamesTheHomeFolderByTilde)
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    // QDir::homePath() reads HOME, so this makes the temporary folder the home folder and the
    // shortening to "~" can be checked with a known path.
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString deep = QStringLiteral("/a-folder-with-a-rather-long-name/and-another-one-below-it/and-a-third");
    ASSERT_TRUE(QDir().mkpath(home.path() + deep));
    QFile blocker(home.path() + deep + QStringLiteral("/trivix"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    {
        Filed failing(home.path() + deep + QStringLiteral("/trivix/state"));
        const SheetSteps& d = failing.d;
        JournalWindow& window = failing.window;
        // The cause without the path. error() holds both, but the window writes the path its own
        // way and then adds this.
        const QString cause = d.book.file()->errorCause();
        ASSERT_FALSE(cause.isEmpty());
        EXPECT_EQ(cause, QStringLiteral("Invalid filename"));  // a file where a folder should be
        const QString whole = QStringLiteral("Журнал не записывается в файл: ~") + deep + QStringLiteral("/trivix/state: ") + cause;
        EXPECT_EQ(window.fileLine->toolTip(), whole);
        // Measures the text in the label's own font against the room inside the label, so it holds
        // for whatever font the system has.
        const auto fits = [&] {
            return window.fileLine->fontMetrics().horizontalAdvance(window.fileLine->text()) <= window.fileLine->contentsRect().width();
        };
        const QString shown = window.fileLine->text();
        // These three checks fix where the line is cut: the words and the start of the path stay,
        // the last folder and the cause stay, and the ellipsis U+2026 stands between them.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Журнал не записывается в файл: ~/a-"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("/state: ") + cause)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(fits()) << shown.toStdString();
        // Wider, the line is whole; narrower than the words, the cause still is.
        window.resize(1400, 600);
        Settle();
        EXPECT_EQ(window.fileLine->text(), whole);
        // At this width the fit is not checked: the cause is kept whole even if the line is then
        // too long.
        window.resize(200, 600);
        Settle();
        EXPECT_TRUE(window.fileLine->text().endsWith(QStringLiteral(": ") + cause)) << window.fileLine->text().toStdString();
        EXPECT_EQ(window.fileLine->toolTip(), whole);
    }
    // A file written: its name's end stays in view.
    Filed written(home.path() + deep + QStringLiteral("/state"));
    const SheetSteps& d = written.d;
    const JournalWindow& window = written.window;
    ASSERT_FALSE(d.book.file()->failed());
    const QString name = QFileInfo(d.book.file()->path()).fileName();
    EXPECT_EQ(window.fileLine->toolTip(), QStringLiteral("Файл журнала: ~") + deep + QStringLiteral("/state/") + name);
    EXPECT_TRUE(window.fileLine->text().startsWith(QStringLiteral("Файл журнала: ~/"))) << window.fileLine->text().toStdString();
    // The last ten characters are the part that tells runs apart: of a name like
    // journal-2000-01-01-000006-1.txt they are "0006-1.txt".
    EXPECT_TRUE(window.fileLine->text().endsWith(name.right(10))) << window.fileLine->text().toStdString();
    qputenv("HOME", savedHome);
}

// A step whose write fails (past the file-size limit, as on a full disk) is said in the file line;
// once there is room, the next step writes the whole journal and the line names the file again.
TEST_F(JournalWindowTest, AFailedWriteIsSaidAndTheNextStepNamesTheFileAgain)
{
    QTemporaryDir dir;
    SheetSteps d = Worked();
    d.book.keepFile(dir.path());
    JournalWindow window(d.book);
    window.show();
    d.run(Operation::Pick);
    Settle();
    const QString path = d.book.file()->path();
    const QString named = window.fileLine->toolTip();
    EXPECT_EQ(named, QStringLiteral("Файл журнала: ") + path);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previousXfsz = {};
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previousXfsz), 0);
    rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit before = limit;
    // Ten bytes more than the file holds now, so the next entry begins to be written and is cut
    // off inside, instead of failing at its first byte.
    limit.rlim_cur = static_cast<rlim_t>(QFileInfo(path).size() + 10);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    d.run(Operation::Compute);
    Settle();
    // The limit and the signal are put back before the checks, so that the next step has room
    // again and the test's own output is not cut.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    sigaction(SIGXFSZ, &previousXfsz, nullptr);
    EXPECT_EQ(window.fileLine->toolTip(), QStringLiteral("Журнал не записывается в файл: ") + path + QStringLiteral(": I/O error 27"));
    EXPECT_TRUE(window.fileLine->text().endsWith(QStringLiteral(": I/O error 27"))) << window.fileLine->text().toStdString();
    // This one step has to write two entries, its own and the one of Compute that did not get into
    // the file.
    d.run(Operation::PutBack);
    Settle();
    // Equal to the text kept from before the failure: the journal went on in the same file and did
    // not start another.
    EXPECT_EQ(window.fileLine->toolTip(), named);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), d.book.plainText());
}

// Many 8 × 8 steps with the window open: the window keeps the newest entries, says how many
// earlier ones there are, and the journal with its window costs less than 4 KiB an entry.
TEST_F(JournalWindowTest, AWindowOnAGrowingJournalStaysWithinItsShare)
{
    // A fixed seed gives the same matrices in every run, so the memory figures can be compared
    // between runs.
    std::mt19937 generator(3);
    SheetSteps d({{"1"}});
    // The events are run within the cycle, so the window's own cost of following the steps counts
    // in the measurement.
    const auto cycle = [&] {
        d.randomCycle8x8(generator);
        Settle();
    };
    JournalWindow window(d.book);
    window.show();
    // One cycle before measuring, so that what is allocated once, at the first entry shown,
    // belongs to the starting figure and not to the cost per entry.
    cycle();
    malloc_trim(0);
    const double heap0 = static_cast<double>(mallinfo2().uordblks);
    const std::size_t entries0 = d.book.size();
    // At four entries a cycle this is 1600 entries, so the limit below allows about 6.25 MiB for
    // the journal and the window together.
    for (int i = 0; i < 400; ++i)
        cycle();
    malloc_trim(0);
    // Taken in double because the heap may also have shrunk; an unsigned difference would then
    // wrap round to a huge number.
    const double perEntry = (static_cast<double>(mallinfo2().uordblks) - heap0) / static_cast<double>(d.book.size() - entries0);
    EXPECT_LT(perEntry, 4096);
    // Four entries a cycle: the end of the section before (the size changed), Pick, Compute, Put back.
    const std::size_t shown = static_cast<std::size_t>(window.entries->toPlainText().count(QStringLiteral("Засунуть ответ")) * 4);
    // The count goes by the last step of a cycle, times four. If the oldest cycle shown has lost
    // its first entries it still counts as four, up to three too many, hence the + 3. The fifth is
    // how far past MaxShown the text may grow before older entries must have gone.
    EXPECT_LE(shown, JournalWindow::MaxShown + JournalWindow::MaxShown / 5 + 3);
    EXPECT_GE(shown, JournalWindow::MaxShown - 3);
    // The window's text is the journal's from an entry's beginning on.
    const auto fromAnEntry = [&] {
        const QString all = d.book.screenText();
        const QString shownText = window.entries->toPlainText();
        // The window's text must be the end of the journal's and must begin right after a blank
        // line, where an entry begins. When nothing is left out the part before it is empty and
        // the answer is false, so this also shows that something was.
        return all.endsWith(shownText) && !shownText.startsWith(QLatin1Char('\n')) &&
               all.sliced(0, all.size() - shownText.size()).endsWith(QStringLiteral("\n\n"));
    };
    EXPECT_TRUE(fromAnEntry());
    EXPECT_TRUE(window.earlier->isVisible());
    EXPECT_TRUE(window.earlier->text().startsWith(QStringLiteral("Ранних записей не показано: ")));
    // Past the journal's budget the oldest sections leave memory and the window says so (this
    // journal keeps no file, so they are gone).
    d.book.setBudget(d.book.bytes() / 2);
    // The budget was just lowered; another cycle gives the window a step to follow, and with it
    // the new count of sections.
    cycle();
    EXPECT_GT(d.book.sectionsOut(), 0);
    EXPECT_TRUE(window.earlier->text().contains(QStringLiteral("Ранних разделов нет ни в памяти, ни в файле журнала: %1").arg(d.book.sectionsOut())));
    EXPECT_TRUE(fromAnEntry());
}

// Sections past the budget are said to be in the file only where the file holds them: where it
// could not be written, the window says how many are gone instead.
TEST_F(JournalWindowTest, SectionsPastTheBudgetAreSaidToBeInTheFileOnlyWhereItHoldsThem)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString inFile = QStringLiteral("Ранних разделов только в файле журнала: %1");
    const QString gone = QStringLiteral("Ранних разделов нет ни в памяти, ни в файле журнала: %1");
    const struct {
        QString folder;
        bool written;
    } cases[] = {{dir.filePath(QStringLiteral("trivix")), true}, {dir.filePath(QStringLiteral("file/trivix")), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // Made anew in either case, so both get the same matrices and differ just in whether the
        // file can be written.
        std::mt19937 generator(7);
        std::uniform_int_distribution<int> draw(0, 98);
        SheetSteps d({{"1"}});
        d.book.keepFile(c.folder);
        JournalWindow window(d.book);
        window.show();
        for (int i = 0; i < 12; ++i) {
            // Putting the answer back leaves a smaller sheet. Resizing it to 8 × 8 ends that
            // section and starts a new one, so the 12 rounds give sections enough to drop.
            d.resize(8, 8);
            d.other([&](SheetTexts& s) {
                for (int r = 1; r <= 8; ++r)
                    for (int col = 1; col <= 8; ++col)
                        SheetSteps::set(s, col, r, FormatCount(draw(generator)));
            });
            for (Operation op : {Operation::Pick, Operation::Compute, Operation::PutBack})
                d.run(op);
            // After six rounds the budget becomes half of what they take. The six rounds that
            // follow push out more sections, so the window has to keep the number up to date and
            // not just show it once.
            if (i == 5)
                d.book.setBudget(d.book.bytes() / 2);
        }
        Settle();
        ASSERT_EQ(d.book.file()->failed(), !c.written);
        const int out = d.book.sectionsOut();
        // More than one, so that the number in the window is a real count and not merely a sign
        // that something left memory.
        ASSERT_GT(out, 1);
        // With the file written, the sections out of memory are still in it and none is lost;
        // without it, those that left memory are lost, and the two counts are equal.
        EXPECT_EQ(d.book.sectionsLost(), c.written ? 0 : out);
        const QString said = window.earlier->text();
        EXPECT_EQ(said.contains(inFile.arg(out)), c.written) << said.toStdString();
        EXPECT_EQ(said.contains(gone.arg(out)), !c.written) << said.toStdString();
        // Looks for the words without the number, so a claim about the file with some other count
        // is caught as well.
        EXPECT_EQ(said.contains(QStringLiteral("только в файле")), c.written) << said.toStdString();
    }
}

TEST(JournalSaveTarget, AddsTheFiltersSuffixOnlyToANameThatNamesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile file(dir.filePath(QStringLiteral("notes")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // An ending .tex or .txt, even in capitals, decides the format against the filter. Another
    // ending counts as part of the name: "steps.v2" with the text filter becomes "steps.v2.txt". A
    // name that exists is kept as it is and the filter decides the format.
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
        // Starts as the opposite of what is expected, so a call that does not set it fails.
        bool latex = !c.latex;
        EXPECT_EQ(JournalSaveTarget(c.typed, c.latexFilter, &latex), c.path) << c.typed.toStdString();
        EXPECT_EQ(latex, c.latex) << c.typed.toStdString();
    }
}

}  // namespace

#include "journalwindow_test.moc"
