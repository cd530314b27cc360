#pragma once

// The one way every window of the program is made from its Qt Designer form (resources/*.ui):
//   TForm2::TForm2(...) { MakeForm(this, QRect(235, 511, 280, 132)); ... }
// - the form is built inside a FormFontsScope: every widget takes its form font in the installed
//   family at its fontPixelSize, and hears of it once;
// - the properties the forms give beyond Qt's own are applied: fontPixelSize (the height in
//   pixels), picture (a button's icon, by resource name, see Picture), windowPicture (the
//   window's icon, see WindowPicture), transparentForMouse (the widget lets clicks through);
// - every control with a tooltip is named by it for screen readers (NameControlsByToolTips);
// - where a place is given, the window's outer frame stands there (PlaceWindow).

#include "forms/formfonts.h"

#include <QRect>

#include <optional>

class QWidget;

// What MakeForm does once the form's widgets exist.
void FinishForm(QWidget* form, const std::optional<QRect>& outer);

// `form` is the window and its generated form class at once (class TForm2 : public QDialog,
// public Ui::TForm2), so that its controls are its members.
template <class Form>
void MakeForm(Form* form, const std::optional<QRect>& outer = std::nullopt)
{
    {
        const FormFontsScope formFonts;
        form->setupUi(form);
    }
    FinishForm(form, outer);
}
