#include "dialogs/tform4.h"

#include "forms/errorbox.h"
#include "forms/makeform.h"

#include <QKeyEvent>

namespace {

bool IsClosingKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    MakeForm(this, QRect(485, 404, 503, 260));
    // The text box has the light 3D colour of the window's frame, halfway from the window's
    // colour to the light edge, not the white of an input field nor the darker grey that reads
    // as disabled. The text stays selectable by mouse and keys, without a blinking caret.
    QPalette memoPalette = Memo1->palette();
    const QColor window = memoPalette.color(QPalette::Window);
    const QColor light = memoPalette.color(QPalette::Light);
    memoPalette.setColor(QPalette::Base, QColor((window.red() + light.red()) / 2, (window.green() + light.green()) / 2,
                                                (window.blue() + light.blue()) / 2));
    Memo1->setPalette(memoPalette);
    Memo1->setCursorWidth(0);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    Memo1->installEventFilter(this);
    Button1->installEventFilter(this);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (watched == Memo1)
            return Memo1KeyPress(key);
        if (watched == Button1)
            return Button1KeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

void TForm4::Button1Click()
{
    Guarded([&] { accept(); });
}

bool TForm4::Memo1KeyPress(const QKeyEvent* event)
{
    if (!IsClosingKey(event))
        return false;
    Guarded([&] { accept(); });
    return true;
}

bool TForm4::Button1KeyPress(const QKeyEvent* event)
{
    if (!IsClosingKey(event))
        return false;
    Guarded([&] { accept(); });
    return true;
}
