#include "forms/makeform.h"

#include "forms/picture.h"
#include "forms/tooltipnames.h"
#include "forms/windowplace.h"

#include <QAbstractButton>
#include <QList>
#include <QMainWindow>
#include <QVariant>
#include <QWidget>

namespace {

const char* const TransparentForMouse = "transparentForMouse";
// The pictures of the buttons and of the window are named in the form by their resource, and
// drawn once per size for every control that shows them.
const char* const PictureProperty = "picture";
const char* const WindowPictureProperty = "windowPicture";

void ApplyFormProperties(QWidget* form)
{
    ApplyPixelFontSizes(form);
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    for (QWidget* widget : widgets) {
        if (widget->property(TransparentForMouse).toBool())
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (const QString picture = widget->property(PictureProperty).toString(); !picture.isEmpty())
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                button->setIcon(Picture(picture));
        if (const QString picture = widget->property(WindowPictureProperty).toString(); !picture.isEmpty())
            widget->setWindowIcon(WindowPicture(picture));
    }
}

}  // namespace

void FinishForm(QWidget* form, const std::optional<QRect>& outer)
{
    ApplyFormProperties(form);
    NameControlsByToolTips(form);
    if (outer) {
        PlaceWindow(form, *outer);
        // The main window scrolls its central part below the menu bar (PlaceFittingScreen).
        if (qobject_cast<QMainWindow*>(form) == nullptr)
            ScrollWhereLargerThanScreen(form);
    }
}
