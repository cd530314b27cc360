#include "forms/widgetcursor.h"

#include "cursor/anicursor.h"

#include <QWidget>

void UseCursorNumber1(QWidget* widget)
{
    AnimatedCursor* cursor = CursorNumber1();
    if (cursor == nullptr) {
        widget->setCursor(Qt::ArrowCursor);
        return;
    }
    widget->setCursor(cursor->currentCursor());
    // The widget as the context: a destroyed widget drops out of the animation.
    QObject::connect(cursor, &AnimatedCursor::frameShown, widget, [widget](const QCursor& frame) { widget->setCursor(frame); });
}
