#include "ops/buffers.h"

#include "ops/sizecount.h"
#include "workspace/numbertext.h"
#include "workspace/picture.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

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

QAbstractButton* BufferButton(const Workspace& workspace, int k)
{
    QWidget* window = workspace.controls().window;
    if (window == nullptr)
        return nullptr;
    return window->findChild<QAbstractButton*>(QStringLiteral("SpeedButton") + FormatCount(k));
}

bool IsBufferFull(const QAbstractButton* button) { return button->property(TagProperty).toInt() == 1; }

void SetBufferFull(QAbstractButton* button, bool full)
{
    button->setIcon(Picture(full ? FatFish : ThinFish));
    button->setProperty(TagProperty, full ? 1 : 0);
}

void ClickBuffer(Workspace& workspace, MatrixBuffers& buffers, int k)
{
    QAbstractButton* button = BufferButton(workspace, k);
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
    buffer.columns = static_cast<std::uint8_t>(Workspace::value(workspace.controls().aa));
    buffer.rows = static_cast<std::uint8_t>(Workspace::value(workspace.controls().bb));
    for (int r = 1; r <= buffer.rows; ++r)
        for (int c = 1; c <= buffer.columns; ++c)
            buffer.texts[r - 1][c - 1] = workspace.cell(c, r);
    button->setProperty(TagProperty, 1);
}

void PressBuffer(Workspace& workspace, int k, Qt::MouseButton pressed)
{
    if (pressed != Qt::RightButton)
        return;
    if (QAbstractButton* button = BufferButton(workspace, k))
        SetBufferFull(button, false);
}

void EmptyAllBuffers(Workspace& workspace)
{
    for (int k = 1; k <= MatrixBuffers::Count; ++k)
        if (QAbstractButton* button = BufferButton(workspace, k))
            button->setIcon(Picture(ThinFish));
    for (int k = 1; k <= MatrixBuffers::Count; ++k)
        if (QAbstractButton* button = BufferButton(workspace, k))
            button->setProperty(TagProperty, 0);
}

void FillRandomMatrix(Workspace& workspace)
{
    std::mt19937 generator = SeededFromClock();
    std::uniform_int_distribution<int> draw(0, 98);
    const int rows = SizeCount(workspace.controls().bb);
    for (int r = 1; r <= rows; ++r) {
        const int columns = SizeCount(workspace.controls().aa);
        for (int c = 1; c <= columns; ++c)
            workspace.setCell(c, r, FormatCount(draw(generator)));
    }
}
