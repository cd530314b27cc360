/*
 * Shortens a long text to its two ends, counted in UTF-16 units.
 */
#include "core/longtext.h"

namespace {

constexpr qsizetype ShownEnd = 200;

}  // namespace

std::optional<TextEnds> LongTextEnds(const QString& text)
{
    // At 401 units the ellipsis would replace just one, saving nothing.
    if (text.size() <= 2 * ShownEnd + 1)
        return std::nullopt;
    qsizetype head = ShownEnd;
    qsizetype tail = text.size() - ShownEnd;
    // A pair split by the cut is dropped whole, leaving 199 units.
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(tail).isLowSurrogate())
        ++tail;
    return TextEnds{text.left(head), text.mid(tail)};
}

QString WithMiddleLeftOut(const QString& text)
{
    const std::optional<TextEnds> ends = LongTextEnds(text);
    return ends ? ends->head + QChar(0x2026) + ends->tail : text;
}
