#include "workspace/answeredit.h"

#include "workspace/focusmark.h"

#include <QMimeData>

namespace {

// Data that is missing, holds no text or an empty text is refused.
bool HoldsText(const QMimeData* source)
{
    return source != nullptr && source->hasText() && !source->text().isEmpty();
}

}  // namespace

AnswerEdit::AnswerEdit(QWidget* parent) : QPlainTextEdit(parent) { MarkFocusAround(this); }

bool AnswerEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return HoldsText(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void AnswerEdit::insertFromMimeData(const QMimeData* source)
{
    if (HoldsText(source))
        QPlainTextEdit::insertFromMimeData(source);
}
