#pragma once

#include "dialogs/savewindow.h"

#include "ui_tform5.h"

class Workspace;

// "Сохранить матрицу": appends the visible matrix, one line per row, to a text file.
class TForm5 : public SaveWindow, public Ui::TForm5 {
    Q_OBJECT

public:
    explicit TForm5(Workspace& workspace, QWidget* parent = nullptr);

    // OK, and Enter in any of the three path fields: appends CR LF before each row, every cell
    // of the row followed by TAB and "|", then one more CR LF, and closes the window. The size
    // texts are read before the file is opened, so a size that is not a number changes no file.
    // The whole block goes to the file at once (TextFile::write).
    void Button1Click();
    // Cancel: closes the window; the path and the name field's growth stay.
    void Button3Click();
    void Edit2Change();

private:
    Workspace& workspace_;
};
