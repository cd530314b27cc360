#pragma once

// The seven matrix buffers under the grid, shown as fish, and the random matrix.
//
// The buffers are a model: MatrixBuffers owns the stored texts, the block's size and which
// buffers are full, and tells every change of a full flag (fullChanged). Whoever shows them
// follows that signal: the main window's fish (SpeedButton1..SpeedButton7) take the fat fish
// (":/m2") while full and the thin fish (":/m1") while empty, with the flag as their "Tag".
//
// Texts move unconverted, character for character, each with the exact value it stood for when
// it was stored (as a report gave it), so a decimal an operation wrote comes back worth what it
// was. With aa = 2, bb = 1 and the row «1,50» «abc»:
//   ClickBuffer(1)                      -> buffer 1 full, holding «1,50» «abc», 2 × 1
//   cells changed, ClickBuffer(1)       -> the row is «1,50» «abc» again, the buffer stays full
//   PressBuffer(1, right), ClickBuffer(1) -> stores the current row, the old one is gone

#include "core/exact.h"

#include <QObject>
#include <QString>
#include <qnamespace.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

class Report;
class Sheet;

// One stored block: texts[r - 1][c - 1] holds cell (c, r) of the last store, values[r - 1][c - 1]
// its exact value (none where the report had none, or without a report).
struct MatrixBuffer {
    static constexpr int Size = 8;
    std::array<std::array<QString, Size>, Size> texts;
    std::array<std::array<std::optional<Rational>, Size>, Size> values;
    std::uint8_t columns = 0;  // aa's value at the last store
    std::uint8_t rows = 0;     // bb's value at the last store
};

// buffers[k] is buffer k, 1..7, all empty at first. The buffers outlive every reset of the
// workspace.
class MatrixBuffers : public QObject {
    Q_OBJECT

public:
    static constexpr int Count = 7;

    MatrixBuffer& operator[](int k) { return items_.at(index(k)); }
    const MatrixBuffer& operator[](int k) const { return items_.at(index(k)); }

    bool isFull(int k) const { return full_.at(index(k)); }
    // Buffer k becomes full or empty; fullChanged tells it where the flag really changes.
    void setFull(int k, bool full);

signals:
    void fullChanged(int k, bool full);

private:
    static std::size_t index(int k) { return static_cast<std::size_t>(k - 1); }

    std::array<MatrixBuffer, Count> items_;
    std::array<bool, Count> full_{};
};

// Left click on buffer k: an empty buffer stores the first value(aa) cells of the first
// value(bb) rows and becomes full; a full one writes its block back from cell (1, 1), whatever
// the visible size (hidden cells keep what lands there) and leaves aa and bb alone.
// Converts nothing and cannot fail. The report gives the exact values stored and hears every
// cell written with the value stored for it.
void ClickBuffer(Sheet& sheet, MatrixBuffers& buffers, int k, Report* report = nullptr);

// Any mouse button pressed on buffer k: the right one empties it (texts and size stay, never
// read before the next store). Left and middle do nothing here.
void PressBuffer(MatrixBuffers& buffers, int k, Qt::MouseButton pressed);

// The recycle bin: all seven buffers empty.
void EmptyAllBuffers(MatrixBuffers& buffers);

// The oyster: with a generator seeded from the clock anew on every call, cell (c, r) for
// r = 1..ParseCount(text of bb), c = 1..ParseCount(text of aa) (read anew for every row)
// receives an integer drawn uniformly from 0..98. A size text that is no integer raises
// ConvertError when it is read, keeping the rows written before. Counts beyond the grid stop
// at its last row and column. Nothing else changes.
void FillRandomMatrix(Sheet& sheet);
