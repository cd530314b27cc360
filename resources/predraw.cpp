// Draws the program's SVG pictures at the sizes its windows show them at when they first
// appear, into a C++ table that the program links (forms/predrawn.h), so that its first
// frame needs no SVG renderer. Each picture is drawn exactly as the program draws it at any
// other size: fitted into the size asked for with its proportions kept, on transparency.
// Usage: predraw out.cpp RESOURCE=file.svg:WxH[,WxH...] ...
//   predraw predrawn.cpp :/m1=m1.svg:54x43 :/lifering=lifering.svg:16x16,32x32,48x48
#include "resources/drawingtool.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

bool ParseSize(const QString& text, QSize& size)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    // The flags can turn true only when the text splits into exactly two parts, so «16» and
    // «16x32x48» fail the final test just as zero or negative sizes do.
    bool okWidth = false;
    bool okHeight = false;
    if (parts.size() == 2)
        size = QSize(parts[0].toInt(&okWidth), parts[1].toInt(&okHeight));
    return okWidth && okHeight && size.width() > 0 && size.height() > 0 && size.width() <= 1024 && size.height() <= 1024;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s out.cpp RESOURCE=file.svg:WxH[,WxH...] ...\n", argv[0]);
        return 2;
    }
    // Must precede the application, which picks its platform from the environment when
    // constructed. Declared first, it is destroyed last, so its temporary folder outlasts the
    // application.
    const DrawingToolEnvironment environment;
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();

    // Each drawing adds an array to one string and a row to the other in the same pass. The arrays
    // are written out first because the table's rows refer to them by name.
    QString pixels;
    QString table;
    QTextStream pixelText(&pixels);
    QTextStream tableText(&table);
    int count = 0;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // The last colon counts, since the resource can start with one. In «:/m1=m1.svg:54x43» the
        // equals sign is at 4 and this colon at 11, which leaves «m1.svg» between them. Without
        // sizes the last colon would be at 0 and the argument refused.
        const qsizetype colon = argument.lastIndexOf(QLatin1Char(':'));
        if (equals <= 0 || colon <= equals) {
            std::fprintf(stderr, "%s: bad picture %s\n", argv[0], qPrintable(argument));
            return 2;
        }
        const QString resource = argument.left(equals);
        const QString file = argument.mid(equals + 1, colon - equals - 1);
        QSvgRenderer renderer{file};
        if (!renderer.isValid()) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], qPrintable(file));
            return 1;
        }
        const QSize natural = renderer.defaultSize();
        for (const QString& sizeText : argument.mid(colon + 1).split(QLatin1Char(','))) {
            QSize box;
            if (!ParseSize(sizeText, box)) {
                std::fprintf(stderr, "%s: bad size %s\n", argv[0], qPrintable(sizeText));
                return 2;
            }
            // A natural size of 100 × 50 asked for at 32x32 gives 32 × 16. The image gets this
            // size, not the box's, because render fills the whole image.
            const QSize actual = natural.scaled(box, Qt::KeepAspectRatio);
            QImage image(actual, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            // Numbered across all pictures and sizes, so no two arrays share a name.
            const QString name = QStringLiteral("picture%1").arg(count++);
            pixelText << "const std::uint32_t " << name << "[] = {";
            for (int y = 0; y < image.height(); ++y) {
                // The pixels go out as they lie in the image, with colour already multiplied by
                // alpha, so whatever reads the table must take them in that format.
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    pixelText << ((x % 8 == 0) ? "\n    " : " ") << "0x" << QString::number(line[x], 16).rightJustified(8, QLatin1Char('0')) << ",";
            }
            pixelText << "\n};\n";
            tableText << "    {\"" << resource << "\", {" << natural.width() << ", " << natural.height() << "}, {"
                      << box.width() << ", " << box.height() << "}, {" << actual.width() << ", " << actual.height()
                      << "}, " << name << "},\n";
        }
    }

    // Writes to a temporary file that replaces the target at commit, so a failed run leaves an
    // earlier output as it was.
    QSaveFile out(arguments[1]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    QTextStream text(&out);
    text << "// Drawn by resources/predraw.cpp from the program's SVG pictures when it was built.\n"
         << "#include \"forms/predrawn.h\"\n\nnamespace {\n\n"
         << pixels << "\nconst PreDrawnPicture Pictures[] = {\n" << table << "};\n\n}  // namespace\n\n"
         << "const std::span<const PreDrawnPicture> PreDrawnPictures(Pictures);\n";
    // The stream buffers its text, so the rest must reach the file before commit closes it.
    text.flush();
    if (!out.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
