#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include "workspace/exactfractions.h"

#include <array>
#include <optional>

#include <QFont>

// A fraction's text as a cell too narrow for it on one line shows it in exact fractions: its
// numerator (with the sign) over its denominator, in the largest font of at most three quarters
// of the cell's size (and at least 7 px) of which two lines of digits with the bar between them
// fit the height, where both parts fit
// the width; nothing where the text fits on one line, is no fraction, or a part would still not
// fit (the text is then shortened as any other, with "…").
//   "36223/9360" in a 50 x 24 px cell -> {"36223", "9360"};   "5/3" -> nothing (it fits)
struct BuiltUpFraction {
    QString numerator;
    QString denominator;
    QFont font;  // the parts' font
};
std::optional<BuiltUpFraction> BuildUpFraction(const QString& text, const QFont& cellFont, const QSize& room);

// The 9 × 9 texts of the grid, addressed [column, row]. Row 0 and column 0 are the header
// cells; the texts are kept whatever the visible size.
class MatrixModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int Size = 9;

    explicit MatrixModel(QObject* parent = nullptr);

    QString text(int column, int row) const;
    void setText(int column, int row, const QString& text);

    // A cell marked wrong by the practice check, with what its tooltip and its accessible
    // description say; the mark goes when the cell's text changes, or all of them at once.
    void markCell(int column, int row, const QString& note);
    void clearMarks();
    QString mark(int column, int row) const;
    bool hasMarks() const;

    int visibleColumns() const { return columns_; }
    int visibleRows() const { return rows_; }
    // Counts of grid columns and rows on show, header included (1..9).
    void setVisibleColumns(int count);
    void setVisibleRows(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::array<std::array<QString, Size>, Size> texts_;  // [column][row]
    std::array<std::array<QString, Size>, Size> marks_;  // [column][row], empty for none
    int columns_ = 2;
    int rows_ = 2;
};

// The grid view: fixed 50 × 24 px cells with lines, sky-blue header cells drawn as cells,
// in-place editing that writes every keystroke through to the model (Esc gives the cell back
// the text it had when the edit began), no scroll bars.
// A left double click anywhere on it, the open editor included, emits doubleClickedAnywhere
// (on the editor once Qt has delivered the click to it).
//
// The current cell is always a visible matrix cell, never a header:
//   Tab            right, from the last column to column 1 of the next row, from the last
//                  cell to the first; Shift+Tab the reverse. Tab never leaves the grid.
//   arrows         one cell, stopping at the matrix's edge
//   Home, End      column 1 or the last column of the row; with Ctrl the first or last cell
//   PgUp, PgDn     row 1 or the last row of the column
//   Ctrl+Tab, Ctrl+Shift+Tab   to the next or previous control of the window's focus order
// Every key that types a character opens the current cell's editor and lands in it, also
// just after a click on the current cell, while Qt still waits to see whether the click
// becomes a double click.
class MatrixGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int ColumnPitch = 51;  // 50 px cell + 1 px line
    static constexpr int RowPitch = 25;     // 24 px cell + 1 px line

    explicit MatrixGrid(QWidget* parent = nullptr);

    MatrixModel* matrix() const { return model_; }
    using QTableView::edit;

    // The selected rectangle of matrix cells (x = column, y = row), or the current cell alone.
    QRect selectedCells() const;

    // Ends an open edit of a cell as Enter does, its text kept; the grid has the focus again
    // where the editor had it.
    void finishEdit();

    // Where the tooltip of a long text finds the exact value of a cell (nullptr: nowhere).
    void setKnownValue(const KnownValue* exact) { exact_ = exact; }
    const KnownValue* knownValue() const { return exact_; }

    // Typing never jumps to a cell by its text: the key belongs to the current cell.
    void keyboardSearch(const QString& search) override;

Q_SIGNALS:
    void doubleClickedAnywhere();
    // Ctrl+C and Ctrl+V (and the platform's other copy and paste keys) outside the editor.
    void copyRequested(const QRect& cells);
    void pasteRequested(int column, int row);
    // The in-place editor of a cell opened (before any key reaches it) and closed (before the
    // next cell's editor opens).
    void editStarted();
    void editFinished();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cancelDelayedEdit();

    MatrixModel* model_;
    QPointer<QWidget> editor_;  // the open editor, between editStarted and editFinished
    QPersistentModelIndex editCell_;  // its cell, and the text the cell had when it opened
    QString editStartText_;
    const KnownValue* exact_ = nullptr;
};
