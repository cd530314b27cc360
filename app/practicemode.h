#pragma once

// The practice mode in the main window: the student edits the grid into the matrix after one
// step and asks for a check ("Проверить шаг", Ctrl+Enter). The check (practice/checker.h)
// compares it, exactly, with the matrix the last accepted step or the program's last operation
// left, and the window shows its verdict in a line of its own under "Вычислить":
//   right  -> "Верно: R₂ ← R₂ − 3·R₁"; the step is one undo step and one journal entry marked as
//             the student's, and the typed matrix becomes the matrix the next check starts from;
//   wrong  -> the wrong cells marked (a frame and a cross; their tooltips and accessible
//             descriptions say so), the step recognised and the likely slip; with the setting
//             that allows it, "Показать" gives the right values (a hint, which the journal counts).
// Its controls are made the first time the mode is turned on; with the mode off they are hidden
// and the window reads, computes, shows and saves as without them.

#include "app/history.h"
#include "app/practicebase.h"
#include "journal/journal.h"
#include "ops/elimination.h"
#include "practice/checker.h"
#include "workspace/practiceswitch.h"
#include "workspace/workspace.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMainWindow;
class QPushButton;
class MatrixGrid;

class PracticeMode : public QObject {
    Q_OBJECT

public:
    struct Parts {
        QMainWindow* window;
        MatrixGrid* grid;
        Workspace& workspace;
        journal::Journal& journal;
        StepRecorder& recorder;
        EliminationArrays& elimination;
        std::shared_ptr<const PracticeBase>& base;
    };
    explicit PracticeMode(const Parts& parts);

    // Shows or hides the controls; turned on, the matrix on screen is what the next check
    // starts from.
    void show(bool on);
    // The matrix on screen becomes what the next check starts from; the marks and the verdict go.
    void startFromScreen();
    // Checks the grid as one step from the matrix the check starts from.
    void check();
    // The right values of the wrong cells of the last check, counted as a hint.
    void showRightValues();

    QPushButton* checkButton() const { return checkButton_; }
    QPushButton* showButton() const { return showButton_; }
    QLabel* verdictLine() const { return verdict_; }
    QAction* checkAction() const { return checkAction_; }

    // The matrix on screen as what a check starts from.
    static std::shared_ptr<const PracticeBase> BaseOf(const Workspace& workspace, const journal::Journal& journal);

private:
    void say(const QString& text);
    void accept(const practice::Verdict& verdict);
    void markWrong(const practice::Verdict& verdict, bool withValues);

    Parts parts_;
    QPushButton* checkButton_;
    QPushButton* showButton_;
    QLabel* verdict_;
    QAction* checkAction_;
    std::optional<practice::Verdict> last_;  // the last wrong verdict, for "Показать"
    bool shown_ = false;                     // its right values already shown (one hint)
};

// The step in the journal's notation, on screen: "R₁ ↔ R₂", "R₃ ← 2·R₃", "R₁ ← R₁ / 3",
// "R₃ ← R₃ − 2·R₁", the elimination step as its rows: "R₂ ← R₂ − (1/3)·R₁, R₃ ← R₃ − (2/3)·R₁".
QString StepLabel(const practice::Step& step);
// What a verdict says, for the level of telling given.
QString VerdictText(const practice::Verdict& verdict, PracticeSwitch::Tells tells);
