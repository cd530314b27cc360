#pragma once

#include "dialogs/savewindow.h"

#include "ui_tform2.h"

class Workspace;

// "Сохранить ответ": appends the answer window's lines, as displayed, to a text file.
class TForm2 : public SaveWindow, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(Workspace& workspace, QWidget* parent = nullptr);

    // OK: appends every line of the answer window as displayed (each wrapped piece a line of
    // its own) with CR LF, then one more CR LF, and closes the window. The empty line that
    // follows a final line break holds only the caret and is not written. The whole save goes to
    // the file as one block (TextFile::write). A failure leaves the window open as it was.
    // Breaking a long answer into its lines keeps the windows answering; after half a second
    // it shows its progress, and "Отмена" there writes nothing and leaves the window open.
    void Button1Click();
    // Cancel: drive "C", name "3", the name field, dot and extension field back to their
    // designed places (the extension keeps its text), and closes the window.
    void Button2Click();
    void Edit2Change();

private:
    Workspace& workspace_;
    int designedNameWidth_ = 0;
    int designedDotLeft_ = 0;
    int designedExtensionLeft_ = 0;
};
