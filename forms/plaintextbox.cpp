/*
 * Offers the selection as plain text alone; the caller owns the returned data.
 */
#include "forms/plaintextbox.h"

#include <QMimeData>
#include <QTextDocumentFragment>

QMimeData* PlainTextBox::createMimeDataFromSelection() const
{
    auto* copy = new QMimeData;
    copy->setText(textCursor().selection().toPlainText());
    return copy;
}
