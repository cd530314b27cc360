// Started without a display, the program says so in one line and ends with status 1, before
// Qt's platform would abort; with a display, or on a platform that needs none, it goes on.
#include "app/displaycheck.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <map>
#include <string>
#include <vector>

namespace {

// Checks when a missing display is reported, first in the functions that decide it and then in the
// started program. MissingDisplayMessage gets its environment through a lookup function, so the
// table of cases needs no change to the real environment; an empty result means the program may go
// on. PlatformOption and DisplayOption pick out of the command line the words that it takes as its
// other arguments. The last test runs the built program with the display variables removed.
struct Case {
    const char* platform;  // QT_QPA_PLATFORM, nullptr for unset
    const char* display;
    const char* wayland;
    const char* option;  // the value of "-platform", nullptr for none
    bool missing;
};

TEST(DisplayCheck, PlatformsThatNeedADisplayGetOneOrTheMessage)
{
    const std::vector<Case> cases = {
        {nullptr, nullptr, nullptr, nullptr, true},
        {nullptr, "", "", nullptr, true},  // set but empty is no display
        {nullptr, ":0", nullptr, nullptr, false},
        {nullptr, nullptr, "wayland-0", nullptr, false},
        {"", nullptr, nullptr, nullptr, true},
        {"xcb", nullptr, nullptr, nullptr, true},
        {"xcb", ":1", nullptr, nullptr, false},
        {"wayland", nullptr, nullptr, nullptr, true},
        {"wayland-egl", nullptr, "wayland-1", nullptr, false},
        {"wayland;xcb", nullptr, nullptr, nullptr, true},
        {"offscreen", nullptr, nullptr, nullptr, false},
        {"vnc:size=800x600", nullptr, nullptr, nullptr, false},
        {"minimal", nullptr, nullptr, nullptr, false},
        {"linuxfb", nullptr, nullptr, nullptr, false},
        {"xcb;offscreen", nullptr, nullptr, nullptr, false},  // Qt falls back to one that draws
        {"xcb:nograb", nullptr, nullptr, nullptr, true},
        {"offscreen", nullptr, nullptr, "xcb", true},  // the option wins over the variable
        {"xcb", nullptr, nullptr, "offscreen", false},
    };
    for (const Case& c : cases) {
        // All three names are in the map even when unset, with nullptr as value, so the lookup
        // answers nullptr both for an unset variable and for a name that is not here.
        std::map<std::string, const char*> environment = {
            {"QT_QPA_PLATFORM", c.platform}, {"DISPLAY", c.display}, {"WAYLAND_DISPLAY", c.wayland}};
        const std::string message = MissingDisplayMessage(
            [&](const char* name) { return environment.count(name) ? environment.at(name) : nullptr; }, c.option);
        // A nullptr cannot be appended to a std::string, hence the words in its place; the row
        // tells which case failed.
        const std::string row = std::string("platform ") + (c.platform ? c.platform : "(unset)") + ", DISPLAY " +
                                (c.display ? c.display : "(unset)") + ", WAYLAND_DISPLAY " +
                                (c.wayland ? c.wayland : "(unset)") + ", option " + (c.option ? c.option : "(none)");
        EXPECT_EQ(!message.empty(), c.missing) << row;
        if (c.missing) {
            EXPECT_NE(message.find("DISPLAY"), std::string::npos) << row;
            EXPECT_NE(message.find("WAYLAND_DISPLAY"), std::string::npos) << row;
            EXPECT_EQ(message.find('\n'), std::string::npos) << row << ": one line";
        }
    }
}

TEST(DisplayCheck, PlatformOptionIsTheWordAfterIt)
{
    std::string program = "trivix", dash = "-platform", dashes = "--platform", name = "offscreen", other = "-x";
    {
        char* argv[] = {program.data(), dash.data(), name.data()};
        EXPECT_STREQ(PlatformOption(3, argv), "offscreen");
    }
    {
        char* argv[] = {program.data(), other.data(), dashes.data(), name.data()};
        EXPECT_STREQ(PlatformOption(4, argv), "offscreen");
    }
    {
        // The array ends with the option and, unlike main's argv, has no closing nullptr, so a
        // read of argv[2] would be out of bounds.
        char* argv[] = {program.data(), dash.data()};  // nothing after it
        EXPECT_EQ(PlatformOption(2, argv), nullptr);
    }
    {
        char* argv[] = {program.data()};
        EXPECT_EQ(PlatformOption(1, argv), nullptr);
    }
}

// X11's own "-display NAME" names a display as DISPLAY does; the xcb platform reads it itself.
TEST(DisplayCheck, DisplayOptionIsADisplay)
{
    const EnvironmentLookup nothingSet = [](const char*) -> const char* { return nullptr; };
    EXPECT_EQ(MissingDisplayMessage(nothingSet, nullptr, ":57"), "");
    // An empty name counts as no display, just as an empty DISPLAY does in the table.
    EXPECT_NE(MissingDisplayMessage(nothingSet, nullptr, ""), "");
    EXPECT_NE(MissingDisplayMessage(nothingSet, "xcb", nullptr), "");
    std::string program = "trivix", dash = "-display", dashes = "--display", name = ":57", platform = "-platform",
                offscreen = "offscreen";
    {
        char* argv[] = {program.data(), dash.data(), name.data()};
        EXPECT_STREQ(DisplayOption(3, argv), ":57");
        // "-display" must not be taken for "-platform".
        EXPECT_EQ(PlatformOption(3, argv), nullptr);
    }
    {
        char* argv[] = {program.data(), platform.data(), offscreen.data(), dashes.data(), name.data()};
        EXPECT_STREQ(DisplayOption(5, argv), ":57");
        EXPECT_STREQ(PlatformOption(5, argv), "offscreen");
    }
}

TEST(DisplayCheck, ProgramStartedWithoutADisplaySaysSoAndEndsWithStatusOne)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/trivix");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    // The rest of the environment stays as it is. QT_QPA_PLATFORM has to go too: with "offscreen"
    // inherited from the test run, no display would be needed and no message would come.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    // False after 30 seconds or if the program could not start; the exit values below mean
    // something only once it has ended.
    ASSERT_TRUE(process.waitForFinished(30000));
    // An abort ends the process by a signal, which QProcess reports as CrashExit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "not aborted";
    EXPECT_EQ(process.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("graphical session"))) << said.toStdString();
    // "Reinstalling" is a word from Qt's own message when no platform plugin can be started.
    EXPECT_FALSE(said.contains(QStringLiteral("Reinstalling"))) << said.toStdString();
}

}  // namespace
