// The seven fish buffers, the recycle bin and the oyster over a plain sheet: the buffers' model,
// what a click stores and writes back, and the random matrix. The fish that show the model are
// tested through the main window (tests/app/fish_test.cpp).
#include "ops/buffers.h"

#include "tests/ops/opsfixture.h"

#include <QStringList>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

// No block in these tests contains this text, so a cell that still holds it was not written by the
// operation under test.
const QString Marker = QStringLiteral("·");

// Left clicks and the random fill go through run because they get the sheet. Presses and the bin
// are handed only the buffers, so the tests expect cells to stay as they are after them.
class BuffersTest : public OpsTest {
protected:
    // Covers the whole 8 × 8 grid whatever the size texts say, so writes outside the visible
    // matrix can be detected too.
    void fillAll(const QString& text)
    {
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c)
                sheet->setCell(c, r, text);
    }

    void left(int k) { run([&](Sheet& s) { ClickBuffer(s, buffers, k); }); }
    void press(int k, Qt::MouseButton button) { PressBuffer(buffers, k, button); }
    void bin() { EmptyAllBuffers(buffers); }
    void oyster() { run([](Sheet& s) { FillRandomMatrix(s); }); }

    MatrixBuffers buffers;
};

TEST_F(BuffersTest, AllBuffersStartEmpty)
{
    for (int k = 1; k <= MatrixBuffers::Count; ++k)
        EXPECT_FALSE(buffers.isFull(k)) << k;
}

// Left is a ClickBuffer, which stores or pastes; Right and Middle go through PressBuffer.
enum class Event { Left, Right, Middle, Bin };

struct Step {
    const char* name;
    QString typed;  // written into the 2 × 1 matrix before the event, unless empty
    Event event;
    bool full;
    QString grid;  // the matrix after the event
};

// One buffer through its states; every row starts where the row before it left.
TEST_F(BuffersTest, StatesOfABuffer)
{
    // Two columns and one row, so "a|b" is the whole matrix.
    start("2", "1", "");
    // A paste shows as a grid that differs from the typed text: "c|d" is typed, the full buffer
    // writes "a|b" over it. A store leaves the cells alone, so the row after it types something
    // else to prove what was kept: "i|j" is stored, then "k|l" is typed and "i|j" comes back.
    const std::vector<Step> steps = {
        {"left on empty stores", "a|b", Event::Left, true, "a|b"},
        {"left on full pastes", "c|d", Event::Left, true, "a|b"},
        {"and pastes again", "e|f", Event::Left, true, "a|b"},
        {"middle press changes nothing", "g|h", Event::Middle, true, "g|h"},
        {"still the old block after the middle press", "", Event::Left, true, "a|b"},
        {"right press empties, cells stay", "i|j", Event::Right, false, "i|j"},
        {"right press on empty keeps it empty", "", Event::Right, false, "i|j"},
        {"left after right press stores the current matrix", "", Event::Left, true, "i|j"},
        {"which it then pastes", "k|l", Event::Left, true, "i|j"},
        {"recycle bin empties, cells stay", "m|n", Event::Bin, false, "m|n"},
        {"left after the bin stores anew", "", Event::Left, true, "m|n"},
        {"a second click pastes the same texts back", "", Event::Left, true, "m|n"},
        {"and they stay its block", "o|p", Event::Left, true, "m|n"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // A row without typed text acts on the cells the row before it left, which is how "i|j"
        // survives the right presses and then gets stored.
        if (!s.typed.isEmpty())
            WriteBlock(*sheet, s.typed);
        switch (s.event) {
        case Event::Left: left(1); break;
        case Event::Right: press(1, Qt::RightButton); break;
        case Event::Middle: press(1, Qt::MiddleButton); break;
        case Event::Bin: bin(); break;
        }
        EXPECT_EQ(read("x|x").toStdString(), s.grid.toStdString());
        EXPECT_EQ(buffers.isFull(1), s.full);
    }
    EXPECT_TRUE(errors.isEmpty()) << Lines(errors);
}

TEST_F(BuffersTest, BinEmptiesEveryBuffer)
{
    // One cell is enough here, since only the text tells an old block from a new one.
    start("1", "1", "");
    for (int k = 1; k <= 7; ++k) {
        sheet->setCell(1, 1, QStringLiteral("old%1").arg(k));
        left(k);
        ASSERT_TRUE(buffers.isFull(k)) << k;
    }
    bin();
    for (int k = 1; k <= 7; ++k) {
        // If the bin had left a block behind, the first click would paste "old3" over "new3"
        // instead of storing it, and the final check would read "old3".
        SCOPED_TRACE(k);
        EXPECT_FALSE(buffers.isFull(k));
        sheet->setCell(1, 1, QStringLiteral("new%1").arg(k));
        left(k);  // stores, so the cell keeps the new text
        // Overwrites the cell so that the second click has to bring the text back. Had the first
        // click not stored, this one would store "x" and the cell would stay "x".
        sheet->setCell(1, 1, QStringLiteral("x"));
        left(k);
        EXPECT_EQ(sheet->cell(1, 1), QStringLiteral("new%1").arg(k));
    }
}

struct BlockCase {
    const char* name;
    QString storeColumns;
    QString storeRows;
    QString block;       // written before the store
    QString pasteColumns;
    QString pasteRows;
    QString stored;      // the block that the paste writes; the other cells keep the marker
};

TEST_F(BuffersTest, PasteWritesTheStoredBlockWhateverTheSize)
{
    // The x cells lie outside the store size and must not reach the buffer. The paste size differs
    // from the store size in most cases: a 5 × 5 block pasted at size 2 × 2 still writes all 25
    // cells, the hidden ones included.
    const std::vector<BlockCase> cases = {
        {"store 3 × 2, paste into 5 × 5", "3", "2", "1|2|3|x/4|5|6|x/x|x|x|x", "5", "5", "1|2|3/4|5|6"},
        {"store 5 × 5, paste into 2 × 2", "5", "5", "a|b|c|d|e/f|g|h|i|j/k|l|m|n|o/p|q|r|s|t/u|v|w|y|z", "2", "2",
         "a|b|c|d|e/f|g|h|i|j/k|l|m|n|o/p|q|r|s|t/u|v|w|y|z"},
        {"texts are kept character for character", "4", "1", "abc|  1,5 ||007", "4", "1", "abc|  1,5 ||007"},
        {"the whole grid", "8", "8",
         "11|12|13|14|15|16|17|18/21|22|23|24|25|26|27|28/31|32|33|34|35|36|37|38/41|42|43|44|45|46|47|48/"
         "51|52|53|54|55|56|57|58/61|62|63|64|65|66|67|68/71|72|73|74|75|76|77|78/81|82|83|84|85|86|87|88",
         "1", "1",
         "11|12|13|14|15|16|17|18/21|22|23|24|25|26|27|28/31|32|33|34|35|36|37|38/41|42|43|44|45|46|47|48/"
         "51|52|53|54|55|56|57|58/61|62|63|64|65|66|67|68/71|72|73|74|75|76|77|78/81|82|83|84|85|86|87|88"},
        {"an empty size text stores one column", "", "2", "p|x/q|x", "3", "3", "p/q"},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.storeColumns, c.storeRows, c.block);
        left(1);
        sheet->setText(Spin::aa, c.pasteColumns);
        sheet->setText(Spin::bb, c.pasteRows);
        // The marker goes in after the sizes are set and just before the paste, so every other
        // text found afterwards came from the paste.
        fillAll(Marker);
        left(1);
        const std::vector<QStringList> stored = CellBlock(c.stored);
        for (int r = 1; r <= 8; ++r)
            for (int col = 1; col <= 8; ++col) {
                // The row test comes first and guards stored[r - 1]. For the 3 × 2 block, cell (3,
                // 2) expects stored[1][2], which is "6", while (4, 2) and (1, 3) expect the
                // marker.
                const bool inside = r <= int(stored.size()) && col <= stored[r - 1].size();
                const QString expected = inside ? stored[r - 1][col - 1] : Marker;
                EXPECT_EQ(sheet->cell(col, r).toStdString(), expected.toStdString()) << "cell " << col << ", " << r;
            }
        // A paste brings back cells only; the size texts keep what was set before it.
        EXPECT_EQ(sheet->text(Spin::aa), c.pasteColumns);
        EXPECT_EQ(sheet->text(Spin::bb), c.pasteRows);
        EXPECT_TRUE(errors.isEmpty()) << Lines(errors);
        // The buffer must be empty again, or the next case's first click would paste this block
        // instead of storing its own.
        bin();
    }
}

TEST_F(BuffersTest, EachBufferGivesBackItsOwnMatrix)
{
    start("2", "2", "");
    for (int k = 1; k <= 7; ++k) {
        // arg replaces every %1, so buffer 3 gets "3a|3b/3c|3d" and no two buffers share a text.
        WriteBlock(*sheet, QStringLiteral("%1a|%1b/%1c|%1d").arg(k));
        left(k);
        for (int other = k + 1; other <= 7; ++other)
            EXPECT_FALSE(buffers.isFull(other)) << "storing " << k << " filled " << other;
    }
    // All seven are full by now, so each click pastes. Reading them in the reverse of the storing
    // order shows that the result does not depend on which buffer was filled last.
    for (int k = 7; k >= 1; --k) {
        WriteBlock(*sheet, QStringLiteral("x|x/x|x"));
        left(k);
        EXPECT_EQ(read("x|x/x|x"), QStringLiteral("%1a|%1b/%1c|%1d").arg(k));
    }
    press(4, Qt::RightButton);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(buffers.isFull(k), k != 4) << k;
}

// The buffers' model tells each change of a full flag once, with the buffer's number, and
// nothing where the flag stays: a paste, a right press on an empty buffer, the bin over empty
// ones. The fish follow only this.
TEST_F(BuffersTest, TheModelTellsEveryChangeOfAFullFlagOnce)
{
    start("2", "1", "a|b");
    std::vector<std::pair<int, bool>> told;
    QObject::connect(&buffers, &MatrixBuffers::fullChanged, [&](int k, bool full) { told.emplace_back(k, full); });
    // The expected lists are compared in order, so the bin must report 5 before 7. Buffer 3 is
    // missing there because the right press has already emptied it. A left press through
    // PressBuffer reports nothing; only the click stores.
    const struct {
        const char* name;
        std::function<void()> event;
        std::vector<std::pair<int, bool>> told;
    } steps[] = {
        {"store 3", [&] { left(3); }, {{3, true}}},
        {"paste 3", [&] { left(3); }, {}},
        {"left press 3", [&] { press(3, Qt::LeftButton); }, {}},
        {"store 5", [&] { left(5); }, {{5, true}}},
        {"right press 3", [&] { press(3, Qt::RightButton); }, {{3, false}}},
        {"right press 3 again", [&] { press(3, Qt::RightButton); }, {}},
        {"store 7", [&] { left(7); }, {{7, true}}},
        {"bin", [&] { bin(); }, {{5, false}, {7, false}}},
        {"bin again", [&] { bin(); }, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // Drops the reports of earlier steps, so the comparison sees this event's alone.
        told.clear();
        s.event();
        EXPECT_EQ(told, s.told);
    }
    for (int k = 1; k <= MatrixBuffers::Count; ++k)
        EXPECT_FALSE(buffers.isFull(k)) << k;
}

// Every cell is a number text of 0..98, so parsing it gives the value and formatting gives it back.
int RandomValue(const QString& text)
{
    // The round trip also rejects texts with the right value but another form, such as "07", which
    // would come back as "7". A failed expectation does not stop the test, so the value is
    // returned either way.
    const int value = ParseCount(text);
    EXPECT_EQ(FormatCount(value), text);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 98);
    return value;
}

TEST_F(BuffersTest, RandomValuesCoverZeroTo98)
{
    start("8", "8", "");
    std::set<int> seen;
    for (int click = 0; click < 60; ++click) {  // 3840 draws: missing one of 99 values is ~1e-12
        oyster();
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c)
                seen.insert(RandomValue(sheet->cell(c, r)));
    }
    // RandomValue holds each value to 0..98, which is 99 values, so a set of 99 means that each
    // was drawn.
    EXPECT_EQ(seen.size(), 99u);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(BuffersTest, EveryClickDrawsAnew)
{
    // Two equal 8 × 8 draws are all but impossible unless the generator starts the same each time.
    const QString all = QStringList(8, QStringLiteral("x|x|x|x|x|x|x|x")).join(QLatin1Char('/'));
    start("8", "8", "");
    oyster();
    // The first draw has to be read before the second overwrites it. A second fill that wrote
    // nothing would fail the comparison as well.
    const QString first = read(all);
    oyster();
    EXPECT_NE(read(all), first);
}

struct RandomCase {
    QString columns;
    QString rows;
    QStringList errors;
};

TEST_F(BuffersTest, RandomFillWritesOnlyTheVisibleMatrix)
{
    const QString notAnInteger = QStringLiteral("'' is not a valid integer value");
    // An empty size text must give exactly one error and leave every cell unwritten, even when the
    // other size is valid.
    const std::vector<RandomCase> cases = {
        {"1", "1", {}}, {"3", "2", {}}, {"8", "1", {}}, {"1", "8", {}}, {"8", "8", {}},
        {"", "3", {notAnInteger}}, {"3", "", {notAnInteger}},
    };
    for (const RandomCase& c : cases) {
        SCOPED_TRACE((c.columns + QLatin1Char('x') + c.rows).toStdString());
        errors.clear();
        start(c.columns, c.rows, "stored");
        // Fills buffer 2, so the check at the end can tell that the random fill leaves the buffers
        // alone.
        left(2);
        fillAll(Marker);
        // Moves the sign off its starting state, so a fill that reset it would show in the
        // comparison with the copy taken next.
        sheet->flipSign();
        const SheetTexts before = sheet->texts;
        oyster();
        // In the error cases both counts become 0, so the loop below expects the marker in all 64
        // cells.
        const int columns = c.errors.isEmpty() ? c.columns.toInt() : 0;
        const int rows = c.errors.isEmpty() ? c.rows.toInt() : 0;
        for (int r = 1; r <= 8; ++r)
            for (int col = 1; col <= 8; ++col) {
                if (r <= rows && col <= columns)
                    RandomValue(sheet->cell(col, r));
                else
                    EXPECT_EQ(sheet->cell(col, r), Marker) << "cell " << col << ", " << r;
            }
        EXPECT_EQ(Lines(errors), Lines(c.errors));
        // Nothing but the visible cells changes: headers, factors, sizes, sign and answer.
        SheetTexts rest = sheet->texts;
        // Puts the old cells back into the copy, so the comparison covers everything except the
        // cells, which were checked above.
        for (int r = 1; r <= 8; ++r)
            for (int col = 1; col <= 8; ++col)
                rest.cell(col, r) = before.cell(col, r);
        EXPECT_EQ(rest, before);
        EXPECT_TRUE(buffers.isFull(2));
        // Otherwise the next case would begin with buffer 2 full, and its left click would paste
        // rather than store.
        bin();
    }
}

}  // namespace
