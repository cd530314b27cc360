#include "dialogs/tform2.h"

#include "dialogs/textfile.h"
#include "forms/errorbox.h"
#include "workspace/workspace.h"
#include "forms/makeform.h"

#include <QPushButton>

TForm2::TForm2(Workspace& workspace, QWidget* parent) : SaveWindow(parent), workspace_(workspace)
{
    // The window's first place on the screen, by its frame.
    MakeForm(this, QRect(235, 511, 280, 132));
    designedNameWidth_ = Edit2->width();
    designedDotLeft_ = Label3->x();
    designedExtensionLeft_ = Edit3->x();
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm2::Edit2Change);
}

void TForm2::Button1Click()
{
    Guarded([&] {
        const QString lineBreak = QStringLiteral("\r\n");
        QStringList lines = workspace_.displayedAnswerLines();
        // After a final line break the window shows only the caret on an empty line: no line
        // of the answer (an empty window has none).
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        QString block;
        for (const QString& line : lines)
            block += line + lineBreak;
        block += lineBreak;
        TextFile file(SavePath(Edit1, Edit2, Edit3), this);
        file.write(block);
        file.close();
        accept();
    });
}

void TForm2::Button2Click()
{
    Edit1->setText(QStringLiteral("C"));
    Edit2->setText(QStringLiteral("3"));
    Edit2->resize(designedNameWidth_, Edit2->height());
    Label3->move(designedDotLeft_, Label3->y());
    Edit3->move(designedExtensionLeft_, Edit3->y());
    reject();
}

void TForm2::Edit2Change() { GrowNameField(Edit2, Label3, Edit3); }
