#include "app/startup.h"

#include <QDialog>
#include <QFont>
#include <QString>

namespace {

constexpr int FrameBorder = 4;
constexpr int TitleBar = 19;

QDialog* PlainWindow(TForm1& form1, const QString& caption, const QRect& outer)
{
    auto* window = new QDialog(&form1);
    window->setWindowTitle(caption);
    PlaceWindow(window, outer);
    return window;
}

// One line each, so that a window's own class takes its place in one edit.
QDialog* CreateForm2(TForm1& form1) { return PlainWindow(form1, QStringLiteral("Сохранить ответ"), {235, 511, 280, 132}); }
QDialog* CreateForm3(TForm1& form1) { return PlainWindow(form1, QStringLiteral("Настройки"), {147, 57, 515, 362}); }
QDialog* CreateForm4(TForm1& form1) { return PlainWindow(form1, QStringLiteral("О программе"), {485, 404, 503, 260}); }
QDialog* CreateForm5(TForm1& form1) { return PlainWindow(form1, QStringLiteral("Сохранить матрицу"), {628, 264, 278, 128}); }

}  // namespace

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"));
}

void PlaceWindow(QWidget* window, const QRect& outer)
{
    window->setGeometry(outer.adjusted(FrameBorder, FrameBorder + TitleBar, -FrameBorder, -FrameBorder));
}

ProgramWindows CreateWindows()
{
    ProgramWindows windows;
    windows.form1 = std::make_unique<TForm1>();
    TForm1& form1 = *windows.form1;
    PlaceWindow(&form1, {237, 302, 1021, 457});
    windows.form2 = CreateForm2(form1);
    windows.form3 = CreateForm3(form1);
    windows.form4 = CreateForm4(form1);
    windows.form5 = CreateForm5(form1);
    form1.setSecondaryWindows(windows.form2, windows.form3, windows.form4, windows.form5);
    return windows;
}
