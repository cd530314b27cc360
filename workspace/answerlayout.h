#pragma once

// The answer window's layout: a line longer than the window wraps at its width, as usual, and
// every piece after the first starts one indent to the right (a hanging indent), so that a
// wrapped row does not look like a new one. The indent is only drawn: the text is unchanged,
// and the pieces that the window shows (their texts, read from the lines of each block's
// layout) are what they are, each piece after the first as much narrower as the indent.
// A block of any length is laid out in time proportional to it: one line of 2,000,000 digits
// shows at once, broken where Qt's own line breaking would break it. An edit inside a long block
// lays out again only the lines from a little before the change to where the old lines agree
// with the new ones again; the others are kept (those after the change moved by its length).
// Long blocks that a change only brings in (a paste of many long lines) are laid out when
// they are first shown, as the plain layout does with every block.
//   width for 30 digits, the line «…40 digits…» -> «…30 digits…» / «  …10 digits…» on screen,
//                                                 the pieces' texts «…30…» and «…10…»

#include <QPlainTextDocumentLayout>

class QPlainTextEdit;

class HangingIndentLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit HangingIndentLayout(QTextDocument* document);

    // Two digits of the document's font: the indent of every piece after a block's first.
    qreal hangingIndent() const;

    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // While held, blocks keep the plain layout: a batch of writes indents once, at its end,
    // instead of at every piece the window lays out on the way.
    void holdIndent(bool held) { held_ = held; }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct Previous;

    // Lays a block of more than one line out again with the indent and says so; a block of
    // one line, or one already indented, stays as it is.
    bool indentBlock(const QTextBlock& block) const;
    // Lays the block out with the indent: the lines the plain layout would make at `width`
    // (without it: at the width the plain layout would give them), each after the first as
    // much narrower as the indent.
    // With `previous` (the lines the block had before a change at `changeStart`): its first
    // `keep` lines stay, and from `reuseFrom` on its lines are used again, moved by `shift`
    // characters, wherever the new layout meets them.
    void layOut(const QTextBlock& block, qreal width, const Previous* previous = nullptr, int keep = 0,
                int changeStart = 0, int reuseFrom = 0, int shift = 0) const;
    void layOut(const QTextBlock& block) const;
    qreal availableWidth() const;

    bool held_ = false;
    mutable bool announce_ = true;  // whether a block laid out is announced to the views (updateBlock)
    int blockCount_ = 1;  // the document's blocks at the last change, as the plain layout counts them
};

// Gives the text box an empty document of its own with this layout and the box's font. For a
// box that holds no text yet.
void UseHangingIndent(QPlainTextEdit* box);
