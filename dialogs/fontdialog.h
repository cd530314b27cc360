#pragma once

// The font dialog of the settings window: typeface, style and size, underline and strike-out,
// a colour of the sixteen usual ones, and a sample, all in Russian.

#include <QColor>
#include <QDialog>
#include <QFont>

#include <array>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

// A font with the colour its text is drawn in.
struct FontChoice {
    QFont font;
    QColor colour;

    bool operator==(const FontChoice& other) const { return font == other.font && colour == other.colour; }
};

// One of the colours the dialog offers, with its name in the list.
struct NamedColour {
    QColor colour;
    const char* name;  // UTF-8
};

// The sixteen colours of the classic palette, black first and white last.
const std::array<NamedColour, 16>& FontColours();

// The name a style has in the dialog: the usual four in Russian ("Regular" -> "Обычный",
// "Bold" -> "Полужирный", "Italic" -> "Курсив", "Bold Italic" -> "Полужирный курсив"),
// any other as the font calls it.
QString StyleCaption(const QString& style);

class FontDialog : public QDialog {
    Q_OBJECT

public:
    // Opens on `initial`: a typeface this system lacks shows as the family that stands in for
    // it, the style that matches its weight and slant (the regular one for a plain font), and
    // its size in whole points.
    explicit FontDialog(const FontChoice& initial, QWidget* parent = nullptr);

    // What the controls hold now: the family, the style's weight and slant, the size in points,
    // underline, strike-out and the colour.
    FontChoice choice() const;

    QListWidget* familyList = nullptr;
    QListWidget* styleList = nullptr;
    QLineEdit* sizeEdit = nullptr;
    QListWidget* sizeList = nullptr;
    QCheckBox* strikeOut = nullptr;
    QCheckBox* underline = nullptr;
    QComboBox* colourBox = nullptr;
    QLabel* sample = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    void buildControls();
    void fillFamilies(const QString& current);
    void fillStyles(const QFont& wanted);
    void showSize(int points);
    void selectColour(const QColor& colour);
    void updateSample();
    int chosenPoints() const;

    QFont styleFont_;  // the family and style chosen, at no particular size
    // The size shown at opening and the pixel height it stands for: a size left as it was
    // keeps its pixels, which whole points would round to another height on some screens.
    int openingPoints_ = 0;
    int openingPixels_ = -1;
};
