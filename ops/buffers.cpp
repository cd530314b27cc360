/*
 * Stores blocks of the grid in buffers, writes them back, and fills the grid with random integers.
 * The full flag decides what ClickBuffer does: while it is clear, the visible block is copied in
 * and the flag set; while it is set, the block goes back through Operands with its stored exact
 * values. Emptying only clears the flag, and the next click then stores over the old block.
 */
#include "ops/buffers.h"

#include "core/numbertext.h"
#include "core/sheet.h"
#include "ops/operands.h"

#include <chrono>
#include <random>

namespace {

static_assert(MatrixBuffer::Size == LastGridLine, "a buffer holds the whole grid");

std::mt19937 SeededFromClock()
{
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    return std::mt19937(seed);
}

}  // namespace

void MatrixBuffers::setFull(int k, bool full)
{
    // A k outside 1..7 makes at() throw; 0 wraps round to a huge index.
    bool& flag = full_.at(index(k));
    if (flag == full)
        return;
    // The flag changes before the signal, so a slot that calls isFull sees the new state.
    flag = full;
    emit fullChanged(k, full);
}

void ClickBuffer(Sheet& sheet, MatrixBuffers& buffers, int k, Report* report)
{
    Operands o(sheet, report);
    MatrixBuffer& buffer = buffers[k];
    if (buffers.isFull(k)) {
        for (int r = 1; r <= buffer.rows; ++r)
            for (int c = 1; c <= buffer.columns; ++c)
                o.setCellText(c, r, buffer.texts[r - 1][c - 1], buffer.values[r - 1][c - 1]);
        return;
    }
    buffer.columns = static_cast<std::uint8_t>(sheet.value(Spin::aa));
    buffer.rows = static_cast<std::uint8_t>(sheet.value(Spin::bb));
    for (int r = 1; r <= buffer.rows; ++r)
        for (int c = 1; c <= buffer.columns; ++c) {
            const QString text = sheet.cell(c, r);
            buffer.texts[r - 1][c - 1] = text;
            buffer.values[r - 1][c - 1] = o.exactOf(c, r, text);
        }
    // Comes last, so that whoever hears fullChanged finds the block complete.
    buffers.setFull(k, true);
}

void PressBuffer(MatrixBuffers& buffers, int k, Qt::MouseButton pressed)
{
    if (pressed == Qt::RightButton)
        buffers.setFull(k, false);
}

void EmptyAllBuffers(MatrixBuffers& buffers)
{
    for (int k = 1; k <= MatrixBuffers::Count; ++k)
        buffers.setFull(k, false);
}

void FillRandomMatrix(Sheet& sheet)
{
    std::mt19937 generator = SeededFromClock();
    std::uniform_int_distribution<int> draw(0, 98);
    const int rows = sheet.rowCount();
    for (int r = 1; r <= rows; ++r) {
        const int columns = sheet.columnCount();
        for (int c = 1; c <= columns; ++c)
            sheet.setCell(c, r, FormatCount(draw(generator)));
    }
}
