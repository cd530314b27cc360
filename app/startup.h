#pragma once

// Start-up of the program: the fonts, the five windows in their order, and their places.

#include "app/tform1.h"

#include <memory>

class QDialog;

// Everything the program sets up once its application object exists and before its first
// window: the arithmetic environment, write failures as errors instead of signals
// (IgnoreWriteSignals), its name and icon, the decimal separator, the font
// substitutions and Qt's translations. main() and the start-up benchmark both start this way.
void PrepareApplication();

// The fonts that the forms name and this system lacks: both sans serif names become
// Liberation Sans, which has the same metrics ("Times New Roman" finds Liberation Serif alone).
void InstallFontSubstitutions();

// Qt's own texts (the standard context menus, the font dialog) in Russian, like the rest of
// the program, where the system has Qt's translations.
void InstallTranslations();

// The main window and the four windows shown from it; Form2..Form5 are children of Form1, so
// they live exactly as long as it does and stay hidden until shown.
struct ProgramWindows {
    std::unique_ptr<TForm1> form1;
    QDialog* form2 = nullptr;  // save answer
    QDialog* form3 = nullptr;  // settings
    QDialog* form4 = nullptr;  // About
    QDialog* form5 = nullptr;  // save matrix
};

// Creates Form1 (which prepares itself before the others exist), then Form2..Form5, and hands
// those to Form1. Nothing is shown.
ProgramWindows CreateWindows();
