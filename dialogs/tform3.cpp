#include "dialogs/tform3.h"

#include "forms/errorbox.h"
#include "core/numbertext.h"
#include "forms/makeform.h"
#include "workspace/matrixgrid.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <cmath>
#include <utility>

namespace {

std::optional<FontChoice> RunOwnFontDialog(const FontChoice& initial, QWidget* parent)
{
    FontDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

FontDialogRunner& CurrentRunner()
{
    static FontDialogRunner runner = RunOwnFontDialog;
    return runner;
}

// The height is set in pixels so that every screen rounds it the same way; Qt's own point
// sizes would leave a fraction of a pixel. Typeface, style and palette stay as they are.
void SetFontPoints(QWidget* target, qreal points)
{
    QFont font = target->font();
    font.setPixelSize(PointsToPixels(points, target->logicalDpiY()));
    target->setFont(font);
}

// The whole font from the dialog, its size turned into pixels as a slider would, and its
// colour as the colour of the target's text.
void SetWholeFont(QWidget* target, const FontChoice& chosen)
{
    QFont font = chosen.font;
    if (font.pointSizeF() > 0)
        font.setPixelSize(PointsToPixels(font.pointSizeF(), target->logicalDpiY()));
    target->setFont(font);
    if (chosen.colour.isValid()) {
        QPalette colours = target->palette();
        colours.setColor(QPalette::Text, chosen.colour);
        target->setPalette(colours);
    }
}

// Caption labels size themselves to their text from their top-left corner.
void SetSizeCaption(QLabel* label, int position)
{
    label->setText(QCoreApplication::translate("TForm3", "Размер шрифта = %1").arg(FormatCount(position)));
    label->adjustSize();
}

}  // namespace

FontDialogRunner SetFontDialogRunner(FontDialogRunner runner)
{
    if (!runner)
        runner = RunOwnFontDialog;
    return std::exchange(CurrentRunner(), std::move(runner));
}

int PointsToPixels(qreal points, int dpi)
{
    return static_cast<int>(std::lround(points * dpi / 72.0));
}

FontChoice InitialDialogFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return {font, QApplication::palette().color(QPalette::WindowText)};
}

TForm3::TForm3(Workspace& workspace, QWidget* parent)
    : QDialog(parent), answer_(workspace.answerWindow()), grid_(workspace.grid()), dialogFont_(InitialDialogFont())
{
    // The window's first place on the screen; it stays where the user leaves it. The rows of
    // exact fractions and of practice below OK add 54 px to its height.
    MakeForm(this, QRect(147, 57, 515, 416));
    Label2->adjustSize();
    Label4->adjustSize();
    Button1->setFocus();  // first in the tab order: the window opens on OK

    connect(TrackBar1, &QSlider::valueChanged, this, &TForm3::TrackBar1Change);
    connect(TrackBar2, &QSlider::valueChanged, this, &TForm3::TrackBar2Change);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Button6, &QPushButton::clicked, this, &TForm3::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    // The box follows the switch however it is turned (Ctrl+D in the main window too).
    ExactFractionsSwitch& exact = workspace.exactFractions();
    CheckBox1->setChecked(exact.isOn());
    connect(&exact, &ExactFractionsSwitch::toggled, CheckBox1, &QCheckBox::setChecked);
    connect(CheckBox1, &QCheckBox::toggled, this, [&exact](bool on) { Guarded([&] { exact.setOn(on); }); });
    connect(Button3, &QPushButton::clicked, this, [&exact] { Guarded([&] { exact.requestRewrite(); }); });

    // The practice box follows its switch the same way (Ctrl+Shift+P in the main window).
    PracticeSwitch& practice = workspace.practice();
    CheckBox2->setChecked(practice.isOn());
    ComboBox1->setCurrentIndex(static_cast<int>(practice.tells()));
    connect(&practice, &PracticeSwitch::toggled, CheckBox2, &QCheckBox::setChecked);
    connect(CheckBox2, &QCheckBox::toggled, this, [&practice](bool on) { Guarded([&] { practice.setOn(on); }); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [&practice](int index) {
        Guarded([&] { practice.setTells(static_cast<PracticeSwitch::Tells>(index)); });
    });
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        return;
    case Qt::Key_Escape:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TForm3::TrackBar1Change(int position)
{
    Guarded([&] {
        SetSizeCaption(Label2, position);
        SetFontPoints(answer_, position);
    });
}

void TForm3::TrackBar2Change(int position)
{
    Guarded([&] {
        SetSizeCaption(Label4, position);
        SetFontPoints(grid_, position);
    });
}

void TForm3::Button2Click()
{
    Guarded([&] { chooseFont(answer_); });
}

void TForm3::Button6Click()
{
    Guarded([&] { chooseFont(grid_); });
}

void TForm3::Button1Click()
{
    Guarded([&] { accept(); });
}

void TForm3::chooseFont(QWidget* target)
{
    const FontDialogRunner runner = CurrentRunner();
    const std::optional<FontChoice> chosen = runner(dialogFont_, this);
    if (!chosen)
        return;
    dialogFont_ = *chosen;
    SetWholeFont(target, *chosen);
}
