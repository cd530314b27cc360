// What the main window's first frame needs. Its pictures were drawn when the program was built,
// so starting as the program starts and drawing the main window loads no SVG renderer and no
// image plug-in (Qt Svg comes in through Qt's image plug-in when a picture is wanted at another
// size); and every text of its five windows is in an installed family, drawn without shaping.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QFontDatabase>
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

TEST(FirstFrame, EveryWidgetOfTheFiveWindowsHasAnInstalledFamilyAndNoShaping)
{
    PrepareApplication();
    const ProgramWindows windows = CreateWindows();
    const QStringList installed = QFontDatabase::families();
    for (QWidget* window : {static_cast<QWidget*>(windows.form1.get()), static_cast<QWidget*>(windows.form2()),
                            static_cast<QWidget*>(windows.form3()), static_cast<QWidget*>(windows.form4()),
                            static_cast<QWidget*>(windows.form5())}) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (const QWidget* widget : widgets) {
            SCOPED_TRACE((window->objectName() + QLatin1Char('.') + widget->objectName()).toStdString());
            EXPECT_TRUE(installed.contains(widget->font().family(), Qt::CaseInsensitive)) << widget->font().family().toStdString();
            EXPECT_TRUE(widget->font().styleStrategy() & QFont::PreferNoShaping);
        }
    }
}

}  // namespace
