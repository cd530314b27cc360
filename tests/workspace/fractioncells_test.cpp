// Fractions in the grid's 50 px cells with exact fractions on: one too long for the cell's line
// stands built up, numerator over denominator in a smaller font, where it fits so; with the mode
// off, and for every other text, the grid draws exactly as the item view's own drawing does.
#include "core/exact.h"
#include "workspace/matrixgrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTest>

#include <optional>

namespace {

struct FractionCase {
    const char* text;
    std::optional<std::pair<const char*, const char*>> parts;  // none: drawn on one line
};

class FractionCellsTest : public testing::Test {
protected:
    void SetUp() override
    {
        wasOn_ = ExactFractionsOn();
        // The cells' font as the program's forms give it: a serif of 16 px.
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(16);
        for (MatrixGrid* grid : {&grid_, &plain_}) {
            grid->setFont(font);
            grid->resize(4 * MatrixGrid::ColumnPitch + 4, 3 * MatrixGrid::RowPitch + 4);
            grid->matrix()->setVisibleColumns(4);
            grid->matrix()->setVisibleRows(3);
            const char* const texts[2][3] = {{"36223/9360", "5/3", "-0,615384615384615"}, {"161/144", "2", "123456789/987654321"}};
            for (int r = 1; r <= 2; ++r)
                for (int c = 1; c <= 3; ++c)
                    grid->matrix()->setText(c, r, QString::fromUtf8(texts[r - 1][c - 1]));
            grid->show();
        }
        // The item view's own drawing of each text, as the grid drew before fractions stood built up.
        plain_.setItemDelegate(new QStyledItemDelegate(&plain_));
        plain_.setTextElideMode(Qt::ElideRight);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain_));
    }
    void TearDown() override { SetExactFractionsOn(wasOn_); }

    QImage cell(MatrixGrid& grid, int column, int row)
    {
        grid.viewport()->update();
        QApplication::processEvents();
        return grid.viewport()->grab(grid.visualRect(grid.model()->index(row, column))).toImage();
    }
    QSize room()
    {
        return grid_.visualRect(grid_.model()->index(1, 1)).size() - QSize(2 * (grid_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1), 0);
    }

    MatrixGrid grid_;
    MatrixGrid plain_;
    bool wasOn_ = false;
};

TEST_F(FractionCellsTest, AFractionTooLongForTheLineIsBuiltUpWhereItsPartsFit)
{
    const FractionCase cases[] = {
        {"36223/9360", std::pair{"36223", "9360"}},
        {"-36223/9360", std::pair{"-36223", "9360"}},
        {"161 / 144", std::pair{"161", "144"}},
        {"5/3", std::nullopt},                    // fits on one line
        {"123456789/987654321", std::nullopt},    // a part does not fit: shortened with "…"
        {"1,66666666666667", std::nullopt},       // no fraction
        {"1/2/3333333", std::nullopt},            // not one fraction
        {"/1234567", std::nullopt},
    };
    for (const FractionCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parts = BuildUpFraction(QString::fromUtf8(c.text), grid_.font(), room());
        ASSERT_EQ(parts.has_value(), c.parts.has_value());
        if (!parts)
            continue;
        EXPECT_EQ(parts->numerator, QString::fromUtf8(c.parts->first));
        EXPECT_EQ(parts->denominator, QString::fromUtf8(c.parts->second));
        EXPECT_LT(parts->font.pixelSize(), QFontInfo(grid_.font()).pixelSize());
        EXPECT_GE(parts->font.pixelSize(), 7);
    }
}

TEST_F(FractionCellsTest, WithTheModeOffEveryCellIsDrawnAsTheViewDrawsIt)
{
    SetExactFractionsOn(false);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << c << ", " << r);
            EXPECT_EQ(cell(grid_, c, r), cell(plain_, c, r));
        }
    // With the mode on only the fractions that do not fit their line look otherwise.
    SetExactFractionsOn(true);
    const struct {
        int column, row;
        bool builtUp;
    } cells[] = {{1, 1, true}, {2, 1, false}, {3, 1, false}, {1, 2, true}, {2, 2, false}, {3, 2, false}};
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << c.column << ", " << c.row);
        const QImage drawn = cell(grid_, c.column, c.row);
        EXPECT_EQ(drawn != cell(plain_, c.column, c.row), c.builtUp);
        if (!c.builtUp)
            continue;
        // The bar: a row of ink across the middle, with ink above it and below it.
        const int middle = drawn.height() / 2;
        const auto inkIn = [&](int from, int to) {
            int n = 0;
            for (int y = from; y < to; ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    n += qGray(drawn.pixel(x, y)) < 128 ? 1 : 0;
            return n;
        };
        int barRow = -1;
        for (int y = middle - 2; y <= middle + 2; ++y)
            if (inkIn(y, y + 1) >= drawn.width() / 3)
                barRow = y;
        ASSERT_GE(barRow, 0) << "no bar";
        EXPECT_GT(inkIn(0, barRow - 1), 10);
        EXPECT_GT(inkIn(barRow + 2, drawn.height()), 10);
    }
}

}  // namespace
