// Shared main of the test programs: GoogleTest first, then the application object of the layer
// under test (QCoreApplication for the core, QGuiApplication for the cursor, QApplication for
// everything with widgets) on the offscreen platform unless the caller chose another, then
// every test.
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

#include <cstdlib>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
