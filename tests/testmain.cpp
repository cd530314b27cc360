// Shared main of the test programs: GoogleTest first, then the application object of the layer
// under test (QCoreApplication for the core, QGuiApplication for the cursor, QApplication for
// everything with widgets) on the offscreen platform with one 1280 x 1024 screen unless the
// caller chose another, then every test. The user's settings file is never read or written:
// each test program keeps its settings in a folder of its own, removed at its end; the journal's
// files of the runs go into a state folder of the test's own, never the user's.
#include <gtest/gtest.h>

#if defined(TRIVIX_TEST_APPLICATION_CORE)
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#elif defined(TRIVIX_TEST_APPLICATION_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", TRIVIX_TEST_PLATFORM, 1);
    const QTemporaryDir state;
    setenv("XDG_STATE_HOME", QFile::encodeName(state.path()).constData(), 1);
    TestApplication application(argc, argv);
    const QTemporaryDir settings;
    if (!settings.isValid())
        return 1;
    setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
    return RUN_ALL_TESTS();
}
