/*
 * Copies tooltips into accessible descriptions, and into accessible names where the control shows
 * no text to read.
 */
#include "forms/tooltipnames.h"

#include <QAbstractButton>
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
        // One letter is enough: "OK" keeps its caption, while "=" or "12" gives way to the
        // tooltip.
        return std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); });
    }
    return false;
}

}  // namespace

void NameByToolTip(QWidget* widget)
{
    const QString tip = widget->toolTip();
    if (tip.isEmpty())
        return;
    widget->setAccessibleDescription(tip);
    if (!ShowsTextToRead(widget))
        widget->setAccessibleName(tip);
}

void NameControlsByToolTips(QWidget* window)
{
    // findChildren leaves out the window itself, so it is named separately.
    NameByToolTip(window);
    for (QWidget* widget : window->findChildren<QWidget*>())
        NameByToolTip(widget);
}
