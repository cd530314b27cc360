#include "forms/errorbox.h"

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

// The box shows a long text with its middle left out: a message that quotes a cell holding
// megabytes would take the box seconds to lay out (a megabyte: 8 s) and fill the screen. Both
// ends stay, so the quoted text's start and what the message says of it are seen.
constexpr qsizetype ShownEnd = 200;

QString ShownText(const QString& text)
{
    if (text.size() <= 2 * ShownEnd + 1)
        return text;
    qsizetype head = ShownEnd;
    qsizetype tail = text.size() - ShownEnd;
    if (text.at(head - 1).isHighSurrogate())
        --head;  // no half of a character on either side of the cut
    if (text.at(tail).isLowSurrogate())
        ++tail;
    return text.left(head) + QChar(0x2026) + text.mid(tail);
}

void ShowStandardBox(const QString& text)
{
    CentredMessageBox box(QMessageBox::Critical, QCoreApplication::translate("Program", "Тривикс"), ShownText(text),
                          QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);  // a rejected text such as "<b>1" is shown as typed
    box.exec();
}

}  // namespace

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > '.')
        return message + QLatin1Char('.');
    return message;
}

void ErrorBox(const TrivixError& error)
{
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
    return std::exchange(Presenter(), std::move(presenter));
}
