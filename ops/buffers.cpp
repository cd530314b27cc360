#include "ops/buffers.h"

#include "core/numbertext.h"
#include "forms/picture.h"
#include "workspace/workspace.h"

#include <QAbstractButton>
#include <QVariant>

#include <chrono>
#include <random>

namespace {

const char* const TagProperty = "Tag";
const QString ThinFish = QStringLiteral(":/m1");
const QString FatFish = QStringLiteral(":/m2");

static_assert(MatrixBuffer::Size == LastGridLine, "a buffer holds the whole grid");

std::mt19937 SeededFromClock()
{
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    return std::mt19937(seed);
}

}  // namespace

bool IsBufferFull(const QAbstractButton* button) { return button->property(TagProperty).toInt() == 1; }

void SetBufferFull(QAbstractButton* button, bool full)
{
    button->setIcon(Picture(full ? FatFish : ThinFish));
    button->setProperty(TagProperty, full ? 1 : 0);
}

void ClickBuffer(Workspace& workspace, MatrixBuffers& buffers, int k)
{
    QAbstractButton* button = buffers.button(k);
    if (button == nullptr)
        return;
    MatrixBuffer& buffer = buffers[k];
    if (IsBufferFull(button)) {
        for (int r = 1; r <= buffer.rows; ++r)
            for (int c = 1; c <= buffer.columns; ++c)
                workspace.setCell(c, r, buffer.texts[r - 1][c - 1]);
        return;
    }
    button->setIcon(Picture(FatFish));
    buffer.columns = static_cast<std::uint8_t>(workspace.value(Spin::aa));
    buffer.rows = static_cast<std::uint8_t>(workspace.value(Spin::bb));
    for (int r = 1; r <= buffer.rows; ++r)
        for (int c = 1; c <= buffer.columns; ++c)
            buffer.texts[r - 1][c - 1] = workspace.cell(c, r);
    button->setProperty(TagProperty, 1);
}

void PressBuffer(MatrixBuffers& buffers, int k, Qt::MouseButton pressed)
{
    if (pressed != Qt::RightButton)
        return;
    if (QAbstractButton* button = buffers.button(k))
        SetBufferFull(button, false);
}

void EmptyAllBuffers(MatrixBuffers& buffers)
{
    for (int k = 1; k <= MatrixBuffers::Count; ++k)
        if (QAbstractButton* button = buffers.button(k))
            button->setIcon(Picture(ThinFish));
    for (int k = 1; k <= MatrixBuffers::Count; ++k)
        if (QAbstractButton* button = buffers.button(k))
            button->setProperty(TagProperty, 0);
}

void FillRandomMatrix(Workspace& workspace)
{
    std::mt19937 generator = SeededFromClock();
    std::uniform_int_distribution<int> draw(0, 98);
    const int rows = workspace.rowCount();
    for (int r = 1; r <= rows; ++r) {
        const int columns = workspace.columnCount();
        for (int c = 1; c <= columns; ++c)
            workspace.setCell(c, r, FormatCount(draw(generator)));
    }
}
