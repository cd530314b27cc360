#include "workspace/answeredit.h"

#include "forms/focusmark.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>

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
    // once and leave: its text is read once, and that copy is inserted.
    if (isReadOnly())
        return;  // as Qt's own paste
    const QString text = source != nullptr ? source->text() : QString();
    if (text.isEmpty())
        return;
    // Inserted as Qt inserts it (one edit, the caret after it), but the caret is then shown
    // otherwise: Qt places the caret's block by laying out every block from the top of the view
    // down to it, all of a paste of lines of megabytes. Where the caret ends lower in its block
    // than the view is high, the view would end inside that block whatever it showed before:
    // it goes to the block's start first, and from there to the caret, laying out only that
    // block.
    // (A paste at or after the start of the view's top block leaves that start where it was.)
    const int topStart = firstVisibleBlock().position();
    QTextCursor cursor = textCursor();
    const int insertedAt = cursor.selectionStart();
    cursor.insertFragment(QTextDocumentFragment::fromPlainText(text));
    const QTextBlock block = cursor.block();
    if (insertedAt >= topStart && block.position() > topStart) {
        document()->documentLayout()->blockBoundingRect(block);  // lays it out
        const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
        if (line.isValid() && line.naturalTextRect().bottom() >= viewport()->height()) {
            // A view that draws would place the new top block by the old one, again by laying
            // out every block between them; one that does not draw just takes it.
            viewport()->setUpdatesEnabled(false);
            verticalScrollBar()->setValue(block.firstLineNumber());
            viewport()->setUpdatesEnabled(true);  // and draws the view anew
        }
    }
    setTextCursor(cursor);
}
