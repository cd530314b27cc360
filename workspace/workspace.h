#pragma once

#include "core/sheet.h"
#include "workspace/exactfractions.h"
#include "workspace/practiceswitch.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>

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

// The state that every operation of the main window shares, over the controls that hold it: the
// sheet of the operations for the program.
class Workspace : public Sheet {
public:
    explicit Workspace(const WorkspaceControls& controls);
    ~Workspace() override;

    QString cell(int column, int row) const override;
    void setCell(int column, int row, const QString& text) override;

    QString text(Spin field) const override;
    void writeValue(Spin field, int value) override;

    QString factorText(Factor kind, int number = 0) const override;
    void setFactorText(Factor kind, int number, const QString& text) override;
    void showFactorField(int row, bool shown) override;
    void setVisibleSize(int columns, int rows) override;

    bool signFlag() const override { return signFlag_; }
    void setSignFlag(bool flag) override;

    void clearAnswer() override;
    void insertAnswer(const QString& text) override;
    void addAnswerLine() override;
    QString answerText() const;                 // lines joined by CR LF
    QStringList displayedAnswerLines() const;   // every wrapped piece, at the current width and font
    // The same pieces handed one by one to `piece`, laid out in slices: after each slice of
    // about 20 ms, `between(blocksDone, blocks)` runs (it may run the event loop) and stops the
    // work by returning false (and so does this). Where the answer's text or width changed
    // meanwhile, `restart()` runs and the pieces come again from the first.
    bool forEachDisplayedAnswerLine(const std::function<void(QStringView)>& piece,
                                    const std::function<bool(int, int)>& between,
                                    const std::function<void()>& restart) const;
    // The window lays its text out once at the end of a batch and not after every write
    // (several times faster for 8 × 8).
    void batchAnswer(const std::function<void()>& writes) override;
    // Forgets the answer window's own undo of typing (an operation's writes are undone by the
    // program's history instead).
    void forgetAnswerUndo();

    // The answer window and the grid as widgets, whose fonts the settings window sets.
    QPlainTextEdit* answerWindow() const { return controls_.answer; }
    MatrixGrid* grid() const { return controls_.grid; }

    // Exact fractions: the switch, and where tooltips of long texts find exact values.
    ExactFractionsSwitch& exactFractions() { return exactFractions_; }
    // The practice mode: the switch, which the settings window and the main window share.
    PracticeSwitch& practice() { return practice_; }
    void setKnownValue(KnownValue exact) { knownValue_ = std::move(exact); }

    // The whole state, and putting it back without running the size change.
    WorkspaceState snapshot() const;
    void restore(const WorkspaceState& state);

private:
    SpinField* spin(Spin field) const;
    QLineEdit* factorField(Factor kind, int number) const;

    WorkspaceControls controls_;
    bool signFlag_ = true;
    mutable QHash<QString, QPointer<QLineEdit>> fields_;  // found by name once, then kept
    // The answer text as last read, while the answer window has not changed since: snapshots
    // of an unchanged answer share one string instead of copying it.
    mutable QString answerCache_;
    mutable bool answerCached_ = false;
    int answerBatches_ = 0;  // inside a batch the window reports its changes only at the end
    std::unique_ptr<QObject> watch_;  // ends the watch on the answer window with the workspace
    ExactFractionsSwitch exactFractions_;
    PracticeSwitch practice_;
    KnownValue knownValue_;
};
