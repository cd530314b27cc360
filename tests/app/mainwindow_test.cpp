// The main window as the program builds it: the first view, the layout, the menu and the
// help message, and an error in a handler shown while the program goes on.
#include "tests/support/mainwindow_fixture.h"

#include "core/numbertext.h"
#include "dialogs/tform2.h"
#include "dialogs/tform3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// These tests drive the live main window from the fixture and compare what its widgets hold with
// values written out in the tests. Layout, fonts and typing limits are table-driven: a small
// struct describes one case, and a loop finds the control by its object name under a SCOPED_TRACE
// that names it on failure. Windows that open modally go through runModal, which takes the action
// that opens the window and a callback that works on it while it is open. Handler errors and help
// messages are gathered by the fixture and read back through errors() and helpTexts(). Shown asks
// isHidden, so it reports a control's own hidden state and not whether its ancestors are on
// screen.
bool Shown(QWidget* widget) { return !widget->isHidden(); }

TEST_F(MainWindowTest, FirstViewShowsOneZeroCellUnderItsHeaders)
{
    const MatrixModel* grid = form().ShMatriza->matrix();
    // The counts include the header column and the header row, so 2 by 2 is a matrix of one cell.
    EXPECT_EQ(grid->visibleColumns(), 2);
    EXPECT_EQ(grid->visibleRows(), 2);
    EXPECT_EQ(cell(0, 0), QString());
    // The headers and zeros are checked for all eight columns and rows, although one cell is
    // visible: the hidden cells must hold their values before the size grows and uncovers them.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(cell(i, 0), QString::number(i)) << "column header " << i;
        EXPECT_EQ(cell(0, i), QString::number(i)) << "row header " << i;
        for (int r = 1; r <= 8; ++r)
            EXPECT_EQ(cell(i, r), QStringLiteral("0")) << "cell " << i << ", " << r;
    }
    // With one matrix row none of the fields y2 to y8 is on show, yet each already holds its
    // starting text.
    for (int k = 2; k <= 8; ++k) {
        QLineEdit* factor = form().findChild<QLineEdit*>(QStringLiteral("y%1").arg(k));
        EXPECT_FALSE(Shown(factor)) << "y" << k;
        EXPECT_EQ(factor->text(), QStringLiteral("0")) << "y" << k;
    }
    EXPECT_EQ(form().Znak->text(), QStringLiteral("+"));
    EXPECT_TRUE(ws().signFlag());
    EXPECT_TRUE(form().Memo1->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form().ShMatriza);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(MainWindowTest, WindowHasItsCaptionPlaceAndClientSize)
{
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Cведение матрицы к треугольному виду"));
    // The frame stands at 237, 302, as the four small windows do; the client area is the
    // outer 1021 × 457 less a 4 px border and a 19 px title bar.
    EXPECT_EQ(form().frameGeometry().topLeft(), QPoint(237, 302));
    // size() leaves out the frame: 1021 - 2 * 4 = 1013 wide and 457 - 2 * 4 - 19 = 430 high.
    EXPECT_EQ(form().size(), QSize(1013, 430));
    EXPECT_FALSE(form().windowIcon().isNull());
    // Every control fits into the client area below the menu bar.
    const QRect client = form().centralWidget()->rect();
    // Only direct children are taken, because a nested widget, such as a viewport, has its
    // geometry in its own parent's coordinates and can't be compared with the client rectangle.
    for (QWidget* control : form().centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(client.contains(control->geometry())) << control->objectName().toStdString();
}

// One control's expected rectangle and text; the text is a narrow UTF-8 literal and is empty for
// controls that carry none.
struct Placed {
    const char* name;
    QRect geometry;  // left, top within the client area; width, height
    const char* text;
};

TEST_F(MainWindowTest, ControlsStandAtTheirPlacesWithTheirTexts)
{
    // Some of these rectangles overlap. BitBtn1 (272 to 292 across, 288 to 308 down) lies inside
    // Memo1, and Label5 lies on the face of SpeedButton1. Controls in such a pair are siblings, so
    // their stacking order decides which one is seen.
    const std::vector<Placed> cases = {
        {"Label3", {36, 0, 52, 15}, "Столбцы"},
        {"Label4", {147, 0, 42, 15}, "Строки"},
        {"Label2", {118, 16, 28, 29}, "b="},
        {"aa", {40, 19, 41, 24}, "1"},
        {"men2", {371, 8, 30, 24}, "2"},
        {"Button2", {242, 10, 126, 17}, "<=Поменять строки=>"},
        {"menstolb2", {579, 8, 30, 24}, "2"},
        {"Button5", {448, 10, 129, 17}, "<=Поменять столбцы=>"},
        {"Button4", {632, 8, 137, 33}, "Сбросить всё"},
        {"SpeedButton8", {965, 3, 37, 35}, ""},
        {"Memo1", {8, 64, 305, 249}, ""},
        {"BitBtn1", {272, 288, 20, 20}, ""},
        {"Button3", {48, 318, 217, 21}, "Засунуть ответ в матрицу =>"},
        {"Button1", {16, 367, 825, 25}, "Вычислить"},
        {"Znak", {332, 47, 27, 55}, "+"},
        {"BitBtn3", {368, 40, 20, 20}, ""},
        {"y2", {328, 127, 41, 23}, "0"},
        {"y8", {328, 277, 41, 23}, "0"},
        {"Button9", {318, 314, 69, 19}, "Подобрать"},
        {"ShMatriza", {388, 73, 462, 228}, ""},
        {"SpeedButton1", {397, 305, 56, 45}, ""},
        {"SpeedButton7", {769, 305, 56, 45}, ""},
        {"Label5", {398, 305, 7, 15}, "1"},
        {"Label10", {709, 305, 7, 15}, "6"},
        {"SpeedButton9", {830, 310, 36, 39}, ""},
        {"Button8", {873, 21, 47, 16}, "!Сброс!"},
        {"BitBtn2", {877, 43, 40, 40}, ""},
        {"Label17", {854, 104, 10, 23}, "*"},
        {"Label30", {854, 281, 10, 23}, "*"},
        {"ym1", {872, 99, 50, 23}, "1"},
        {"ym8", {872, 274, 50, 23}, "1"},
        {"Button7", {877, 309, 40, 40}, "/"},
        {"Label31", {944, 79, 48, 19}, "Строку"},
        {"sl1", {952, 101, 35, 24}, "1"},
        {"Label23", {956, 116, 23, 55}, "*"},
        {"ymn", {944, 147, 48, 23}, "1"},
        {"Label24", {954, 159, 27, 55}, "+"},
        {"sl2", {951, 208, 35, 24}, "2"},
        {"Label32", {941, 233, 59, 19}, "К строке"},
        {"Button6", {952, 255, 35, 23}, "="},
    };
    QWidget* client = form().centralWidget();
    for (const Placed& c : cases) {
        SCOPED_TRACE(c.name);
        // The search stops at direct children, so the geometry read below is in client
        // coordinates, as the table's is.
        auto* control = client->findChild<QWidget*>(QString::fromLatin1(c.name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), c.geometry);
        // Stays null for a control that matches none of the casts, such as Memo1, which is a
        // QPlainTextEdit. A null QString equals an empty one, so the table's "" still matches.
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* field = qobject_cast<QLineEdit*>(control))
            text = field->text();
        else if (auto* spin = qobject_cast<SpinField*>(control))
            text = spin->fieldText();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
}

// The controls that stand in rows beside the grid and under it, one case per control: a slip
// in one place of such a row is easy to make and hard to see.
struct Pitched {
    // The object name is this prefix followed by a running number that starts at first.
    const char* prefix;
    int first;
    int fixed;                // the shared left, or the shared top
    bool sharedLeft;
    // The number of places is also the number of controls checked: the k-th entry belongs to the
    // control numbered first + k.
    std::vector<int> places;  // the tops, or the lefts, in order
    QSize size;
};

TEST_F(MainWindowTest, RowsOfControlsKeepTheirPitch)
{
    // Each place is listed, not computed from a step, because the steps are uneven: the ym tops go
    // 99, 125, 151, 176, 200, with gaps of 26, 26, 25 and 24. The labels in the column at 854 need
    // two entries, since their numbers jump from 22 to 29.
    const std::vector<Pitched> cases = {
        {"y", 2, 328, true, {127, 152, 177, 202, 227, 252, 277}, {41, 23}},
        {"ym", 1, 872, true, {99, 125, 151, 176, 200, 225, 249, 274}, {50, 23}},
        {"SpeedButton", 1, 305, false, {397, 459, 521, 583, 645, 707, 769}, {56, 45}},
        {"Label", 5, 305, false, {398, 460, 522, 584, 646, 709, 770}, {7, 15}},
        {"Label", 17, 854, true, {104, 131, 155, 178, 203, 229}, {10, 23}},
        {"Label", 29, 854, true, {254, 281}, {10, 23}},
    };
    QWidget* client = form().centralWidget();
    for (const Pitched& c : cases) {
        for (std::size_t k = 0; k < c.places.size(); ++k) {
            const QString name = QString::fromLatin1(c.prefix) + QString::number(c.first + static_cast<int>(k));
            SCOPED_TRACE(name.toStdString());
            auto* control = client->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            ASSERT_NE(control, nullptr);
            // For "y" with k = 2 this gives (328, 177), the place of y4; for "SpeedButton" with k
            // = 1 it gives (459, 305), the place of SpeedButton2.
            const QPoint place = c.sharedLeft ? QPoint(c.fixed, c.places[k]) : QPoint(c.places[k], c.fixed);
            EXPECT_EQ(control->geometry(), QRect(place, c.size));
        }
    }
}

// The expected lettering of one control, as it is resolved on the machine that runs the test, so
// the Liberation typefaces must be installed there.
struct Lettering {
    const char* name;
    const char* family;  // the typeface that really draws it
    int pixelSize;
    bool bold;
};

TEST_F(MainWindowTest, FontsAreCharacterHeightsInPixelsOnTheMetricTwins)
{
    const std::vector<Lettering> cases = {
        {"Label3", "Liberation Sans", 12, false},  // the window's font
        {"Label1", "Liberation Sans", 24, false},
        {"Button2", "Liberation Sans", 11, false},
        {"Button4", "Liberation Serif", 19, false},
        {"Memo1", "Liberation Serif", 19, false},
        {"Button3", "Liberation Serif", 16, false},
        {"Znak", "Liberation Serif", 48, true},
        {"ShMatriza", "Liberation Serif", 16, false},
        {"Label17", "Liberation Serif", 21, false},
        {"Button7", "Liberation Sans", 48, true},
        {"Button6", "Liberation Serif", 48, false},
        {"ym1", "Liberation Sans", 12, false},
    };
    for (const Lettering& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = form().findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr);
        // QFontInfo describes the font that was matched, while QFont would only repeat the family
        // and size that were asked for and hide a substitution.
        const QFontInfo info(control->font());
        EXPECT_EQ(info.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(info.pixelSize(), c.pixelSize);
        EXPECT_EQ(info.bold(), c.bold);
    }
    EXPECT_EQ(form().Znak->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
}

TEST_F(MainWindowTest, TabOrderFollowsTheFormAndPictureButtonsTakeNoFocus)
{
    // The adjacent literals join into one string before the split, so every piece but the last
    // must end with a space, or two names would run together.
    const QStringList expected = QStringLiteral(
        "ShMatriza Button9 Button1 Memo1 Button2 Button4 Button5 BitBtn1 ym1 ym2 ym3 ym4 ym5 ym6 ym7 "
        "ym8 BitBtn2 ymn Button6 y2 y3 y4 y5 y6 y7 y8 Button3 Button7 Button8 BitBtn3 aa bb men1 "
        "men2 menstolb2 menstolb1 sl1 sl2").split(QLatin1Char(' '));
    QStringList chain;
    QWidget* client = form().centralWidget();
    QWidget* widget = form().ShMatriza;
    // The focus chain is a ring, so the walk ends when it is back at the grid. The test stands at
    // the bottom of the loop because the walk also starts there.
    do {
        // The ring also holds widgets that are not controls of the form, such as the inner parts
        // of compound ones. The parent check drops these, and the TabFocus bit drops controls that
        // Tab doesn't reach.
        if (widget->parentWidget() == client && (widget->focusPolicy() & Qt::TabFocus))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != form().ShMatriza);
    EXPECT_EQ(chain, expected);
    for (int k = 1; k <= 9; ++k) {
        auto* picture = form().findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(k));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus) << "SpeedButton" << k;
        EXPECT_FALSE(picture->icon().isNull()) << "SpeedButton" << k;
    }
    // Unlike the SpeedButtons, these three are in the tab order checked above, so only their
    // pictures are checked here.
    for (QPushButton* picture : {form().BitBtn1, form().BitBtn2, form().BitBtn3})
        EXPECT_FALSE(picture->icon().isNull()) << picture->objectName().toStdString();
}

TEST_F(MainWindowTest, AnswerWindowWrapsAtItsWidthUnderAScrollBar)
{
    QPlainTextEdit* memo = form().Memo1;
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // One paragraph without a line break, whose 200 digits in a row are far wider than the 305 px
    // window. More than one displayed line can therefore come only from wrapping, and the run must
    // break even without a space in it.
    memo->setPlainText(QString(200, QLatin1Char('7')) + QStringLiteral(" | 8 | 9"));
    EXPECT_GT(ws().displayedAnswerLines().size(), 1);
}

TEST_F(MainWindowTest, MenuBarHoldsItsItemsWithoutAccessKeys)
{
    const QList<QAction*> bar = form().MainMenu1->actions();
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[0], form().N1);
    EXPECT_EQ(bar[1], form().N2);
    EXPECT_EQ(bar[2], form().N4);  // the journal, with its own shortcut (tested with the journal)
    EXPECT_EQ(bar[3], form().N5);  // the exercises, with theirs (tested with their window)
    // The last entry is a submenu, so the bar holds the action that opens N3 and the comparison
    // goes through menu().
    EXPECT_EQ(bar[4]->menu(), form().N3);
    const QList<QAction*> under = form().N3->actions();
    ASSERT_EQ(under.size(), 2);
    EXPECT_EQ(under[0], form().N31);
    EXPECT_EQ(under[1], form().N32);
    const std::vector<std::pair<QAction*, const char*>> captions = {
        {form().N1, "Выход"}, {form().N2, "Настройки"}, {bar[4], "?"}, {form().N31, "О программе"}, {form().N32, "Справка"}};
    for (const auto& [item, caption] : captions) {
        // text() returns the caption with any ampersand still in it, so an equal text also proves
        // that the item has no access key.
        EXPECT_EQ(item->text(), QString::fromUtf8(caption));
        EXPECT_TRUE(item->shortcut().isEmpty()) << caption;
    }
}

TEST_F(MainWindowTest, HelpShowsSixLinesUnderTheProgramTitle)
{
    const QStringList lines = {
        "Желтые рыбки - буферы, в которые заносится матрицы из таблицы,",
        "Жирная рыба - полна матрицей,когда рыба худая, нажатие на неё приводит к сохранения матрицы в эту рыбу",
        "Для вставки матрицы из рыбы просто щелкните по ней левой кнопкой мыши",
        "чтобы она похудела(отчистить буфер) нужно щелкнуть по ней правой кнопкой мыши.",
        "",
        "Устрица в верхнем левом углу хранит неизвестную жемчужину - случайную матрицу.",
    };
    // The fixture's recorder receives the message in place of a box, so the trigger needs no
    // runModal around it.
    form().N32->trigger();
    ASSERT_EQ(helpTexts().size(), 1);
    EXPECT_EQ(helpTitles().front(), QStringLiteral("Тривикс"));
    // split keeps empty parts, so the blank fifth line counts and the list has six entries.
    EXPECT_EQ(helpTexts().front().split(QLatin1Char('\n')), lines);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(MainWindowTest, HelpBoxHasNoIconOneOkAndClosesByOkEnterOrEsc)
{
    SetHelpPresenter({});  // the real box; the fixture puts its recorder back afterwards
    // Each closer must shut the box by itself. With OK as the single button, both Enter and Esc
    // lead to it.
    const std::vector<std::pair<const char*, std::function<void(QMessageBox*)>>> closers = {
        {"OK", [](QMessageBox* box) { click(box->buttons().front()); }},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
    };
    for (const auto& [how, close] : closers) {
        SCOPED_TRACE(how);
        // Set only at the end of the callback. A failed ASSERT inside a lambda returns from that
        // lambda alone, so this flag is what tells the test that the callback ran through and the
        // box went away.
        bool closed = false;
        EXPECT_TRUE(runModal([this] { form().N32->trigger(); }, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Тривикс"));
            EXPECT_EQ(box->text(), HelpMessageText());
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
            close(box);
            closed = !box->isVisible();
        }));
        EXPECT_TRUE(closed);
    }
    // The recorder was out of use here, so nothing may have reached it; a text in it would mean
    // that the box had been bypassed.
    EXPECT_TRUE(helpTexts().isEmpty());
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(MainWindowTest, HelpBoxStandsInTheMiddleOfTheScreenAndWrapsAtHalfItsWidth)
{
    SetHelpPresenter({});  // the real box; the fixture puts its recorder back afterwards
    // Both rectangles are filled while the box is open and checked after it has gone. They start
    // empty, so the ASSERT below stops the test if the callback never ran.
    QRect frame;
    QRect area;
    EXPECT_TRUE(runModal([this] { form().N32->trigger(); }, [&](QWidget* box) {
        frame = box->frameGeometry();
        area = box->screen()->availableGeometry();
    }));
    ASSERT_FALSE(frame.isEmpty());
    // QRect::center works in whole pixels, so a box with an odd width in an area with an even one
    // can be off by a pixel and still be centred.
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1) << frame.x() << ", " << frame.y() << " " << frame.width() << " x " << frame.height() << " in " << area.width() << " x " << area.height();
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1) << frame.x() << ", " << frame.y() << " " << frame.width() << " x " << frame.height() << " in " << area.width() << " x " << area.height();
    // The longest line is wider than half the screen: the box takes that half and wraps there.
    EXPECT_GE(frame.width(), area.width() / 2);
    // On an area 1920 px wide, a frame from 960 to 1059 px passes; the slack leaves room for what
    // the box adds around its text.
    EXPECT_LT(frame.width(), area.width() / 2 + 100);
}

TEST_F(MainWindowTest, SecondaryWindowsOpenModallyAndLeaveTheMainWindowAsItWas)
{
    // One way to open a secondary window, paired with the window that must appear.
    struct Opening {
        const char* what;
        std::function<void()> trigger;
        QDialog* window;
    };
    const std::vector<Opening> cases = {
        {"BitBtn1", [this] { click(form().BitBtn1); }, form2()},
        {"N2", [this] { form().N2->trigger(); }, form3()},
        {"N31", [this] { form().N31->trigger(); }, form4()},
        {"BitBtn3", [this] { click(form().BitBtn3); }, form5()},
    };
    // Differs from the starting 0, so a window that reset the matrix as it opened or closed would
    // be noticed in the loop.
    setCell(1, 1, QStringLiteral("2,5"));
    for (const Opening& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays null if no modal window appears, so the comparison with the expected window fails
        // as well.
        QWidget* seen = nullptr;
        EXPECT_TRUE(runModal(c.trigger, [&](QWidget* modal) { seen = modal; }));
        EXPECT_EQ(seen, c.window);
        // The callback leaves the window open, so this also checks that it is gone once runModal
        // has returned.
        EXPECT_FALSE(c.window->isVisible());
        EXPECT_TRUE(form().isVisible());
        EXPECT_EQ(cell(1, 1), QStringLiteral("2,5"));
    }
    EXPECT_TRUE(errors().isEmpty());
}

// The four windows cost the start nothing: each is made when first opened, then kept.
TEST_F(MainWindowTest, SecondaryWindowsAreMadeOnFirstUseAndReopenWithWhatTheyWereLeftWith)
{
    // Must come before anything opens a window or asks for one. The accessors form2() and form3()
    // are therefore left to the end, after the dialogs have been counted.
    EXPECT_TRUE(form().findChildren<QDialog*>().isEmpty());

    QWidget* firstSave = nullptr;
    EXPECT_TRUE(runModal([this] { click(form().BitBtn1); }, [&](QWidget* modal) {
        firstSave = modal;
        auto* save = qobject_cast<TForm2*>(modal);
        ASSERT_NE(save, nullptr);
        save->Edit2->setFocus();
        // Selects the old text so that the typed one replaces it instead of being added to it.
        save->Edit2->selectAll();
        QTest::keyClicks(save->Edit2, QStringLiteral("left"));
    }));
    EXPECT_EQ(form().findChildren<QDialog*>().size(), 1);
    EXPECT_TRUE(runModal([this] { click(form().BitBtn1); }, [&](QWidget* modal) {
        // The same pointer shows that the window was kept and shown again, not built anew with the
        // old text copied in.
        EXPECT_EQ(modal, firstSave);
        EXPECT_EQ(qobject_cast<TForm2*>(modal)->Edit2->text(), QStringLiteral("left"));
    }));

    const int answerPixels = form().Memo1->font().pixelSize();
    int sliderLeft = 0;
    QWidget* firstSettings = nullptr;
    EXPECT_TRUE(runModal([this] { form().N2->trigger(); }, [&](QWidget* modal) {
        firstSettings = modal;
        auto* settings = qobject_cast<TForm3*>(modal);
        ASSERT_NE(settings, nullptr);
        settings->TrackBar1->setFocus();
        // A real key press moves the slider as a user would, so its change handler runs while the
        // window is still open.
        QTest::keyClick(settings->TrackBar1, Qt::Key_Right);
        sliderLeft = settings->TrackBar1->value();
        // The answer window's font follows the slider at once, while the window is still open.
        EXPECT_GT(form().Memo1->font().pixelSize(), answerPixels);
    }));
    // Taken after the first closing and compared again after the second, so that reopening the
    // settings can't quietly change the answer font.
    const int answerPixelsLeft = form().Memo1->font().pixelSize();
    EXPECT_TRUE(runModal([this] { form().N2->trigger(); }, [&](QWidget* modal) {
        EXPECT_EQ(modal, firstSettings);
        EXPECT_EQ(qobject_cast<TForm3*>(modal)->TrackBar1->value(), sliderLeft);
    }));
    EXPECT_EQ(form().Memo1->font().pixelSize(), answerPixelsLeft);
    // Four openings have made two dialogs, the save window and the settings; the other two were
    // never opened and don't exist yet.
    EXPECT_EQ(form().findChildren<QDialog*>().size(), 2);
    EXPECT_EQ(form2(), firstSave);
    EXPECT_EQ(form3(), firstSettings);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(MainWindowTest, ExitClosesTheMainWindow)
{
    form().N1->trigger();
    EXPECT_FALSE(form().isVisible());
}

TEST_F(MainWindowTest, ErrorInTheSizeChangeIsShownAndTheProgramGoesOn)
{
    SpinField* rows = form().bb;
    rows->setFocus();
    rows->selectAll();
    // Deleting the selected text leaves the field empty, and the size change is handled at once,
    // so the conversion of "" to a number fails here.
    QTest::keyClick(rows, Qt::Key_Delete);
    ASSERT_EQ(rows->fieldText(), QString());
    // The whole list is compared, so the error must be shown exactly once.
    EXPECT_EQ(errors(), QStringList{ErrorBoxText(ConvertError::NotAnInteger(QString()).message())});
    // The failed change leaves the old size in force: one matrix row and the header.
    EXPECT_EQ(form().ShMatriza->matrix()->visibleRows(), 2);

    rows->stepBy(1);  // from the empty text, counted as 1, to 2
    EXPECT_EQ(rows->fieldText(), QStringLiteral("2"));
    // Still the one error from the empty text; the step itself adds none.
    EXPECT_EQ(errors().size(), 1);
    // Two matrix rows and the header row. The factor fields follow the row count, so y2 appears
    // and y3 stays hidden.
    EXPECT_EQ(form().ShMatriza->matrix()->visibleRows(), 3);
    EXPECT_TRUE(Shown(form().y2));
    EXPECT_FALSE(Shown(form().y3));
}

// A text typed into one factor field and the part of it that must remain.
struct TypedLimit {
    const char* field;
    int rows;  // bb, so that the field is on show
    const char* typed;
    const char* kept;
};

TEST_F(MainWindowTest, FactorFieldsLimitWhatIsTyped)
{
    // The y fields keep five characters, the ym fields and ymn six. The sign and the comma count
    // too: "-0,25" is already five, so the "e" after it is dropped.
    const std::vector<TypedLimit> cases = {
        {"y2", 2, "1234567", "12345"},
        {"y8", 8, "-0,25e", "-0,25"},
        {"ym1", 1, "1234567", "123456"},
        {"ym8", 1, "9876543", "987654"},
        {"ymn", 1, "1234567", "123456"},
    };
    for (const TypedLimit& c : cases) {
        SCOPED_TRACE(c.field);
        // y2 needs two rows and y8 needs eight to be on show, while the ym fields and ymn are
        // shown with one.
        form().bb->setValue(c.rows);
        QLineEdit* field = form().findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(Shown(field));
        field->setFocus();
        field->selectAll();
        // The keys arrive one at a time, so the limit is met in the middle of the text, as in real
        // typing.
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.kept));
    }
    // A text that an operation writes stays whole.
    ws().setFactorText(Factor::y, 2, QStringLiteral("-0,333333333333333"));
    // QLineEdit::setText cuts a text at maxLength, so a standing maxLength of five would shorten
    // this one. The last case left one row, so y2 is hidden here and must take the text all the
    // same.
    EXPECT_EQ(form().y2->text(), QStringLiteral("-0,333333333333333"));
}

TEST_F(MainWindowTest, LocaleChangeRereadsTheDecimalSeparator)
{
    // A character that no locale uses as its decimal point, so the check below can pass only if
    // the event made the program read the separator again.
    SetDecimalSeparator(QLatin1Char('#'));
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers the event before it returns, so the new separator can be read straight
    // away.
    QApplication::sendEvent(&form(), &change);
    const QString point = QLocale::system().decimalPoint();
    // front() must not be called on an empty string, so a locale that gives no decimal point is
    // expected to yield a full stop.
    EXPECT_EQ(DecimalSeparator(), point.isEmpty() ? QLatin1Char('.') : point.front());
}

}  // namespace
