#include "app/menukeys.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QToolTip>

namespace {

// The bar's items have no tooltips of their own in Qt's menu bar: this one shows an item's.
class MenuBarToolTips : public QObject {
public:
    explicit MenuBarToolTips(QMenuBar* bar) : QObject(bar), bar_(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != bar_ || event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QAction* item = bar_->actionAt(help->pos());
        if (item == nullptr || item->menu() != nullptr || item->shortcut().isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(help->globalPos(), item->toolTip(), bar_, bar_->actionGeometry(const_cast<QAction*>(item)));
        return true;
    }

private:
    QMenuBar* bar_;
};

// A click outside the bar while it has the keyboard leaves the bar's keyboard mode, as Esc does.
// Qt leaves it only when the bar loses the focus, and a click on an empty place or a label takes
// no focus: the item stayed highlighted, and the next Enter ran it ("Выход" ended the program).
// The watch over every widget's clicks is on only while the bar has the focus.
class LeaveBarOnClickOutside : public QObject {
public:
    explicit LeaveBarOnClickOutside(QMenuBar* bar) : QObject(bar), bar_(bar) { bar->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == bar_) {
            if (event->type() == QEvent::FocusIn)
                qApp->installEventFilter(this);
            else if (event->type() == QEvent::FocusOut)
                qApp->removeEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType() || !bar_->hasFocus())
            return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint onBar = bar_->mapFromGlobal(press->globalPosition().toPoint());
        if (bar_->rect().contains(onBar))
            return false;
        // A click outside an open menu closes it first; the bar is left once it has.
        if (QApplication::activePopupWidget() == nullptr)
            Leave(bar_);
        else
            QMetaObject::invokeMethod(bar_, [bar = QPointer<QMenuBar>(bar_)] {
                if (bar != nullptr && bar->hasFocus() && QApplication::activePopupWidget() == nullptr)
                    Leave(bar);
            }, Qt::QueuedConnection);
        return false;
    }

private:
    static void Leave(QMenuBar* bar)
    {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &escape);
    }

    QMenuBar* bar_;
};

// The menu bar enters and leaves its keyboard mode on a lone Alt, which F10 repeats as the
// window system delivers it where the keyboard is: the press that no control takes as a
// shortcut, the press itself, its release.
void LoneAlt(QMainWindow* window)
{
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != window)
        target = window;
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &shortcut);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace

void UseMenuBarKeys(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    for (QAction* item : bar->actions())
        if (item->menu() == nullptr && !item->shortcut().isEmpty())
            item->setToolTip(QStringLiteral("%1 (%2)").arg(item->text(), item->shortcut().toString(QKeySequence::NativeText)));
    bar->installEventFilter(new MenuBarToolTips(bar));
    new LeaveBarOnClickOutside(bar);

    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, window, [window] { LoneAlt(window); });
}
