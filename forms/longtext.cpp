/*
 * Keeps both ends of a long text, counted in UTF-16 units, with surrogate pairs whole.
 */
#include "forms/longtext.h"

namespace {

constexpr qsizetype ShownEnd = 200;

}  // namespace

QString WithMiddleLeftOut(const QString& text)
{
    // Cutting 401 units would give 401 again.
    if (text.size() <= 2 * ShownEnd + 1)
        return text;
    qsizetype head = ShownEnd;
    qsizetype tail = text.size() - ShownEnd;
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(tail).isLowSurrogate())
        ++tail;
    return text.left(head) + QChar(0x2026) + text.mid(tail);
}
