// Renders an SVG picture to square PNG files, for the icon sizes that menus want as bitmaps.
// A bitmap (an XPM drawn pixel by pixel for one small size) is written as drawn: it must be
// SIZE x SIZE already, never scaled.
// Usage: svgtopng picture.svg SIZE out.png [SIZE out.png ...]
//        svgtopng picture.xpm SIZE out.png
#include "resources/drawingtool.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// A bitmap drawn for its size, as a PNG of that size for each SIZE out.png pair.
int writeBitmap(const char* program, const QString& picture, const QStringList& sizesAndFiles)
{
    const QImage image = QImage(picture).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", program, qPrintable(picture));
        return 1;
    }
    for (qsizetype i = 0; i + 1 < sizesAndFiles.size(); i += 2) {
        if (sizesAndFiles.at(i).toInt() != image.width() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: %s is %d x %d, not %s px\n", program, qPrintable(picture), image.width(),
                         image.height(), qPrintable(sizesAndFiles.at(i)));
            return 2;
        }
        if (!image.save(sizesAndFiles.at(i + 1), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", program, qPrintable(sizesAndFiles.at(i + 1)));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s picture.svg|picture.xpm SIZE out.png [SIZE out.png ...]\n", argv[0]);
        return 2;
    }
    const DrawingToolEnvironment environment;
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const QString picture = arguments.at(1);
    if (!picture.endsWith(QLatin1String(".svg")))
        return writeBitmap(argv[0], picture, arguments.mid(2));
    QSvgRenderer renderer{picture};
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    for (qsizetype i = 2; i + 1 < arguments.size(); i += 2) {
        bool ok = false;
        const int size = arguments.at(i).toInt(&ok);
        if (!ok || size < 1 || size > 4096) {
            std::fprintf(stderr, "%s: bad size %s\n", argv[0], qPrintable(arguments.at(i)));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        if (!image.save(arguments.at(i + 1), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(arguments.at(i + 1)));
            return 1;
        }
    }
    return 0;
}
