// Cursor number 1 on widgets: the standard arrow without a file, else every frame in turn on
// every widget that still lives.
#include "cursor/anicursor.h"
#include "forms/widgetcursor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace {

TEST(WidgetCursor, TheArrowWithoutAFile)
{
    QTemporaryDir dir;
    QWidget grid;
    grid.setCursor(Qt::PointingHandCursor);
    EXPECT_FALSE(LoadCursorNumber1(dir.filePath(QStringLiteral("Skull.ani"))));
    UseCursorNumber1(&grid);
    EXPECT_EQ(grid.cursor().shape(), Qt::ArrowCursor);
}

TEST(WidgetCursor, CursorNumber1AnimatesItsWidgets)
{
    // The program's own cursor, copied beside the build's bin/ folder.
    ASSERT_TRUE(LoadCursorNumber1(QCoreApplication::applicationDirPath() + QStringLiteral("/../Skull.ani")));
    AnimatedCursor* cursor = CursorNumber1();
    ASSERT_NE(cursor, nullptr);
    ASSERT_GT(cursor->data().steps.size(), 1U);

    QWidget grid;
    grid.setCursor(Qt::PointingHandCursor);
    auto gone = std::make_unique<QWidget>();
    UseCursorNumber1(&grid);
    UseCursorNumber1(gone.get());
    gone.reset();
    for (std::size_t n = 0; n < cursor->data().steps.size() + 1; ++n) {
        const AniStep& step = cursor->data().steps[std::size_t(cursor->currentStep())];
        const AniFrame& frame = cursor->data().frames[std::size_t(step.frame)];
        SCOPED_TRACE(n);
        EXPECT_EQ(grid.cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(grid.cursor().hotSpot(), frame.hotSpot);
        EXPECT_EQ(grid.cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32), frame.image);
        cursor->advance();
    }
    EXPECT_FALSE(LoadCursorNumber1(QStringLiteral("missing.ani")));
    EXPECT_EQ(CursorNumber1(), nullptr);
}

}  // namespace
