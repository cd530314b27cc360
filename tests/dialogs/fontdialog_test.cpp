// The font dialog on its own: what it offers and where it opens for a given font.
#include "dialogs/fontdialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <set>

namespace {

// Checks the font dialog without ever showing it: each test builds one on a font and a colour,
// then reads or edits its widgets directly. What goes in through the constructor must be visible
// in the widgets and come out again through choice(). The palette and the style captions are also
// checked as plain functions, since the dialog's lists are compared with them or with the same
// Russian names.
TEST(FontDialog, OffersTheSixteenColoursByTheirRussianNames)
{
    const std::array<NamedColour, 16>& colours = FontColours();
    std::set<QRgb> distinct;
    for (const NamedColour& named : colours) {
        distinct.insert(named.colour.rgb());
        // Every channel of the classic palette is 00, 80, C0 or FF.
        for (int channel : {named.colour.red(), named.colour.green(), named.colour.blue()})
            EXPECT_TRUE(channel == 0x00 || channel == 0x80 || channel == 0xC0 || channel == 0xFF) << named.name;
    }
    EXPECT_EQ(distinct.size(), 16u);
    EXPECT_EQ(colours.front().colour, QColor(Qt::black));
    EXPECT_EQ(colours.back().colour, QColor(Qt::white));
    // Dark red is one of the sixteen, so no extra entry is added and the count stays at 16.
    FontDialog dialog({QFont(QStringLiteral("Liberation Serif"), 12), QColor(0x80, 0x00, 0x00)});
    ASSERT_EQ(dialog.colourBox->count(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(dialog.colourBox->itemText(i), QString::fromUtf8(colours[size_t(i)].name));
    EXPECT_EQ(dialog.colourBox->currentText(), QStringLiteral("Бордовый"));
}

TEST(FontDialog, StylesCarryRussianCaptions)
{
    // Several style names may share a caption, as Regular and Book do. A name without a
    // translation comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Regular", "Обычный"},   {"Book", "Обычный"},
        {"Bold", "Полужирный"},   {"Italic", "Курсив"},
        {"Oblique", "Курсив"},    {"Bold Italic", "Полужирный курсив"},
        {"Condensed Light", "Condensed Light"},
    };
    for (const auto& [style, caption] : cases)
        EXPECT_EQ(StyleCaption(QString::fromUtf8(style)), QString::fromUtf8(caption)) << style;
}

// The style it opens on matches the font's weight and slant, and the choice gives back the
// font it opened on.
TEST(FontDialog, OpensOnTheStyleOfTheFontAndGivesItBack)
{
    struct Case {
        const char* name;
        bool bold;
        bool italic;
        const char* style;
    };
    const Case cases[] = {
        {"plain", false, false, "Обычный"},
        {"bold", true, false, "Полужирный"},
        {"italic", false, true, "Курсив"},
        {"bold italic", true, true, "Полужирный курсив"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFont font(QStringLiteral("Liberation Serif"), 14);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        // Underline is on in every case and strikeout never is, so a mix-up of the two would show
        // in the choice.
        font.setUnderline(true);
        FontDialog dialog({font, QColor(0x00, 0x00, 0x80)});
        // Stops here when no style is selected, as the next line reads the item through this
        // pointer.
        ASSERT_NE(dialog.styleList->currentItem(), nullptr);
        EXPECT_EQ(dialog.styleList->currentItem()->text(), QString::fromUtf8(c.style));
        EXPECT_EQ(dialog.sizeEdit->text(), QStringLiteral("14"));
        EXPECT_TRUE(dialog.underline->isChecked());
        const FontChoice choice = dialog.choice();
        EXPECT_EQ(choice.font.family(), QStringLiteral("Liberation Serif"));
        EXPECT_EQ(choice.font.bold(), c.bold);
        EXPECT_EQ(choice.font.italic(), c.italic);
        EXPECT_TRUE(choice.font.underline());
        EXPECT_FALSE(choice.font.strikeOut());
        EXPECT_EQ(choice.font.pointSize(), 14);
        EXPECT_EQ(choice.colour, QColor(0x00, 0x00, 0x80));
    }
}

TEST(FontDialog, AColourOutsideTheSixteenStaysOnOffer)
{
    FontDialog dialog({QFont(QStringLiteral("Liberation Sans"), 10), QColor(0x12, 0x34, 0x56)});
    // The sixteen and one more entry, which stands for the font's own colour. Its caption does not
    // name the colour, so choice() has to give back the exact value and not the nearest of the
    // palette.
    EXPECT_EQ(dialog.colourBox->count(), 17);
    EXPECT_EQ(dialog.colourBox->currentText(), QStringLiteral("Другой"));
    EXPECT_EQ(dialog.choice().colour, QColor(0x12, 0x34, 0x56));
}

// A size that is not a whole number of points from 1 to 999 cannot be accepted.
TEST(FontDialog, OkWaitsForASizeItCanTake)
{
    FontDialog dialog({QFont(QStringLiteral("Liberation Sans"), 10), QColor(Qt::black)});
    QPushButton* ok = dialog.buttons->button(QDialogButtonBox::Ok);
    // No number at all, and the values just outside either end of the range.
    for (const char* text : {"", "0", "1000"}) {
        dialog.sizeEdit->setText(QString::fromUtf8(text));
        EXPECT_FALSE(ok->isEnabled()) << '"' << text << '"';
    }
    dialog.sizeEdit->setText(QStringLiteral("13"));
    // The button has to come back once the text is valid again, not only go grey.
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.choice().font.pointSize(), 13);
    // A size outside the list must clear the selection, or the list would show a size different
    // from the one in the edit.
    EXPECT_EQ(dialog.sizeList->currentItem(), nullptr);  // 13 is not in the list
    dialog.sizeEdit->setText(QStringLiteral("12"));
    // Typing a listed size selects it again, so the list follows the edit in both directions.
    ASSERT_NE(dialog.sizeList->currentItem(), nullptr);
    EXPECT_EQ(dialog.sizeList->currentItem()->text(), QStringLiteral("12"));
}

}  // namespace
