// The journal's file of the run in the state folder, and the journal's memory: packed entries,
// a budget past which the oldest sections leave memory and stay in the file.
#include "journal/journal.h"
#include "journal/journalfile.h"
#include "tests/support/sheetsteps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QDateTime>
#include <QThread>

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

namespace {

class JournalFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(','));
    }
    void TearDown() override { SetDecimalSeparator(previous_); }

    static QString Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<no file>");
    }
    static QString FileOf(const Journal& book) { return Contents(book.file()->path()); }

    QTemporaryDir dir_;

private:
    QChar previous_;
};

SheetSteps Worked() { return SheetSteps({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}}); }

// Bytes through a pipe with their length before them; false where the pipe ended.
bool Send(int fd, const QByteArray& bytes)
{
    const qint64 size = bytes.size();
    return ::write(fd, &size, sizeof size) == sizeof size && ::write(fd, bytes.constData(), static_cast<size_t>(size)) == size;
}

std::optional<QByteArray> Received(int fd)
{
    qint64 size = 0;
    if (::read(fd, &size, sizeof size) != static_cast<ssize_t>(sizeof size))
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 got = 0; got < size;) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(size - got));
        if (n <= 0)
            return std::nullopt;
        got += n;
    }
    return bytes;
}

// A run of the program in a process of its own: a step of the worked example into `folder`, and
// the process ends; false where its journal had no file.
bool OtherRun(const QString& folder)
{
    const pid_t run = ::fork();
    if (run == 0) {
        SheetSteps d = Worked();
        d.book.keepFile(folder);
        d.run(Operation::Pick);
        ::_exit(d.book.file()->failed() ? 1 : 0);
    }
    int status = 0;
    return run > 0 && ::waitpid(run, &status, 0) == run && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(JournalFileTest, TheFolderFollowsXdgStateHomeAndFallsBackToTheHomeFolder)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    const struct {
        const char* value;
        QString folder;
    } cases[] = {
        {"/var/state", QStringLiteral("/var/state/trivix")},
        {"/var/state/", QStringLiteral("/var/state/trivix")},
        {"", QDir::homePath() + QStringLiteral("/.local/state/trivix")},
        {"relative/state", QDir::homePath() + QStringLiteral("/.local/state/trivix")},
    };
    for (const auto& c : cases) {
        qputenv("XDG_STATE_HOME", c.value);
        EXPECT_EQ(journal::StateFolder(), c.folder) << c.value;
    }
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(journal::StateFolder(), QDir::homePath() + QStringLiteral("/.local/state/trivix"));
    qputenv("XDG_STATE_HOME", saved);
}

// The file is made at the first step, not before, and always holds the plain text in force:
// each step adds its entry, an undo takes entries away, a redo and a new step write anew.
TEST_F(JournalFileTest, TheFileHoldsThePlainTextInForceThroughStepsUndoAndRedo)
{
    const QString folder = dir_.filePath(QStringLiteral("state/trivix"));
    SheetSteps d = Worked();
    d.book.keepFile(folder);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(d.book.file()->path().isEmpty());
    const auto start = d.book.state();
    d.run(Operation::Pick);
    ASSERT_FALSE(d.book.file()->failed()) << d.book.file()->error().toStdString();
    EXPECT_TRUE(d.book.file()->path().startsWith(folder + QStringLiteral("/journal-")));
    EXPECT_EQ(FileOf(d.book), d.book.plainText());
    d.run(Operation::Compute);
    const auto afterCompute = d.book.state();
    d.run(Operation::PutBack);
    while (d.rows() > 1)
        for (Operation op : {Operation::Pick, Operation::Compute, Operation::PutBack})
            d.run(op);
    const QString whole = d.book.plainText();
    ASSERT_TRUE(whole.endsWith(QStringLiteral("det A = -3\n"))) << whole.toStdString();
    EXPECT_EQ(FileOf(d.book), whole);
    const auto end = d.book.state();
    d.book.restore(afterCompute);  // undo
    EXPECT_EQ(FileOf(d.book), d.book.plainText());
    EXPECT_LT(FileOf(d.book).size(), whole.size());
    d.book.restore(end);  // redo
    EXPECT_EQ(FileOf(d.book), whole);
    // A new section after the one that reached det A keeps its closing line.
    d.edit(1, 1, "5");
    d.run(Operation::SwapRows);
    EXPECT_EQ(FileOf(d.book), d.book.plainText());
    EXPECT_TRUE(FileOf(d.book).startsWith(whole));
    d.book.restore(start);  // undone to the start: an empty file
    EXPECT_EQ(FileOf(d.book), QString());
}

TEST_F(JournalFileTest, TheLastTwentyRunsAreKept)
{
    QDir().mkpath(dir_.path());
    for (int i = 0; i < 25; ++i) {
        QFile old(dir_.filePath(QStringLiteral("journal-2000-01-01-0000%1-1.txt").arg(i, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    QFile other(dir_.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    SheetSteps d = Worked();
    d.book.keepFile(dir_.path());
    d.run(Operation::Pick);
    const QStringList runs = QDir(dir_.path()).entryList({QStringLiteral("journal-*.txt")}, QDir::Files, QDir::Name);
    ASSERT_EQ(runs.size(), journal::KeptRuns);
    EXPECT_EQ(runs.first(), QStringLiteral("journal-2000-01-01-000006-1.txt"));  // 0..5 gone
    EXPECT_EQ(dir_.filePath(runs.last()), d.book.file()->path());
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath(QStringLiteral("notes.txt"))));
}

// Run A makes a step; 22 more runs start, make a step and end: A's file stays, with the last 20
// runs' files, and A writes on into it. Once A is gone (killed: its lock goes with it), the next
// run removes its file.
TEST_F(JournalFileTest, TheFileOfARunStillGoingIsNeverRemoved)
{
    int toA[2];
    int fromA[2];
    ASSERT_EQ(::pipe(toA), 0);
    ASSERT_EQ(::pipe(fromA), 0);
    const pid_t a = ::fork();
    ASSERT_GE(a, 0);
    if (a == 0) {
        ::close(toA[1]);
        ::close(fromA[0]);
        SheetSteps d = Worked();
        d.book.keepFile(dir_.path());
        d.run(Operation::Pick);
        char go = 0;
        if (!Send(fromA[1], QFile::encodeName(d.book.file()->path())) || ::read(toA[0], &go, 1) != 1)
            ::_exit(1);
        d.run(Operation::Compute);
        if (!Send(fromA[1], d.book.plainText().toUtf8()) || ::read(toA[0], &go, 1) != 1)
            ::_exit(1);
        ::_exit(0);
    }
    ::close(toA[0]);
    ::close(fromA[1]);
    const std::optional<QByteArray> named = Received(fromA[0]);
    ASSERT_TRUE(named);
    const QString pathA = QFile::decodeName(*named);
    // The later runs begin in a later second: their names sort after A's.
    const QString began = QDateTime::currentDateTime().toString(QStringLiteral("HHmmss"));
    while (QDateTime::currentDateTime().toString(QStringLiteral("HHmmss")) == began)
        QThread::msleep(20);
    for (int i = 0; i < 22; ++i)
        ASSERT_TRUE(OtherRun(dir_.path())) << "run " << i;
    const auto runs = [&] { return QDir(dir_.path()).entryList({QStringLiteral("journal-*.txt")}, QDir::Files, QDir::Name); };
    EXPECT_TRUE(QFileInfo::exists(pathA));
    EXPECT_EQ(runs().size(), journal::KeptRuns + 1);
    EXPECT_EQ(dir_.filePath(runs().first()), pathA);
    ASSERT_EQ(::write(toA[1], "s", 1), 1);
    const std::optional<QByteArray> textA = Received(fromA[0]);
    ASSERT_TRUE(textA);
    EXPECT_EQ(Contents(pathA), QString::fromUtf8(*textA));
    ::kill(a, SIGKILL);
    int status = 0;
    ::waitpid(a, &status, 0);
    ::close(toA[1]);
    ::close(fromA[0]);
    ASSERT_TRUE(OtherRun(dir_.path()));
    EXPECT_FALSE(QFileInfo::exists(pathA));
    EXPECT_EQ(runs().size(), journal::KeptRuns);
}

// A write that fails (here past the file-size limit, as on a full disk) leaves the file ending at
// the last step written whole, says so, and the next step writes what is missing: the file holds
// the whole journal again.
TEST_F(JournalFileTest, AWriteThatFailsLeavesAWholeStepAndTheNextStepWritesAgain)
{
    struct rlimit saved = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    const auto limit = [&](qint64 bytes) {
        struct rlimit small = saved;
        small.rlim_cur = static_cast<rlim_t>(bytes);
        return ::setrlimit(RLIMIT_FSIZE, bytes < 0 ? &saved : &small) == 0;
    };
    SheetSteps d = Worked();
    d.book.keepFile(dir_.path());
    std::vector<std::shared_ptr<const journal::State>> states;
    std::vector<QByteArray> texts;
    const auto step = [&](Operation op) {
        d.run(op);
        states.push_back(d.book.state());
        texts.push_back(d.book.plainText().toUtf8());
    };
    for (Operation op : {Operation::Pick, Operation::Compute, Operation::PutBack, Operation::Pick})
        step(op);
    const QString path = d.book.file()->path();
    ASSERT_EQ(FileOf(d.book), d.book.plainText());
    // The next entry torn at the limit.
    ASSERT_TRUE(limit(texts.back().size() + 20));
    d.run(Operation::Compute);
    EXPECT_TRUE(d.book.file()->failed());
    EXPECT_EQ(d.book.file()->error(), path + QStringLiteral(": I/O error 27")) << d.book.file()->error().toStdString();
    EXPECT_EQ(Contents(path), QString::fromUtf8(texts.back()));
    // Undone two steps and redone with room for one entry more: the file ends after it.
    d.book.restore(states[1]);
    EXPECT_FALSE(d.book.file()->failed());
    EXPECT_EQ(Contents(path), QString::fromUtf8(texts[1]));
    ASSERT_TRUE(limit(texts[2].size() + 10));
    d.book.restore(states[3]);
    EXPECT_TRUE(d.book.file()->failed());
    EXPECT_EQ(Contents(path), QString::fromUtf8(texts[2]));
    // Room again: the next step writes everything that was missing.
    ASSERT_TRUE(limit(-1));
    d.run(Operation::Compute);
    EXPECT_FALSE(d.book.file()->failed()) << d.book.file()->error().toStdString();
    EXPECT_EQ(FileOf(d.book), d.book.plainText());
    EXPECT_TRUE(FileOf(d.book).startsWith(QString::fromUtf8(texts[3])));
    // Sections that leave memory while the writes fail are lost; the file, once it can be
    // written again, holds what it held and what memory holds.
    const QString held = FileOf(d.book);
    ASSERT_TRUE(limit(held.toUtf8().size() + 20));
    std::mt19937 generator(7);
    for (int i = 0; i < 6; ++i)
        d.randomCycle8x8(generator);
    EXPECT_TRUE(d.book.file()->failed());
    d.book.setBudget(d.book.bytes() / 3);
    EXPECT_GT(d.book.sectionsLost(), 0);
    ASSERT_TRUE(limit(-1));
    d.randomCycle8x8(generator);
    EXPECT_FALSE(d.book.file()->failed()) << d.book.file()->error().toStdString();
    EXPECT_TRUE(FileOf(d.book).startsWith(held));
    EXPECT_TRUE(FileOf(d.book).endsWith(QLatin1Char('\n') + d.book.plainText()));
    ::signal(SIGXFSZ, previousHandler);
}

// A folder that cannot be made or written: the journal goes on without its file and says why.
TEST_F(JournalFileTest, AFolderThatCannotBeWrittenLeavesTheJournalWorking)
{
    QFile blocker(dir_.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QDir().mkpath(dir_.filePath(QStringLiteral("locked")));
    QFile::setPermissions(dir_.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    const bool root = ::geteuid() == 0;  // root writes into any folder
    for (const QString& folder : {dir_.filePath(QStringLiteral("file/trivix")), dir_.filePath(QStringLiteral("locked"))}) {
        if (root && folder.endsWith(QStringLiteral("locked")))
            continue;
        SheetSteps d = Worked();
        d.book.keepFile(folder);
        d.run(Operation::Pick);
        d.run(Operation::Compute);
        EXPECT_TRUE(d.book.file()->failed()) << folder.toStdString();
        EXPECT_TRUE(d.book.file()->error().contains(QFileInfo(folder).path())) << d.book.file()->error().toStdString();
        EXPECT_TRUE(d.book.plainText().contains(QStringLiteral("Вычислить")));
    }
}

// The program killed in the middle of its work: the file holds every step finished before.
// A child process works on without end, telling after each step the plain text it has; it is
// killed with SIGKILL at a random moment.
TEST_F(JournalFileTest, AKillLosesNoFinishedStep)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        std::mt19937 generator(11);
        SheetSteps d({{"1"}});
        d.book.keepFile(dir_.path());
        for (;;) {
            d.randomCycle8x8(generator);
            const QByteArray text = d.book.plainText().toUtf8();
            const qint64 size = text.size();
            if (::write(pipeFds[1], &size, sizeof size) != sizeof size ||
                ::write(pipeFds[1], text.constData(), static_cast<size_t>(size)) != size)
                ::_exit(1);
        }
    }
    ::close(pipeFds[1]);
    QByteArray last;
    std::mt19937 when(static_cast<unsigned>(::getpid()));
    const int told = 20 + static_cast<int>(when() % 20);
    for (int i = 0; i < told; ++i) {
        qint64 size = 0;
        ASSERT_EQ(::read(pipeFds[0], &size, sizeof size), static_cast<ssize_t>(sizeof size));
        QByteArray text(size, Qt::Uninitialized);
        for (qint64 got = 0; got < size;) {
            const ssize_t n = ::read(pipeFds[0], text.data() + got, static_cast<size_t>(size - got));
            ASSERT_GT(n, 0);
            got += n;
        }
        last = text;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    EXPECT_TRUE(WIFSIGNALED(status));
    const QStringList runs = QDir(dir_.path()).entryList({QStringLiteral("journal-*.txt")}, QDir::Files);
    ASSERT_EQ(runs.size(), 1);
    QFile file(dir_.filePath(runs.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    ASSERT_FALSE(last.isEmpty());
    // (Each cycle opens a section that ends short of 1 × 1, so no closing line comes and goes.)
    EXPECT_TRUE(kept.startsWith(last)) << "told " << last.size() << " bytes, the file holds " << kept.size();
}

// Many steps: each 8 × 8 entry costs less than 4 KiB of memory in all, and past a budget the
// oldest sections leave memory, whole, while the file keeps them.
TEST_F(JournalFileTest, MemoryStaysInProportionToTheTextAndWithinTheBudget)
{
    std::mt19937 generator(5);
    SheetSteps d({{"1"}});
    d.book.keepFile(dir_.path());
    d.randomCycle8x8(generator);
    malloc_trim(0);
    const std::size_t heap0 = mallinfo2().uordblks;
    const std::size_t entries0 = d.book.size();
    for (int i = 0; i < 300; ++i)
        d.randomCycle8x8(generator);
    malloc_trim(0);
    const double perEntry = (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heap0)) /
                            static_cast<double>(d.book.size() - entries0);
    EXPECT_LT(perEntry, 4096) << "heap per entry";
    EXPECT_LT(static_cast<double>(d.book.bytes()) / static_cast<double>(d.book.size()), 2048) << "counted per entry";
    EXPECT_EQ(d.book.sectionsOut(), 0);
    EXPECT_EQ(d.book.first(), 0u);

    const QString whole = d.book.plainText();
    const std::size_t budget = d.book.bytes() / 4;
    d.book.setBudget(budget);
    EXPECT_LE(d.book.bytes(), budget);
    EXPECT_GT(d.book.sectionsOut(), 0);
    for (int i = 0; i < 300; ++i) {
        d.randomCycle8x8(generator);
        EXPECT_LE(d.book.bytes(), budget + 8192) << "cycle " << i;  // one section in progress may pass it
    }
    EXPECT_TRUE(d.book.entry(d.book.first()).opensSection);
    // What memory holds is the end of the file, from a section's opening on.
    const QString file = FileOf(d.book);
    EXPECT_TRUE(file.startsWith(whole));
    const QString held = d.book.plainText();
    EXPECT_TRUE(held.startsWith(QStringLiteral("== Раздел ")));
    EXPECT_TRUE(file.endsWith(held));
    EXPECT_LT(held.size(), file.size() / 2);
}

}  // namespace
