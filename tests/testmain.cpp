// Shared main of the test programs: GoogleTest first, then a QApplication on the offscreen
// platform with one 1280 x 1024 screen (unless the caller chose another), then every test.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", TRIVIX_TEST_PLATFORM, 1);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
