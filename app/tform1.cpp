#include "app/tform1.h"

#include "app/cursorfile.h"
#include "app/helpmessage.h"
#include "app/exercisewindow.h"
#include "app/menukeys.h"
#include "app/practicemode.h"
#include "journal/journalwindow.h"
#include "ops/buffers.h"
#include "ops/lineops.h"
#include "forms/widgetcursor.h"
#include "forms/windowplace.h"
#include "cursor/anicursor.h"
#include "workspace/answerlayout.h"
#include "forms/errorbox.h"
#include "workspace/celltable.h"
#include "workspace/factorfield.h"
#include "forms/makeform.h"
#include "forms/picture.h"
#include "forms/tooltipnames.h"
#include "core/numbertext.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <utility>

namespace {

// A fish's full flag as the button carries it, 1 full, 0 empty.
const char* const BufferTag = "Tag";
const QString ThinFish = QStringLiteral(":/m1");
const QString FatFish = QStringLiteral(":/m2");

QString BufferToolTip(int k, bool full)
{
    return full ? QCoreApplication::translate("TForm1", "Буфер %1: щелчок вставляет матрицу, правая кнопка очищает").arg(k)
                : QCoreApplication::translate("TForm1", "Пустой буфер %1: щелчок сохраняет матрицу").arg(k);
}

// Qt asks the widget with the focus whether it takes a key before a shortcut gets it
// (QEvent::ShortcutOverride), and its text fields take the undo and redo keys whether or not
// they have typing to take back. This answers for the main window's widgets instead: the
// widget takes the key where it keeps it (TForm1::keepsHistoryKey), else the window's action.
class HistoryKeyOverride : public QObject {
public:
    explicit HistoryKeyOverride(TForm1* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<bool> keeps = window_->keepsHistoryKey(watched, key);
        if (!keeps)
            return false;
        key->setAccepted(*keeps);
        return true;
    }

private:
    TForm1* window_;
};

// Every sequence of `keys`, once.
QList<QKeySequence> Distinct(const QList<QKeySequence>& keys)
{
    QList<QKeySequence> distinct;
    for (const QKeySequence& key : keys)
        if (!key.isEmpty() && !distinct.contains(key))
            distinct.append(key);
    return distinct;
}

}  // namespace

// The pictures live in a static library that nothing else references; this pulls them in.
static void InitResources() { Q_INIT_RESOURCE(resources); }

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), workspace_(buildForm())
{
    limitTypedLengths();
    connectControls();
    connectFish();
    connectMenu();
    FormCreate();
    connectHistory();
    connectExactFractions();
    connectPractice();
    recorder_.clear();  // the prepared window is where the history starts
    ShMatriza->setFocus();
}

TForm1::~TForm1()
{
    // The controls outlive this window's members: a cell editor still open when the grid is
    // destroyed closes then, and its signal must not reach the history that is already gone.
    disconnect(ShMatriza, nullptr, this, nullptr);
}

WorkspaceControls TForm1::buildForm()
{
    InitResources();
    // The window's first place on the screen, by its frame.
    MakeForm(this, QRect(237, 302, 1021, 457));
    UseHangingIndent(Memo1);
    WorkspaceControls controls;
    controls.window = this;
    controls.grid = ShMatriza;
    controls.aa = aa;
    controls.bb = bb;
    controls.men1 = men1;
    controls.men2 = men2;
    controls.menstolb1 = menstolb1;
    controls.menstolb2 = menstolb2;
    controls.sl1 = sl1;
    controls.sl2 = sl2;
    controls.znak = Znak;
    controls.answer = Memo1;
    return controls;
}

void TForm1::showBufferState(int k, bool full)
{
    QToolButton* fish = fish_.at(static_cast<std::size_t>(k - 1));
    fish->setIcon(Picture(full ? FatFish : ThinFish));
    fish->setProperty(BufferTag, full ? 1 : 0);
    fish->setToolTip(BufferToolTip(k, full));
    NameByToolTip(fish);
}

void TForm1::limitTypedLengths()
{
    for (QLineEdit* field : {y2, y3, y4, y5, y6, y7, y8})
        LimitTypedLength(field, 5);
    for (QLineEdit* field : {ym1, ym2, ym3, ym4, ym5, ym6, ym7, ym8, ymn})
        LimitTypedLength(field, 6);
    ymn->installEventFilter(this);  // after the limit, so the key filter sees a key first
}

void TForm1::connectControls()
{
    connect(aa, &SpinField::textChanged, this, &TForm1::aaChange);
    connect(bb, &SpinField::textChanged, this, &TForm1::aaChange);
    connect(ShMatriza, &MatrixGrid::doubleClickedAnywhere, this, &TForm1::ShMatrizaDblClick);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
}

void TForm1::connectFish()
{
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::SpeedButton7Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TForm1::SpeedButton8Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TForm1::SpeedButton9Click);
    fish_ = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7};
    for (int k = 1; k <= MatrixBuffers::Count; ++k)
        showBufferState(k, buffers_.isFull(k));
    connect(&buffers_, &MatrixBuffers::fullChanged, this, &TForm1::showBufferState);
    for (QToolButton* fish : fish_)
        fish->installEventFilter(this);
}

void TForm1::connectMenu()
{
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N31, &QAction::triggered, this, &TForm1::N31Click);
    connect(N32, &QAction::triggered, this, &TForm1::N32Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
    UseMenuBarKeys(this);
}

void TForm1::connectHistory()
{
    // A change of a size field by the user is one step with the size change it causes.
    for (SpinField* size : {aa, bb}) {
        connect(size, &SpinField::userChangeStarted, this, [this] { recorder_.begin(); });
        connect(size, &SpinField::userChangeFinished, this, [this] { recorder_.end(); });
    }
    // The journal's state is part of every step, and it sees every step before it is recorded.
    recorder_.keepJournal(&journal_);
    journal_.keepFile(journal::StateFolder());  // the file itself is made at the first step
    connect(ShMatriza, &MatrixGrid::editStarted, this, [this] { recorder_.editStarted(); });
    connect(ShMatriza, &MatrixGrid::editFinished, this, [this] { recorder_.editFinished(); });
    connect(ShMatriza, &MatrixGrid::copyRequested, this, &TForm1::copyCells);
    connect(ShMatriza, &MatrixGrid::pasteRequested, this, &TForm1::pasteCells);
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y, while this window is the active one.
    undoAction_ = new QAction(this);
    undoAction_->setShortcuts(Distinct(QKeySequence::keyBindings(QKeySequence::Undo)));
    redoAction_ = new QAction(this);
    redoAction_->setShortcuts(Distinct(QKeySequence::keyBindings(QKeySequence::Redo) +
                                       QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                           QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    for (QAction* action : {undoAction_, redoAction_})
        action->setShortcutContext(Qt::WindowShortcut);
    addActions({undoAction_, redoAction_});
    // An open editor of a cell closes first: what is typed after the undo or redo is a step of
    // its own, not the rest of an edit that the history has already ended.
    connect(undoAction_, &QAction::triggered, this, [this] {
        ShMatriza->finishEdit();
        recorder_.undo();
    });
    connect(redoAction_, &QAction::triggered, this, [this] {
        ShMatriza->finishEdit();
        recorder_.redo();
    });
    // The text field with the focus, wherever it is in this window (the grid's cell editor is
    // made anew for each edit), is asked before the actions: by an object of its own, as this
    // window already filters the events of the fish and of ymn, which must be seen only once.
    qApp->installEventFilter(new HistoryKeyOverride(this));
}

void TForm1::connectExactFractions()
{
    ExactFractionsSwitch& exact = workspace_.exactFractions();
    // Ctrl+D turns exact fractions on and off; the grid's corner shows that they are on.
    auto* toggle = new QAction(this);
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    toggle->setShortcutContext(Qt::WindowShortcut);
    addAction(toggle);
    connect(toggle, &QAction::triggered, this, [this] { Guarded([&] { workspace_.exactFractions().toggle(); }); });
    connect(&exact, &ExactFractionsSwitch::toggled, this, [this] {
        ShMatriza->viewport()->update();
        for (QLineEdit* field : findChildren<QLineEdit*>())
            field->update();
    });
    connect(&exact, &ExactFractionsSwitch::rewriteRequested, this, &TForm1::rewriteCells);
    workspace_.setKnownValue([this](bool factor, int index, const QString& text) {
        return factor ? journal_.factorValue(index, text)
                      : journal_.cellValue(index / (LastGridLine + 1), index % (LastGridLine + 1), text);
    });
}

void TForm1::connectPractice()
{
    PracticeSwitch& practice = workspace_.practice();
    auto* toggle = new QAction(this);
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    toggle->setShortcutContext(Qt::WindowShortcut);
    addAction(toggle);
    connect(toggle, &QAction::triggered, this, [this] { Guarded([&] { workspace_.practice().toggle(); }); });
    connect(&practice, &PracticeSwitch::toggled, this, [this](bool on) { Guarded([&] { showPractice(on); }); });
    // Every step but the student's typing leaves the matrix the next check starts from.
    recorder_.keepPractice(&practiceBase_, [this] {
        if (practice_ != nullptr && workspace_.practice().isOn())
            practice_->startFromScreen();
    });
    if (practice.isOn())
        showPractice(true);
}

void TForm1::showPractice(bool on)
{
    if (practice_ == nullptr) {
        if (!on)
            return;
        practice_ = new PracticeMode({this, ShMatriza, workspace_, journal_, recorder_, elimination_, practiceBase_});
    }
    ShMatriza->finishEdit();
    if (!on) {
        // What was typed and never checked reaches the journal now, as one step of its own.
        recorder_.step([] {});
        recorder_.holdTyping(false);
    }
    practice_->show(on);
    if (on)
        recorder_.holdTyping(true, [this] {
            if (practiceBase_ != nullptr && practiceBase_->journal == journal_.state())
                journal_.observe(practiceBase_->texts, workspace_.snapshot(), true);
        });
}

void TForm1::rewriteCells()
{
    ShMatriza->finishEdit();
    recorder_.step([&] { RewriteCells(workspace_, recorder_.report()); });
}

void TForm1::copyCells(const QRect& cells)
{
    QApplication::clipboard()->setText(CellsToTable(workspace_, cells));
}

void TForm1::pasteCells(int column, int row)
{
    const QString table = QApplication::clipboard()->text();
    recorder_.typingStep([&] { PasteTable(workspace_, column, row, table); });
}

std::optional<bool> TForm1::keepsHistoryKey(QObject* watched, const QKeyEvent* key) const
{
    const QKeySequence pressed(key->keyCombination());
    const bool undo = undoAction_->shortcuts().contains(pressed);
    if (!undo && !redoAction_->shortcuts().contains(pressed))
        return std::nullopt;
    auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || target->window() != this)
        return std::nullopt;
    // A text field, the answer window or the grid's editor with text of its own to undo or
    // redo keeps the keys; a spin field never does.
    if (auto* edit = qobject_cast<QLineEdit*>(target); edit != nullptr && !qobject_cast<SpinField*>(edit->parentWidget()))
        return undo ? edit->isUndoAvailable() : edit->isRedoAvailable();
    for (QWidget* w = target; w != nullptr; w = w->parentWidget())
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            return undo ? memo->document()->isUndoAvailable() : memo->document()->isRedoAvailable();
    return false;
}

void TForm1::setSecondaryWindows(WindowMaker form2, WindowMaker form3, WindowMaker form4, WindowMaker form5)
{
    windowMakers_ = {std::move(form2), std::move(form3), std::move(form4), std::move(form5)};
}

QDialog* TForm1::secondaryWindow(int number)
{
    if (number < 2 || number > 5)
        return nullptr;
    const auto k = static_cast<std::size_t>(number - 2);
    if (secondaryWindows_[k] == nullptr && windowMakers_[k])
        secondaryWindows_[k] = windowMakers_[k](*this);
    return secondaryWindows_[k];
}

void TForm1::showModal(QDialog* window)
{
    if (window != nullptr)
        window->exec();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        static constexpr std::array<MouseDownHandler, 7> handlers = {
            &TForm1::SpeedButton1MouseDown, &TForm1::SpeedButton2MouseDown, &TForm1::SpeedButton3MouseDown,
            &TForm1::SpeedButton4MouseDown, &TForm1::SpeedButton5MouseDown, &TForm1::SpeedButton6MouseDown,
            &TForm1::SpeedButton7MouseDown};
        for (std::size_t k = 0; k < fish_.size(); ++k)
            if (watched == fish_[k])
                (this->*handlers[k])(static_cast<QMouseEvent*>(event)->button());
    } else if (event->type() == QEvent::KeyPress && watched == ymn) {
        // Tab and Shift+Tab move the focus and Delete edits: Qt gives them a text, but they
        // type no character, so the key filter never sees them; nor the field's own keys with
        // Ctrl (select all, copy, paste, its undo and redo), whose text is a control character.
        const auto* press = static_cast<QKeyEvent*>(event);
        const QString typed = press->text();
        const int k = press->key();
        if (!typed.isEmpty() && k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_Delete &&
            !(press->modifiers() & Qt::ControlModifier)) {
            QChar key = typed.front();
            ymnKeyPress(key);
            if (key.isNull())
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        ReadDecimalSeparatorFromLocale();
    QMainWindow::changeEvent(event);
}

void TForm1::FormCreate()
{
    setUpGridCursor();
    Button4Click();
    for (int i = 1; i <= 8; ++i) {
        workspace_.setCell(0, i, FormatCount(i));
        workspace_.setCell(i, 0, FormatCount(i));
    }
}

void TForm1::setUpGridCursor()
{
    // Cursor number 1 is the animated one beside the program's folder, else the installed
    // copy; when none can be loaded, nothing is reported and the grid shows the arrow.
    LoadProgramCursor(QCoreApplication::applicationDirPath());
    UseCursorNumber1(ShMatriza);
}

void TForm1::aaChange() { recorder_.step([&] { workspace_.ChangeSize(); }); }

void TForm1::Button4Click() { recorder_.step([&] { ResetAll(workspace_); }); }

void TForm1::Button9Click() { recorder_.step([&] { PickFactors(workspace_, recorder_.report()); }); }

void TForm1::Button1Click() { recorder_.step([&] { ComputeStep(workspace_, elimination_, recorder_.report()); }); }

void TForm1::Button3Click() { recorder_.step([&] { PutBackResult(workspace_, elimination_, recorder_.report()); }); }

void TForm1::ShMatrizaDblClick() { Button1Click(); }

void TForm1::Button2Click() { recorder_.step([&] { SwapRows(workspace_, recorder_.report()); }); }

void TForm1::Button5Click() { recorder_.step([&] { SwapColumns(workspace_, recorder_.report()); }); }

void TForm1::BitBtn2Click() { recorder_.step([&] { MultiplyRows(workspace_, recorder_.report()); }); }

void TForm1::Button7Click() { recorder_.step([&] { DivideRows(workspace_, recorder_.report()); }); }

void TForm1::Button6Click() { recorder_.step([&] { CombineRows(workspace_, recorder_.report()); }); }

void TForm1::Button8Click() { recorder_.step([&] { ResetScaleFactors(workspace_, recorder_.report()); }); }

void TForm1::ymnKeyPress(QChar& key) { Guarded([&] { FilterCombinationFactorKey(key); }); }

void TForm1::SpeedButton1Click() { recorder_.step([&] { ClickBuffer(workspace_, buffers_, 1, recorder_.report()); }); }

void TForm1::SpeedButton2Click() { recorder_.step([&] { ClickBuffer(workspace_, buffers_, 2, recorder_.report()); }); }

void TForm1::SpeedButton3Click() { recorder_.step([&] { ClickBuffer(workspace_, buffers_, 3, recorder_.report()); }); }

void TForm1::SpeedButton4Click() { recorder_.step([&] { ClickBuffer(workspace_, buffers_, 4, recorder_.report()); }); }

void TForm1::SpeedButton5Click() { recorder_.step([&] { ClickBuffer(workspace_, buffers_, 5, recorder_.report()); }); }

void TForm1::SpeedButton6Click() { recorder_.step([&] { ClickBuffer(workspace_, buffers_, 6, recorder_.report()); }); }

void TForm1::SpeedButton7Click() { recorder_.step([&] { ClickBuffer(workspace_, buffers_, 7, recorder_.report()); }); }

void TForm1::SpeedButton1MouseDown(Qt::MouseButton button)
{
    Guarded([&] { PressBuffer(buffers_, 1, button); });
}

void TForm1::SpeedButton2MouseDown(Qt::MouseButton button)
{
    Guarded([&] { PressBuffer(buffers_, 2, button); });
}

void TForm1::SpeedButton3MouseDown(Qt::MouseButton button)
{
    Guarded([&] { PressBuffer(buffers_, 3, button); });
}

void TForm1::SpeedButton4MouseDown(Qt::MouseButton button)
{
    Guarded([&] { PressBuffer(buffers_, 4, button); });
}

void TForm1::SpeedButton5MouseDown(Qt::MouseButton button)
{
    Guarded([&] { PressBuffer(buffers_, 5, button); });
}

void TForm1::SpeedButton6MouseDown(Qt::MouseButton button)
{
    Guarded([&] { PressBuffer(buffers_, 6, button); });
}

void TForm1::SpeedButton7MouseDown(Qt::MouseButton button)
{
    Guarded([&] { PressBuffer(buffers_, 7, button); });
}

void TForm1::SpeedButton8Click() { recorder_.step([&] { FillRandomMatrix(workspace_); }); }

void TForm1::SpeedButton9Click() { recorder_.step([&] { EmptyAllBuffers(buffers_); }); }

void TForm1::BitBtn1Click() { Guarded([&] { showModal(secondaryWindow(2)); }); }

void TForm1::BitBtn3Click() { Guarded([&] { showModal(secondaryWindow(5)); }); }

void TForm1::N1Click() { Guarded([&] { close(); }); }

void TForm1::N2Click() { Guarded([&] { showModal(secondaryWindow(3)); }); }

void TForm1::N31Click() { Guarded([&] { showModal(secondaryWindow(4)); }); }

void TForm1::N32Click() { Guarded([&] { ShowHelpMessage(); }); }

void TForm1::N4Click()
{
    Guarded([&] {
        if (journalWindow_ != nullptr && journalWindow_->isVisible()) {
            journalWindow_->close();  // Ctrl+J again
            return;
        }
        if (journalWindow_ == nullptr) {
            journalWindow_ = new JournalWindow(journal_, this);
            PlaceBesideWindow(journalWindow_, this);
            // The history's keys work from the journal's window too, as Ctrl+J does.
            journalWindow_->addActions({undoAction_, redoAction_});
        }
        journalWindow_->show();
        journalWindow_->raise();
        journalWindow_->activateWindow();
    });
}

ExerciseWindow* TForm1::exerciseWindow()
{
    if (exerciseWindow_ == nullptr) {
        exerciseWindow_ = new ExerciseWindow(this);
        connect(exerciseWindow_, &ExerciseWindow::exerciseChosen, this, &TForm1::writeExercise);
    }
    return exerciseWindow_;
}

void TForm1::N5Click()
{
    Guarded([&] {
        ExerciseWindow* window = exerciseWindow();
        window->prepare(workspace_.value(Spin::aa));
        window->exec();
    });
}

void TForm1::writeExercise(const exercises::Exercise& exercise)
{
    recorder_.step([&] {
        journal_.nameNextSection(exercises::SectionName(exercise.parameters));
        WriteExercise(workspace_, exercise);
    });
}
