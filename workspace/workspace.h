#pragma once

#include "core/sheet.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class MatrixGrid;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;
class SpinField;

// The main window's controls that hold the shared state. The window owns them and hands them
// to its Workspace; nothing else holds them.
struct WorkspaceControls {
    QWidget* window = nullptr;  // where the factor fields are found by object name
    MatrixGrid* grid = nullptr;
    SpinField* aa = nullptr;  // columns
    SpinField* bb = nullptr;  // rows
    SpinField* men1 = nullptr;
    SpinField* men2 = nullptr;
    SpinField* menstolb1 = nullptr;
    SpinField* menstolb2 = nullptr;
    SpinField* sl1 = nullptr;
    SpinField* sl2 = nullptr;
    QLabel* znak = nullptr;
    QPlainTextEdit* answer = nullptr;  // Memo1
};

// Everything an operation of the main window can change, as the controls hold it: the sheet's
// texts, which of y2..y8 are shown and the grid's visible counts.
struct WorkspaceState : SheetTexts {
    std::array<bool, 7> factorShown{};  // y2..y8
    int gridColumns = 0;
    int gridRows = 0;

    bool operator==(const WorkspaceState&) const = default;
};

// The state that every operation of the main window shares, over the controls that hold it.
// Cells are addressed (column, row), both 0..8; row 0 and column 0 are the headers.
class Workspace {
public:
    explicit Workspace(const WorkspaceControls& controls);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Cells, visible or not.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // Spin fields: the text, the value (1 where the text is not an integer), and writing a
    // value clamped to 1..8, which runs the size change at once when the text of aa or bb
    // really changes.
    QString text(Spin field) const;
    int value(Spin field) const;
    void writeValue(Spin field, int value);

    // The count of a loop over the visible columns or rows: the text of aa (bb) as a count,
    // read when the loop starts, and never beyond the grid's last column (row), 8.
    //   "3" -> 3     "" -> ConvertError     "$1F" -> 8
    int columnCount() const;
    int rowCount() const;

    // Factor fields by kind and number (see FactorFieldName); a number that names no field
    // reads as empty and takes no text.
    QString factorText(Factor kind, int number = 0) const;
    void setFactorText(Factor kind, int number, const QString& text);

    bool signFlag() const { return signFlag_; }
    void setSignFlag(bool flag);  // also writes Znak: "+" or "-"
    void flipSign() { setSignFlag(!signFlag_); }

    // The answer window.
    void clearAnswer();                         // empty, caret at the start
    void insertAnswer(const QString& text);     // at the caret, caret after it
    void addAnswerLine();                       // CR LF at the end unless the last line is empty
    QString answerText() const;                 // lines joined by CR LF
    QStringList displayedAnswerLines() const;   // every wrapped piece, at the current width and font
    // Runs writes to the answer window as one batch: the window lays its text out once at the
    // end and not after every write (several times faster for 8 × 8). What was written stays
    // when an error ends the writes early.
    void batchAnswer(const std::function<void()>& writes);
    // Forgets the answer window's own undo of typing (an operation's writes are undone by the
    // program's history instead).
    void forgetAnswerUndo();

    // The whole state, and putting it back without running the size change.
    WorkspaceState snapshot() const;
    void restore(const WorkspaceState& state);

    // The size change (aa or bb changed): grid counts from the values, the visible matrix
    // "0", factor fields y2..y_n shown with n = ParseCount(text of bb) (ConvertError after
    // hiding them all).
    void ChangeSize();
    // y2..y_n shown for n = value(bb), the others hidden; texts untouched.
    void UpdateFactorFields();
    // "Сбросить всё": every matrix cell "0", factors and row numbers to their start, answer
    // empty, sign "+". Sizes, headers and factor visibility stay.
    void ResetAll();

private:
    SpinField* spin(Spin field) const;
    QLineEdit* factorField(Factor kind, int number) const;

    WorkspaceControls c_;
    bool signFlag_ = true;
    mutable QHash<QString, QPointer<QLineEdit>> fields_;  // found by name once, then kept
    // The answer text as last read, while the answer window has not changed since: snapshots
    // of an unchanged answer share one string instead of copying it.
    mutable QString answerCache_;
    mutable bool answerCached_ = false;
    int answerBatches_ = 0;  // inside a batch the window reports its changes only at the end
    std::unique_ptr<QObject> watch_;  // ends the watch on the answer window with the workspace
};
