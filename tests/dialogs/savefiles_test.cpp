// The two save windows over a workspace of their own: the file formats byte for byte, appending,
// the growing name field, cancel, the keys, and failures that leave files and fields alone.
// Every test gets its own temporary folder as the home folder, which is where "C:\" goes.
#include "dialogs/textfile.h"
#include "dialogs/tform2.h"
#include "dialogs/tform5.h"
#include "forms/errorbox.h"
#include "core/errors.h"
#include "workspace/matrixgrid.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Opens without a text flag, so CR LF pairs reach the comparison just as they lie on disk. nullopt
// means the file could not be opened, which the tests take as "no file"; an existing empty file
// gives an empty array instead, so the two outcomes stay apart.
std::optional<QByteArray> Contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// An existing file is truncated first. The assertions return from this helper alone: after a
// failure here the calling test is marked as failed but runs on. The bytes can be read back at
// once, because QFile flushes and closes when it goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hex text makes control bytes such as CR, LF and tab visible in a failure message. An empty file
// gives an empty string, which differs from "(no file)", so a save that created nothing is not
// mistaken for one that wrote nothing.
std::string Printable(const std::optional<QByteArray>& bytes)
{
    return bytes ? bytes->toHex(' ').toStdString() : std::string("(no file)");
}

// Counts the entries the kernel lists for this process. QDir::System is needed because descriptors
// of pipes and sockets are no regular files. Listing a folder takes a descriptor itself, so
// compare two counts with each other and do not rely on a single number.
int OpenDescriptors() { return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()); }

// Runs the real save windows over a real workspace whose controls are bare widgets in a plain
// parent window. The error presenter is replaced by one that appends to `errors`, so a failing
// save returns to the test at once and the test can compare the exact text of the box.
class SaveFilesTest : public testing::Test {
protected:
    // The order matters: HOME points to the temporary folder before any window exists, the
    // controls are filled in before the workspace is built from them, and the workspace exists
    // before the two save windows that take it by reference.
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no save is attempted
        // without a folder of its own.
        ASSERT_TRUE(home.isValid());
        IgnoreWriteSignals();  // as the program does at start-up
        // The environment belongs to the whole process, not to the fixture, so the old value is
        // kept for TearDown; otherwise later tests would inherit a home folder that has been
        // deleted.
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // The lambda holds `this`. TearDown has to put the previous presenter back before the
        // fixture dies, or a later error would be appended to a destroyed list.
        presenter_ = SetErrorPresenter([this](const QString& text) { errors << text; });
        main = std::make_unique<QWidget>();
        main->resize(600, 500);
        WorkspaceControls& c = controls;
        c.window = main.get();
        c.grid = new MatrixGrid(main.get());
        c.aa = new SpinField(main.get());
        c.bb = new SpinField(main.get());
        c.answer = new QPlainTextEdit(main.get());
        // With a fixed size and a scroll bar that is always shown, the width left for text does
        // not depend on how many lines there are. The tests of wrapped lines need that: a bar that
        // came and went would change where the lines break.
        c.answer->setGeometry(0, 250, 200, 200);
        c.answer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ws = std::make_unique<Workspace>(c);
        main->show();
        form2 = std::make_unique<TForm2>(*ws);
        form5 = std::make_unique<TForm5>(*ws);
    }

    // Takes things down against the order of SetUp: first the save windows, which refer to the
    // workspace, then the main window, which deletes the grid, the fields and the answer as its
    // children. The process-wide presenter and HOME come last.
    void TearDown() override
    {
        form2.reset();
        form5.reset();
        main.reset();
        SetErrorPresenter(presenter_);
        qputenv("HOME", oldHome_);
    }

    // The host's path of what the windows call C:\name, since HOME is the temporary folder while a
    // test runs.
    QString inHome(const QString& name) const { return home.filePath(name); }

    // Sizes as texts, then cells (column, row, text).
    struct Cell {
        int column;
        int row;
        // Not owned. The text has to live until setMatrix has copied it into a QString, so tests
        // that compute their cells keep the strings in a vector beside them.
        const char* text;
    };
    // Sizes go in as texts, so a test can also enter an empty one. Nothing is cleared here: a test
    // that calls this more than once should list each cell it relies on, with "" for a cell that
    // has to be empty.
    void setMatrix(const QString& columns, const QString& rows, const std::vector<Cell>& cells)
    {
        controls.aa->setFieldText(columns);
        controls.bb->setFieldText(rows);
        for (const Cell& cell : cells)
            ws->setCell(cell.column, cell.row, QString::fromUtf8(cell.text));
    }

    // Sets the three fields as a program does, not key by key. For the name field this counts as
    // one change of text, so a name of more than seven characters widens the field by one step,
    // whatever its length.
    void setPath(QLineEdit* drive, QLineEdit* name, QLineEdit* extension, const QString& d, const QString& n,
                 const QString& e)
    {
        drive->setText(d);
        name->setText(n);
        extension->setText(e);
    }

    // Shows the window without a modal loop and clicks its button. The click is delivered
    // synchronously, so the save has finished or failed when this returns and the test can look at
    // the file, the window and `errors` straight away.
    void saveMatrix()
    {
        form5->show();
        QTest::mouseClick(form5->Button1, Qt::LeftButton);
    }

    void saveAnswer()
    {
        form2->show();
        QTest::mouseClick(form2->Button1, Qt::LeftButton);
    }

    // The expected box text for a code the program lists itself, such as 3, 5 or 101. For an error
    // number of the system the tests use ErrorFor, because the same number can carry another
    // message there: EIO is 5 too but reads "I/O error 5".
    static QString errorText(int code) { return ErrorBoxText(InOutError(code).message()); }

    QTemporaryDir home;
    std::unique_ptr<QWidget> main;
    WorkspaceControls controls;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm5> form5;
    // The texts of the error boxes in the order they came. Loops that expect errors clear it
    // before each case; loops that expect none check it once at the end.
    QStringList errors;

private:
    QByteArray oldHome_;
    ErrorPresenter presenter_;
};

// Pins the block format: a line break, then for each row its cells, each followed by a tab and a
// bar, then a line break. One row of a and b gives "\r\na\t|b\t|\r\n". As a block both begins and
// ends with a break, two saves in a row leave an empty line between them.
TEST_F(SaveFilesTest, MatrixBlocksAppendToWhatTheFileHeld)
{
    // The worked example: 3 columns, 2 rows, one empty cell.
    const QByteArray example = QByteArray::fromHex("0D0A31097C2D32097C302C35097C0D0A34097C097C37097C0D0A");
    // Guards the literal itself: fromHex skips characters that are not hex digits, so a typing
    // slip would otherwise shorten the expected bytes without notice.
    ASSERT_EQ(example.size(), 26);
    const std::vector<Cell> exampleCells{{1, 1, "1"}, {2, 1, "-2"}, {3, 1, "0,5"}, {1, 2, "4"}, {2, 2, ""}, {3, 2, "7"}};
    std::vector<std::string> numbers;
    std::vector<Cell> fullCells;
    // The cells below keep c_str() pointers into these strings. Growing the vector would move the
    // strings and leave those pointers dangling, so room for all 8 × 8 = 64 is reserved first.
    numbers.reserve(64);
    for (int col = 1; col <= 8; ++col)
        for (int row = 1; row <= 8; ++row) {
            // The number tells the place: column 3, row 5 holds 35 and column 5, row 3 holds 53,
            // so swapped columns and rows show up in the bytes.
            numbers.push_back(std::to_string(10 * col + row));
            fullCells.push_back({col, row, numbers.back().c_str()});
        }
    struct Case {
        const char* name;
        // nullopt means that no file exists before the save; a value is written first, and the
        // save must leave it in front of its own block.
        std::optional<QByteArray> before;
        const char* columns;
        const char* rows;
        std::vector<Cell> cells;
        int saves;
        QByteArray after;
    };
    const std::vector<Case> cases = {
        {"new file", std::nullopt, "3", "2", exampleCells, 1, example},
        {"saved twice", std::nullopt, "3", "2", exampleCells, 2, example + example},
        {"unfinished last line", QByteArray("abc"), "3", "2", exampleCells, 1, "abc" + example},
        {"file ending with a line break", QByteArray("abc\r\n"), "3", "2", exampleCells, 1, "abc\r\n" + example},
        {"one empty cell", std::nullopt, "1", "1", {{1, 1, ""}}, 1, QByteArray::fromHex("0D0A097C0D0A")},
        {"cells beyond the sizes and headers", std::nullopt, "2", "1",
         {{0, 0, "h"}, {0, 1, "h"}, {1, 0, "h"}, {1, 1, "a"}, {2, 1, "b"}, {3, 1, "x"}, {1, 2, "y"}, {8, 8, "z"}}, 1,
         "\r\na\t|b\t|\r\n"},
        {"eight by eight", std::nullopt, "8", "8", fullCells, 1, [] {
             QByteArray bytes;
             // Rows form the outer loop here, while the cells were filled in column by column: the
             // file runs along the rows, so its first line reads 11, 21, 31 and so on.
             for (int r = 1; r <= 8; ++r) {
                 bytes += "\r\n";
                 for (int c = 1; c <= 8; ++c)
                     bytes += QByteArray::number(10 * c + r) + "\t|";
             }
             return bytes + "\r\n";
         }()},
        {"text in the locale's encoding", std::nullopt, "1", "1", {{1, 1, "ёж"}}, 1, "\r\n" + QString::fromUtf8("ёж").toLocal8Bit() + "\t|\r\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file name for each case keeps the cases apart on disk, though they share one
        // workspace and one window.
        const QString name = QStringLiteral("m%1").arg(++n);
        if (c.before)
            WriteFile(inHome(name + QStringLiteral(".txt")), *c.before);
        setMatrix(QString::fromUtf8(c.columns), QString::fromUtf8(c.rows), c.cells);
        setPath(form5->Edit1, form5->Edit2, form5->Edit3, QStringLiteral("C"), name, QStringLiteral("txt"));
        // The window closes after a successful save and saveMatrix shows it again. The path is set
        // only once, so the second save of "saved twice" also shows that the fields keep their
        // text.
        for (int i = 0; i < c.saves; ++i) {
            saveMatrix();
            EXPECT_FALSE(form5->isVisible());
        }
        EXPECT_EQ(Printable(Contents(inHome(name + QStringLiteral(".txt")))), Printable(c.after));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// In contrast to the matrix block there is no line break in front: "old" is followed directly by
// the sign. Each shown line ends with CR LF and one more CR LF closes the block, so an empty
// answer gives just "\r\n". A line break typed at the very end adds no line: "+\n7 | \n" is
// written like "+\n7 | ".
TEST_F(SaveFilesTest, AnswerLinesAreWrittenAsShownThenOneMoreLineBreak)
{
    struct Case {
        const char* name;
        const char* answer;
        std::optional<QByteArray> before;
        QByteArray after;
    };
    // Far fewer lines than a 2 × 2 or 3 × 3 matrix would suggest: only what the window shows.
    const std::vector<Case> cases = {
        {"sign and two rows", "+\n1 | 2 | \n0 | 3 | ", std::nullopt, "+\r\n1 | 2 | \r\n0 | 3 | \r\n\r\n"},
        {"appended after old text", "-\n5 | ", QByteArray("old"), "old-\r\n5 | \r\n\r\n"},
        {"empty window", "", std::nullopt, "\r\n"},
        {"typed final line break", "+\n7 | \n", std::nullopt, "+\r\n7 | \r\n\r\n"},
        {"typed empty lines inside", "a\n\nb", std::nullopt, "a\r\n\r\nb\r\n\r\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("a%1").arg(++n);
        if (c.before)
            WriteFile(inHome(name + QStringLiteral(".txt")), *c.before);
        controls.answer->setPlainText(QString::fromUtf8(c.answer));
        setPath(form2->Edit1, form2->Edit2, form2->Edit3, QStringLiteral("c"), name, QStringLiteral("txt"));
        saveAnswer();
        EXPECT_FALSE(form2->isVisible());
        EXPECT_EQ(Printable(Contents(inHome(name + QStringLiteral(".txt")))), Printable(c.after));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// A row too long for the answer window must be saved broken where the window breaks it. The test
// does not foretell the break positions, which depend on the font; it checks what holds for any of
// them: the pieces join to the row, none is empty, each fits the width, and a larger font gives
// more of them.
TEST_F(SaveFilesTest, WrappedAnswerLineIsWrittenAsItsShownPieces)
{
    QPlainTextEdit* memo = controls.answer;
    QString row;
    // Gives twelve different numbers, "111,125 | " to "1332,125 | ", 123 characters in all, so a
    // lost, repeated or swapped piece changes the joined text.
    for (int i = 1; i <= 12; ++i)
        row += QStringLiteral("%1,125 | ").arg(i * 111);
    memo->setPlainText(QStringLiteral("+\n") + row);
    int previousLines = 0;
    // The sizes have to rise, because each round expects more lines than the one before it.
    for (int pixels : {12, 20}) {
        SCOPED_TRACE(pixels);
        QFont font = memo->font();
        font.setPixelSize(pixels);
        memo->setFont(font);
        const QString name = QStringLiteral("w%1").arg(pixels);
        setPath(form2->Edit1, form2->Edit2, form2->Edit3, QStringLiteral("C"), name, QStringLiteral("txt"));
        saveAnswer();
        const std::optional<QByteArray> bytes = Contents(inHome(name + QStringLiteral(".txt")));
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(bytes->endsWith("\r\n\r\n"));
        // The last four bytes are the break of the last line and the extra one that closes the
        // block. Without cutting them off, split would add two empty entries at the end.
        QStringList lines = QString::fromLocal8Bit(bytes->chopped(4)).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 3) << "the row is not wrapped";
        EXPECT_EQ(lines.takeFirst(), QStringLiteral("+"));
        // Joined with nothing in between, so the spaces at which a line was broken must still be
        // in the pieces.
        EXPECT_EQ(lines.join(QString()), row) << "the pieces do not make up the row";
        const QFontMetrics metrics(font);
        for (const QString& piece : lines) {
            EXPECT_FALSE(piece.isEmpty());
            // Trimmed, because the space at which a line breaks may hang over the edge without
            // being seen.
            EXPECT_LE(metrics.horizontalAdvance(piece.trimmed()), memo->viewport()->width()) << piece.toStdString();
        }
        EXPECT_GT(static_cast<int>(lines.size()), previousLines) << "a larger font wraps into more lines";
        previousLines = static_cast<int>(lines.size());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Types into the name field of each window key by key and follows its width, and with it the
// places of the dot and the extension, which have to move along to its right.
TEST_F(SaveFilesTest, NameFieldGrowsPastSevenCharactersInBothWindows)
{
    struct Window {
        const char* name;
        QLineEdit* field;
        QWidget* dot;
        QWidget* extension;
        int left;
    };
    const std::vector<Window> windows = {{"Form2", form2->Edit2, form2->Label3, form2->Edit3, 43},
                                         {"Form5", form5->Edit2, form5->Label3, form5->Edit3, 27}};
    // Traced from "2": "345678" makes 7 characters and leaves 55; "9" makes 8, so 60; "0" makes 9,
    // so 65; one Backspace leaves 8, still past 7, so 70; the next leaves 7 and changes nothing.
    // The width never shrinks: it stays 70 down to 3 characters and back up to 7, until "e" makes
    // 8 again and gives 75.
    struct Step {
        const char* action;  // keys typed; "<" is Backspace
        int width;
    };
    // From "2": up to 7 characters nothing moves; each change past 7 grows by 5, deleting too.
    const std::vector<Step> steps = {{"345678", 55}, {"9", 60}, {"0", 65}, {"<", 70}, {"<", 70}, {"<<<<", 70}, {"abcd", 70}, {"e", 75}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        w.field->setFocus();
        // Puts the cursor behind the text without selecting it, so typed keys append and Backspace
        // takes the last character instead of replacing the whole name.
        w.field->end(false);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.action);
            // One key at a time, since each key is a change of its own and growth is counted by
            // changes, not by characters.
            for (const char* key = step.action; *key != '\0'; ++key) {
                if (*key == '<')
                    QTest::keyClick(w.field, Qt::Key_Backspace);
                else
                    QTest::keyClicks(w.field, QString(QLatin1Char(*key)));
            }
            EXPECT_EQ(w.field->x(), w.left);
            EXPECT_EQ(w.field->width(), step.width);
            // Tells the designed layout from a grown one. For Form2 at 55 the dot stands at 43 +
            // 55 − 5 = 93 and the extension at 43 + 55 + 11 = 109; at 60 they stand at 43 + 60 − 4
            // = 99 and 43 + 60 + 12 = 115.
            const int grown = step.width - 55;
            // Designed at left + width − 5 and + 11; after a growth at − 4 and + 12.
            EXPECT_EQ(w.dot->x(), w.left + step.width - (grown > 0 ? 4 : 5));
            EXPECT_EQ(w.extension->x(), w.left + step.width + (grown > 0 ? 12 : 11));
        }
        // A text set by the program counts as one change.
        w.field->setText(QStringLiteral("123456789"));
        // Nine characters at once add a single step of 5 to the 75 reached above.
        EXPECT_EQ(w.field->width(), 80);
    }
}

// Cancel of this window resets drive and name and brings the designed layout back, but leaves the
// extension as typed. The name comes back as "3", not as the "2" the window starts with.
TEST_F(SaveFilesTest, CancelOfForm2ResetsThePathAndLayout)
{
    form2->show();
    setPath(form2->Edit1, form2->Edit2, form2->Edit3, QStringLiteral("Z"), QStringLiteral("a long name"), QStringLiteral("doc"));
    // Makes sure the long name really widened the field; otherwise the layout checks below would
    // pass even if Cancel reset nothing.
    ASSERT_GT(form2->Edit2->width(), 55);
    QTest::mouseClick(form2->Button2, Qt::LeftButton);
    EXPECT_FALSE(form2->isVisible());
    EXPECT_EQ(form2->Edit1->text(), QStringLiteral("C"));
    EXPECT_EQ(form2->Edit2->text(), QStringLiteral("3"));
    EXPECT_EQ(form2->Edit3->text(), QStringLiteral("doc"));
    EXPECT_EQ(form2->Edit2->geometry(), QRect(43, 35, 55, 21));
    EXPECT_EQ(form2->Label3->pos(), QPoint(93, 29));
    EXPECT_EQ(form2->Edit3->pos(), QPoint(109, 35));
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

// The counterpart of the test above: Cancel of this window only closes it. The grown layout is
// recorded before the click and compared after the window is shown again, so a reset on either
// occasion would be caught.
TEST_F(SaveFilesTest, CancelOfForm5KeepsWhatWasTyped)
{
    form5->show();
    setPath(form5->Edit1, form5->Edit2, form5->Edit3, QStringLiteral("Z"), QStringLiteral("a long name"), QStringLiteral("doc"));
    const QRect grown = form5->Edit2->geometry();
    const QPoint dot = form5->Label3->pos();
    const QPoint extension = form5->Edit3->pos();
    ASSERT_GT(grown.width(), 55);
    QTest::mouseClick(form5->Button3, Qt::LeftButton);
    EXPECT_FALSE(form5->isVisible());
    form5->show();
    EXPECT_EQ(SavePath(form5->Edit1, form5->Edit2, form5->Edit3), QStringLiteral("Z:\\a long name.doc"));
    EXPECT_EQ(form5->Edit2->geometry(), grown);
    EXPECT_EQ(form5->Label3->pos(), dot);
    EXPECT_EQ(form5->Edit3->pos(), extension);
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

// Return and Enter save from the three fields of Form5 and do nothing on its button or anywhere in
// Form2; Escape closes neither window. Both an answer and a matrix are present, so a save started
// by mistake would have something to write.
TEST_F(SaveFilesTest, EnterSavesOnlyFromThePathFieldsOfForm5)
{
    setMatrix(QStringLiteral("1"), QStringLiteral("1"), {{1, 1, "5"}});
    controls.answer->setPlainText(QStringLiteral("+"));
    struct Case {
        const char* name;
        QDialog* window;
        QWidget* target;
        Qt::Key key;
        bool saves;
    };
    const std::vector<Case> cases = {
        {"Form5 Edit1 Return", form5.get(), form5->Edit1, Qt::Key_Return, true},
        {"Form5 Edit2 Return", form5.get(), form5->Edit2, Qt::Key_Return, true},
        {"Form5 Edit3 Enter", form5.get(), form5->Edit3, Qt::Key_Enter, true},
        {"Form5 Button1 Return", form5.get(), form5->Button1, Qt::Key_Return, false},
        {"Form5 Edit3 Escape", form5.get(), form5->Edit3, Qt::Key_Escape, false},
        {"Form2 Edit1 Return", form2.get(), form2->Edit1, Qt::Key_Return, false},
        {"Form2 Edit3 Enter", form2.get(), form2->Edit3, Qt::Key_Enter, false},
        {"Form2 Button1 Return", form2.get(), form2->Button1, Qt::Key_Return, false},
        {"Form2 Button2 Return", form2.get(), form2->Button2, Qt::Key_Return, false},
        {"Form2 Edit2 Escape", form2.get(), form2->Edit2, Qt::Key_Escape, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("k%1").arg(++n);
        // Both windows get the same new name, so a file of that name appears whichever window
        // saved, and one from an earlier case cannot be taken for it.
        setPath(form2->Edit1, form2->Edit2, form2->Edit3, QStringLiteral("C"), name, QStringLiteral("txt"));
        setPath(form5->Edit1, form5->Edit2, form5->Edit3, QStringLiteral("C"), name, QStringLiteral("txt"));
        c.window->show();
        c.target->setFocus();
        QTest::keyClick(c.target, c.key);
        EXPECT_EQ(c.window->isVisible(), !c.saves);
        EXPECT_EQ(QFileInfo::exists(inHome(name + QStringLiteral(".txt"))), c.saves);
        // The Cancel of Form2 would reset its path: hide without it.
        c.window->hide();
    }
    // Cancel would have put "3" into this field. Each case sets the name again, so this looks at
    // the last case, Escape in Form2, where the name must still be k10.
    EXPECT_EQ(form2->Edit2->text(), QStringLiteral("k%1").arg(n)) << "no key pressed Cancel";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// The other key tests show the window without a modal loop. Here exec() runs, and Return in a
// field has to end it with Accepted.
TEST_F(SaveFilesTest, EnterInForm5EndsItsModalShowing)
{
    setMatrix(QStringLiteral("1"), QStringLiteral("1"), {{1, 1, "5"}});
    setPath(form5->Edit1, form5->Edit2, form5->Edit3, QStringLiteral("C"), QStringLiteral("modal"), QStringLiteral("txt"));
    bool stillOpen = false;
    // exec() blocks until the window closes, so the key press is queued first and runs inside its
    // event loop. On each path where the window would stay open it is rejected, so a broken build
    // fails the test instead of hanging it.
    QTimer::singleShot(0, form5.get(), [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != form5.get()) {
            stillOpen = true;
            form5->reject();
            return;
        }
        QTest::keyClick(form5->Edit3, Qt::Key_Return);
        if (form5->isVisible()) {
            stillOpen = true;
            form5->reject();
        }
    });
    EXPECT_EQ(form5->exec(), QDialog::Accepted);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(Printable(Contents(inHome(QStringLiteral("modal.txt")))), Printable(QByteArray("\r\n5\t|\r\n")));
}

// Closing by the title bar is not Cancel: the name of Form2 stays "2", where Cancel would have
// made it "3".
TEST_F(SaveFilesTest, TitleBarCloseSavesNothing)
{
    for (QDialog* window : std::initializer_list<QDialog*>{form2.get(), form5.get()}) {
        window->show();
        EXPECT_TRUE(window->close());
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_EQ(form2->Edit2->text(), QStringLiteral("2"));
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

// Tries each path that cannot be opened in both windows. Each must give exactly one error, keep
// the window open with its texts as typed, and leave the home folder as it was.
TEST_F(SaveFilesTest, FailedOpeningChangesNoFileAndKeepsTheWindow)
{
    // The folder carries the extension in its name, so that the typed name "folder" with "txt"
    // leads to it.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("folder.txt")));
    WriteFile(inHome(QStringLiteral("kept.txt")), "kept");
    setMatrix(QStringLiteral("1"), QStringLiteral("1"), {{1, 1, "5"}});
    controls.answer->setPlainText(QStringLiteral("+"));
    struct Case {
        const char* drive;
        const char* name;
        int code;
    };
    std::vector<Case> cases = {
        {"C", "missing\\2", 3},          // a folder that does not exist
        {"C", "missing/2", 3},
        {"C", "kept.txt\\2", 3},         // a file where a folder should be
        {"C", "folder", 5},              // an existing folder is no file
        {"D", "2", 3},                   // no such drive
        {"", "2", 3},
        {"C ", "2", 3},                  // nothing is trimmed
        {"CZ", "2", 3},
    };
    // The case below keeps a pointer into this string, so it has to outlive the loops that read
    // the cases.
    const std::string longName(300, 'n');  // longer than any file name may be
    cases.push_back({"C", longName.c_str(), 3});
    for (bool answer : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(answer ? "Form2 " : "Form5 ") + c.drive + ":\\" + c.name);
            errors.clear();
            QDialog* window = answer ? static_cast<QDialog*>(form2.get()) : form5.get();
            QLineEdit* drive = answer ? form2->Edit1 : form5->Edit1;
            QLineEdit* name = answer ? form2->Edit2 : form5->Edit2;
            QLineEdit* extension = answer ? form2->Edit3 : form5->Edit3;
            setPath(drive, name, extension, QString::fromUtf8(c.drive), QString::fromUtf8(c.name), QStringLiteral("txt"));
            window->show();
            QTest::mouseClick(answer ? form2->Button1 : form5->Button1, Qt::LeftButton);
            EXPECT_EQ(errors, QStringList{errorText(c.code)});
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(drive->text(), QString::fromUtf8(c.drive));
            EXPECT_EQ(name->text(), QString::fromUtf8(c.name));
            // Hidden entries are listed too, so a leftover file whose name begins with a dot would
            // also be noticed.
            EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      (QStringList{QStringLiteral("folder.txt"), QStringLiteral("kept.txt")}));
            EXPECT_TRUE(QDir(inHome(QStringLiteral("folder.txt"))).isEmpty());
            EXPECT_EQ(Contents(inHome(QStringLiteral("kept.txt"))), QByteArray("kept"));
        }
    }
}

// Root may write any file, a read-only one too. While this lives, a test run by root runs as
// another user (65534, nobody), to whom the folder `home` and what it holds then belong; root's
// ids come back after it.
class AsAnotherUserWhenRoot {
public:
    // For any other user this does nothing and the destructor does nothing either. Under root it
    // hands over the folder and its direct entries, not what deeper folders hold, before the ids
    // change, because afterwards the process may no longer give files away.
    explicit AsAnotherUserWhenRoot(const QString& home)
    {
        if (geteuid() != 0)
            return;
        const uid_t user = 65534;
        const gid_t group = 65534;
        QStringList paths{home};
        for (const QString& entry : QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            paths << QDir(home).filePath(entry);
        // lchown changes a link itself and not its target, so a link in the folder does not hand
        // over a file elsewhere.
        for (const QString& path : paths)
            EXPECT_EQ(lchown(QFile::encodeName(path).constData(), user, group), 0) << path.toStdString() << ": " << std::strerror(errno);
        // The group first, while root may still change it; the saved ids stay root's.
        changed_ = setresgid(group, group, 0) == 0 && setresuid(user, user, 0) == 0;
        EXPECT_TRUE(changed_) << std::strerror(errno);
    }
    // The opposite order to the constructor: the user first, which the saved id 0 allows, since
    // only root may then set the group back.
    ~AsAnotherUserWhenRoot()
    {
        if (changed_) {
            EXPECT_EQ(setresuid(0, 0, 0), 0);
            EXPECT_EQ(setresgid(0, 0, 0), 0);
        }
    }
    AsAnotherUserWhenRoot(const AsAnotherUserWhenRoot&) = delete;
    AsAnotherUserWhenRoot& operator=(const AsAnotherUserWhenRoot&) = delete;

private:
    bool changed_ = false;
};

TEST_F(SaveFilesTest, ReadOnlyFileIsDeniedAndKeptAsItWas)
{
    // No path is entered in this test: the fields of Form5 start out naming C:\2.txt, which is
    // this file.
    const QString path = inHome(QStringLiteral("2.txt"));
    WriteFile(path, "kept");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    setMatrix(QStringLiteral("1"), QStringLiteral("1"), {{1, 1, "5"}});
    {
        // The folder is its owner's to write in: only the file's own mode denies the save.
        const AsAnotherUserWhenRoot user(home.path());
        // Checks the premise under the ids in force now: the file refuses writing while its folder
        // allows it. If the file could be written, the test would show nothing about a denied
        // save.
        ASSERT_FALSE(QFileInfo(path).isWritable());
        ASSERT_TRUE(QFileInfo(home.path()).isWritable());
        saveMatrix();
    }
    EXPECT_EQ(errors, QStringList{errorText(5)});
    EXPECT_TRUE(form5->isVisible());
    EXPECT_EQ(Contents(path), QByteArray("kept"));
}

// A failed save must leave the window ready for another try. Only the name is corrected, and the
// second click goes to the window that stayed open, without showing it again.
TEST_F(SaveFilesTest, SecondOkAfterACorrectedPathSaves)
{
    setMatrix(QStringLiteral("2"), QStringLiteral("1"), {{1, 1, "1"}, {2, 1, "2"}});
    setPath(form5->Edit1, form5->Edit2, form5->Edit3, QStringLiteral("C"), QStringLiteral("no\\m"), QStringLiteral("txt"));
    saveMatrix();
    ASSERT_EQ(errors, QStringList{errorText(3)});
    EXPECT_TRUE(form5->isVisible());
    form5->Edit2->setText(QStringLiteral("m"));
    QTest::mouseClick(form5->Button1, Qt::LeftButton);
    EXPECT_FALSE(form5->isVisible());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(Printable(Contents(inHome(QStringLiteral("m.txt")))), Printable(QByteArray("\r\n1\t|2\t|\r\n")));
}

// The sizes are read before the file is opened: with a size missing, "new.txt" must not come into
// being and "kept.txt" must not gain a byte.
TEST_F(SaveFilesTest, SizeTextThatIsNoNumberChangesNoFile)
{
    WriteFile(inHome(QStringLiteral("kept.txt")), "kept");
    for (const char* name : {"kept", "new"}) {
        for (const char* columns : {"", "3"}) {
            SCOPED_TRACE(std::string(name) + " columns '" + columns + "'");
            errors.clear();
            // Just one of the two sizes is empty in each round: no columns with 2 rows, then 3
            // columns with no rows.
            setMatrix(QString::fromUtf8(columns), QString::fromUtf8(*columns == '\0' ? "2" : ""), {});
            setPath(form5->Edit1, form5->Edit2, form5->Edit3, QStringLiteral("C"), QString::fromUtf8(name), QStringLiteral("txt"));
            saveMatrix();
            EXPECT_EQ(errors, QStringList{ErrorBoxText(ConvertError::NotAnInteger(QString()).message())});
            EXPECT_TRUE(form5->isVisible());
            EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});
            EXPECT_EQ(Contents(inHome(QStringLiteral("kept.txt"))), QByteArray("kept"));
        }
    }
}

TEST_F(SaveFilesTest, DriveZIsTheRootOfTheFileSystem)
{
    setMatrix(QStringLiteral("1"), QStringLiteral("1"), {{1, 1, "z"}});
    // Drive Z already stands for the leading slash, so mid(1) takes it off: a home of /tmp/x gives
    // "tmp\x\root", and Z:\tmp\x\root.txt leads back to /tmp/x/root.txt. The lower-case drive
    // letter has to work as well.
    QString name = home.filePath(QStringLiteral("root")).mid(1);
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    setPath(form5->Edit1, form5->Edit2, form5->Edit3, QStringLiteral("z"), name, QStringLiteral("txt"));
    saveMatrix();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Printable(Contents(inHome(QStringLiteral("root.txt")))), Printable(QByteArray("\r\nz\t|\r\n")));
}

TEST_F(SaveFilesTest, FailedWriteReportsAndClosesItsFile)
{
    // The device that is always full: the opening succeeds, the first write fails.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    setMatrix(QStringLiteral("1"), QStringLiteral("1"), {{1, 1, "5"}});
    // Through a link: every save path holds a dot before its extension.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), inHome(QStringLiteral("full.dev"))));
    setPath(form5->Edit1, form5->Edit2, form5->Edit3, QStringLiteral("C"), QStringLiteral("full"), QStringLiteral("dev"));
    // Counted before the save and again after it fails: an equal count shows that the error path
    // closes the file it had opened.
    const int before = OpenDescriptors();
    saveMatrix();
    EXPECT_EQ(errors, QStringList{errorText(101)});
    EXPECT_TRUE(form5->isVisible());
    EXPECT_EQ(OpenDescriptors(), before) << "the failed save left its file open";
}

// Opening a FIFO for writing normally waits until somebody reads it, which would freeze the
// window. Opened without blocking it fails with ENXIO, a number that has no message of its own and
// is shown as it is.
TEST_F(SaveFilesTest, PipeWithoutReaderFailsInsteadOfWaiting)
{
    const QByteArray fifo = QFile::encodeName(inHome(QStringLiteral("pipe.txt")));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    controls.answer->setPlainText(QStringLiteral("+"));
    setPath(form2->Edit1, form2->Edit2, form2->Edit3, QStringLiteral("C"), QStringLiteral("pipe"), QStringLiteral("txt"));
    saveAnswer();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), errorText(ENXIO));
    EXPECT_TRUE(form2->isVisible());
}

// A FIFO in the home folder with a reader that never reads; the reader's end is closed with
// the object.
class Fifo {
public:
    // The reading end is opened without blocking, so it succeeds before any writer exists. If the
    // FIFO cannot be made, for instance because the name is taken, the descriptor stays −1 and
    // isOpen() tells the test.
    explicit Fifo(const QString& path) : path_(QFile::encodeName(path))
    {
        if (mkfifo(path_.constData(), 0600) == 0)
            reader_ = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
    }
    ~Fifo() { closeReader(); }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool isOpen() const { return reader_ >= 0; }
    // May be called early, to play a reader that has left, and runs again from the destructor; the
    // −1 keeps the descriptor from being closed twice.
    void closeReader()
    {
        if (reader_ >= 0)
            ::close(reader_);
        reader_ = -1;
    }
    // Puts `bytes` into the pipe through a writer of its own, which closes again; returns how
    // many the pipe took before it was full.
    qsizetype fill(const QByteArray& bytes) const
    {
        // Without O_NONBLOCK the write that finds the pipe full would wait forever, as nobody is
        // reading; with it the write fails and ends the loop. The bytes stay in the pipe after
        // this writer closes, because the reading end is still open.
        const int writer = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
        if (writer < 0)
            return -1;
        qsizetype taken = 0;
        while (taken < bytes.size()) {
            const ssize_t n = ::write(writer, bytes.constData() + taken, static_cast<size_t>(bytes.size() - taken));
            if (n <= 0)
                break;
            taken += n;
        }
        ::close(writer);
        return taken;
    }
    // Everything the pipe holds now.
    QByteArray drain() const
    {
        QByteArray all;
        char chunk[4096];
        ssize_t n = 0;
        // Stops at 0, when no writer is left and the pipe is empty, and at −1, when a writer is
        // still there but nothing is waiting.
        while ((n = ::read(reader_, chunk, sizeof chunk)) > 0)
            all.append(chunk, n);
        return all;
    }
    // The descriptor stays owned by this object. Threads that read from it have to finish before
    // the object goes.
    int reader() const { return reader_; }

private:
    QByteArray path_;
    int reader_ = -1;
};

// Ends the test program when a save blocks: a frozen save fails the test instead of hanging it.
class Watchdog {
public:
    // SIGALRM ends the process by default. A process has a single alarm clock, so two of these
    // must not live at once: the second would replace the time of the first, and the destructor of
    // either would switch it off.
    explicit Watchdog(unsigned seconds) { alarm(seconds); }
    ~Watchdog() { alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

// Both save windows, for the tests that hold for each.
struct SaveWindowCase {
    // `matrix` chooses the window: true is Form5 with the matrix, false is Form2 with the answer.
    const char* name;
    bool matrix;
};
const SaveWindowCase BothWindows[] = {{"save matrix", true}, {"save answer", false}};

TEST_F(SaveFilesTest, PipeWhoseReaderLeftFailsWithBrokenPipe)
{
    Fifo fifo(inHome(QStringLiteral("left.txt")));
    ASSERT_TRUE(fifo.isOpen());
    // Opened while the reader still exists, since without one the opening would already fail. The
    // reader leaves only then, so the error comes from the write. Guarded passes it on to the
    // presenter, which collects it.
    TextFile file(QStringLiteral("C:\\left.txt"));
    fifo.closeReader();
    // Without SIGPIPE ignored, this write would end the program.
    Guarded([&] { file.write(QStringLiteral("\r\n1\t|\r\n")); });
    EXPECT_EQ(errors, QStringList{QStringLiteral("I/O error 32.")});
}

TEST_F(SaveFilesTest, SaveBeyondTheFileSizeLimitFailsWithFileTooLarge)
{
    setMatrix(QStringLiteral("3"), QStringLiteral("2"), {{1, 1, "1"}, {2, 1, "-2"}, {3, 1, "0,5"}, {1, 2, "4"}, {3, 2, "7"}});
    controls.answer->setPlainText(QStringLiteral("+\n1 2 3\n4 5 6"));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    for (const SaveWindowCase& c : BothWindows) {
        SCOPED_TRACE(c.name);
        errors.clear();
        QLineEdit* name = c.matrix ? form5->Edit2 : form2->Edit2;
        name->setText(QString::fromUtf8(c.matrix ? "big5" : "big2"));
        // A copy that changes only the soft limit. Lowering the hard limit could not be undone by
        // a process without privileges, and the old value has to come back after each save.
        rlimit small = old;
        small.rlim_cur = 10;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        // Without SIGXFSZ ignored, the write past the limit would end the program.
        c.matrix ? saveMatrix() : saveAnswer();
        // Put back before anything is checked, because the limit holds for the whole process,
        // including a log file the test output may go to.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
        EXPECT_EQ(errors, QStringList{QStringLiteral("I/O error 27.")});
        EXPECT_TRUE(c.matrix ? form5->isVisible() : form2->isVisible());
        const std::optional<QByteArray> written = Contents(inHome(name->text() + QStringLiteral(".txt")));
        ASSERT_TRUE(written);
        // The write that crosses the limit is cut short at it, and the next one fails with EFBIG,
        // 27. A failed save to a regular file can therefore leave the start of its block behind.
        EXPECT_EQ(written->size(), 10) << "the limit lets the first 10 bytes through";
    }
}

TEST_F(SaveFilesTest, PipeThatIsNotReadFailsTheSaveInsteadOfFreezing)
{
    setMatrix(QStringLiteral("2"), QStringLiteral("2"), {{1, 1, "1"}, {2, 1, "2"}, {1, 2, "3"}, {2, 2, "4"}});
    controls.answer->setPlainText(QStringLiteral("+\n1 2\n3 4"));
    Fifo fifo(inHome(QStringLiteral("full.txt")));
    ASSERT_TRUE(fifo.isOpen());
    // 4 MiB is offered so that the pipe is certain to fill. The two checks below confirm it:
    // something went in, but not everything.
    const qsizetype held = fifo.fill(QByteArray(1 << 22, 'f'));
    ASSERT_GT(held, 0);
    ASSERT_LT(held, 1 << 22) << "the pipe never filled";
    const Watchdog watchdog(20);
    for (const SaveWindowCase& c : BothWindows) {
        SCOPED_TRACE(c.name);
        errors.clear();
        setPath(c.matrix ? form5->Edit1 : form2->Edit1, c.matrix ? form5->Edit2 : form2->Edit2,
                c.matrix ? form5->Edit3 : form2->Edit3, QStringLiteral("C"), QStringLiteral("full"), QStringLiteral("txt"));
        c.matrix ? saveMatrix() : saveAnswer();
        EXPECT_EQ(errors, QStringList{ErrorBoxText(ErrorFor(EAGAIN).message())});
        EXPECT_TRUE(c.matrix ? form5->isVisible() : form2->isVisible());
    }
    // The reader took nothing meanwhile, so the pipe must hold exactly the filler, neither more
    // nor less.
    EXPECT_EQ(fifo.drain().size(), held) << "nothing of the failed saves reached the pipe";
}

// A block larger than the pipe: the pipe takes part of it, and the rest follows while the
// reader keeps reading, a little at a time, instead of the save failing half written.
TEST_F(SaveFilesTest, BlockLargerThanThePipeArrivesWholeWhileItsReaderReads)
{
    Fifo fifo(inHome(QStringLiteral("slow.txt")));
    ASSERT_TRUE(fifo.isOpen());
    QString text;
    // Running numbers make each stretch of the text different, so a piece that is lost, doubled or
    // out of order changes the comparison. A repeated filler would hide that.
    for (int i = 0; text.size() < 300000; ++i)
        text += QString::number(i) + QStringLiteral("\t|");
    const qsizetype expected = text.toLocal8Bit().size();
    QByteArray received;
    // Until join() only this thread touches `received`, so it needs no lock. The ten-second limit
    // lets join() return even if the save gives up early and the expected size is never reached.
    std::thread reader([&] {
        char chunk[1 << 16];
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (received.size() < expected && std::chrono::steady_clock::now() < end) {
            const ssize_t n = ::read(fifo.reader(), chunk, sizeof chunk);
            if (n > 0)
                received.append(chunk, n);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const Watchdog watchdog(20);
    Guarded([&] {
        TextFile file(QStringLiteral("C:\\slow.txt"));
        file.write(text);
        file.close();
    });
    reader.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(received.size(), expected);
    // Compared as a plain bool, so that a failure does not print two texts of 300 KB.
    EXPECT_TRUE(received == text.toLocal8Bit()) << "the block arrived cut or out of order";
}

// A reader on a thread of its own that takes `piece` bytes from a pipe every `period`, as a slow
// program at the other end of a FIFO does; after `stopAfter` bytes it takes no more.
class SlowReader {
public:
    using Clock = std::chrono::steady_clock;

    SlowReader(int fd, qsizetype piece, std::chrono::milliseconds period, qsizetype stopAfter)
        : thread_([=, this] {
              std::vector<char> chunk(static_cast<size_t>(piece));
              while (!stop_) {
                  {
                      // Reading from the pipe and adding to `taken_` happen under one lock.
                      // Whoever holds it therefore finds each written byte either still in the
                      // pipe or already in `taken_`, never on its way between them.
                      const std::lock_guard<std::mutex> lock(mutex_);
                      if (taken_.size() < stopAfter) {
                          const ssize_t n = ::read(fd, chunk.data(), chunk.size());
                          if (n > 0) {
                              if (taken_.isEmpty())
                                  first_ = Clock::now();
                              taken_.append(chunk.data(), n);
                          }
                      }
                  }
                  // Slept outside the lock, which gives hold() the time to get it.
                  std::this_thread::sleep_for(period);
              }
          })
    {
    }
    ~SlowReader() { finish(); }
    SlowReader(const SlowReader&) = delete;
    SlowReader& operator=(const SlowReader&) = delete;

    // May be called more than once: a thread that has been joined is no longer joinable. The
    // destructor calls it too, so the thread ends before the members it uses.
    void finish()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    // Holds the reader still while the lock lives.
    std::unique_lock<std::mutex> hold() { return std::unique_lock<std::mutex>(mutex_); }
    // What it has taken so far and when it took its first piece (call while held or finished).
    const QByteArray& taken() const { return taken_; }
    Clock::time_point first() const { return first_; }

private:
    std::mutex mutex_;
    QByteArray taken_;
    Clock::time_point first_{};
    std::atomic<bool> stop_{false};
    // Has to stay the last member. Members are initialised in the order of their declaration, and
    // the thread starts at once using the mutex, the buffer and the stop flag above.
    std::thread thread_;
};

// Paints whenever the event loop runs: a timer asks for a paint every 10 ms, and every paint
// is recorded, so the gaps between paints tell how long the window did not answer.
// A window that paints nothing for this long has stopped answering.
constexpr std::chrono::milliseconds FrozenFor{400};

class PaintProbe : public QWidget {
public:
    // Sits inside the main window and shows itself, since a hidden widget gets no paint events.
    // Both the tick and the paint it asks for need the event loop, so a save that holds the loop
    // stops both.
    explicit PaintProbe(QWidget* parent) : QWidget(parent)
    {
        setGeometry(0, 0, 20, 20);
        show();
        connect(&ticks_, &QTimer::timeout, this, [this] {
            update();
            if (onTick)
                onTick();
        });
        ticks_.start(10);
    }
    // The longest time between `from` and `to` without a paint. A save that holds the event loop
    // stops the paints for seconds; the bound the tests set (FrozenFor) lies far above what a
    // loaded machine's scheduler takes from a window that answers.
    std::chrono::milliseconds longestGap(SlowReader::Clock::time_point from, SlowReader::Clock::time_point to) const
    {
        // Takes the stretches from `from` to the first paint, between neighbouring paints, and
        // from the last paint to `to`. With paints at 100 and 450 ms in a span of 0 to 600 the
        // stretches are 100, 350 and 150, so the result is 350. Without any paint it is the whole
        // span.
        SlowReader::Clock::duration longest{};
        SlowReader::Clock::time_point last = from;
        for (const SlowReader::Clock::time_point paint : paints_) {
            if (paint <= from || paint >= to)
                continue;
            longest = std::max(longest, paint - last);
            last = paint;
        }
        longest = std::max(longest, to - last);
        return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
    }
    // Runs on each tick inside the event loop, and thus also in the middle of a save that keeps
    // the loop going. Tests use it to look at the progress window and to click in it.
    std::function<void()> onTick;

protected:
    void paintEvent(QPaintEvent*) override { paints_.push_back(SlowReader::Clock::now()); }

private:
    QTimer ticks_;
    std::vector<SlowReader::Clock::time_point> paints_;
};

// What a save's progress window showed: when it first showed, and each text it held.
struct ProgressSeen {
    // The progress window, when it shows now; records its text.
    QProgressDialog* look(SlowReader::Clock::time_point start)
    {
        // While the save runs without a progress window, the active modal widget is the save
        // window itself; the cast then gives null and nothing is recorded.
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!progress || !progress->isVisible())
            return nullptr;
        if (!after)
            after = SlowReader::Clock::now() - start;
        const auto* label = progress->findChild<QLabel*>();
        // Ticks come more often than the text changes, so a text is added only when it differs
        // from the last one.
        if (label && (texts.isEmpty() || texts.back() != label->text()))
            texts << label->text();
        return progress;
    }
    static void cancel(QProgressDialog* progress)
    {
        auto* button = progress->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("Отмена"));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::optional<SlowReader::Clock::duration> after;
    QStringList texts;
};

// A save into a FIFO whose reader takes 4 KiB every 20 ms: the window paints throughout, after
// half a second the save shows the bytes written with "Отмена", and what the reader gets is
// exactly the start of the block, nothing twice. A reader that stops taking fails the save
// after a second without progress; "Отмена" ends it, and nothing is written after it.
TEST_F(SaveFilesTest, SaveIntoASlowPipeKeepsTheWindowAnsweringAndShowsItsProgress)
{
    using namespace std::chrono_literals;
    std::vector<Cell> cells;
    std::vector<std::string> texts;
    texts.reserve(64);
    QByteArray expected;
    for (int row = 1; row <= 8; ++row) {
        expected += "\r\n";
        for (int col = 1; col <= 8; ++col) {
            // Doubles the three characters, such as "11;", until there are at least 4000: 3 × 2048
            // = 6144. With tab and bar a cell takes 6146 bytes, 64 cells take 393344, and the 8 +
            // 1 line breaks bring the block to 393362. At 4096 bytes every 20 ms the reader needs
            // nearly two seconds, long enough for the progress to appear.
            std::string text = std::to_string(10 * col + row) + ";";
            while (text.size() < 4000)
                text += text;
            texts.push_back(text);
            cells.push_back({col, row, texts.back().c_str()});
            expected += QByteArray::fromStdString(text) + "\t|";
        }
    }
    expected += "\r\n";
    setMatrix(QStringLiteral("8"), QStringLiteral("8"), cells);  // a block of 393 KB, 6 pipes full
    const QRegularExpression progressText(QStringLiteral("^Записано (\\d+) из (\\d+) байт$"));
    const struct {
        const char* name;
        qsizetype stopAfter;  // the reader takes no more after this many bytes
        bool cancel;          // "Отмена" once the progress shows
        QString error;        // what the error box says; empty for a save that succeeds
    } cases[] = {
        {"the reader takes it all", expected.size(), false, QString()},
        {"the reader stops taking", 160 * 1024, false, ErrorBoxText(ErrorFor(EAGAIN).message())},
        {"Отмена", expected.size(), true, ErrorBoxText(ErrorFor(ECANCELED).message())},
    };
    const Watchdog watchdog(60);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        const QString name = QStringLiteral("slow%1").arg(&c - cases);
        Fifo fifo(inHome(name + QStringLiteral(".txt")));
        ASSERT_TRUE(fifo.isOpen());
        setPath(form5->Edit1, form5->Edit2, form5->Edit3, QStringLiteral("C"), name, QStringLiteral("txt"));
        // Declared after the FIFO, so it is destroyed first: its thread ends before the descriptor
        // it reads from is closed.
        SlowReader reader(fifo.reader(), 4096, 20ms, c.stopAfter);
        PaintProbe probe(main.get());
        ProgressSeen seen;  // while the save runs
        std::optional<qsizetype> writtenAtCancel;
        SlowReader::Clock::time_point start;
        probe.onTick = [&] {
            QProgressDialog* progress = seen.look(start);
            if (progress == nullptr)
                return;
            if (c.cancel && !writtenAtCancel) {
                // With the reader held still, what it has taken plus what waits in the pipe is all
                // that the save has written so far. The lock is kept during the click, so the sum
                // still holds when the cancel takes effect.
                const auto held = reader.hold();
                int inPipe = 0;
                ASSERT_EQ(ioctl(fifo.reader(), FIONREAD, &inPipe), 0);
                writtenAtCancel = reader.taken().size() + inPipe;
                ProgressSeen::cancel(progress);
            }
        };
        SlowReader::Clock::time_point end;
        // Queued to run inside exec(). The click returns only when the save is over, though events
        // are handled meanwhile, so `start` and `end` enclose the whole save. After a failure the
        // window is still open and has to be rejected for exec() to return.
        QTimer::singleShot(0, form5.get(), [&] {
            start = SlowReader::Clock::now();
            QTest::mouseClick(form5->Button1, Qt::LeftButton);
            end = SlowReader::Clock::now();
            if (form5->isVisible())
                form5->reject();
        });
        form5->exec();
        // The function refers to variables of this round, so it is taken away before the checks;
        // no later tick can then run it.
        probe.onTick = nullptr;
        if (c.cancel)
            std::this_thread::sleep_for(200ms);  // time for anything written after the cancel to arrive
        reader.finish();
        // First what the reader took, then what was left in the pipe: this is the order of
        // writing. finish() comes before, because taken() may be read without the lock only once
        // the thread has ended.
        const QByteArray received = reader.taken() + fifo.drain();

        EXPECT_EQ(errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
        ASSERT_FALSE(reader.taken().isEmpty());
        EXPECT_LT(probe.longestGap(reader.first(), end), FrozenFor) << "the window did not answer while the save ran";
        ASSERT_TRUE(seen.after) << "no progress was shown";
        EXPECT_GE(*seen.after, 500ms);
        ASSERT_FALSE(seen.texts.isEmpty());
        for (const QString& text : seen.texts) {
            const QRegularExpressionMatch match = progressText.match(text);
            ASSERT_TRUE(match.hasMatch()) << text.toStdString();
            EXPECT_LE(match.captured(1).toLongLong(), expected.size());
            EXPECT_EQ(match.captured(2).toLongLong(), expected.size());
        }
        // The block arrives complete exactly when no error is expected; a stalled or cancelled
        // save must have stopped short of it.
        EXPECT_EQ(received.size() == expected.size(), c.error.isEmpty()) << received.size();
        EXPECT_TRUE(expected.startsWith(received)) << "the reader got another text than the start of the block";
        if (c.cancel) {
            ASSERT_TRUE(writtenAtCancel);
            EXPECT_EQ(received.size(), *writtenAtCancel) << "written after the cancel";
        }
        if (c.stopAfter < expected.size()) {
            EXPECT_GE(end - start, 1s) << "a second without progress ends the save, not less";
        }
    }
}

// A save of an answer that takes seconds to lay out into its lines (a pasted table of
// megabytes): the window paints throughout, and after half a second the save shows the lines
// prepared with "Отмена". "Отмена" writes nothing and leaves the save window open. A change
// of the window's width while the save runs gives the lines at the new width.
TEST_F(SaveFilesTest, SaveOfALongAnswerKeepsTheWindowAnsweringAndCanBeCancelled)
{
    using namespace std::chrono_literals;
    QStringList numbers;
    for (int i = 0; i < 100; ++i)
        numbers << QString::number((i * 37) % 199 - 99);
    const QString row = numbers.join(QLatin1Char('\t'));
    QStringList rows;
    for (int i = 0; i < 10'000; ++i)
        rows << row;
    // 3.4 MB in 2,000,000 pieces of text, which Qt shapes one by one: seconds of work.
    const QString table = rows.join(QLatin1Char('\n'));
    const QRegularExpression progressText(QStringLiteral("^Подготовлено (\\d+) из (\\d+) строк$"));
    const struct {
        const char* name;
        bool cancel;  // "Отмена" once the progress shows
        int widthAfter;  // the answer window's width from 100 ms into the save on; 0: unchanged
    } cases[] = {{"Отмена", true, 0}, {"the width changes", false, 150}};
    const Watchdog watchdog(120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // The second case changes the width, so each case starts from the same one. Pending events
        // are handled below before the save starts, which keeps them out of the measured time.
        controls.answer->resize(200, 200);
        controls.answer->setPlainText(table);  // nothing is laid out beyond the lines shown
        QApplication::processEvents();
        const QString name = QStringLiteral("long%1").arg(&c - cases);
        setPath(form2->Edit1, form2->Edit2, form2->Edit3, QStringLiteral("C"), name, QStringLiteral("txt"));
        PaintProbe probe(main.get());
        ProgressSeen seen;
        SlowReader::Clock::time_point start;
        probe.onTick = [&] {
            if (c.widthAfter != 0 && SlowReader::Clock::now() - start >= 100ms)
                controls.answer->resize(c.widthAfter, 200);
            QProgressDialog* progress = seen.look(start);
            if (progress != nullptr && c.cancel)
                ProgressSeen::cancel(progress);
        };
        SlowReader::Clock::time_point end;
        bool openAfter = false;
        QTimer::singleShot(0, form2.get(), [&] {
            start = SlowReader::Clock::now();
            QTest::mouseClick(form2->Button1, Qt::LeftButton);
            end = SlowReader::Clock::now();
            openAfter = form2->isVisible();
            if (openAfter)
                form2->reject();
        });
        form2->exec();
        probe.onTick = nullptr;

        // Holds for the cancelled save as well: giving up while the lines are prepared shows no
        // error box, unlike a cancel during the writing, which reports ECANCELED.
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_LT(probe.longestGap(start, end), FrozenFor) << "the window did not answer while the save ran";
        ASSERT_TRUE(seen.after) << "no progress was shown in a save of "
                                << std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count() << " ms";
        EXPECT_GE(*seen.after, 500ms);
        ASSERT_FALSE(seen.texts.isEmpty());
        for (const QString& text : seen.texts) {
            const QRegularExpressionMatch match = progressText.match(text);
            ASSERT_TRUE(match.hasMatch()) << text.toStdString();
            // Strictly less: the progress text counts lines that are done while others remain, and
            // it must not show the full number.
            EXPECT_LT(match.captured(1).toInt(), rows.size());
            EXPECT_EQ(match.captured(2).toInt(), rows.size());
        }
        // The window stays open only after a cancel. A completed save closes it, also when the
        // width changed on the way.
        EXPECT_EQ(openAfter, c.cancel);
        const std::optional<QByteArray> saved = Contents(inHome(name + QStringLiteral(".txt")));
        if (c.cancel) {
            EXPECT_FALSE(saved) << "a cancelled save wrote a file";
            continue;
        }
        // Built from the lines the workspace shows now, at the new width of 150, so lines broken
        // for the old width would not match. The table holds only digits, minus signs and tabs,
        // which are the same bytes in Latin-1 as in the locale's encoding.
        QByteArray expected;
        for (const QString& line : ws->displayedAnswerLines())
            expected += line.toLatin1() + "\r\n";
        expected += "\r\n";
        EXPECT_GT(expected.count('\n'), 4 * rows.size());  // the rows are wrapped
        ASSERT_TRUE(saved);
        EXPECT_TRUE(*saved == expected) << "the saved lines are not those the window shows";
    }
}

TEST_F(SaveFilesTest, EachSaveIsOneWriteSoItsBlockArrivesWholeOrNotAtAll)
{
    // A pipe takes a write of up to PIPE_BUF bytes whole or not at all, so a block that does
    // not fit into the room left must leave nothing of itself there. Written piece by piece,
    // its first pieces would fill the room, as they would interleave with another program's
    // block in a shared file.
    std::vector<Cell> cells;
    std::vector<std::string> texts;
    texts.reserve(64);
    for (int col = 1; col <= 8; ++col)
        for (int row = 1; row <= 8; ++row) {
            texts.push_back(std::to_string(10 * col + row));
            cells.push_back({col, row, texts.back().c_str()});
        }
    setMatrix(QStringLiteral("8"), QStringLiteral("8"), cells);  // a block of 274 bytes
    controls.answer->setPlainText(QStringLiteral("+\n") + QString(QLatin1Char('7')).repeated(20).append(QLatin1Char('\n')).repeated(8));
    const Watchdog watchdog(20);
    for (const SaveWindowCase& c : BothWindows) {
        SCOPED_TRACE(c.name);
        errors.clear();
        const QString name = QString::fromUtf8(c.matrix ? "room5" : "room2");
        Fifo fifo(inHome(name + QStringLiteral(".txt")));
        ASSERT_TRUE(fifo.isOpen());
        // The call returns the size really set. A system with larger memory pages rounds it up,
        // and then the sums of this test would not hold, so it is skipped there.
        if (fcntl(fifo.reader(), F_SETPIPE_SZ, 4096) != 4096)
            GTEST_SKIP() << "this system cannot make a pipe of one page";
        const QByteArray filler(4096 - 100, 'f');  // 100 bytes of room: each cell fits, no block
        ASSERT_EQ(fifo.fill(filler), filler.size());
        setPath(c.matrix ? form5->Edit1 : form2->Edit1, c.matrix ? form5->Edit2 : form2->Edit2,
                c.matrix ? form5->Edit3 : form2->Edit3, QStringLiteral("C"), name, QStringLiteral("txt"));
        c.matrix ? saveMatrix() : saveAnswer();
        EXPECT_EQ(errors, QStringList{ErrorBoxText(ErrorFor(EAGAIN).message())});
        const QByteArray drained = fifo.drain();
        EXPECT_TRUE(drained.startsWith(filler));
        // Compared as a string, so that a failure prints the very bytes that slipped into the
        // pipe.
        EXPECT_EQ(drained.mid(filler.size()).toStdString(), std::string()) << "part of the block was written";
        // With the room to take it, the same save arrives whole.
        errors.clear();
        // The drain above has emptied the pipe, and the window kept its path after the failure, so
        // nothing but the room has changed.
        c.matrix ? saveMatrix() : saveAnswer();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        const QByteArray block = fifo.drain();
        // The block really is larger than the 100 bytes left before, so the first attempt failed
        // for want of room.
        EXPECT_GT(block.size(), 100);
        EXPECT_TRUE(block.startsWith(c.matrix ? "\r\n11\t|21\t|" : "+\r\n77777"));
        EXPECT_TRUE(block.endsWith(c.matrix ? "88\t|\r\n" : "77777\r\n\r\n"));
    }
}

TEST(InOutCode, MapsSystemErrorsToTheCodesOfTheMessages)
{
    struct Case {
        int systemError;
        int code;
    };
    // Several system errors share one code: a missing folder, a file in place of a folder and a
    // name too long all give 3. Numbers that are not grouped, as in the last row, come back
    // unchanged.
    const std::vector<Case> cases = {
        {ENOENT, 3}, {ENOTDIR, 3}, {ENAMETOOLONG, 3},
        {EACCES, 5}, {EPERM, 5}, {EISDIR, 5}, {EROFS, 5}, {ETXTBSY, 5},
        {EMFILE, 4}, {ENFILE, 4},
        {ENOSPC, 101}, {EDQUOT, 101},
        {ENXIO, ENXIO}, {ELOOP, ELOOP}, {EFBIG, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.systemError));
        EXPECT_EQ(InOutCode(c.systemError), c.code);
    }
}

TEST(InOutCode, ANumberPassedThroughShowsAsItselfEvenWhereItEqualsAListedCode)
{
    struct Case {
        int systemError;
        int code;
        const char* message;
    };
    // The system's numbers overlap with the listed codes: EIO is 5, EINTR is 4 and ENETUNREACH is
    // 101 on Linux. ErrorFor has to remember whether a code was translated or passed through,
    // because the code alone would give EIO the message "File access denied".
    const std::vector<Case> cases = {
        {ENOENT, 3, "Invalid filename"},
        {EACCES, 5, "File access denied"},
        {ENOSPC, 101, "Disk full"},
        {EIO, 5, "I/O error 5"},          // not "File access denied"
        {EINTR, 4, "I/O error 4"},        // not "Too many open files"
        {ENETUNREACH, 101, "I/O error 101"},
        {ENXIO, ENXIO, "I/O error 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.systemError));
        const InOutError error = ErrorFor(c.systemError);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
    }
}

TEST(HostPath, ReadsDriveLettersAndBothSeparators)
{
    const QString home = QStringLiteral("/home/ann");
    struct Case {
        const char* path;
        // nullopt stands for a path that leads nowhere on this host: an unknown drive, more than
        // one character before the colon, or no separator after it.
        std::optional<QString> host;
    };
    // C leads to the home folder and Z to the root, in either case of the letter, and both kinds
    // of slash separate folders. The rest of the path is taken literally: the spaces of " x "
    // stay, and "." is not resolved. A space before the drive letter is not trimmed either, so
    // that path is refused.
    const std::vector<Case> cases = {
        {"C:\\2.txt", QStringLiteral("/home/ann/2.txt")},
        {"c:\\a\\b.txt", QStringLiteral("/home/ann/a/b.txt")},
        {"C:/a\\b/c.txt", QStringLiteral("/home/ann/a/b/c.txt")},
        {"Z:\\tmp\\m.txt", QStringLiteral("/tmp/m.txt")},
        {"z:\\.", QStringLiteral("/.")},
        {"C:\\ x .txt", QStringLiteral("/home/ann/ x .txt")},
        {"D:\\2.txt", std::nullopt},
        {":\\2.txt", std::nullopt},
        {" C:\\2.txt", std::nullopt},
        {"CC:\\2.txt", std::nullopt},
        {"C:2.txt", std::nullopt},
        {"C:", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(HostPath(QString::fromUtf8(c.path), home), c.host);
    }
}

}  // namespace
