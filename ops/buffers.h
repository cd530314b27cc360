#pragma once

// The seven matrix buffers under the grid, shown as fish, and the random matrix.
//
// A buffer's full flag is the integer property "Tag" of its button (SpeedButton1..SpeedButton7,
// found by object name in the main window): 0 empty, 1 full, absent counts as 0. The flag and
// the button's picture change together, so the fat fish (":/m2") shows exactly while the flag
// is 1 and the thin fish (":/m1") while it is 0. The buffer itself holds only the stored texts
// and the block's size.
//
// Texts move unconverted, character for character. With aa = 2, bb = 1 and the row «1,50» «abc»:
//   ClickBuffer(1)                      -> buffer 1 full, holding «1,50» «abc», 2 × 1
//   cells changed, ClickBuffer(1)       -> the row is «1,50» «abc» again, the buffer stays full
//   PressBuffer(1, right), ClickBuffer(1) -> stores the current row, the old one is gone

#include <QString>
#include <qnamespace.h>

#include <array>
#include <cstdint>

class QAbstractButton;
class Workspace;

// One stored block: texts[r - 1][c - 1] holds cell (c, r) of the last store.
struct MatrixBuffer {
    static constexpr int Size = 8;
    std::array<std::array<QString, Size>, Size> texts;
    std::uint8_t columns = 0;  // aa's value at the last store
    std::uint8_t rows = 0;     // bb's value at the last store
};

// buffers[k] is buffer k, 1..7, shown by its button (a fish), which the main window hands
// over. The buffers outlive every reset of the workspace.
struct MatrixBuffers {
    static constexpr int Count = 7;
    std::array<MatrixBuffer, Count> items;
    std::array<QAbstractButton*, Count> buttons{};
    MatrixBuffer& operator[](int k) { return items.at(static_cast<std::size_t>(k - 1)); }
    const MatrixBuffer& operator[](int k) const { return items.at(static_cast<std::size_t>(k - 1)); }
    // The button of buffer k, or nullptr when it has none.
    QAbstractButton* button(int k) const { return buttons.at(static_cast<std::size_t>(k - 1)); }
};

// The button's "Tag" is 1.
bool IsBufferFull(const QAbstractButton* button);

// Sets the flag and the picture: ":/m2" full, ":/m1" empty (one drawing each, shared by the seven).
void SetBufferFull(QAbstractButton* button, bool full);

// Left click on buffer k: an empty buffer stores the first value(aa) cells of the first
// value(bb) rows and becomes full; a full one writes its block back from cell (1, 1), whatever
// the visible size (hidden cells keep what lands there) and leaves aa and bb alone.
// Converts nothing and cannot fail; a buffer without its button does nothing.
void ClickBuffer(Workspace& workspace, MatrixBuffers& buffers, int k);

// Any mouse button pressed on buffer k: the right one empties it (texts and size stay, never
// read before the next store). Left and middle do nothing here.
void PressBuffer(MatrixBuffers& buffers, int k, Qt::MouseButton pressed);

// The recycle bin: all seven buffers empty, the pictures first.
void EmptyAllBuffers(MatrixBuffers& buffers);

// The oyster: with a generator seeded from the clock anew on every call, cell (c, r) for
// r = 1..ParseCount(text of bb), c = 1..ParseCount(text of aa) (read anew for every row)
// receives an integer drawn uniformly from 0..98. A size text that is no integer raises
// ConvertError when it is read, keeping the rows written before. Counts beyond the grid stop
// at its last row and column. Nothing else changes.
void FillRandomMatrix(Workspace& workspace);
