#include "app/helpmessage.h"

#include "forms/windowplace.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>

#include <utility>

namespace {

HelpPresenter& Presenter()
{
    static HelpPresenter presenter;
    return presenter;
}

void ShowStandardBox(const QString& title, const QString& text)
{
    CentredMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // The box wraps its text at half the screen's width (on its own it stops at 500 px): a
    // row of that width under the text and the button widens the box, and the text wraps at
    // the width it is given.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            grid->addItem(new QSpacerItem(screen->availableGeometry().width() / 2, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                          grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

}  // namespace

QString HelpMessageText()
{
    const QStringList lines = {
        QCoreApplication::translate("HelpMessage", "Желтые рыбки - буферы, в которые заносится матрицы из таблицы,"),
        QCoreApplication::translate("HelpMessage", "Жирная рыба - полна матрицей,когда рыба худая, нажатие на неё приводит к сохранения матрицы в эту рыбу"),
        QCoreApplication::translate("HelpMessage", "Для вставки матрицы из рыбы просто щелкните по ней левой кнопкой мыши"),
        QCoreApplication::translate("HelpMessage", "чтобы она похудела(отчистить буфер) нужно щелкнуть по ней правой кнопкой мыши."),
        QStringLiteral(""),
        QCoreApplication::translate("HelpMessage", "Устрица в верхнем левом углу хранит неизвестную жемчужину - случайную матрицу."),
    };
    return lines.join(QLatin1Char('\n'));
}

void ShowHelpMessage()
{
    if (const HelpPresenter& presenter = Presenter())
        presenter(QCoreApplication::translate("Program", "Тривикс"), HelpMessageText());
    else
        ShowStandardBox(QCoreApplication::translate("Program", "Тривикс"), HelpMessageText());
}

HelpPresenter SetHelpPresenter(HelpPresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}
