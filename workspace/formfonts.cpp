#include "workspace/formfonts.h"

#include <QFont>
#include <QList>
#include <QVariant>
#include <QWidget>

void ApplyPixelFontSizes(QWidget* root)
{
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        bool ok = false;
        const int pixels = widget->property("fontPixelSize").toInt(&ok);
        if (!ok || pixels <= 0)
            continue;
        QFont font = widget->font();
        font.setPixelSize(pixels);
        widget->setFont(font);
    }
}
