/*
 * Turns an error into text and hands it to one replaceable function, or to a modal message box
 * while that function is empty.
 */
#include "forms/errorbox.h"

#include "core/longtext.h"
#include "forms/windowplace.h"

#include <QCoreApplication>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace {

ErrorPresenter& Presenter()
{
    static ErrorPresenter presenter;
    return presenter;
}

void ShowStandardBox(const QString& text)
{
    CentredMessageBox box(QMessageBox::Critical, QCoreApplication::translate("Program", "Тривикс"), WithMiddleLeftOut(text),
                          QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);  // a rejected text such as "<b>1" is shown as typed
    box.exec();
}

}  // namespace

QString ErrorBoxText(const QString& message)
{
    // "?" (63) gains a dot, "!" (33) does not.
    if (!message.isEmpty() && message.back().unicode() > '.')
        return message + QLatin1Char('.');
    return message;
}

void ErrorBox(const TrivixError& error)
{
    // A widget still grabbing the mouse would take the clicks meant for the modal box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    const QString text = ErrorBoxText(error.message());
    if (const ErrorPresenter& presenter = Presenter())
        presenter(text);
    else
        ShowStandardBox(text);
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter)
{
    // An empty result means the standard box was in use; passing it back restores that.
    return std::exchange(Presenter(), std::move(presenter));
}
