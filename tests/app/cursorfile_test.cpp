// Where the program looks for its animated cursor: beside its own folder first (as the build
// tree keeps it), then the installed copy found from the program's folder, <prefix>/bin ->
// <prefix>/share/trivix; a file that is there but gives no cursor is passed over; the folder the
// program was started in is never read.
#include "app/cursorfile.h"
#include "cursor/anicursor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <optional>

namespace {

QByteArray ShippedSkull()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/../Skull.ani"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped skull with its first step shown twice as long: a valid cursor of its own.
QByteArray OtherSkull()
{
    QByteArray bytes = ShippedSkull();
    const qsizetype rate = bytes.indexOf("rate");
    if (rate >= 0)
        bytes[rate + 8] = char(bytes[rate + 8] * 2);
    return bytes;
}

// Every opening of a file inside one folder, told by the kernel (the folder's own listing
// included), for as long as the watch lives.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool valid() const { return fd_ >= 0; }
    // The name of a file opened since the watch began, "" for the folder itself; nullopt when
    // nothing was opened.
    std::optional<QString> opened() const
    {
        alignas(inotify_event) std::array<char, 4096> buffer{};
        const ssize_t n = read(fd_, buffer.data(), buffer.size());
        if (n <= 0)
            return std::nullopt;
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data());
        return event->len > 0 ? QString::fromLocal8Bit(event->name) : QString();
    }

private:
    int fd_;
};

// A scratch tree: a program in prefix/bin with its data in prefix/share/trivix, and the folder
// it is started in, work/here, whose parent holds a valid cursor of another look that must never
// be read.
class CursorFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_FALSE(ShippedSkull().isEmpty()) << "the build keeps the skull at bin/../Skull.ani";
        QDir root(root_.path());
        for (const char* folder : {"prefix/bin", "prefix/share/trivix", "work/here"})
            ASSERT_TRUE(root.mkpath(QString::fromLatin1(folder)));
        put(QStringLiteral("work/Skull.ani"), OtherSkull());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("work/here"))));
    }
    void TearDown() override
    {
        QDir::setCurrent(previous_);
        LoadCursorNumber1(QString());
    }

    QString path(const QString& relative) const { return root_.filePath(relative); }
    QString program() const { return path(QStringLiteral("prefix/bin")); }

    void put(const QString& relative, const QByteArray& bytes)
    {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir root_;
    QString previous_;
};

TEST_F(CursorFileTest, CandidatesAreBesideTheProgramThenItsDataFolder)
{
    const QStringList found = CursorFileCandidates(program());
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(QFileInfo(found[0]).absoluteFilePath(), path(QStringLiteral("prefix/Skull.ani")));
    EXPECT_EQ(QFileInfo(found[1]).absoluteFilePath(), path(QStringLiteral("prefix/share/trivix/Skull.ani")));
    // Where the program's folder cannot be told, "" does not turn into "." (the working folder).
    EXPECT_TRUE(CursorFileCandidates(QString()).isEmpty());
}

TEST_F(CursorFileTest, TheFirstCandidateThatGivesACursorIsLoaded)
{
    const QByteArray skull = ShippedSkull();
    const QByteArray broken = skull.left(skull.size() / 2);  // cut short: no cursor
    struct Case {
        const char* name;
        std::optional<QByteArray> beside;     // prefix/Skull.ani
        std::optional<QByteArray> installed;  // prefix/share/trivix/Skull.ani
        bool loaded;
    };
    const Case cases[] = {
        {"the build tree's copy", skull, std::nullopt, true},
        {"beside the program before the installed copy", skull, QByteArray("RIFF"), true},
        {"installed only", std::nullopt, skull, true},
        {"a broken file beside the program falls through", broken, skull, true},
        {"an empty file beside the program falls through", QByteArray(), skull, true},
        {"neither gives a cursor: the arrow", broken, QByteArray("RIFF"), false},
        {"nothing there: the arrow", std::nullopt, std::nullopt, false},
    };
    const std::optional<AniCursorData> expected = ParseAniCursor(skull);
    ASSERT_TRUE(expected.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(QStringLiteral("prefix/Skull.ani")));
        QFile::remove(path(QStringLiteral("prefix/share/trivix/Skull.ani")));
        if (c.beside)
            put(QStringLiteral("prefix/Skull.ani"), *c.beside);
        if (c.installed)
            put(QStringLiteral("prefix/share/trivix/Skull.ani"), *c.installed);
        OpenWatch work(path(QStringLiteral("work")));
        ASSERT_TRUE(work.valid());

        EXPECT_EQ(LoadProgramCursor(program()), c.loaded);
        const AnimatedCursor* cursor = CursorNumber1();
        ASSERT_EQ(cursor != nullptr, c.loaded);
        if (cursor != nullptr) {
            // The shipped skull's steps, not those of the other one in the working folder's parent.
            ASSERT_EQ(cursor->data().steps.size(), expected->steps.size());
            EXPECT_EQ(cursor->data().steps.front().jiffies, expected->steps.front().jiffies);
        }
        const std::optional<QString> opened = work.opened();
        EXPECT_FALSE(opened.has_value()) << "opened in the working folder's parent: " << opened.value_or(QString()).toStdString();
    }
}

TEST_F(CursorFileTest, TheOtherSkullIsACursorOfItsOwn)
{
    // What the test above keeps out would be loaded if it were asked for: a valid, different cursor.
    const std::optional<AniCursorData> other = ParseAniCursor(OtherSkull());
    const std::optional<AniCursorData> shipped = ParseAniCursor(ShippedSkull());
    ASSERT_TRUE(other.has_value());
    ASSERT_TRUE(shipped.has_value());
    EXPECT_NE(other->steps.front().jiffies, shipped->steps.front().jiffies);
}

}  // namespace
