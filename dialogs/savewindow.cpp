/*
 * Joins three fields into a path, makes room for a long name, and keeps Enter and Esc from
 * QDialog.
 */
#include "dialogs/savewindow.h"

#include <QKeyEvent>
#include <QLineEdit>

QString SavePath(const QLineEdit* drive, const QLineEdit* name, const QLineEdit* extension)
{
    return drive->text() + QStringLiteral(":\\") + name->text() + QLatin1Char('.') + extension->text();
}

void GrowNameField(QLineEdit* name, QWidget* dot, QWidget* extension)
{
    if (name->text().size() <= 7)
        return;
    // From x 10 and width 100, the width becomes 105 and the right edge 115, with the dot at 111
    // and the extension at 127.
    name->resize(name->width() + 5, name->height());
    const int right = name->x() + name->width();
    dot->move(right - 4, dot->y());
    extension->move(right + 12, extension->y());
}

void SaveWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
