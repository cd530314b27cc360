// The seven fish, the recycle bin and the oyster through the main window's real buttons: each
// press and click reaches its buffer, and each fish shows what its buffer holds. What the
// buffers store and write back is tested over a plain sheet (tests/ops/buffers_test.cpp).
#include "app/tform1.h"
#include "tests/support/cellblock.h"
#include "tests/support/mainwindow_fixture.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace {

QImage Picture(const QIcon& icon) { return icon.pixmap(QSize(48, 48)).toImage(); }

class FishTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetDecimalSeparator(QLatin1Char(','));
        fish = {form().SpeedButton1, form().SpeedButton2, form().SpeedButton3, form().SpeedButton4,
                form().SpeedButton5, form().SpeedButton6, form().SpeedButton7};
        thin = Picture(QIcon(QStringLiteral(":/m1")));
        fat = Picture(QIcon(QStringLiteral(":/m2")));
        ASSERT_FALSE(thin.isNull());
        ASSERT_FALSE(fat.isNull());
        ASSERT_NE(thin, fat) << "the two fish must look different";
    }

    // Fish k as full or empty, by everything it shows: its picture, its "Tag", its tooltip and
    // the name a screen reader reads from it.
    void expectShows(int k, bool full)
    {
        SCOPED_TRACE(k);
        QAbstractButton* f = fish[k - 1];
        EXPECT_EQ(Picture(f->icon()), full ? fat : thin);
        EXPECT_EQ(f->property("Tag").toInt(), full ? 1 : 0);
        EXPECT_EQ(f->toolTip().startsWith(QStringLiteral("Пустой")), !full);
        EXPECT_EQ(f->accessibleName(), f->toolTip());
    }

    void left(int k) { QTest::mouseClick(fish[k - 1], Qt::LeftButton); }
    void press(int k, Qt::MouseButton button) { QTest::mouseClick(fish[k - 1], button); }

    std::array<QAbstractButton*, 7> fish{};
    QImage thin;
    QImage fat;
};

TEST_F(FishTest, AllFishStartThin)
{
    for (int k = 1; k <= 7; ++k)
        expectShows(k, false);
}

// Each click and press on a fish, the bin and the oyster, in turn; every row starts where the row
// before it left.
TEST_F(FishTest, EachButtonReachesItsBufferAndEachFishFollowsIt)
{
    form().aa->setFieldText(QStringLiteral("2"));
    form().bb->setFieldText(QStringLiteral("1"));
    const struct {
        const char* name;
        QString typed;  // written into the 2 × 1 matrix before the event, unless empty
        std::function<void()> event;
        std::vector<int> full;  // the fish shown full after it
        QString grid;
    } steps[] = {
        {"left on fish 2 stores", "a|b", [&] { left(2); }, {2}, "a|b"},
        {"left on fish 2 again writes back", "c|d", [&] { left(2); }, {2}, "a|b"},
        {"left on fish 6 stores", "e|f", [&] { left(6); }, {2, 6}, "e|f"},
        {"middle press changes nothing", "g|h", [&] { press(2, Qt::MiddleButton); }, {2, 6}, "g|h"},
        {"right press empties fish 6", "", [&] { press(6, Qt::RightButton); }, {2}, "g|h"},
        {"fish 2 still writes its block", "", [&] { left(2); }, {2}, "a|b"},
        {"left on fish 6 stores anew", "i|j", [&] { left(6); }, {2, 6}, "i|j"},
        {"the bin empties every fish", "", [&] { QTest::mouseClick(form().SpeedButton9, Qt::LeftButton); }, {}, "i|j"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (!s.typed.isEmpty())
            WriteBlock(ws(), s.typed);
        s.event();
        EXPECT_EQ(ReadBlock(ws(), QStringLiteral("x|x")).toStdString(), s.grid.toStdString());
        for (int k = 1; k <= 7; ++k)
            expectShows(k, std::find(s.full.begin(), s.full.end(), k) != s.full.end());
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

// The oyster fills the visible matrix with numbers 0..98, and an error of its size text is shown.
TEST_F(FishTest, TheOysterFillsTheVisibleMatrix)
{
    form().aa->setFieldText(QStringLiteral("3"));
    form().bb->setFieldText(QStringLiteral("2"));
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            ws().setCell(c, r, QStringLiteral("·"));
    QTest::mouseClick(form().SpeedButton8, Qt::LeftButton);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
            const QString text = ws().cell(c, r);
            if (r <= 2 && c <= 3) {
                const std::optional<qint32> value = TryParseCount(text);
                EXPECT_TRUE(value && *value >= 0 && *value <= 98 && FormatCount(*value) == text) << text.toStdString();
            } else {
                EXPECT_EQ(text, QStringLiteral("·")) << c << ", " << r;
            }
        }
    EXPECT_TRUE(errors().isEmpty());
    form().aa->setFieldText(QString());
    const qsizetype seen = errors().size();  // the size change reports the empty text already
    QTest::mouseClick(form().SpeedButton8, Qt::LeftButton);
    EXPECT_EQ(errors().mid(seen), QStringList{QStringLiteral("'' is not a valid integer value.")});
}

}  // namespace
