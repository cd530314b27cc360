#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

class MatrixGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class SpinField;

// The main window's controls that hold the shared state. The window owns them.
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

// The state that every operation of the main window shares, over the controls that hold it.
// Cells are addressed (column, row), both 0..8; row 0 and column 0 are the headers.
class Workspace {
public:
    explicit Workspace(const WorkspaceControls& controls);

    const WorkspaceControls& controls() const { return c_; }

    // Cells, visible or not.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // Spin fields: the text, the value (1 where the text is not an integer), and writing a
    // value clamped to 1..8, which runs the size change at once when the text of aa or bb
    // really changes.
    static QString text(const SpinField* field);
    static int value(const SpinField* field);
    static void writeValue(SpinField* field, int value);

    // Factor fields found by name: "y2".."y8", "ym1".."ym8", "ymn". Throws nothing; returns
    // nullptr for a name that names no field.
    QLineEdit* field(const QString& name) const;
    QString fieldText(const QString& name) const;
    void setFieldText(const QString& name, const QString& text);

    bool signFlag() const { return signFlag_; }
    void setSignFlag(bool flag);  // also writes Znak: "+" or "-"
    void flipSign() { setSignFlag(!signFlag_); }

    // The answer window.
    void clearAnswer();                         // empty, caret at the start
    void insertAnswer(const QString& text);     // at the caret, caret after it
    void addAnswerLine();                       // CR LF at the end unless the last line is empty
    QString answerText() const;                 // lines joined by CR LF
    QStringList displayedAnswerLines() const;   // every wrapped piece, at the current width and font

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
    WorkspaceControls c_;
    bool signFlag_ = true;
    mutable QHash<QString, QPointer<QLineEdit>> fields_;  // found by name once, then kept
};
