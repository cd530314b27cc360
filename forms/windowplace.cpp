#include "forms/windowplace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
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

void ScrollWhereLargerThanScreen(QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || window->findChild<QScrollArea*>(QStringLiteral("WindowScroll"), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    QMargins frame = KnownFrameMargins(window);
    if (frame.isNull())
        frame = QMargins(FrameBorder, FrameBorder + TitleBar, FrameBorder, FrameBorder);
    const QRect area = screen->availableGeometry();
    const QSize room = area.size().shrunkBy(frame);
    QLayout* layout = window->layout();
    const QSize needed = layout != nullptr ? window->minimumSizeHint() : window->size();
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return;
    const QSize size = window->size();
    auto* content = new QWidget;
    if (layout != nullptr) {
        content->setLayout(layout);  // takes the layout from the window, its widgets with it
    } else {
        for (QObject* child : window->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget == nullptr || widget->isWindow())
                continue;
            const bool hidden = widget->isHidden();
            const QRect place = widget->geometry();
            widget->setParent(content);
            widget->setGeometry(place);
            widget->setHidden(hidden);
        }
        content->setFixedSize(size);
    }
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("WindowScroll"));
    // As in the main window: no frame, no focus of its own; Tab scrolls each control into view.
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(layout != nullptr);
    scroll->setWidget(content);
    auto* fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    const QSize fitted = size.boundedTo(room);
    window->setMinimumSize(0, 0);
    window->resize(fitted);
    window->move(OnScreen(QRect(outer.topLeft(), fitted.grownBy(frame)), area));
}

std::optional<QRect> PlaceBeside(const QSize& size, const QRect& main, const QRect& screen)
{
    const auto along = [](int start, int length, int low, int high) {
        return std::clamp(start, low, std::max(low, high - length + 1));
    };
    // The room on each side, in the order they are tried.
    const QRect rooms[] = {
        QRect(QPoint(main.right() + 1, screen.top()), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(main.left() - 1, screen.bottom())),
        QRect(QPoint(screen.left(), main.bottom() + 1), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(screen.right(), main.top() - 1)),
    };
    const auto placed = [&](const QRect& room, const QSize& within) {
        const QSize fitted = within.boundedTo(room.size());
        const bool vertical = room.width() == screen.width();  // below or above
        const int x = vertical ? along(main.left(), fitted.width(), room.left(), room.right())
                               : (room.left() == screen.left() ? room.right() - fitted.width() + 1 : room.left());
        const int y = vertical ? (room.top() == screen.top() ? room.bottom() - fitted.height() + 1 : room.top())
                               : along(main.top(), fitted.height(), room.top(), room.bottom());
        return QRect(QPoint(x, y), fitted);
    };
    for (const QRect& room : rooms)
        if (room.width() >= size.width() && room.height() >= size.height())
            return placed(room, size);
    std::optional<QRect> best;
    for (const QRect& room : rooms) {
        if (room.width() < MinimumBeside.width() || room.height() < MinimumBeside.height())
            continue;
        const QRect place = placed(room, size);
        if (!best || place.width() * place.height() > best->width() * best->height())
            best = place;
    }
    return best;
}

void PlaceBesideWindow(QWidget* window, const QWidget* main)
{
    const QScreen* screen = main->screen();
    if (screen == nullptr)
        return;
    const QMargins frame = KnownFrameMargins(window);
    const QSize outer = window->size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    if (const auto place = PlaceBeside(outer, main->frameGeometry(), area)) {
        window->setGeometry(place->marginsRemoved(frame));
        ScrollWhereLargerThanScreen(window);
        return;
    }
    // No room beside the main window: over it, within the screen's free area.
    const QSize fitted = outer.boundedTo(area.size());
    const QRect place(OnScreen(QRect(main->frameGeometry().topLeft(), fitted), area), fitted);
    window->setGeometry(place.marginsRemoved(frame));
    ScrollWhereLargerThanScreen(window);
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

void CentredMessageBox::setVisible(bool visible)
{
    if (visible && !isVisible() && !testAttribute(Qt::WA_DontShowOnScreen)) {
        // The box finds its size only while it is shown: shown once where nothing appears,
        // it is then placed by its frame before the window system sees it, as the program's
        // windows are, so that the frame stands where it is put whatever its borders.
        setAttribute(Qt::WA_DontShowOnScreen, true);
        QMessageBox::setVisible(true);
        const QMargins margins = KnownFrameMargins(this);
        QMessageBox::setVisible(false);
        setAttribute(Qt::WA_DontShowOnScreen, false);
        destroy();  // the window system's window is made anew, placed by its frame
        if (const QScreen* where = screen())
            move(CentredFramePlace(size().grownBy(margins), where->availableGeometry()));
    }
    QMessageBox::setVisible(visible);
}
