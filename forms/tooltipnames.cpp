#include "forms/tooltipnames.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

bool ShowsTextToRead(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const QString caption = button->text();
        return std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); });
    }
    return false;
}

void NameByToolTip(QWidget* widget)
{
    const QString tip = widget->toolTip();
    if (tip.isEmpty())
        return;
    widget->setAccessibleDescription(tip);
    if (!ShowsTextToRead(widget))
        widget->setAccessibleName(tip);
}

class ToolTipFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTipChange && watched->isWidgetType())
            NameByToolTip(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void NameControlsByToolTips(QWidget* window)
{
    auto* follower = new ToolTipFollower(window);
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        NameByToolTip(widget);
        widget->installEventFilter(follower);
    }
}
