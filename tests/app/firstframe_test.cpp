// What the main window's first frame needs. Its pictures were drawn when the program was built,
// so starting as the program starts and drawing the main window loads no SVG renderer and no
// image plug-in (Qt Svg comes in through Qt's image plug-in when a picture is wanted at another
// size).
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>

namespace {

bool Loaded(const QByteArray& library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

TEST(FirstFrame, DrawsTheMainWindowWithoutAnSvgRendererOrImagePlugIn)
{
    PrepareApplication();
    const ProgramWindows windows = CreateWindows();
    ShowMainWindow(*windows.form1);
    const QImage frame = windows.form1->grab().toImage();
    ASSERT_FALSE(frame.isNull());
    EXPECT_FALSE(Loaded("libQt6Svg"));
    EXPECT_FALSE(Loaded("/imageformats/"));
    EXPECT_FALSE(Loaded("/iconengines/"));
}

}  // namespace
