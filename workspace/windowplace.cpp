#include "workspace/windowplace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace {

// The usual sizeable frame, for a window whose frame the system has not shown yet.
constexpr int FrameBorder = 4;
constexpr int TitleBar = 19;

int IntoRange(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength || start < areaStart)
        return areaStart;
    return std::min(start, areaStart + areaLength - length);
}

}  // namespace

QPoint OnScreen(const QRect& frame, const QRect& area)
{
    return {IntoRange(frame.x(), frame.width(), area.x(), area.width()),
            IntoRange(frame.y(), frame.height(), area.y(), area.height())};
}

void PlaceWindow(QWidget* window, const QRect& outer)
{
    window->resize(outer.size().shrunkBy({FrameBorder, FrameBorder + TitleBar, FrameBorder, FrameBorder}));
    QPoint place = outer.topLeft();
    const QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr)
        place = OnScreen(outer, screen->availableGeometry());
    // Before the window exists, a window's position is that of its frame.
    window->move(place);
}

QMargins KnownFrameMargins(const QWidget* window)
{
    // The window's own frame where the system already tells it, else another window's.
    if (const QWindow* handle = window->windowHandle())
        if (const QMargins own = handle->frameMargins(); !own.isNull())
            return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible())
            continue;
        const QRect frame = other->frameGeometry();
        const QRect client = other->geometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        if (!margins.isNull())
            return margins;
    }
    return {};
}

QPoint CentredFramePlace(QSize frame, const QRect& area)
{
    return {area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2};
}

void CentredMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);  // gives the box its final size
    if (event->spontaneous())
        return;
    const QScreen* where = screen();
    if (where == nullptr)
        return;
    const QMargins margins = KnownFrameMargins(this);
    const QPoint place = CentredFramePlace(size().grownBy(margins), where->availableGeometry());
    // The window exists already, so the system takes the place for its client area; the
    // frame goes around that.
    setGeometry(QRect(place + QPoint(margins.left(), margins.top()), size()));
}
