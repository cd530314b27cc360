#include "workspace/answeredit.h"

#include "workspace/focusmark.h"

#include <QMimeData>

AnswerEdit::AnswerEdit(QWidget* parent) : PlainTextBox(parent) { MarkFocusAround(this); }

bool AnswerEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // Asks which kinds of data there are, not for the text itself (as Qt's own test would): the
    // context menu asks here when it opens, and an owner that answers one request must still
    // have its answer for the paste. An empty text leaves the menu's paste on and pastes nothing.
    return source != nullptr && source->hasText();
}

void AnswerEdit::insertFromMimeData(const QMimeData* source)
{
    // Every question to the clipboard's data goes to the program that owns it, which may answer
    // once and leave: its text is read once, and Qt's own paste gets a copy that holds it.
    const QString text = source != nullptr ? source->text() : QString();
    if (text.isEmpty())
        return;
    QMimeData copy;
    copy.setText(text);
    PlainTextBox::insertFromMimeData(&copy);
}
