// The answer window's layout on long blocks: a pasted line of a million characters without a
// blank is shown whole, broken into the pieces Qt's own line breaking makes, and any long
// block breaks exactly where Qt's own layout breaks it, each piece after the first one indent
// to the right.
#include "workspace/answeredit.h"
#include "workspace/answerlayout.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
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

}  // namespace
