#pragma once

// Fonts of the forms at exact pixel heights, in the typefaces this system has.

#include <QString>

#include <memory>

class QObject;
class QWidget;

// The family that draws a family the forms name, decided once per name: the family itself
// where this system has it, else its metric twin where that is installed, else the name.
// With only fonts-liberation2 and DejaVu installed:
//   InstalledFamily("Microsoft Sans Serif") -> "Liberation Sans" (as "MS Sans Serif")
//   InstalledFamily("Times New Roman")      -> "Liberation Serif"
//   InstalledFamily("Courier New")          -> "Liberation Mono"
//   InstalledFamily("DejaVu Sans")          -> "DejaVu Sans"
// A missing family is otherwise looked up through fontconfig's slow fallback again for every
// script, style and window that uses it; its twin is found at once.
QString InstalledFamily(const QString& family);

// Gives every widget of the tree that carries the property fontPixelSize (set in the forms,
// whose font element knows only points) its font at that many pixels, the root first, and every
// widget whose own font names a family its installed family.
void ApplyPixelFontSizes(QWidget* root);

// The font of one widget of a form: its installed family, and the height in pixels where
// pixels > 0.
void ApplyFormFont(QWidget* widget, int pixels);

// While it lives, every widget takes its form font as the form gives it, as ApplyPixelFontSizes
// would leave it, and hears of it only when the scope ends:
// - a font that names a family this system lacks (the widget's own, or that of the ancestor it
//   takes its font from) is given in the installed family at once;
// - a widget given fontPixelSize takes that height at once;
// - the font changes are held back and told to each widget once, in the order they happened,
//   when the scope ends: a text field lays out its text once, in its final font.
// Built inside it, a form asks the font system only for the fonts it shows, without the
// fallback search of a missing name or a font at a height no widget keeps:
//   {
//       FormFontsScope scope;
//       setupUi(this);          // "Microsoft Sans Serif" arrives as "Liberation Sans"
//   }                           // every widget hears of its final font
//   ApplyPixelFontSizes(this);  // changes nothing more
class FormFontsScope {
public:
    FormFontsScope();
    ~FormFontsScope();
    FormFontsScope(const FormFontsScope&) = delete;
    FormFontsScope& operator=(const FormFontsScope&) = delete;

private:
    std::unique_ptr<QObject> filter_;
};
