#pragma once

// The settings window: sizes and typefaces of the answer window's and the grid's fonts, for the
// rest of the run. Every change is applied when it is made; there is nothing to cancel.

#include "dialogs/fontdialog.h"
#include "ui_tform3.h"

#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

class QKeyEvent;
class Workspace;

// Shows a font dialog that starts from `initial`; returns the accepted font and colour, or
// nothing when the user cancels.
using FontDialogRunner = std::function<std::optional<FontChoice>(const FontChoice& initial, QWidget* parent)>;

// Replaces the font dialog (tests answer it without a modal wait); an empty function restores
// the program's own FontDialog. Returns the previous runner.
FontDialogRunner SetFontDialogRunner(FontDialogRunner runner);

// A character height of `points` points on a screen of `dpi` dots per inch, to the nearest
// whole pixel: at 96 dpi 14 -> 19, 8 -> 11, 7 -> 9, 16 -> 21.
int PointsToPixels(qreal points, int dpi);

// The font dialog's own font before anything was accepted in it: MS Sans Serif 11 px in the
// colour of window text.
FontChoice InitialDialogFont();

class TForm3 : public QDialog, public Ui::TForm3 {
    Q_OBJECT

public:
    // Sets the fonts of the workspace's answer window and grid.
    explicit TForm3(Workspace& workspace, QWidget* parent = nullptr);

protected:
    // Enter clicks the button that has the focus and does nothing elsewhere; Esc closes nothing.
    // No button stands in as the window's default.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TrackBar1Change(int position);
    void TrackBar2Change(int position);
    void Button2Click();
    void Button6Click();
    void Button1Click();

    void chooseFont(QWidget* target);

    QWidget* answer_;
    QWidget* grid_;
    FontChoice dialogFont_;  // what the font dialog opens with: the font last accepted in it
};
