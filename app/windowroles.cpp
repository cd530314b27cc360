#include "app/windowroles.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Sees every window as it is shown: its native window exists by then and is not yet mapped, so
// the role is there when the window manager first looks.
class WindowRoles : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || !widget->windowRole().isEmpty())
            return false;
        const QString name = widget->objectName();
        widget->setWindowRole(name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name);
        return false;
    }
};

}  // namespace

void NameWindowsByRole() { qApp->installEventFilter(new WindowRoles(qApp)); }
