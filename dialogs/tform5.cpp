/*
 * Saves the matrix by taking sizes and cells from the workspace, building the text in memory and
 * passing it to a TextFile inside Guarded, so that an error at any step keeps the window open.
 */
#include "dialogs/tform5.h"

#include "dialogs/textfile.h"
#include "forms/errorbox.h"
#include "core/numbertext.h"
#include "workspace/workspace.h"
#include "forms/makeform.h"

#include <QPushButton>

TForm5::TForm5(Workspace& workspace, QWidget* parent) : SaveWindow(parent), workspace_(workspace)
{
    // The window's first place on the screen, by its frame.
    MakeForm(this, QRect(628, 264, 278, 128));
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm5::Edit2Change);
    for (QLineEdit* field : {Edit1, Edit2, Edit3})
        connect(field, &QLineEdit::returnPressed, this, &TForm5::Button1Click);
}

void TForm5::Button1Click()
{
    Guarded([&] {
        const QString lineBreak = QStringLiteral("\r\n");
        const QString cellEnd = QStringLiteral("\t|");
        const int rows = ParseCount(workspace_.text(Spin::bb));
        const int columns = ParseCount(workspace_.text(Spin::aa));
        TextFile file(SavePath(Edit1, Edit2, Edit3), this);
        // Two rows of two cells holding 1 to 4 give CR LF, 1 TAB | 2 TAB |, CR LF, 3 TAB | 4 TAB
        // |, CR LF.
        QString block;
        for (int r = 1; r <= rows; ++r) {
            block += lineBreak;
            for (int c = 1; c <= columns; ++c)
                block += workspace_.cell(c, r) + cellEnd;
        }
        block += lineBreak;
        file.write(block);
        // Closed explicitly because the destructor ignores errors; a failure here must skip
        // accept().
        file.close();
        accept();
    });
}

void TForm5::Button3Click() { reject(); }

void TForm5::Edit2Change() { GrowNameField(Edit2, Label3, Edit3); }
