#pragma once

// Start-up of the program: the fonts, and the main window with the makers of the four shown
// from it (each window takes its first place on the screen as it is made, see MakeForm).

#include "app/tform1.h"

#include <memory>

class QDialog;
class QStyle;

// Everything the program sets up once its application object exists and before its first
// window: the arithmetic environment, write failures as errors instead of signals
// (IgnoreWriteSignals), the translations (first, since its name is one of its texts), its
// name, a menu bar that stays in the window, its style, the windows' roles for the window
// system (NameWindowsByRole), the decimal separator, the font substitutions and the
// application font. main() and the start-up benchmark both start this way.
void PrepareApplication();

// The program's style: the platform's own, except that the menu bar's button for the items
// that do not fit (hidden while the window is wide enough for its three) gets its picture when
// it is first drawn rather than when the menu bar is built, which would load every image
// format plug-in of the system before the first frame, and that Alt pressed and released alone
// opens the menu bar from the keyboard (see app/menukeys.h). PrepareApplication installs it.
QStyle* CreateProgramStyle();

// The fonts that the forms name and this system lacks: both sans serif names become
// Liberation Sans, which has the same metrics ("Times New Roman" finds Liberation Serif alone).
void InstallFontSubstitutions();

// The main window's font, "Microsoft Sans Serif" 12 px in its installed family, for every
// widget and window that has none of its own: the message boxes, tooltips, menus and Qt's own
// dialogs. Every text field lays out its first, empty text in this font before it takes its
// own, so the program's first frame needs no typeface besides those of its forms.
void InstallApplicationFont();

// The program's translation for the languages the user's locale asks for, with Qt's own texts
// (the standard context menus, the file dialog) in the same language; in a Russian locale and
// where no translation is asked for, Qt's texts in Russian, like the rest of the program, where
// the system has Qt's translations (app/translation.h).
void InstallTranslations();

// The main window and the four windows shown from it. Form2..Form5 are made the first time
// they are wanted, as children of Form1, so they live exactly as long as it does and stay
// hidden until shown; asking for one here makes it as its button or menu item would.
struct ProgramWindows {
    std::unique_ptr<TForm1> form1;
    QDialog* form2() const { return form1->secondaryWindow(2); }  // save answer
    QDialog* form3() const { return form1->secondaryWindow(3); }  // settings
    QDialog* form4() const { return form1->secondaryWindow(4); }  // About
    QDialog* form5() const { return form1->secondaryWindow(5); }  // save matrix
};

// Creates Form1 (which prepares itself before the others exist) and gives it the makers of
// Form2..Form5, which the main window's first frame does not need. Nothing is shown.
ProgramWindows CreateWindows();

// Shows the main window, then gives the application the program's icon, for the windows that
// have none of their own (the message boxes). Given before, it would also be drawn for the
// main window's native window, which then takes its own life ring instead.
void ShowMainWindow(TForm1& form1);
