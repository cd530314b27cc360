#include "app/fitscreen.h"

#include "forms/windowplace.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace {

class ScrollFocusIntoView : public QObject {
public:
    ScrollFocusIntoView(QScrollArea* scroll, QWidget* content) : QObject(scroll), scroll_(scroll), content_(content) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        auto* now = static_cast<QWidget*>(watched);
        if (!content_->isAncestorOf(now))
            return false;
        QWidget* control = qobject_cast<QAbstractSpinBox*>(now->parentWidget()) != nullptr ? now->parentWidget() : now;
        const QRect place(control->mapTo(content_, QPoint(0, 0)), control->size());
        const QSize view = scroll_->viewport()->size();
        scroll_->ensureVisible(place.center().x(), place.center().y(), std::min(place.width() / 2 + 1, view.width() / 2),
                               std::min(place.height() / 2 + 1, view.height() / 2));
        return false;
    }

private:
    QScrollArea* scroll_;
    QWidget* content_;
};

// The part of the window below its menu bar, at the size it has in a window of `client` size,
// scrolled both ways.
void ScrollCentralWidget(QMainWindow* window, const QSize& client)
{
    QWidget* content = window->takeCentralWidget();
    if (content == nullptr)
        return;
    const int menu = window->menuBar() != nullptr ? window->menuBar()->sizeHint().height() : 0;
    content->setFixedSize(client.width(), client.height() - menu);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("WindowScroll"));
    // No frame: the controls stand where they stand without scrolling. The area takes no focus,
    // so Tab goes from control to control as before, scrolling each into view.
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(false);
    scroll->setWidget(content);
    window->setCentralWidget(scroll);
    // A control that the keyboard moves the focus to (Tab, Shift+Tab, a shortcut) comes into
    // view whole, not only its caret as the scroll area alone would see to: a spin field with
    // its arrows, a text field with its last letter. A click on a control cut by the view's edge
    // leaves the view where it is, as does the focus coming back with the window.
    qApp->installEventFilter(new ScrollFocusIntoView(scroll, content));
}

}  // namespace

void PlaceFittingScreen(QMainWindow* window, const QRect& outer)
{
    PlaceWindow(window, outer);
    const QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    if (outer.width() <= area.width() && outer.height() <= area.height())
        return;
    ScrollCentralWidget(window, window->size());  // PlaceWindow gave it the designed client size
    PlaceWindow(window, QRect(outer.topLeft(), outer.size().boundedTo(area.size())));
}
