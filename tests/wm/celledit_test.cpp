// An edit of a cell is one undo step from its first key, with clicks and keys that come from the
// X server as a person's do: xdotool types them while the window's event loop runs, at a
// person's pace and as fast as it can. Run by ctest through tools/with-window-manager.sh.
#include "app/tform1.h"
#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

struct Pace {
    const char* name;
    int delayMs;  // between two keys or clicks of xdotool
};

void PrintTo(const Pace& pace, std::ostream* out) { *out << pace.name; }

class RealEditTest : public MainWindowTest, public testing::WithParamInterface<Pace> {
public:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            << "xdotool is not installed (tools/deps.sh installs it)";
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through tools/with-window-manager.sh";
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        // 2 1 0 / 1 3 1 / 0 1 4, each cell typed as a step of its own.
        form().aa->setValue(3);
        form().bb->setValue(3);
        const char* const rows[3][3] = {{"2", "1", "0"}, {"1", "3", "1"}, {"0", "1", "4"}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                typeIntoCell(c, r, QString::fromLatin1(rows[r - 1][c - 1]));
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(1, 1));
        QApplication::processEvents();
    }

    using MainWindowTest::cell;
    MatrixGrid* grid() { return form().ShMatriza; }
    std::size_t steps() { return form().history().undoCount(); }
    bool editing() { return grid()->indexWidget(grid()->currentIndex()) != nullptr; }

    // One xdotool command, while this window's event loop goes on.
    void xdotool(QStringList arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QTest::qWait(50);  // the last events reach the window
    }
    QString delay() const { return QString::number(GetParam().delayMs); }
    void keys(const QStringList& names) { xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), delay()} + names); }
    void type(const QString& text) { xdotool({QStringLiteral("type"), QStringLiteral("--delay"), delay(), text}); }
    // Clicks (two for a double click) in the middle of a cell.
    void click(int column, int row, int count = 1)
    {
        const QPoint at = grid()->viewport()->mapTo(&form(), grid()->visualRect(grid()->model()->index(row, column)).center());
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(form().winId()),
                 QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                 QString::number(count), QStringLiteral("--delay"), QString::number(count > 1 ? 60 : 0), QStringLiteral("1")});
    }
    static void pause() { QTest::qWait(QApplication::doubleClickInterval() + 150); }
};

struct Way {
    const char* name;
    std::function<void(RealEditTest&)> open;
    std::size_t extraSteps = 0;  // the double click's Compute
};

const Way Ways[] = {
    {"a click on another cell", [](RealEditTest& t) { t.click(3, 3); }},
    {"a click on another cell and a pause", [](RealEditTest& t) {
         t.click(3, 3);
         t.pause();
     }},
    {"a click on the current cell", [](RealEditTest& t) {
         t.click(3, 3);
         t.pause();
         t.click(3, 3);
     }},
    {"keys on the current cell", [](RealEditTest& t) { t.keys({QStringLiteral("ctrl+End")}); }},
    {"F2", [](RealEditTest& t) { t.keys({QStringLiteral("ctrl+End"), QStringLiteral("F2")}); }},
    {"a double click", [](RealEditTest& t) {
         t.click(3, 3);
         t.pause();
         t.click(3, 3, 2);
     }, 1},
};

TEST_P(RealEditTest, AnEditIsOneStepFromItsFirstKeyWhateverTheWayIntoIt)
{
    for (const Way& way : Ways) {
        SCOPED_TRACE(way.name);
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(1, 1));
        pause();
        ASSERT_EQ(cell(3, 3), QStringLiteral("4"));
        const std::size_t before = steps();
        way.open(*this);
        type(QStringLiteral("75"));
        keys({QStringLiteral("Return")});
        EXPECT_FALSE(editing());
        EXPECT_EQ(cell(3, 3), QStringLiteral("75"));
        EXPECT_EQ(steps(), before + way.extraSteps + 1);
        keys({QStringLiteral("ctrl+z")});
        EXPECT_EQ(cell(3, 3), QStringLiteral("4"));
        keys({QStringLiteral("ctrl+shift+z")});
        EXPECT_EQ(cell(3, 3), QStringLiteral("75"));
        for (std::size_t k = 0; k <= way.extraSteps; ++k)
            keys({QStringLiteral("ctrl+z")});
        EXPECT_EQ(cell(3, 3), QStringLiteral("4"));
        EXPECT_EQ(steps(), before);
    }
}

TEST_P(RealEditTest, EachCellTypedAlongARowWithTabIsAStepOfItsOwn)
{
    const std::size_t before = steps();
    type(QStringLiteral("5\t6\t7"));
    keys({QStringLiteral("Return")});
    EXPECT_EQ(cell(1, 1), QStringLiteral("5"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("6"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("7"));
    EXPECT_EQ(steps(), before + 3);
    keys({QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z")});
    EXPECT_EQ(cell(1, 1), QStringLiteral("5"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("0"));
}

// Keys typed in the middle of a cell's text stay where the caret is, and the editor's own undo
// takes them back while it is open.
TEST_P(RealEditTest, KeysInTheMiddleOfACellsTextAndTheEditorsOwnUndo)
{
    const std::size_t before = steps();
    keys({QStringLiteral("ctrl+End"), QStringLiteral("F2"), QStringLiteral("Home")});
    type(QStringLiteral("12"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("124"));
    keys({QStringLiteral("ctrl+z")});
    EXPECT_TRUE(editing());
    EXPECT_EQ(cell(3, 3), QStringLiteral("4"));
    type(QStringLiteral("9"));
    keys({QStringLiteral("Return")});
    EXPECT_EQ(cell(3, 3), QStringLiteral("94"));
    EXPECT_EQ(steps(), before + 1);
    keys({QStringLiteral("ctrl+z")});
    EXPECT_EQ(cell(3, 3), QStringLiteral("4"));
}

std::string PaceName(const testing::TestParamInfo<Pace>& pace) { return pace.param.name; }

INSTANTIATE_TEST_SUITE_P(Paces, RealEditTest, testing::Values(Pace{"Person", 120}, Pace{"Fast", 0}), PaceName);

}  // namespace
