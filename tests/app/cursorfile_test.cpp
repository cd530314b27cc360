// Where the program looks for its animated cursor: beside the folder it was started from first
// (as a program started in its build folder does), then the installed copy found from the
// program's own folder, <prefix>/bin -> <prefix>/share/trivix.
#include "app/cursorfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A scratch tree with a build folder started from (build/bin) and an installed program
// (usr/bin/trivix with usr/share/trivix/Skull.ani), either cursor file present or not.
class CursorFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        QDir root(root_.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("build/bin")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("usr/bin")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("usr/share/trivix")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("home/user")));
    }

    QString path(const QString& relative) const { return root_.filePath(relative); }

    void put(const QString& relative)
    {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }

    // The file a returned path names, spelled without "..", to compare with the expected one.
    static QString resolved(const QString& found) { return QFileInfo(found).absoluteFilePath(); }

    QTemporaryDir root_;
};

TEST_F(CursorFileTest, EachPlaceIsTakenInItsTurn)
{
    struct Case {
        const char* name;
        bool besideWorkingFolder;
        bool installed;
        const char* working;   // the folder the program was started in
        const char* expected;  // the file it loads
    };
    const Case cases[] = {
        {"started in its build folder, nothing installed", true, false, "build/bin", "build/Skull.ani"},
        {"started in its build folder, also installed", true, true, "build/bin", "build/Skull.ani"},
        {"started from the menu in the home folder", false, true, "home/user", "usr/share/trivix/Skull.ani"},
        {"started in the build folder, its copy gone", false, true, "build/bin", "usr/share/trivix/Skull.ani"},
        {"nowhere: the working folder's path, which fails to load", false, false, "home/user", "home/Skull.ani"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(QStringLiteral("build/Skull.ani")));
        QFile::remove(path(QStringLiteral("usr/share/trivix/Skull.ani")));
        if (c.besideWorkingFolder)
            put(QStringLiteral("build/Skull.ani"));
        if (c.installed)
            put(QStringLiteral("usr/share/trivix/Skull.ani"));
        const QString found = CursorFilePath(path(QString::fromLatin1(c.working)), path(QStringLiteral("usr/bin")));
        EXPECT_EQ(resolved(found), resolved(path(QString::fromLatin1(c.expected))));
    }
}

TEST_F(CursorFileTest, AnUnknownProgramFolderIsNotTakenForTheCurrentOne)
{
    // Where the program's folder cannot be told, "" must not turn into "." and find the
    // installed copy relative to whatever folder the process happens to be in.
    put(QStringLiteral("usr/share/trivix/Skull.ani"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("usr/bin"))));
    const QString found = CursorFilePath(path(QStringLiteral("home/user")), QString());
    QDir::setCurrent(previous);
    EXPECT_EQ(resolved(found), resolved(path(QStringLiteral("home/Skull.ani"))));
}

}  // namespace
