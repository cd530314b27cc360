#include "workspace/answerlayout.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// The lines of a block's layout are written here directly where an edit keeps them: Qt's
// public interface lays a block's lines out only all anew, from its first.
#include <QtGui/private/qtextengine_p.h>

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

// Qt shapes a block in items, and cuts a run of text of one kind (no blank, one script and
// direction) into items of this many characters. Glyphs are kerned within an item only ("11"
// is narrower than two ones), so that a line across such a cut may hold other characters
// than the same text across no cut.
constexpr int ItemLength = 4096;

// How far the places to break and the kerning around a character reach (a few characters);
// an old line is used again only this far from a change.
constexpr int Reach = 8;

bool IsLong(const QTextBlock& block) { return block.isValid() && block.length() > LongBlock; }

// What a long block's layout found beside its lines: the starts of the items Qt cut off at
// ItemLength (in the block's text as it was laid out).
class LongBlockData : public QTextBlockUserData {
public:
    std::vector<int> cuts;
};

std::vector<int> ItemCuts(const QTextEngine* engine)
{
    std::vector<int> cuts;
    const QScriptItemArray& items = engine->layoutData->items;
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (items[i].position - items[i - 1].position == ItemLength)
            cuts.push_back(items[i].position);
    }
    return cuts;
}

int LineEnd(const QScriptLine& line) { return line.from + line.length + line.trailingSpaces; }

// Whether Qt may end a word before the character at `at`: a place to break, a blank, or the end.
bool WordEndsAt(const QCharAttributes* attributes, int size, int at)
{
    return at >= size || attributes[at].lineBreak || attributes[at].whiteSpace;
}

}  // namespace

// A block's lines before a change, and the item cuts they were laid out with.
struct HangingIndentLayout::Previous {
    QScriptLineArray lines;
    std::vector<int> cuts;
};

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
    // A block laid out on being asked for has not been drawn yet: as with the plain layout, no
    // view is told to draw it again. (A view told so asks for the place of the block, and so lays
    // out every block from the top of the view down to it: all of a paste of long lines.)
    const bool announced = announce_;
    announce_ = false;
    if (IsLong(block) && block.layout()->lineCount() == 0)
        layOut(block);
    const QRectF plain = QPlainTextDocumentLayout::blockBoundingRect(block);
    const bool indented = !held_ && block.isValid() && block.isVisible() && indentBlock(block);
    announce_ = announced;
    return indented ? QPlainTextDocumentLayout::blockBoundingRect(block) : plain;
}

void HangingIndentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument* document = this->document();
    const int blocks = document->blockCount();
    const QTextBlock first = document->findBlock(from);
    const QTextBlock last = document->findBlock(from + charsAdded);
    // The plain layout lays a block out at once only for a change within it that keeps the
    // number of blocks; for any other change it forgets the changed blocks' layouts.
    const bool plainLaysOut =
        blocks == blockCount_ && document->findBlock(std::max(0, from + charsRemoved + charsAdded - 1)) == first;
    blockCount_ = blocks;
    if (plainLaysOut && !IsLong(first)) {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        if (!held_)
            indentBlock(first);
        return;
    }
    // The lines the first block had, if they are ours at this width and end where its old text
    // ended: before the change, or where the rest of it now ends (in the last changed block).
    const int at = from - first.position();
    const int tailStart = from + charsAdded - last.position();
    const int tailLength = last.length() - 1 - tailStart;
    Previous previous;
    bool keep = false;
    bool reuse = false;
    const qreal width = availableWidth();
    if (const auto* data = dynamic_cast<const LongBlockData*>(first.userData()); data != nullptr && first.layout() != nullptr) {
        const QScriptLineArray& lines = first.layout()->engine()->lines;
        if (!lines.isEmpty() && std::abs(lines.first().width.toReal() - std::max<qreal>(width, 1)) < 0.02) {
            const int oldEnd = LineEnd(lines.last());
            reuse = oldEnd == at + charsRemoved + tailLength;
            keep = reuse || oldEnd == at;
            if (keep) {
                previous.lines = lines;
                previous.cuts = data->cuts;
            }
        }
    }
    const int lineCount = document->lineCount();
    if (!plainLaysOut)
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    // The first and the last block of the change are laid out at once where their old lines
    // serve; the other long blocks when they are shown.
    if (reuse && last != first && IsLong(last))
        layOut(last, width, &previous, 0, 0, tailStart, tailStart - at - charsRemoved);
    if (IsLong(first) && (keep || plainLaysOut)) {
        int kept = 0;
        if (keep) {
            // The line with the change may take characters from the line before it, and that
            // one from the one before it (a word that now fits there).
            const auto after = std::upper_bound(previous.lines.cbegin(), previous.lines.cend(), at,
                                                 [](int position, const QScriptLine& line) { return position < line.from; });
            kept = std::max(0, static_cast<int>(after - previous.lines.cbegin()) - 3);
        }
        layOut(first, width, keep ? &previous : nullptr, kept, at, first == last && reuse ? at + charsAdded : INT_MAX,
               charsAdded - charsRemoved);
    }
    if (plainLaysOut && document->lineCount() != lineCount)
        Q_EMIT update(QRectF(0., -document->documentMargin(), 1000000000., 1000000000.));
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

void HangingIndentLayout::layOut(const QTextBlock& block, qreal width, const Previous* previous, int keep, int changeStart,
                                 int reuseFrom, int shift) const
{
    QTextLayout* lines = block.layout();
    QTextEngine* engine = lines->engine();
    const qreal margin = document()->documentMargin();
    const qreal indent = hangingIndent();
    const bool isLong = IsLong(block);
    // A long block keeps what its layout found (Qt otherwise itemizes, classifies and shapes the
    // whole block anew for every repaint and every move of the caret), and its direction is
    // settled once from its text, as Qt would settle it by reading the text to its first
    // letter at every such step (a line of digits has none: to its end).
    QTextOption usual = document()->defaultTextOption();
    if (isLong && usual.textDirection() == Qt::LayoutDirectionAuto)
        usual.setTextDirection(block.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    lines->setTextOption(usual);
    lines->setCacheEnabled(isLong);
    lines->beginLayout();
    const int size = static_cast<int>(engine->layoutData->string.size());
    // The old lines serve only where the new text is cut into the same items as the old one was
    // (mixed directions change the items far from a change: then none serve): before the
    // change the cuts must be the same, after it each cut that only one of the two has makes
    // the lines around it be laid out again.
    const std::vector<int> cuts = isLong ? ItemCuts(engine) : std::vector<int>();
    std::vector<int> differing;
    if (previous != nullptr && engine->layoutData->hasBidi)
        previous = nullptr;
    if (previous != nullptr && keep > 0) {
        const auto before = [changeStart](const std::vector<int>& all) {
            return std::vector<int>(all.begin(), std::lower_bound(all.begin(), all.end(), changeStart));
        };
        if (before(cuts) != before(previous->cuts))
            keep = 0;
    }
    if (previous != nullptr && reuseFrom < INT_MAX) {
        std::vector<int> moved;
        for (const int cut : previous->cuts) {
            if (cut + shift >= reuseFrom)
                moved.push_back(cut + shift);
        }
        const auto newCuts = std::lower_bound(cuts.begin(), cuts.end(), reuseFrom);
        std::set_symmetric_difference(newCuts, cuts.end(), moved.begin(), moved.end(), std::back_inserter(differing));
    }
    if (previous != nullptr && keep > 0) {
        engine->lines = previous->lines;
        engine->lines.resize(keep);
    } else {
        keep = 0;
    }
    // Where Qt breaks a word too long for its line anywhere, it does so only after scanning the
    // word to its end, for every line anew. A line of a long block that starts in such a word
    // (no place to end a word within LongWord characters, nor within the line when laid out
    // anywhere) is broken anywhere at once: the same line, found without the scan. Any other
    // line is laid out again as usual.
    const bool breakWordsAtOnce = isLong && usual.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    // The first place at or after endFrom where a word may end: no place before it, so that
    // the lines, which go forward, look each place up once. (The engine moves the attributes
    // when it shapes more text: they are asked for anew.)
    int endFrom = 0;
    int wordEnd = -1;
    const auto anyEnd = [&](int from, int to) {
        if (from < endFrom || wordEnd < from) {
            const QCharAttributes* attributes = engine->attributes();
            wordEnd = from;
            while (!WordEndsAt(attributes, size, wordEnd))
                ++wordEnd;
        }
        endFrom = from;
        return wordEnd <= std::min(to, size);
    };
    QTextOption anywhere = usual;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    qreal height = 0;
    const auto nextHeight = [&](int index) {
        const QTextLine line = lines->lineAt(index);
        qreal below = line.y() + line.height();
        if (line.leading() < 0)
            below += std::ceil(line.leading());
        return below;
    };
    if (keep > 0)
        height = nextHeight(keep - 1);
    // The old line that may serve next, and the first cut that only one layout has from there.
    qsizetype old = 0;
    auto cut = differing.cbegin();
    const auto serves = [&](qsizetype index) {
        const QScriptLineArray& oldLines = previous->lines;
        const int start = oldLines[index].from + shift;
        const int end = (index + 1 < oldLines.size() ? LineEnd(oldLines[index + 1]) : LineEnd(oldLines[index])) + shift;
        while (cut != differing.cend() && *cut < start - Reach)
            ++cut;
        return cut == differing.cend() || *cut > end + Reach;
    };
    for (int i = keep;; ++i) {
        const int start = i == 0 ? 0 : LineEnd(engine->lines[i - 1]);
        if (previous != nullptr && i > 0 && start - Reach >= reuseFrom && start < size) {
            const QScriptLineArray& oldLines = previous->lines;
            while (old < oldLines.size() && oldLines[old].from + shift < start)
                ++old;
            if (old > 0 && old < oldLines.size() && oldLines[old].from + shift == start && serves(old)) {
                const QFixed down = QFixed::fromReal(height) - oldLines[old].y;
                for (; old < oldLines.size() && serves(old); ++old, ++i) {
                    QScriptLine line = oldLines[old];
                    line.from += shift;
                    line.y += down;
                    line.justified = 0;
                    line.gridfitted = 0;
                    engine->lines.append(line);
                }
                --i;
                height = nextHeight(i);
                continue;
            }
        }
        QTextLine line = lines->createLine();
        if (!line.isValid())
            break;
        const qreal left = i == 0 ? 0 : indent;
        const qreal lineWidth = std::max<qreal>(width - left, 1);
        line.setLeadingIncluded(true);
        if (breakWordsAtOnce && !anyEnd(start + 1, start + LongWord)) {
            lines->setTextOption(anywhere);
            line.setLineWidth(lineWidth);
            lines->setTextOption(usual);
            if (anyEnd(start + 1, start + line.textLength()))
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
    if (isLong) {
        auto* data = new LongBlockData;
        data->cuts = cuts;
        QTextBlock(block).setUserData(data);
    }
    // The document counts lines for the scroll bar: the narrower pieces may be more.
    const int documentLines = document()->lineCount();
    QTextBlock(block).setLineCount(block.isVisible() ? lines->lineCount() : 0);
    auto* self = const_cast<HangingIndentLayout*>(this);
    if (document()->lineCount() != documentLines)
        Q_EMIT self->documentSizeChanged(documentSize());
    if (announce_)
        Q_EMIT self->updateBlock(block);
}

void UseHangingIndent(QPlainTextEdit* box)
{
    auto* document = new QTextDocument(box);
    document->setDocumentLayout(new HangingIndentLayout(document));
    document->setDefaultFont(box->font());
    box->setDocument(document);
}
