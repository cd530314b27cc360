#include "workspace/answerlayout.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// A block longer than this is laid out here alone, never by the plain layout: Qt's line
// breaking scans a word to its end for every line it breaks off it, so that one line of
// 100,000 characters without a blank takes seconds and one of 1,000,000 minutes. Up to this
// length that costs a fraction of a millisecond.
constexpr int LongBlock = 1024;

// A line that starts with this many characters without a place to break is tried as a piece of
// a word too long for any line (below).
constexpr int LongWord = 64;

bool IsLong(const QTextBlock& block) { return block.isValid() && block.length() > LongBlock; }

// The places in `text` where Qt's line breaking may end a word, and more: before every blank
// and at every line-break opportunity, and at the end. A stretch without any of them lies
// inside one word.
std::vector<bool> WordEnds(const QString& text)
{
    std::vector<bool> ends(static_cast<std::size_t>(text.size()) + 1, false);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary())
        ends[static_cast<std::size_t>(at)] = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace())
            ends[static_cast<std::size_t>(i)] = true;
    }
    ends.back() = true;
    return ends;
}

bool AnyEnd(const std::vector<bool>& ends, qsizetype from, qsizetype to)
{
    to = std::min<qsizetype>(to, static_cast<qsizetype>(ends.size()) - 1);
    for (qsizetype i = from; i <= to; ++i) {
        if (ends[static_cast<std::size_t>(i)])
            return true;
    }
    return false;
}

}  // namespace

HangingIndentLayout::HangingIndentLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

qreal HangingIndentLayout::hangingIndent() const
{
    return QFontMetricsF(document()->defaultFont()).horizontalAdvance(QStringLiteral("00"));
}

QRectF HangingIndentLayout::blockBoundingRect(const QTextBlock& block) const
{
    // The plain layout lays a block out here when it has no lines yet (after a change of the
    // width or the font); the indent follows at once, before anyone reads the lines. A long
    // block is laid out here first, so that the plain layout finds its lines made.
    if (IsLong(block) && block.layout()->lineCount() == 0)
        layOut(block);
    const QRectF plain = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (held_ || !block.isValid() || !block.isVisible() || !indentBlock(block))
        return plain;
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void HangingIndentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const QTextBlock first = document()->findBlock(from);
    const QTextBlock last = document()->findBlock(from + charsAdded);
    bool anyLong = false;
    for (QTextBlock block = first; block.isValid() && !anyLong; block = block.next()) {
        anyLong = IsLong(block);
        if (block == last)
            break;
    }
    if (!anyLong) {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        if (held_)
            return;
        // The plain layout has laid the changed blocks out; indent those that wrapped.
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            indentBlock(block);
            if (block == last)
                break;
        }
        return;
    }
    // A change told as running past the document's end is one the plain layout does not lay
    // out: it forgets the layouts from the change on and has the views repaint. The long
    // blocks of the change are laid out here at once (so that the scroll bar knows their
    // lines), the others when they are shown.
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, document()->characterCount() - from + 1);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (IsLong(block))
            layOut(block);
        if (block == last)
            break;
    }
}

qreal HangingIndentLayout::availableWidth() const
{
    // As the plain layout reckons it: the width its view set (or its widest line, if wider, as
    // a box not shown yet has it), and no limit while there is neither.
    const qreal width = frameBoundingRect(nullptr).width();
    return (width > 0 ? width : qreal(INT_MAX)) - 2 * document()->documentMargin();
}

bool HangingIndentLayout::indentBlock(const QTextBlock& block) const
{
    QTextLayout* lines = block.layout();
    const qreal margin = document()->documentMargin();
    if (lines == nullptr || lines->lineCount() < 2 || std::abs(lines->lineAt(1).x() - (margin + hangingIndent())) < 0.01)
        return false;
    // The plain layout gave every line the whole width; the first keeps it.
    layOut(block, lines->lineAt(0).width());
    return true;
}

void HangingIndentLayout::layOut(const QTextBlock& block) const { layOut(block, availableWidth()); }

void HangingIndentLayout::layOut(const QTextBlock& block, qreal width) const
{
    QTextLayout* lines = block.layout();
    const qreal margin = document()->documentMargin();
    const qreal indent = hangingIndent();
    // A long block keeps what its layout found (Qt otherwise itemizes, classifies and shapes the
    // whole block anew for every repaint and every move of the caret), and its direction is
    // settled once from its text, as Qt would settle it by reading the text to its first
    // letter at every such step (a line of digits has none: to its end).
    QTextOption usual = document()->defaultTextOption();
    if (IsLong(block) && usual.textDirection() == Qt::LayoutDirectionAuto)
        usual.setTextDirection(block.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    lines->setTextOption(usual);
    lines->setCacheEnabled(IsLong(block));
    // Where Qt breaks a word too long for its line anywhere, it does so only after scanning the
    // word to its end, for every line anew. A line of a long block that starts in such a word
    // (no place to end a word within LongWord characters, nor within the line when laid out
    // anywhere) is broken anywhere at once: the same line, found without the scan. Any other
    // line is laid out again as usual.
    const bool breakWordsAtOnce = IsLong(block) && usual.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    std::vector<bool> ends;
    QTextOption anywhere = usual;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    if (breakWordsAtOnce)
        ends = WordEnds(block.text());
    qreal height = 0;
    lines->beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = lines->createLine();
        if (!line.isValid())
            break;
        const qreal left = i == 0 ? 0 : indent;
        const qreal lineWidth = std::max<qreal>(width - left, 1);
        line.setLeadingIncluded(true);
        const qsizetype start = line.textStart();
        if (breakWordsAtOnce && !AnyEnd(ends, start + 1, start + LongWord)) {
            lines->setTextOption(anywhere);
            line.setLineWidth(lineWidth);
            lines->setTextOption(usual);
            if (AnyEnd(ends, start + 1, start + line.textLength()))
                line.setLineWidth(lineWidth);
        } else {
            line.setLineWidth(lineWidth);
        }
        line.setPosition(QPointF(margin + left, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    lines->endLayout();
    // The document counts lines for the scroll bar: the narrower pieces may be more.
    const int documentLines = document()->lineCount();
    QTextBlock(block).setLineCount(block.isVisible() ? lines->lineCount() : 0);
    auto* self = const_cast<HangingIndentLayout*>(this);
    if (document()->lineCount() != documentLines)
        Q_EMIT self->documentSizeChanged(documentSize());
    Q_EMIT self->updateBlock(block);
}

void UseHangingIndent(QPlainTextEdit* box)
{
    auto* document = new QTextDocument(box);
    document->setDocumentLayout(new HangingIndentLayout(document));
    document->setDefaultFont(box->font());
    box->setDocument(document);
}
