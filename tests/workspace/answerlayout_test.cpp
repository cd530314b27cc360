// The answer window's layout on long blocks: a pasted line of a million characters without a
// blank is shown whole, broken into the pieces Qt's own line breaking makes, and any long
// block breaks exactly where Qt's own layout breaks it, each piece after the first one indent
// to the right.
#include "workspace/answeredit.h"
#include "workspace/answerlayout.h"

#include "forms/plaintextbox.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <random>
#include <vector>

namespace {

struct Piece {
    qsizetype start;
    qsizetype length;
    bool operator==(const Piece&) const = default;
};

void PrintTo(const Piece& piece, std::ostream* out) { *out << piece.start << "+" << piece.length; }

// A line of a block's layout as the window places it.
struct PlacedLine {
    qsizetype start;
    qsizetype length;
    qreal x;
    qreal y;
    qreal width;
    bool operator==(const PlacedLine&) const = default;
};

void PrintTo(const PlacedLine& line, std::ostream* out)
{
    *out << line.start << "+" << line.length << " at (" << line.x << ", " << line.y << ") width " << line.width;
}

std::vector<PlacedLine> PlacedLines(const QTextBlock& block)
{
    std::vector<PlacedLine> lines;
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines.push_back({line.textStart(), line.textLength(), line.x(), line.y(), line.naturalTextWidth()});
    }
    return lines;
}

// The pieces Qt's own line breaking makes of `text` in lines of `width`, each after the first
// `indent` narrower.
std::vector<Piece> QtPieces(const QString& text, const QFont& font, const QTextOption& option, qreal width, qreal indent)
{
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<Piece> pieces;
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max<qreal>(i == 0 ? width : width - indent, 1));
        pieces.push_back({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return pieces;
}

class AnswerLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        box = std::make_unique<AnswerEdit>();
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(19);
        box->setFont(font);
        UseHangingIndent(box.get());
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->resize(305, 249);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    }

    HangingIndentLayout* layout() const { return qobject_cast<HangingIndentLayout*>(box->document()->documentLayout()); }
    QTextBlock block() const { return box->document()->firstBlock(); }
    qreal width() const { return box->viewport()->width() - 2 * box->document()->documentMargin(); }

    // The pieces the window shows of the first block, each checked to stand where it belongs:
    // the first at the margin, every other one indent to the right.
    std::vector<Piece> shownPieces() const
    {
        box->document()->documentLayout()->blockBoundingRect(block());
        const QTextLayout* lines = block().layout();
        const qreal margin = box->document()->documentMargin();
        std::vector<Piece> pieces;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            EXPECT_DOUBLE_EQ(line.x(), i == 0 ? margin : margin + layout()->hangingIndent()) << "piece " << i;
            pieces.push_back({line.textStart(), line.textLength()});
        }
        return pieces;
    }

    std::vector<Piece> qtPieces(const QString& text) const
    {
        return QtPieces(text, box->document()->defaultFont(), box->document()->defaultTextOption(), width(), layout()->hangingIndent());
    }

    // Every piece of `text`, a line of digits of one width, holds as many as Qt's own layout
    // puts into the first and the second line of its start, the last piece what is left; the
    // pieces together are the text, and the scroll bar counts them all.
    void expectShownWhole(const QString& text) const
    {
        const std::vector<Piece> start = qtPieces(text.left(4000));
        ASSERT_GT(start.size(), 3u);
        const qsizetype first = start[0].length;
        const qsizetype other = start[1].length;
        for (std::size_t i = 1; i + 1 < start.size(); ++i)
            ASSERT_EQ(start[i].length, other) << "the digits are not of one width";
        const std::vector<Piece> shown = shownPieces();
        ASSERT_EQ(static_cast<qsizetype>(shown.size()), 1 + (text.size() - first + other - 1) / other);
        qsizetype at = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const qsizetype expected = i == 0 ? first : std::min(other, text.size() - at);
            ASSERT_EQ(shown[i], (Piece{at, expected})) << "piece " << i << " of " << shown.size();
            at += expected;
        }
        EXPECT_EQ(at, text.size());
        EXPECT_EQ(block().text(), text);
        EXPECT_EQ(block().lineCount(), static_cast<int>(shown.size()));
        EXPECT_EQ(box->document()->lineCount(), static_cast<int>(shown.size()));
    }

    std::unique_ptr<AnswerEdit> box;
};

QString Digits(qsizetype length)
{
    QString text(length, QLatin1Char('0'));
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QLatin1Char(static_cast<char>('0' + (i * 7 + 3) % 10));
    return text;
}

// A line of a million digits, pasted: every digit is shown, in pieces of the window's width,
// also after a key typed at its end, at a narrower width and in a larger font.
TEST_F(AnswerLayoutTest, AMillionDigitsPastedAreShownWhole)
{
    const QString text = Digits(1'000'000);
    QApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    expectShownWhole(text);
    QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box.get(), Qt::Key_3);
    expectShownWhole(text + QLatin1Char('3'));
    box->resize(200, 249);
    expectShownWhole(text + QLatin1Char('3'));
    QFont larger = box->font();
    larger.setPixelSize(27);
    box->setFont(larger);
    expectShownWhole(text + QLatin1Char('3'));
    QApplication::clipboard()->clear();
}

// A paste ends with its caret in view exactly where Qt's own paste puts it, also when it
// leaves it on a line of its own, or changes a text that the window already shows; a paste of
// long lines lays out only the blocks it shows, not every block from the top of the view down
// to the caret.
TEST_F(AnswerLayoutTest, APasteShowsItsCaretAsQtsOwnPasteAndLaysOutOnlyWhatItShows)
{
    const QString longLines = QStringList(4, Digits(20'000)).join(QLatin1Char('\n'));
    QStringList rows;
    for (int i = 0; i < 40; ++i)
        rows << QString::number(i);
    const struct {
        const char* name;
        QString before;
        int caret;  // where the caret stands in `before` at the paste
        QString pasted;
        bool shownOnly;  // only the shown blocks are laid out
        bool viewAtEnd = false;  // the view shows the end of the text, not the caret
    } cases[] = {
        {"long lines into an empty window", QString(), 0, longLines, true},
        {"long lines inside a text", QStringLiteral("1\n2\n3"), 1, longLines, true},
        {"long lines and a line break", QString(), 0, longLines + QLatin1Char('\n'), false},
        {"a short text at the start of many rows", rows.join(QLatin1Char('\n')), 0, QStringLiteral("12"), false},
        {"rows under the view", rows.join(QLatin1Char('\n')), 2, rows.join(QLatin1Char('\n')), false},
        {"long lines above the view", rows.join(QLatin1Char('\n')), 0, longLines, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlainTextBox qts;  // Qt's own paste, in the same layout
        qts.setFont(box->font());
        UseHangingIndent(&qts);
        qts.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        qts.resize(box->size());
        qts.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&qts));
        for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(box.get()), static_cast<QPlainTextEdit*>(&qts)}) {
            edit->setPlainText(c.before);
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(c.caret);
            edit->setTextCursor(cursor);
            if (c.viewAtEnd)
                edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
            edit->viewport()->repaint();
            QApplication::clipboard()->setText(c.pasted);
            edit->paste();
            edit->viewport()->repaint();
        }
        EXPECT_EQ(box->toPlainText(), qts.toPlainText());
        EXPECT_EQ(box->textCursor().position(), qts.textCursor().position());
        // The scroll bar counts a long block not laid out yet as one line: the view's top is
        // compared from the caret's block.
        const auto topFromCaretBlock = [](const QPlainTextEdit& edit) {
            return edit.verticalScrollBar()->value() - edit.textCursor().block().firstLineNumber();
        };
        EXPECT_EQ(topFromCaretBlock(*box), topFromCaretBlock(qts));
        EXPECT_EQ(box->cursorForPosition(QPoint(0, 0)).position(), qts.cursorForPosition(QPoint(0, 0)).position());
        EXPECT_EQ(box->cursorRect(), qts.cursorRect());
        EXPECT_TRUE(box->viewport()->rect().contains(box->cursorRect()));
        if (c.shownOnly) {
            const QTextBlock caretBlock = box->textCursor().block();
            for (QTextBlock block = box->document()->begin(); block != caretBlock; block = block.next()) {
                if (block.length() > 20'000) {
                    EXPECT_EQ(block.layout()->lineCount(), 0) << "block " << block.blockNumber() << " was laid out";
                }
            }
        }
    }
    QApplication::clipboard()->clear();
}

// Long blocks of every kind of text, with and without blanks, places to break and words too
// long for a line: each piece is the one Qt's own layout makes at the same widths.
TEST_F(AnswerLayoutTest, LongBlocksBreakWhereQtBreaksThem)
{
    const QStringList pieces = {
        QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("-0,667"), QStringLiteral(" | "),
        QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("ж"), QStringLiteral("Щы"),
        QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("("), QStringLiteral(")"),
        QStringLiteral("."), QStringLiteral(","), QStringLiteral("\t"), QString(QChar(0x00A0)),
        QString(QChar(0x00AD)), QString(QChar(0x200B)), QStringLiteral("a\u0301"), QStringLiteral("世界"),
        QStringLiteral("W"), QStringLiteral("ﬁ"), QStringLiteral("שלום"), QStringLiteral("سلام"),
    };
    std::mt19937 random(20261225);
    for (int round = 0; round < 40; ++round) {
        QString text;
        while (text.size() < 1100 + static_cast<qsizetype>(random() % 20000)) {
            // Runs of digits and letters without a blank, of up to 3000 characters, between
            // stretches of anything.
            const bool run = random() % 2 == 0 || text.isEmpty();
            const int count = static_cast<int>(run ? random() % 3000 : random() % 40);
            for (int i = 0; i < count; ++i)
                text += run && random() % 100 != 0 ? pieces[static_cast<int>(random() % 3)]
                                                   : pieces[static_cast<int>(random() % pieces.size())];
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << text.size() << " characters");
        box->setPlainText(text);
        EXPECT_EQ(shownPieces(), qtPieces(text));
    }
}

// Edits inside long blocks, as keys and pastes make them: every block of the window is then laid
// out exactly as a fresh window lays out the same text (each line's start, length, place and
// width; the scroll bar's count of lines). The texts: words, numbers between tabs, digits
// without a blank, and runs of ones, whose pairs the font kerns only within one of the pieces
// that Qt shapes apart (with hyphens in them, where lines break, so that lines after an edit
// meet the old ones again, over other cuts between the pieces).
TEST_F(AnswerLayoutTest, EditsInsideLongBlocksLayThemOutAsAFreshWindowDoes)
{
    QString words;
    for (int i = 0; words.size() < 30'000; ++i)
        words += QString::number(i * 7919 % 100'003) + (i % 5 == 4 ? QStringLiteral(" Щы, ") : QStringLiteral(" "));
    QString numbers;
    for (int i = 0; numbers.size() < 30'000; ++i)
        numbers += QString::number(i * 37 % 199 - 99) + QLatin1Char('\t');
    const struct {
        const char* name;
        QString text;
    } texts[] = {
        {"words", words},
        {"numbers between tabs", numbers},
        {"digits", Digits(30'000)},
        {"ones", QString(30'000, QLatin1Char('1'))},
        {"ones between hyphens", QStringLiteral("11111111111-").repeated(2'500)},
        {"two long lines", Digits(9'000) + QLatin1Char('\n') + QString(9'000, QLatin1Char('1'))},
    };
    const struct {
        const char* name;
        double at;  // where in the text, of its length
        int removed;
        QString added;
    } edits[] = {
        {"a digit typed at the start", 0, 0, QStringLiteral("5")},
        {"a digit typed in the middle", 0.5, 0, QStringLiteral("5")},
        {"a digit typed at the end", 1, 0, QStringLiteral("5")},
        {"a blank typed in the middle", 0.5, 0, QStringLiteral(" ")},
        {"a character deleted at the start", 0, 1, QString()},
        {"a character deleted in the middle", 0.5, 1, QString()},
        {"a character deleted before the end", 0.99999, 1, QString()},
        {"a word pasted in the middle", 0.3, 0, QStringLiteral("12345 67890 ")},
        {"ten thousand ones pasted at the start", 0, 0, QString(10'000, QLatin1Char('1'))},
        {"a stretch replaced in the middle", 0.4, 5'000, QStringLiteral("-0,5\t7")},
        {"Enter in the middle", 0.5, 0, QStringLiteral("\n")},
        {"a line pasted in the middle", 0.6, 0, QStringLiteral("77\n") + Digits(3'000) + QStringLiteral("\n88")},
    };
    for (const auto& text : texts) {
        for (const auto& edit : edits) {
            SCOPED_TRACE(testing::Message() << edit.name << " in " << text.name);
            box->setPlainText(text.text);
            // Laid out and shown as the user sees it, the caret where the edit is.
            QTextCursor cursor(box->document());
            cursor.setPosition(static_cast<int>(edit.at * (text.text.size() - edit.removed)));
            box->setTextCursor(cursor);
            box->ensureCursorVisible();
            for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
                box->document()->documentLayout()->blockBoundingRect(block);
            cursor.setPosition(cursor.position() + edit.removed, QTextCursor::KeepAnchor);
            cursor.insertText(edit.added);
            QApplication::processEvents();
            const QString edited = box->toPlainText();

            AnswerEdit fresh;
            fresh.setFont(box->font());
            UseHangingIndent(&fresh);
            fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            fresh.resize(box->size());
            fresh.show();
            fresh.setPlainText(edited);
            ASSERT_EQ(fresh.document()->blockCount(), box->document()->blockCount());
            for (QTextBlock shown = box->document()->begin(), made = fresh.document()->begin(); shown.isValid();
                 shown = shown.next(), made = made.next()) {
                box->document()->documentLayout()->blockBoundingRect(shown);
                fresh.document()->documentLayout()->blockBoundingRect(made);
                ASSERT_EQ(PlacedLines(shown), PlacedLines(made)) << "block " << shown.blockNumber();
            }
            EXPECT_EQ(box->document()->lineCount(), fresh.document()->lineCount());
        }
    }
}

}  // namespace
