// How the main window and the About window look: fish pictures at their buttons' size on no
// tile of their own and sharp at 2×, the oyster's pearl, the grid's empty area in the window's
// colour, the About text without caret or disabled look, and wrapped answer lines indented
// after their first piece while the saved lines keep the pieces' texts.
#include "tests/support/mainwindow_fixture.h"

#include "dialogs/tform2.h"
#include "dialogs/tform3.h"
#include "dialogs/tform4.h"
#include "workspace/answerlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

#include <vector>

namespace {

QColor Pixel(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

class LooksTest : public MainWindowTest {
protected:
    QToolButton* fish(int k) { return form().findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(k)); }

    // The answer window's blocks that wrapped, laid out at the current width and font.
    std::vector<QTextBlock> wrappedBlocks()
    {
        std::vector<QTextBlock> blocks;
        QTextDocument* document = form().Memo1->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            document->documentLayout()->blockBoundingRect(block);
            if (block.layout()->lineCount() > 1)
                blocks.push_back(block);
        }
        return blocks;
    }

    // Every wrapped block: its first piece at the margin, the others one indent further.
    void expectHangingIndent(const char* when)
    {
        const std::vector<QTextBlock> blocks = wrappedBlocks();
        ASSERT_FALSE(blocks.empty()) << when << ": nothing wrapped";
        QTextDocument* document = form().Memo1->document();
        auto* layout = qobject_cast<HangingIndentLayout*>(document->documentLayout());
        ASSERT_NE(layout, nullptr);
        const qreal margin = document->documentMargin();
        const qreal indent = layout->hangingIndent();
        EXPECT_GT(indent, 5.0) << when;
        const qreal width = form().Memo1->viewport()->width();
        for (const QTextBlock& block : blocks) {
            const QTextLayout* lines = block.layout();
            EXPECT_DOUBLE_EQ(lines->lineAt(0).x(), margin) << when;
            for (int i = 1; i < lines->lineCount(); ++i) {
                EXPECT_DOUBLE_EQ(lines->lineAt(i).x(), margin + indent) << when << ", piece " << i;
                EXPECT_LE(lines->lineAt(i).x() + lines->lineAt(i).naturalTextWidth(), width) << when << ", piece " << i;
            }
        }
    }

    // An 8 × 8 matrix whose answer rows are longer than the answer window.
    void computeLongRows()
    {
        for (int i = 1; i < 8; ++i) {
            form().aa->stepBy(1);
            form().bb->stepBy(1);
        }
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c)
                setCell(c, r, QString::number(100000 * r + c));
        click(form().Button1);
        ASSERT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(LooksTest, FishAreDrawnAtTheirButtonsFaceOnNoTileOfTheirOwn)
{
    const int frame = fish(1)->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, fish(1));
    for (const char* picture : {":/m1", ":/m2"}) {
        QSvgRenderer svg{QString::fromLatin1(picture)};
        ASSERT_TRUE(svg.isValid()) << picture;
        for (int k = 1; k <= 7; ++k) {
            QToolButton* button = fish(k);
            // Drawn at the face's size, so the style neither shrinks nor pads it.
            EXPECT_EQ(button->iconSize(), button->size() - QSize(2 * frame, 2 * frame)) << "fish " << k;
            EXPECT_EQ(svg.defaultSize(), button->iconSize()) << picture;
        }
        const QImage image = QIcon(QString::fromLatin1(picture)).pixmap(fish(1)->iconSize()).toImage();
        for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                    QPoint(image.width() - 1, image.height() - 1)})
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << picture << " is transparent at its corners";
    }
    // On screen the button's face beside the fish shows the window, empty and full alike.
    const QColor window = form().palette().color(QPalette::Window);
    click(fish(2));
    for (int k : {1, 2}) {
        QToolButton* button = fish(k);
        EXPECT_EQ(Pixel(button, {button->width() - frame - 2, button->height() - frame - 2}), window) << "fish " << k;
    }
}

TEST_F(LooksTest, PicturesAreRenderedAtTheScreensPixelsAtTwiceTheScale)
{
    // A picture scaled up from a fixed bitmap would be blurred; these are drawn at 2× anew.
    for (const char* picture : {":/m1", ":/m2", ":/oyster", ":/recyclebin", ":/star", ":/floppy"}) {
        const QIcon icon{QString::fromLatin1(picture)};
        const QSize size = QSvgRenderer(QString::fromLatin1(picture)).defaultSize();
        const QPixmap sharp = icon.pixmap(size, 2.0);
        EXPECT_EQ(sharp.deviceIndependentSize().toSize(), size) << picture;
        EXPECT_EQ(sharp.size(), size * 2) << picture;
    }
}

TEST_F(LooksTest, OysterHoldsAPearl)
{
    QSvgRenderer svg{QStringLiteral(":/oyster")};
    ASSERT_TRUE(svg.isValid());
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    // The pearl: white near the middle, above the shell's rim.
    const QColor pearl = image.pixelColor(32, 34);
    EXPECT_EQ(pearl.alpha(), 255);
    EXPECT_GT(pearl.lightness(), 220);
}

TEST_F(LooksTest, GridsEmptyAreaHasTheWindowsColourWhileCellsKeepTheirsAndTheEditorIsWhite)
{
    MatrixGrid* grid = form().ShMatriza;
    const QColor window = grid->palette().color(QPalette::Window);
    EXPECT_EQ(Pixel(grid, {grid->width() - 10, grid->height() - 10}), window);
    // The matrix cell (2, 1), not the selected one: its own colour, the menu bar's.
    form().aa->stepBy(1);
    const QRect cell = grid->visualRect(grid->model()->index(1, 2)).translated(grid->viewport()->pos());
    EXPECT_EQ(Pixel(grid, cell.topLeft() + QPoint(3, cell.height() - 3)),
              QApplication::palette("QMenuBar").color(QPalette::Window));
    typeIntoCell(1, 1, QStringLiteral("5"), false);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->palette().color(editor->backgroundRole()), editor->palette().color(QPalette::Base));
    EXPECT_NE(editor->palette().color(QPalette::Base), window);
}

TEST_F(LooksTest, AboutTextHasNoCaretNorDisabledLookAndIsSelectableByMouseAndKeys)
{
    auto* about = dynamic_cast<TForm4*>(form4());
    ASSERT_NE(about, nullptr);
    QPlainTextEdit* text = about->Memo1;
    EXPECT_TRUE(text->isEnabled());
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->cursorWidth(), 0);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    // Not darker than the window, as a disabled field would be, and not the white of a field.
    const QPalette palette = text->palette();
    EXPECT_GE(palette.color(QPalette::Base).lightness(), palette.color(QPalette::Window).lightness());
    EXPECT_NE(palette.color(QPalette::Base), palette.color(QPalette::Light));
    EXPECT_EQ(palette.color(QPalette::Text), palette.color(QPalette::Active, QPalette::Text));

    QString selected;
    EXPECT_TRUE(runModal([this] { form().N31->trigger(); }, [&](QWidget* modal) {
        auto* window = static_cast<TForm4*>(modal);
        window->Memo1->setFocus();
        window->Memo1->moveCursor(QTextCursor::Start);
        QTest::keyClick(window->Memo1, Qt::Key_End, Qt::ShiftModifier);
        selected = window->Memo1->textCursor().selectedText();
        QTest::keyClick(window->Memo1, Qt::Key_Escape);
    }));
    EXPECT_EQ(selected, about->Memo1->document()->firstBlock().text().left(selected.size()));
    EXPECT_FALSE(selected.isEmpty());
}

TEST_F(LooksTest, WrappedAnswerPiecesAfterTheFirstAreIndentedAndTheirTextsAreUnchanged)
{
    computeLongRows();
    expectHangingIndent("after Вычислить");
    // The pieces, joined, are each block's text: the indent is drawn, never typed.
    const QStringList pieces = ws().displayedAnswerLines();
    QString joined;
    int next = 0;
    QTextDocument* document = form().Memo1->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        joined.clear();
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            joined += pieces.value(next++);
        EXPECT_EQ(joined, block.text());
    }
    EXPECT_EQ(next, pieces.size());
}

TEST_F(LooksTest, IndentFollowsAFontChangeAndTyping)
{
    computeLongRows();
    auto* settings = dynamic_cast<TForm3*>(form3());
    ASSERT_NE(settings, nullptr);
    settings->TrackBar1->setValue(20);  // a larger answer font: everything is laid out anew
    expectHangingIndent("after a larger font");
    form().Memo1->clear();
    form().Memo1->setFocus();
    QTest::keyClicks(form().Memo1, QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"));
    expectHangingIndent("after typing");
}

TEST_F(LooksTest, SavedAnswerHoldsTheDisplayedPiecesWithoutTheIndent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    computeLongRows();
    const QStringList pieces = ws().displayedAnswerLines();
    ASSERT_GT(pieces.size(), 10);
    QString drive = QStringLiteral("Z");
    QString name = folder.path().mid(1).replace(QLatin1Char('/'), QLatin1Char('\\')) + QStringLiteral("\\answer");
    EXPECT_TRUE(runModal([this] { click(form().BitBtn1); }, [&](QWidget* modal) {
        auto* save = static_cast<TForm2*>(modal);
        save->Edit1->setText(drive);
        save->Edit2->setText(name);
        click(save->Button1);
    }));
    ASSERT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
    QFile file(folder.filePath(QStringLiteral("answer.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList saved = QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"));
    // The save ends with one empty line of its own after the answer's lines.
    ASSERT_GE(saved.size(), 2);
    EXPECT_EQ(saved.takeLast(), QString());
    EXPECT_EQ(saved.takeLast(), QString());
    QStringList expected = pieces;
    if (!expected.isEmpty() && expected.back().isEmpty())
        expected.removeLast();
    EXPECT_EQ(saved, expected);
    for (const QString& line : saved)
        EXPECT_FALSE(line.startsWith(QLatin1Char(' '))) << line.toStdString();
}

}  // namespace
