#include "workspace/answerlayout.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

HangingIndentLayout::HangingIndentLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

qreal HangingIndentLayout::hangingIndent() const
{
    return QFontMetricsF(document()->defaultFont()).horizontalAdvance(QStringLiteral("00"));
}

QRectF HangingIndentLayout::blockBoundingRect(const QTextBlock& block) const
{
    // The plain layout lays a block out here when it has no lines yet (after a change of the
    // width or the font); the indent follows at once, before anyone reads the lines.
    const QRectF plain = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (held_ || !block.isValid() || !block.isVisible() || !indentBlock(block))
        return plain;
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void HangingIndentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    if (held_)
        return;
    // The plain layout has laid the changed blocks out; indent those that wrapped.
    const QTextBlock last = document()->findBlock(from + charsAdded);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        indentBlock(block);
        if (block == last)
            break;
    }
}

bool HangingIndentLayout::indentBlock(const QTextBlock& block) const
{
    QTextLayout* lines = block.layout();
    const qreal margin = document()->documentMargin();
    const qreal indent = hangingIndent();
    if (lines == nullptr || lines->lineCount() < 2 || std::abs(lines->lineAt(1).x() - (margin + indent)) < 0.01)
        return false;
    // The plain layout gave every line the whole width; the first keeps it.
    const qreal width = lines->lineAt(0).width();
    qreal height = 0;
    lines->beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = lines->createLine();
        if (!line.isValid())
            break;
        const qreal left = i == 0 ? 0 : indent;
        line.setLeadingIncluded(true);
        line.setLineWidth(std::max<qreal>(width - left, 1));
        line.setPosition(QPointF(margin + left, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    lines->endLayout();
    // The document counts lines for the scroll bar: the narrower pieces may be more.
    const int documentLines = document()->lineCount();
    QTextBlock(block).setLineCount(lines->lineCount());
    auto* self = const_cast<HangingIndentLayout*>(this);
    if (document()->lineCount() != documentLines)
        Q_EMIT self->documentSizeChanged(documentSize());
    Q_EMIT self->updateBlock(block);
    return true;
}

void UseHangingIndent(QPlainTextEdit* box)
{
    auto* document = new QTextDocument(box);
    document->setDocumentLayout(new HangingIndentLayout(document));
    document->setDefaultFont(box->font());
    box->setDocument(document);
}
