// The forms' fonts: the families they name become the installed families that draw them, once
// per name, without changing the typeface drawn.
#include "workspace/formfonts.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QWidget>

namespace {

// Checks InstalledFamily on single names and ApplyPixelFontSizes on a small tree of labels. The
// table of pairs drives the first test, while the later ones use names written in place. What can
// be expected depends on the fonts of the machine, so a test that needs a family present or absent
// asks Installed first and skips instead of failing. Substitutions go into QFont's
// application-wide table and are not taken out again, so they outlast the test that inserts them.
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

// The comparison minds the case, so a family must be spelled as the font database lists it.
bool Installed(const char* family) { return QFontDatabase::families().contains(QString::fromLatin1(family)); }

TEST(FormFontsTest, AMissingFamilyBecomesItsTwinThatDrawsItAnyway)
{
    // The program's substitutions for the sans serif names.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"));
    for (const Twin& t : Twins) {
        SCOPED_TRACE(t.named);
        // The skip returns from the whole test: the first pair that cannot be checked leaves the
        // pairs after it unchecked too.
        if (Installed(t.named) || !Installed(t.installed))
            GTEST_SKIP() << t.named << " is installed here, or its twin is not";
        const QString named = QString::fromLatin1(t.named);
        EXPECT_EQ(InstalledFamily(named), QString::fromLatin1(t.installed));
        EXPECT_EQ(InstalledFamily(named.toUpper()), QString::fromLatin1(t.installed));
        // The same typeface as the missing name drew through fontconfig and the substitutions.
        QFont font(named);
        font.setPixelSize(16);
        // QFontInfo tells the family that was matched; QFont::family() would only repeat the name
        // asked for.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(t.installed));
    }
}

TEST(FormFontsTest, AnInstalledOrUnknownFamilyStaysAsNamed)
{
    for (const QString& family : {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("No Such Typeface"), QString()}) {
        SCOPED_TRACE(family.toStdString());
        EXPECT_EQ(InstalledFamily(family), family);
    }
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
    // Only the weight is set on this font, so its family must still follow the window's after that
    // one is replaced.
    QFont bold;
    bold.setBold(true);
    ownWeightOnly->setFont(bold);
    ownWeightOnly->setProperty("fontPixelSize", 24);

    ApplyPixelFontSizes(&window);

    EXPECT_EQ(window.font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(window.font().pixelSize(), 19);
    EXPECT_EQ(inherits->font().family(), QStringLiteral("Liberation Serif"));
    // This label has no fontPixelSize of its own: the 19 reaches it through the window's font.
    EXPECT_EQ(inherits->font().pixelSize(), 19);
    EXPECT_EQ(ownFamily->font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(ownFamily->font().bold());
    EXPECT_EQ(ownWeightOnly->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(ownWeightOnly->font().pixelSize(), 24);
    EXPECT_TRUE(ownWeightOnly->font().bold());
}

}  // namespace
