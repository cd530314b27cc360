#include "app/startup.h"
#include "app/translation.h"

#include "dialogs/tform2.h"
#include "dialogs/tform3.h"
#include "dialogs/tform4.h"
#include "dialogs/tform5.h"
#include "core/checked.h"
#include "core/numbertext.h"
#include "dialogs/textfile.h"
#include "workspace/formfonts.h"
#include "workspace/picture.h"
#include "workspace/windowplace.h"

#include <QApplication>
#include <QDialog>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QProxyStyle>

namespace {

QDialog* CreateForm2(TForm1& form1) { return new TForm2(form1.workspace(), &form1); }
QDialog* CreateForm3(TForm1& form1) { return new TForm3(form1.Memo1, form1.ShMatriza, &form1); }
QDialog* CreateForm4(TForm1& form1) { return new TForm4(&form1); }
QDialog* CreateForm5(TForm1& form1) { return new TForm5(form1.workspace(), &form1); }

class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        return DeferredIcon([base = QPointer<QStyle>(baseStyle())] {
            const QStyle* style = base.data();
            if (style == nullptr)
                return QIcon();
            return style->standardIcon(SP_ToolBarHorizontalExtensionButton);
        });
    }
};

}  // namespace

void PrepareApplication()
{
    checked::SetEnvironment();
    IgnoreWriteSignals();
    InstallTranslations();  // first: the program's name is one of its texts
    // The title stands for the program; no display name, so that window captions stay exactly
    // as the windows set them, with nothing appended.
    QGuiApplication::setApplicationName(QCoreApplication::translate("Program", "Тривикс"));
    QGuiApplication::setApplicationDisplayName(QString());
    QGuiApplication::setDesktopFileName(QStringLiteral("trivix"));
    // The menu stays in the main window, whose layout counts its height, even on a desktop that
    // offers a global menu; the main window is not made to ask the session bus for one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setStyle(CreateProgramStyle());
    ReadDecimalSeparatorFromLocale();
    InstallFontSubstitutions();
    InstallApplicationFont();
}

QStyle* CreateProgramStyle() { return new ProgramStyle; }

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"));
}

void InstallApplicationFont()
{
    QFont font(InstalledFamily(QStringLiteral("Microsoft Sans Serif")));
    font.setPixelSize(12);
    // Latin and Cyrillic text is drawn glyph by glyph from the font's character map, without
    // OpenType shaping (which scripts that need it still get): the windows' texts look as on
    // a system that draws text without kerning, and no font the forms show carries its shaping
    // tables and caches in memory. The widgets take this from the application font.
    font.setStyleStrategy(QFont::PreferNoShaping);
    QApplication::setFont(font);
}

void InstallTranslations()
{
    InstallTranslationsFor(QLocale::system().uiLanguages(), TranslationFolder(QCoreApplication::applicationDirPath()));
}

ProgramWindows CreateWindows()
{
    ProgramWindows windows;
    windows.form1 = std::make_unique<TForm1>();
    TForm1& form1 = *windows.form1;
    PlaceWindow(&form1, {237, 302, 1021, 457});
    form1.setSecondaryWindows(CreateForm2, CreateForm3, CreateForm4, CreateForm5);
    return windows;
}

void ShowMainWindow(TForm1& form1)
{
    form1.show();
    QGuiApplication::setWindowIcon(WindowPicture(QStringLiteral(":/trivix")));
}
