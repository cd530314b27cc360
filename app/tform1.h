#pragma once

// The main window: the form of resources/tform1.ui with its controls as direct members, one
// handler per control and event. A handler does one thing: run its operation inside Guarded().

#include "ops/buffers.h"
#include "ui_tform1.h"
#include "ops/elimination.h"
#include "app/history.h"
#include "app/practicebase.h"
#include "journal/journal.h"
#include "workspace/workspace.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class ExerciseWindow;
class JournalWindow;
class PracticeMode;
class QAction;
class QDialog;
class QKeyEvent;
class QToolButton;

namespace exercises {
struct Exercise;
}

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    Workspace& workspace() { return workspace_; }

    // The windows shown modally from this one: save answer, settings, About, save matrix. Each
    // is made by its maker the first time it is wanted (its button or menu item, or
    // secondaryWindow), as a child of this window, and kept from then on, hidden between
    // showings, so that it opens again with what it was left with. None exists while this
    // window is created.
    using WindowMaker = std::function<QDialog*(TForm1&)>;
    void setSecondaryWindows(WindowMaker form2, WindowMaker form3, WindowMaker form4, WindowMaker form5);
    // Form2..Form5 by number, made now where it does not exist yet; nullptr for another number
    // or a window without a maker.
    QDialog* secondaryWindow(int number);
    // The window of "Задание…", made now where it does not exist yet (none while this window is
    // created).
    ExerciseWindow* exerciseWindow();

    // Whether the widget `watched` takes an undo or redo key (Ctrl+Z; Ctrl+Shift+Z, Ctrl+Y)
    // itself rather than leave it to this window's undo and redo actions: a text field or the
    // answer window while it has typing of its own to undo or redo. Nothing for another key or
    // a widget of another window.
    std::optional<bool> keepsHistoryKey(QObject* watched, const QKeyEvent* key) const;

    const History& history() const { return recorder_.history(); }
    const journal::Journal& journal() const { return journal_; }

    // The practice mode's controls, made the first time the mode is on (nullptr before).
    PracticeMode* practice() const { return practice_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Creation of the window, after its controls are built.
    void FormCreate();

    // Workspace (size change, reset-all).
    void aaChange();
    void Button4Click();

    // Elimination step.
    void Button9Click();
    void Button1Click();
    void Button3Click();
    void ShMatrizaDblClick();

    // Row and column operations.
    void Button2Click();
    void Button5Click();
    void BitBtn2Click();
    void Button7Click();
    void Button6Click();
    void Button8Click();
    // Each character typed into ymn; a character replaced by the null character is discarded.
    void ymnKeyPress(QChar& key);

    // Matrix buffers (the fish), the recycle bin and the random matrix.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    // Every press of any mouse button over a fish, before its click.
    void SpeedButton1MouseDown(Qt::MouseButton button);
    void SpeedButton2MouseDown(Qt::MouseButton button);
    void SpeedButton3MouseDown(Qt::MouseButton button);
    void SpeedButton4MouseDown(Qt::MouseButton button);
    void SpeedButton5MouseDown(Qt::MouseButton button);
    void SpeedButton6MouseDown(Qt::MouseButton button);
    void SpeedButton7MouseDown(Qt::MouseButton button);
    void SpeedButton8Click();
    void SpeedButton9Click();

    // Secondary windows and the menu.
    void BitBtn1Click();
    void BitBtn3Click();
    void N1Click();
    void N2Click();
    void N31Click();
    void N32Click();
    // "Журнал": the journal's window, made on first use, shown and brought to the front;
    // closed again when it is open (Ctrl+J toggles it).
    void N4Click();
    // "Задание…": the exercise window, made on first use, for the current size; the exercise
    // chosen there goes into the grid as one step whose matrix the journal's next section names.
    void N5Click();
    void writeExercise(const exercises::Exercise& exercise);

    using MouseDownHandler = void (TForm1::*)(Qt::MouseButton);

    WorkspaceControls buildForm();
    // Fish k shows whether buffer k is full: its picture, its "Tag", its tooltip and the names
    // a screen reader reads from it.
    void showBufferState(int k, bool full);
    void limitTypedLengths();
    void connectControls();
    void connectFish();
    void connectMenu();
    void setUpGridCursor();
    void connectHistory();
    void connectExactFractions();
    // Ctrl+Shift+P turns the practice mode on and off; its controls are made when first on.
    void connectPractice();
    void showPractice(bool on);
    // Every visible cell written anew in the form of the moment, as one step.
    void rewriteCells();
    void copyCells(const QRect& cells);
    void pasteCells(int column, int row);
    // Shows a secondary window modally; its result is not used.
    static void showModal(QDialog* window);

    std::array<QToolButton*, MatrixBuffers::Count> fish_{};  // the buffers' buttons
    Workspace workspace_;
    MatrixBuffers buffers_;  // the fish's buffers, which the fish follow
    // Form2..Form5: how each is made, and the window once made.
    std::array<WindowMaker, 4> windowMakers_;
    std::array<QPointer<QDialog>, 4> secondaryWindows_;
    EliminationArrays elimination_;  // SourceMatrix, ResultMatrix, RowFactors
    journal::Journal journal_;       // every step in exact fractions, with det A
    JournalWindow* journalWindow_ = nullptr;
    ExerciseWindow* exerciseWindow_ = nullptr;
    QAction* undoAction_ = nullptr;  // the history's keys
    QAction* redoAction_ = nullptr;
    StepRecorder recorder_{workspace_, elimination_};  // undo and redo
    std::shared_ptr<const PracticeBase> practiceBase_;  // what the next practice check starts from
    PracticeMode* practice_ = nullptr;
};
