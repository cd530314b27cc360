// The forms' fonts: the families they name become the installed families that draw them, once
// per name, without changing the typeface drawn.
#include "forms/formfonts.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>
#include <QtEndian>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <string>

namespace {

struct Twin {
    const char* named;
    const char* installed;
};

const Twin Twins[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

bool Installed(const char* family) { return QFontDatabase::families().contains(QString::fromLatin1(family)); }

TEST(FormFontsTest, AMissingFamilyBecomesItsTwinThatDrawsItAnyway)
{
    // The program's substitutions for the sans serif names.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"));
    for (const Twin& t : Twins) {
        SCOPED_TRACE(t.named);
        if (Installed(t.named) || !Installed(t.installed))
            GTEST_SKIP() << t.named << " is installed here, or its twin is not";
        const QString named = QString::fromLatin1(t.named);
        EXPECT_EQ(InstalledFamily(named), QString::fromLatin1(t.installed));
        EXPECT_EQ(InstalledFamily(named.toUpper()), QString::fromLatin1(t.installed));
        // The same typeface as the missing name drew through fontconfig and the substitutions.
        QFont font(named);
        font.setPixelSize(16);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(t.installed));
    }
}

// A copy of the font file `file` whose family is called `family` (no longer than the family it
// had): the names 1 (family), 4 (full name) and 6 (PostScript name, without blanks) of its
// name table rewritten in place. Empty where the file is not a font with such a table.
QByteArray RenamedFont(const QString& file, const QString& family)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray font = in.readAll();
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= font.size() ? qFromBigEndian<quint16>(font.constData() + at) : quint16{0};
    };
    const auto u32 = [&](qsizetype at) {
        return at + 4 <= font.size() ? qFromBigEndian<quint32>(font.constData() + at) : quint32{0};
    };
    qsizetype name = -1;
    for (int t = 0; t < u16(4); ++t)
        if (font.mid(12 + 16 * t, 4) == "name")
            name = u32(12 + 16 * t + 8);
    if (name < 0)
        return {};
    const qsizetype strings = name + u16(name + 4);
    bool renamed = false;
    for (int r = 0; r < u16(name + 2); ++r) {
        const qsizetype record = name + 6 + 12 * r;
        const quint16 platform = u16(record);
        const quint16 id = u16(record + 6);
        if (id != 1 && id != 4 && id != 6)
            continue;
        const QString text = id == 6 ? QString(family).remove(QLatin1Char(' ')) : family;
        QByteArray bytes;
        for (QChar c : text) {
            if (platform != 1)  // Unicode and Windows names are UTF-16, big-endian
                bytes.append(static_cast<char>(c.unicode() >> 8));
            bytes.append(static_cast<char>(c.unicode() & 0xff));
        }
        const qsizetype at = strings + u16(record + 10);
        if (bytes.size() > u16(record + 8) || at + bytes.size() > font.size())
            return {};
        font.replace(at, bytes.size(), bytes);
        qToBigEndian<quint16>(static_cast<quint16>(bytes.size()), font.data() + record + 8);
        renamed = true;
    }
    return renamed ? font : QByteArray();
}

// A name this system has stays as named, also where it is one of the names with a twin: the
// twin stands in only for a missing family. Liberation Mono, renamed "Courier New" and added
// for the program alone, is the installed "Courier New" here (asked in another case than the
// other tests ask it, since the decision is kept per name).
TEST(FormFontsTest, AnInstalledOrUnknownFamilyStaysAsNamed)
{
    for (const QString& family : {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("No Such Typeface"), QString()}) {
        SCOPED_TRACE(family.toStdString());
        EXPECT_EQ(InstalledFamily(family), family);
    }
    if (Installed("Courier New"))
        GTEST_SKIP() << "Courier New is installed here already";
    const QString mono = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                QStringLiteral("fonts/truetype/liberation2/LiberationMono-Regular.ttf"));
    if (mono.isEmpty())
        GTEST_SKIP() << "needs fonts-liberation2";
    const QByteArray renamed = RenamedFont(mono, QStringLiteral("Courier New"));
    ASSERT_FALSE(renamed.isEmpty());
    const int id = QFontDatabase::addApplicationFontFromData(renamed);
    ASSERT_NE(id, -1);
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Courier New")));
    EXPECT_EQ(InstalledFamily(QStringLiteral("courier new")).toStdString(), "courier new");
    QFontDatabase::removeApplicationFont(id);
}

TEST(FormFontsTest, WidgetsWithAFamilyOfTheirOwnGetTheInstalledOne)
{
    if (Installed("Times New Roman") || !Installed("Liberation Serif") || !Installed("Liberation Mono"))
        GTEST_SKIP() << "needs the Liberation fonts without the ones they stand for";
    QWidget window;
    window.setFont(QFont(QStringLiteral("Times New Roman")));
    window.setProperty("fontPixelSize", 19);
    auto* inherits = new QLabel(&window);
    auto* ownFamily = new QLabel(&window);
    QFont courier(QStringLiteral("Courier New"));
    courier.setBold(true);
    ownFamily->setFont(courier);
    auto* ownWeightOnly = new QLabel(&window);
    QFont bold;
    bold.setBold(true);
    ownWeightOnly->setFont(bold);
    ownWeightOnly->setProperty("fontPixelSize", 24);

    ApplyPixelFontSizes(&window);

    EXPECT_EQ(window.font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(window.font().pixelSize(), 19);
    EXPECT_EQ(inherits->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(inherits->font().pixelSize(), 19);
    EXPECT_EQ(ownFamily->font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(ownFamily->font().bold());
    EXPECT_EQ(ownWeightOnly->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(ownWeightOnly->font().pixelSize(), 24);
    EXPECT_TRUE(ownWeightOnly->font().bold());
}

// A line edit that notes the family and height of every font it hears of: the ones it lays out
// its text with.
class FontWitness : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QStringList heard;
    std::string told() const { return heard.join(QStringLiteral(", ")).toStdString(); }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            heard << QStringLiteral("%1 %2").arg(font().family()).arg(font().pixelSize());
        QLineEdit::changeEvent(event);
    }
};

TEST(FormFontsTest, InsideTheScopeWidgetsHearOnceOfTheirFinalInstalledFont)
{
    if (Installed("Times New Roman") || Installed("Microsoft Sans Serif") || !Installed("Liberation Serif")
        || !Installed("Liberation Sans"))
        GTEST_SKIP() << "needs the Liberation fonts without the ones they stand for";
    QWidget window;
    FontWitness* own = nullptr;
    FontWitness* inherits = nullptr;
    {
        const FormFontsScope scope;
        // As a form's setupUi gives them: the window's font, then a widget's own font and its
        // height, then a child that takes its font from its parent.
        window.setFont(QFont(QStringLiteral("Microsoft Sans Serif")));
        own = new FontWitness(&window);
        QFont serif;
        serif.setFamilies({QStringLiteral("Times New Roman")});
        own->setFont(serif);
        EXPECT_EQ(own->font().family(), QStringLiteral("Liberation Serif"));
        own->setProperty("fontPixelSize", 19);
        EXPECT_EQ(own->font().pixelSize(), 19);
        auto* box = new QWidget(&window);
        inherits = new FontWitness(box);
        box->setFont(QFont(QStringLiteral("Times New Roman"), 9));
        // Nothing is laid out yet in a font that may still change.
        EXPECT_EQ(own->told(), "");
        EXPECT_EQ(inherits->told(), "");
    }
    // Each hears once, of its final font.
    EXPECT_EQ(window.font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(own->told(), "Liberation Serif 19");
    EXPECT_EQ(inherits->told(), "Liberation Serif -1");

    // The scope is gone: fonts stay as given.
    own->setFont(QFont(QStringLiteral("Times New Roman")));
    EXPECT_EQ(own->font().family(), QStringLiteral("Times New Roman"));
}

}  // namespace
