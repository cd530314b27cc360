// The settings and About windows, driven through their real controls. Modal showings are driven
// from a zero timer and never waited on; the font dialog is replaced by a scripted one.
#include "dialogs/tform3.h"
#include "dialogs/tform4.h"
#include "tests/support/mainwindow_fixture.h"
#include "workspace/matrixgrid.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable texts in failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Fixed part of both size captions, its closing space included; the tests append the slider's
// number to it and compare the whole text of Label2 or Label4.
const QString SizeCaption = QStringLiteral("Размер шрифта = ");

// The size is set in pixels, so it does not depend on the screen's dpi. QFont then reports -1 for
// pointSize(), just as pixelSize() is -1 for a font sized in points; several checks below rely on
// that.
QFont PixelFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// The controls of the main window that the settings window sets, with their starting fonts.
struct MainControls {
    // The order matters: the workspace is handed pointers to the two controls, and the settings
    // window is built on the workspace, so each step needs the one before it.
    MainControls()
    {
        answer = new QPlainTextEdit(&window);
        grid = new MatrixGrid(&window);
        // 19 px is 14 points at 96 dpi (18.67 rounded), which agrees with the answer slider's
        // starting value of 14. The grid's 16 px is 12 points, while its slider starts at 10.
        answer->setFont(PixelFont(QStringLiteral("Times New Roman"), 19));
        grid->setFont(PixelFont(QStringLiteral("Times New Roman"), 16));
        WorkspaceControls controls;
        controls.window = &window;
        controls.grid = grid;
        controls.answer = answer;
        workspace = std::make_unique<Workspace>(controls);
        form = std::make_unique<TForm3>(*workspace);
    }

    // Parent and owner of the answer window and the grid, which are therefore plain pointers. As
    // the first member it is destroyed last, after the settings window and the workspace that were
    // built on its children.
    QWidget window;
    QPlainTextEdit* answer = nullptr;
    MatrixGrid* grid = nullptr;
    // Declared before the form so that it outlives it: members are destroyed in reverse order, and
    // the form was given a reference to this object.
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<TForm3> form;
};

// What a modal showing ended with, and whether the window closed itself when driven.
struct ModalOutcome {
    // What exec() returned: the dialog's own result code, or -1 when RunModal had to end the
    // showing itself.
    int result = 0;
    // Taken before any forced closing, so it tells only what the driving code achieved.
    bool closedByDrive = false;
};

// Shows the dialog modally and runs `drive` inside its event loop. exec() blocks until the dialog
// closes, so the work is queued first and runs once that loop turns. A drive that leaves the
// window open is allowed: the showing is then ended with -1, and the caller judges by
// closedByDrive.
ModalOutcome RunModal(QDialog& dialog, const std::function<void()>& drive)
{
    ModalOutcome outcome;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        drive();
        // Must be read before the forced done() below, which would make every showing look as if
        // it had closed itself.
        outcome.closedByDrive = !dialog.isVisible();
        if (dialog.isVisible())
            dialog.done(-1);  // never hang on a window that failed to close
    });
    outcome.result = dialog.exec();
    return outcome;
}

using SliderMember = QSlider* Ui::TForm3::*;
using LabelMember = QLabel* Ui::TForm3::*;
using ButtonMember = QPushButton* Ui::TForm3::*;

// Replaces the font dialog by a script for the length of a test. A test queues the answers first
// and then clicks; each opening takes one answer from the front of the queue and records the font
// it was asked to start from. The recorded fonts add up over the whole test unless it clears them.
class SettingsTest : public testing::Test {
protected:
    SettingsTest()
    {
        // The setter returns the runner that was in place, which the destructor puts back. The new
        // runner captures `this`, so it must not stay installed after the fixture is gone.
        previous_ = SetFontDialogRunner([this](const FontChoice& initial, QWidget*) -> std::optional<FontChoice> {
            initials_.push_back(initial);
            // An opening the test did not foresee is reported and treated as a cancel, so the test
            // runs on with fonts unchanged and does not read from an empty queue.
            if (answers_.empty()) {
                ADD_FAILURE() << "font dialog opened with no scripted answer";
                return std::nullopt;
            }
            std::optional<FontChoice> answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    ~SettingsTest() override { SetFontDialogRunner(previous_); }

    std::vector<FontChoice> initials_;                 // what each opening of the dialog started from
    std::deque<std::optional<FontChoice>> answers_;    // what each opening returns; nullopt cancels

private:
    FontDialogRunner previous_;
};

// Font sizes are checked at the 96 dpi of the test screen, where S points are round(S * 4 / 3) px.
void ExpectTestScreen(const QWidget* widget) { ASSERT_EQ(widget->logicalDpiY(), 96); }

// Each case gets new controls, so every key press starts from the sliders' first values, 14 and
// 10. One key is sent, then the slider, its caption and the target's font must agree, while the
// other control keeps its size.
TEST_F(SettingsTest, SliderSetsCaptionAndPointSizeOfItsTargetOnly)
{
    struct Case {
        const char* name;
        SliderMember slider;
        LabelMember label;
        bool answerWindow;  // target: the answer window, else the grid
        int key;
        int position;
        // The position taken as points at 96 dpi: 25 * 4 / 3 = 33.33 gives 33, 8 gives 10.67 and
        // so 11, 11 gives 14.67 and so 15.
        int pixels;
    };
    const Case cases[] = {
        {"answer right end", &Ui::TForm3::TrackBar1, &Ui::TForm3::Label2, true, Qt::Key_End, 25, 33},
        {"answer left end", &Ui::TForm3::TrackBar1, &Ui::TForm3::Label2, true, Qt::Key_Home, 8, 11},
        {"answer one step left", &Ui::TForm3::TrackBar1, &Ui::TForm3::Label2, true, Qt::Key_Left, 13, 17},
        {"grid right end", &Ui::TForm3::TrackBar2, &Ui::TForm3::Label4, false, Qt::Key_End, 16, 21},
        {"grid left end", &Ui::TForm3::TrackBar2, &Ui::TForm3::Label4, false, Qt::Key_Home, 7, 9},
        // The grid starts at 12 points while its slider shows 10: the first move sets the
        // slider's value, not one step from 12.
        {"grid one step right", &Ui::TForm3::TrackBar2, &Ui::TForm3::Label4, false, Qt::Key_Right, 11, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainControls main;
        ExpectTestScreen(main.answer);
        TForm3& form = *main.form;
        // The cast on one branch gives the conditional a common type; the other pointer converts
        // to QWidget* by itself.
        QWidget* target = c.answerWindow ? static_cast<QWidget*>(main.answer) : main.grid;
        QWidget* other = c.answerWindow ? static_cast<QWidget*>(main.grid) : main.answer;
        const int otherPixels = other->font().pixelSize();

        // The member pointers name fields of Ui::TForm3, so one loop body can serve either slider
        // and either label. The key goes straight to the slider; the window is not shown here.
        QTest::keyClick(form.*c.slider, Qt::Key(c.key));

        EXPECT_EQ((form.*c.slider)->value(), c.position);
        EXPECT_EQ((form.*c.label)->text(), SizeCaption + QString::number(c.position));
        EXPECT_EQ(target->font().pixelSize(), c.pixels);
        // font() holds the size asked for, QFontInfo the size of the font really found. Both are
        // checked, so a font matched at some other size would fail.
        EXPECT_EQ(QFontInfo(target->font()).pixelSize(), c.pixels);
        EXPECT_EQ(target->font().family(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(other->font().pixelSize(), otherPixels);
    }
}

// A text edit's document has a default font of its own, and the text is laid out with that one.
// Checking the widget's font alone would miss a change that did not reach the layout, so both ways
// of setting a font, slider and button, are followed to the document.
TEST_F(SettingsTest, AnswerWindowLaysOutWithTheFontSet)
{
    MainControls main;
    ExpectTestScreen(main.answer);
    QTest::keyClick(main.form->TrackBar1, Qt::Key_End);
    EXPECT_EQ(main.answer->document()->defaultFont().pixelSize(), 33);

    // Sized in points: 12 * 4 / 3 gives the 16 px expected below.
    QFont chosen(QStringLiteral("Liberation Mono"), 12);
    answers_.push_back(FontChoice{chosen, QColor(Qt::black)});
    main.form->show();
    QTest::mouseClick(main.form->Button2, Qt::LeftButton);
    EXPECT_EQ(main.answer->document()->defaultFont().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(main.answer->document()->defaultFont().pixelSize(), 16);
}

// The dialog's font and the slider are two separate sources of the size. Choosing 20 points leaves
// slider and caption alone; the next step of the slider then goes on from its own old value, 14 to
// 15 or 10 to 11, and replaces the size only. Family, style, effects and text colour must survive
// that step.
TEST_F(SettingsTest, ChosenFontKeepsAllButItsSizeWhenTheSliderMoves)
{
    struct Case {
        const char* name;
        ButtonMember button;
        SliderMember slider;
        LabelMember label;
        bool answerWindow;
        int positionAfterRight;
    };
    const Case cases[] = {
        {"answer window", &Ui::TForm3::Button2, &Ui::TForm3::TrackBar1, &Ui::TForm3::Label2, true, 15},
        {"grid", &Ui::TForm3::Button6, &Ui::TForm3::TrackBar2, &Ui::TForm3::Label4, false, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainControls main;
        ExpectTestScreen(main.answer);
        TForm3& form = *main.form;
        main.form->show();
        QWidget* target = c.answerWindow ? static_cast<QWidget*>(main.answer) : main.grid;
        QWidget* other = c.answerWindow ? static_cast<QWidget*>(main.grid) : main.answer;
        const QFont otherFont = other->font();
        // The palette is copied and only its text colour changed, so the target's other colours
        // stay as they were. The scripted answer below carries the same dark red, and the last
        // colour check shows that the slider step did not reset it.
        QPalette coloured = target->palette();
        coloured.setColor(QPalette::Text, Qt::darkRed);
        target->setPalette(coloured);
        const int sliderBefore = (form.*c.slider)->value();
        const QString captionBefore = (form.*c.label)->text();

        QFont chosen(QStringLiteral("Liberation Mono"), 20);
        chosen.setBold(true);
        chosen.setItalic(true);
        chosen.setUnderline(true);
        chosen.setStrikeOut(true);
        // Queued before the click, because the runner takes its answer while the click is being
        // handled.
        answers_.push_back(FontChoice{chosen, QColor(Qt::darkRed)});
        QTest::mouseClick(form.*c.button, Qt::LeftButton);

        ASSERT_EQ(initials_.size(), 1u);
        EXPECT_EQ(target->font().family(), QStringLiteral("Liberation Mono"));
        // 26.67 rounded. The font was chosen in points, and pixelSize() would be -1 had it been
        // passed on that way, so this also shows that the target gets a size in pixels.
        EXPECT_EQ(target->font().pixelSize(), 27);  // 20 points
        EXPECT_EQ((form.*c.slider)->value(), sliderBefore);
        EXPECT_EQ((form.*c.label)->text(), captionBefore);
        EXPECT_EQ(other->font(), otherFont);

        QTest::keyClick(form.*c.slider, Qt::Key_Right);

        const QFont after = target->font();
        // Whole-number form of rounding points * 4 / 3: 15 gives 61 / 3 = 20, and 11 gives 45 / 3
        // = 15, where 14.67 is rounded up.
        EXPECT_EQ(after.pixelSize(), (c.positionAfterRight * 4 + 1) / 3);
        EXPECT_EQ(after.family(), QStringLiteral("Liberation Mono"));
        EXPECT_TRUE(after.bold());
        EXPECT_TRUE(after.italic());
        EXPECT_TRUE(after.underline());
        EXPECT_TRUE(after.strikeOut());
        EXPECT_EQ(target->palette().color(QPalette::Text), QColor(Qt::darkRed));
        EXPECT_EQ(other->font(), otherFont);
        // The fixture lives through both cases; without this the second one would find two
        // recorded openings and fail its count.
        initials_.clear();
    }
}

// Both buttons share one remembered dialog font. Five openings in turn show it: two accepted, one
// through each button, then two cancelled, then one accepted. What each opening started from is
// compared at the end.
TEST_F(SettingsTest, FontDialogStartsFromTheFontLastAcceptedThroughEitherButton)
{
    MainControls main;
    TForm3& form = *main.form;
    form.show();
    QFont first(QStringLiteral("Liberation Serif"), 18);
    first.setItalic(true);
    QFont second(QStringLiteral("Liberation Sans"), 9);
    second.setBold(true);
    // One answer for each click below, in the same order; the two empty ones are the cancels.
    answers_ = {FontChoice{first, QColor(Qt::black)}, FontChoice{second, QColor(Qt::black)}, std::nullopt,
                std::nullopt, FontChoice{first, QColor(Qt::black)}};

    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    // Taken after both accepted choices, so the comparison after the cancels is with the chosen
    // fonts and not the starting ones.
    const QFont answerFont = main.answer->font();
    const QFont gridFont = main.grid->font();
    QTest::mouseClick(form.Button2, Qt::LeftButton);  // cancelled
    QTest::mouseClick(form.Button6, Qt::LeftButton);  // cancelled
    EXPECT_EQ(main.answer->font(), answerFont);
    EXPECT_EQ(main.grid->font(), gridFont);
    EXPECT_EQ(form.TrackBar1->value(), 14);
    EXPECT_EQ(form.TrackBar2->value(), 10);
    QTest::mouseClick(form.Button6, Qt::LeftButton);

    ASSERT_EQ(initials_.size(), 5u);
    // Nothing has been accepted yet, so the first opening shows the dialog's built-in starting
    // font, in pixels.
    EXPECT_EQ(initials_[0].font.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(initials_[0].font.pixelSize(), 11);
    EXPECT_EQ(initials_[1].font, first);   // Button6 after Button2
    EXPECT_EQ(initials_[2].font, second);  // Button2 after Button6
    EXPECT_EQ(initials_[3].font, second);  // a cancel keeps the dialog's font
    EXPECT_EQ(initials_[4].font, second);
    EXPECT_EQ(main.answer->font().family(), QStringLiteral("Liberation Serif"));
    // The last click gave the grid the first font in place of the second, so both controls now
    // bear the same family.
    EXPECT_EQ(main.grid->font().family(), QStringLiteral("Liberation Serif"));
}

// The program's own font dialog, opened by the real buttons and driven through its controls.
class OwnFontDialogTest : public SettingsTest {
protected:
    // The base constructor has already put the scripted runner in place; this one takes it out
    // again, so the buttons open the real dialog. The base destructor still restores what was
    // there before either of them.
    OwnFontDialogTest()
    {
        InstallFontSubstitutions();  // as start-up does: MS Sans Serif is drawn by Liberation Sans
        // Qt's texts in Russian, as at start-up: they once made a dialog miss the style
        // "Regular", which Qt names "Обычный", and fall on the first of the list.
        if (russian_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&russian_);
        else
            ADD_FAILURE() << "no Russian translation of Qt here";
        SetFontDialogRunner({});
    }
    // The translator serves the whole application, so it is taken out before its member is
    // destroyed; otherwise later tests in the same process would still run with Russian texts.
    ~OwnFontDialogTest() override { QCoreApplication::removeTranslator(&russian_); }

    // Clicks `button` of the settings window; once a font dialog is open, `drive` gets it.
    // Returns whether a dialog opened and closed.
    static bool OpenFontDialog(QPushButton* button, const std::function<void(QDialog*)>& drive)
    {
        bool opened = false;
        // Queued before the click, since the click does not return while the modal dialog is open.
        // The call runs in the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // No modal dialog is up: `opened` stays false and the caller's EXPECT_TRUE reports it.
            if (dialog == nullptr)
                return;
            opened = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));  // the keys need a window with focus
            drive(dialog);
            // This also catches a drive that stopped early: an ASSERT inside a lambda leaves only
            // that lambda, with the dialog still open. Ending it as rejected lets the click below
            // return.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the font dialog stayed open";
                dialog->done(QDialog::Rejected);
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return opened;
    }

private:
    QTranslator russian_;
};

// Pairs a font button with the control it sets, so that a test can run the same steps for the
// answer window and the grid.
struct FontTarget {
    const char* name;
    ButtonMember button;
    bool answerWindow;
};
const FontTarget FontTargets[] = {
    {"answer window", &Ui::TForm3::Button2, true},
    {"grid", &Ui::TForm3::Button6, false},
};

// Opened at first and accepted at once, the dialog gives its own starting font: the regular
// style of the family that draws MS Sans Serif, 11 px, in the colour of window text; never
// the bold italic that a dialog falling on the first style of its list would give.
TEST_F(OwnFontDialogTest, OkWithoutChangeGivesTheRegularStartingFont)
{
    for (const FontTarget& t : FontTargets) {
        SCOPED_TRACE(t.name);
        MainControls main;
        ExpectTestScreen(main.answer);
        main.form->show();
        QWidget* target = t.answerWindow ? static_cast<QWidget*>(main.answer) : main.grid;
        // unique_ptr has no ->* operator, so the plain pointer is fetched first.
        EXPECT_TRUE(OpenFontDialog(main.form.get()->*t.button, [](QDialog* dialog) {
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
        const QFont font = target->font();
        // Asked of QFontInfo because the font may still go by the name it was requested under;
        // this is the family it is drawn with.
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        EXPECT_FALSE(font.bold());
        EXPECT_FALSE(font.italic());
        EXPECT_FALSE(font.underline());
        EXPECT_FALSE(font.strikeOut());
        EXPECT_EQ(font.pixelSize(), 11);
        // Compared with the application's palette and not with a fixed black, so the check holds
        // under any colour scheme.
        EXPECT_EQ(target->palette().color(QPalette::Text), QApplication::palette().color(QPalette::WindowText));
    }
}

// A pixel height shown as whole points and left alone keeps its pixels: 11 px is 8 pt at
// 96 dpi, but 8 pt is 13 px at 120 dpi, so a round trip through points would change the size
// on such a screen although nothing was touched.
TEST_F(OwnFontDialogTest, SizeLeftAsItWasKeepsItsPixelHeight)
{
    // As whole points at 96 dpi these are 8, 10 and 14, and each of them converts back to the same
    // pixels. The check still tells the two ways apart: a font returned in points would report a
    // pixelSize() of -1.
    for (const int pixels : {11, 13, 19}) {
        SCOPED_TRACE(pixels);
        QFont start(QStringLiteral("Liberation Sans"));
        start.setPixelSize(pixels);
        FontDialog dialog(FontChoice{start, QColor(Qt::black)});
        EXPECT_EQ(dialog.choice().font.pixelSize(), pixels);
        // A size the user types is a size in points.
        dialog.sizeEdit->setText(QStringLiteral("20"));
        // By the same rule pointSize() would be -1 if the dialog had turned the typed size into
        // pixels.
        EXPECT_EQ(dialog.choice().font.pointSize(), 20);
    }
}

// Reads the state of the dialog before anything is touched. The family list must stand on the
// substitute's name, since MS Sans Serif is only an alias for it, and the regular style must be
// both selected and first in its list.
TEST_F(OwnFontDialogTest, OpensOnTheSubstituteFamilyInItsRegularStyleAtEightPoints)
{
    MainControls main;
    main.form->show();
    EXPECT_TRUE(OpenFontDialog(main.form->Button2, [](QDialog* modal) {
        auto* dialog = qobject_cast<FontDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Шрифт"));
        ASSERT_NE(dialog->familyList->currentItem(), nullptr);
        EXPECT_EQ(dialog->familyList->currentItem()->text(), QStringLiteral("Liberation Sans"));
        ASSERT_NE(dialog->styleList->currentItem(), nullptr);
        EXPECT_EQ(dialog->styleList->currentItem()->text(), QStringLiteral("Обычный"));
        EXPECT_EQ(dialog->styleList->item(0)->text(), QStringLiteral("Обычный"));
        EXPECT_EQ(dialog->sizeEdit->text(), QStringLiteral("8"));  // 11 px at 96 dpi
        EXPECT_FALSE(dialog->underline->isChecked());
        EXPECT_FALSE(dialog->strikeOut->isChecked());
        EXPECT_EQ(dialog->colourBox->currentText(), QStringLiteral("Черный"));
        // Needed to end the showing: the click that opened the dialog returns only once it is
        // closed.
        QTest::keyClick(dialog, Qt::Key_Escape);
    }));
}

// Style, size, underline, strike-out and colour chosen with the mouse and the keys reach the
// target: its font, and its text colour.
TEST_F(OwnFontDialogTest, ChosenStyleSizeEffectsAndColourReachTheTarget)
{
    for (const FontTarget& t : FontTargets) {
        SCOPED_TRACE(t.name);
        MainControls main;
        ExpectTestScreen(main.answer);
        main.form->show();
        QWidget* target = t.answerWindow ? static_cast<QWidget*>(main.answer) : main.grid;
        QWidget* other = t.answerWindow ? static_cast<QWidget*>(main.grid) : main.answer;
        const QFont otherFont = other->font();
        // Font and text colour travel separately, one in the widget's font and one in its palette,
        // so the untouched control is checked for both.
        const QColor otherColour = other->palette().color(QPalette::Text);
        EXPECT_TRUE(OpenFontDialog(main.form.get()->*t.button, [](QDialog* modal) {
            auto* dialog = qobject_cast<FontDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // An exact match, so that a style whose name merely contains this word is not taken;
            // exactly one hit is required before its position is used.
            const QList<QListWidgetItem*> bold = dialog->styleList->findItems(QStringLiteral("Полужирный"), Qt::MatchExactly);
            ASSERT_EQ(bold.size(), 1);
            // List items are drawn in the viewport and visualItemRect() gives viewport
            // coordinates, so the click has to go there and not to the list widget itself.
            QTest::mouseClick(dialog->styleList->viewport(), Qt::LeftButton, {},
                              dialog->styleList->visualItemRect(bold.front()).center());
            dialog->sizeEdit->setFocus();
            // Selecting the old text makes the typed digits replace the 8 that stands there;
            // otherwise they would be added to it.
            dialog->sizeEdit->selectAll();
            QTest::keyClicks(dialog->sizeEdit, QStringLiteral("20"));
            QTest::mouseClick(dialog->underline, Qt::LeftButton);
            QTest::keyClick(dialog->underline, Qt::Key_Tab);  // on to the colour list
            // The keys below are sent to the colour list directly, so this is the only check that
            // Tab really leads there.
            ASSERT_EQ(QApplication::focusWidget(), dialog->colourBox);
            // The first colour whose name starts with К: red.
            QTest::sendKeyEvent(QTest::Click, dialog->colourBox, Qt::Key(0x041A), QStringLiteral("К"), Qt::NoModifier);
            EXPECT_EQ(dialog->colourBox->currentText(), QStringLiteral("Красный"));
            QTest::keyClick(dialog->colourBox, Qt::Key_Return);  // OK is the default button
        }));
        const QFont font = target->font();
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        EXPECT_TRUE(QFontInfo(font).bold());
        EXPECT_FALSE(font.italic());
        EXPECT_TRUE(font.underline());
        EXPECT_FALSE(font.strikeOut());
        EXPECT_EQ(font.pixelSize(), 27);  // 20 points
        EXPECT_EQ(target->palette().color(QPalette::Text), QColor(0xFF, 0x00, 0x00));
        EXPECT_EQ(other->font(), otherFont);
        EXPECT_EQ(other->palette().color(QPalette::Text), otherColour);
        // The chosen 20 points do not move the sliders; both stay at their starting values.
        EXPECT_EQ(main.form->TrackBar1->value(), 14);
        EXPECT_EQ(main.form->TrackBar2->value(), 10);
    }
}

// Two settings are changed before each cancel, so that there is something to throw away. Then both
// places where a change could linger are checked: the answer window, and the dialog's remembered
// choice, seen by opening it again.
TEST_F(OwnFontDialogTest, CancelByEscOrTheCancelButtonChangesNothing)
{
    const std::pair<const char*, std::function<void(QDialog*)>> cancels[] = {
        {"Esc", [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
        {"Отмена", [](QDialog* dialog) {
             auto* buttons = dialog->findChild<QDialogButtonBox*>();
             ASSERT_NE(buttons, nullptr);
             QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
             // The text comes from Qt's own translation, installed by the fixture, so this also
             // shows that the translation is in effect.
             EXPECT_EQ(cancel->text(), QStringLiteral("Отмена"));
             QTest::mouseClick(cancel, Qt::LeftButton);
         }},
    };
    for (const auto& [how, cancel] : cancels) {
        SCOPED_TRACE(how);
        MainControls main;
        main.form->show();
        const QFont answerFont = main.answer->font();
        const QColor answerColour = main.answer->palette().color(QPalette::Text);
        // Before C++20 a lambda cannot capture a structured binding by name; the initialiser makes
        // an ordinary reference to it.
        EXPECT_TRUE(OpenFontDialog(main.form->Button2, [&cancel = cancel](QDialog* modal) {
            auto* dialog = qobject_cast<FontDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            QTest::mouseClick(dialog->strikeOut, Qt::LeftButton);
            dialog->colourBox->setCurrentIndex(4);
            cancel(dialog);
        }));
        EXPECT_EQ(main.answer->font(), answerFont);
        EXPECT_EQ(main.answer->palette().color(QPalette::Text), answerColour);
        // The next opening starts from the dialog's font as it was: nothing was accepted.
        EXPECT_TRUE(OpenFontDialog(main.form->Button2, [](QDialog* modal) {
            auto* dialog = qobject_cast<FontDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->strikeOut->isChecked());
            EXPECT_EQ(dialog->colourBox->currentText(), QStringLiteral("Черный"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        }));
    }
}

// One settings window is shown twice. The first showing moves both sliders to their ends and
// closes with OK; the second only reads them, so whatever it finds was kept by the window between
// showings.
TEST_F(SettingsTest, ReopensWithSlidersAndCaptionsAsLeft)
{
    MainControls main;
    TForm3& form = *main.form;

    const ModalOutcome first = RunModal(form, [&] {
        QTest::keyClick(form.TrackBar1, Qt::Key_End);
        QTest::keyClick(form.TrackBar2, Qt::Key_Home);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    });
    EXPECT_TRUE(first.closedByDrive);
    EXPECT_EQ(first.result, QDialog::Accepted);

    // Filled while the window is open the second time and checked after it has closed.
    int positions[2] = {};
    QString captions[2];
    const ModalOutcome second = RunModal(form, [&] {
        positions[0] = form.TrackBar1->value();
        positions[1] = form.TrackBar2->value();
        captions[0] = form.Label2->text();
        captions[1] = form.Label4->text();
        form.close();  // the title bar's close button
    });
    EXPECT_TRUE(second.closedByDrive);
    EXPECT_EQ(positions[0], 25);
    EXPECT_EQ(positions[1], 7);
    EXPECT_EQ(captions[0], SizeCaption + QStringLiteral("25"));
    EXPECT_EQ(captions[1], SizeCaption + QStringLiteral("7"));
    // 25 points give 33 px and 7 points give 9 px; showing the window again has not changed the
    // fonts.
    EXPECT_EQ(main.answer->font().pixelSize(), 33);
    EXPECT_EQ(main.grid->font().pixelSize(), 9);
}

// The window opens on OK, first in its tab order. Enter clicks only a button that has the
// focus; no button stands in as a default for the sliders, and Esc closes nothing.
TEST_F(SettingsTest, OpensOnOkAndEnterClicksOnlyTheFocusedButton)
{
    struct Case {
        const char* name;
        const char* focus;  // object name
        Qt::Key key;
        bool closes;
        int dialogs;  // font dialogs opened
    };
    const Case cases[] = {
        {"Enter on the answer slider", "TrackBar1", Qt::Key_Return, false, 0},
        {"keypad Enter on the grid slider", "TrackBar2", Qt::Key_Enter, false, 0},
        {"Esc on the answer slider", "TrackBar1", Qt::Key_Escape, false, 0},
        {"Esc on OK", "Button1", Qt::Key_Escape, false, 0},
        {"Enter on OK", "Button1", Qt::Key_Return, true, 0},
        {"Enter on the answer font button", "Button2", Qt::Key_Return, false, 1},
        {"Enter on the grid font button", "Button6", Qt::Key_Return, false, 1},
    };
    // One window serves all the cases, so a slider moved by any key would also show up in the
    // cases after it.
    MainControls main;
    TForm3& form = *main.form;
    QWidget* first = nullptr;
    // This drive only looks at the focus and leaves the window open, so RunModal closes it; its
    // outcome is of no interest here. Waiting for the window to be active matters, as there is no
    // focus widget before that.
    RunModal(form, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        first = QApplication::focusWidget();
    });
    EXPECT_EQ(first, form.Button1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        initials_.clear();
        // Exactly as many cancels as the case expects openings. One opening more would find the
        // queue empty and be reported by the runner; one fewer fails the count below.
        answers_.assign(static_cast<size_t>(c.dialogs), std::nullopt);
        QWidget* target = form.findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(target, nullptr);
        const ModalOutcome outcome = RunModal(form, [&] {
            target->setFocus();
            QTest::keyClick(target, c.key);
        });
        EXPECT_EQ(outcome.closedByDrive, c.closes);
        EXPECT_EQ(static_cast<int>(initials_.size()), c.dialogs);
        EXPECT_EQ(form.TrackBar1->value(), 14);
        EXPECT_EQ(form.TrackBar2->value(), 10);
    }
}

// One About window is reused for all the cases, so each of them also shows that it can be opened
// again after the last closing. The text is compared every time, since Enter typed into an
// editable box would add a line.
TEST(AboutTest, EscOrEnterClosesFromTextAndButton)
{
    struct Case {
        const char* name;
        bool onButton;
        Qt::Key key;
        // Keypad Enter is a key code of its own and also carries the keypad modifier on real
        // keyboards, so the cases send both together.
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Esc in text", false, Qt::Key_Escape, Qt::NoModifier},
        {"Enter in text", false, Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter in text", false, Qt::Key_Enter, Qt::KeypadModifier},
        {"Esc on button", true, Qt::Key_Escape, Qt::NoModifier},
        {"Enter on button", true, Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter on button", true, Qt::Key_Enter, Qt::KeypadModifier},
    };
    TForm4 form;
    const QString text = form.Memo1->toPlainText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* focus = c.onButton ? static_cast<QWidget*>(form.Button1) : form.Memo1;
        const ModalOutcome outcome = RunModal(form, [&] {
            focus->setFocus();
            QTest::keyClick(focus, c.key, c.modifiers);
        });
        EXPECT_TRUE(outcome.closedByDrive);
        EXPECT_TRUE(form.isHidden());
        EXPECT_EQ(form.Memo1->toPlainText(), text);
    }
}

TEST(AboutTest, OtherKeysInTheTextChangeNothingAndOkCloses)
{
    TForm4 form;
    const QString text = form.Memo1->toPlainText();
    // Needed beside closedByDrive, which would be true as well if one of the typed keys had
    // already closed the window before the click on OK.
    bool openAfterTyping = false;
    const ModalOutcome outcome = RunModal(form, [&] {
        form.Memo1->setFocus();
        QTest::keyClicks(form.Memo1, QStringLiteral("ab 1"));
        for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_End})
            QTest::keyClick(form.Memo1, key);
        QTest::keyClick(form.Memo1, Qt::Key_V, Qt::ControlModifier);
        openAfterTyping = form.isVisible();
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    });
    EXPECT_TRUE(openAfterTyping);
    EXPECT_TRUE(outcome.closedByDrive);
    EXPECT_EQ(outcome.result, QDialog::Accepted);
    EXPECT_EQ(form.Memo1->toPlainText(), text);
}

// The text is split at its own line breaks, which gives seven lines whatever the width of the box.
// A line too wide for the box would wrap and take up more rows; the scroll bar's maximum of 0
// shows that all the rows still fit.
TEST(AboutTest, TextOfSevenLinesFitsTheBoxWithoutScrolling)
{
    TForm4 form;
    form.show();
    const QStringList lines = form.Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("  Это эксперементальная программа, служащая для "));
    EXPECT_EQ(lines[1], QStringLiteral("приведения матрицы к треугольному виду, она "));
    EXPECT_EQ(lines[2], QStringLiteral("облегчит выполнение операций над матрицами."));
    EXPECT_EQ(form.Memo1->verticalScrollBar()->maximum(), 0);
}

// Through the program's own windows: the menu opens them, and a font set in the settings window
// is the one the main window's answer window wraps its lines with.
class SettingsInProgramTest : public MainWindowTest {};

// Follows a font from the settings window to the wrapping of real text. The same answer is read as
// displayed lines before and after the change: a larger font must give more lines, and the joined
// lines must be equal, so wrapping neither loses nor adds a character.
TEST_F(SettingsInProgramTest, MenuOpensSettingsWhoseFontsMoveTheAnswerWrap)
{
    ExpectTestScreen(form().Memo1);
    ws().clearAnswer();
    // Twelve numbers of five characters and eleven spaces make one line of 71 characters, with
    // places to wrap between the numbers.
    ws().insertAnswer(QStringList(12, QStringLiteral("1,234")).join(QLatin1Char(' ')));
    const QStringList before = ws().displayedAnswerLines();
    bool closedByOk = false;
    EXPECT_TRUE(runModal([this] { form().N2->trigger(); }, [&](QWidget* modal) {
        auto* settings = qobject_cast<TForm3*>(modal);
        ASSERT_NE(settings, nullptr);
        QTest::keyClick(settings->TrackBar1, Qt::Key_End);
        QTest::keyClick(settings->TrackBar2, Qt::Key_Home);
        QTest::mouseClick(settings->Button1, Qt::LeftButton);
        // Read inside the drive, right after the click, so that it tells what OK did and not what
        // happened later in the showing.
        closedByOk = !settings->isVisible();
    }));
    EXPECT_TRUE(closedByOk);
    EXPECT_EQ(form().Memo1->font().pixelSize(), 33);
    EXPECT_EQ(form().ShMatriza->font().pixelSize(), 9);
    const QStringList after = ws().displayedAnswerLines();
    EXPECT_GT(after.size(), before.size());
    EXPECT_EQ(after.join(QString()), before.join(QString()));
    EXPECT_TRUE(errors().isEmpty());
}

// The same path for the About window: the menu item must open a TForm4, and Esc pressed in its
// text must close it.
TEST_F(SettingsInProgramTest, MenuOpensAboutWhichEscCloses)
{
    bool closedByEsc = false;
    EXPECT_TRUE(runModal([this] { form().N31->trigger(); }, [&](QWidget* modal) {
        auto* about = qobject_cast<TForm4*>(modal);
        ASSERT_NE(about, nullptr);
        QTest::keyClick(about->Memo1, Qt::Key_Escape);
        closedByEsc = !about->isVisible();
    }));
    EXPECT_TRUE(closedByEsc);
}

}  // namespace
