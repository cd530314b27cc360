#include "app/startup.h"
#include "app/translation.h"

#include "app/fitscreen.h"
#include "app/windowroles.h"

#include "dialogs/tform2.h"
#include "dialogs/tform3.h"
#include "dialogs/tform4.h"
#include "dialogs/tform5.h"
#include "core/checked.h"
#include "core/numbertext.h"
#include "dialogs/textfile.h"
#include "forms/formfonts.h"
#include "forms/picture.h"

#include <QApplication>
#include <QDialog>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QThreadPool>

#include <type_traits>

namespace {

QDialog* CreateForm2(TForm1& form1) { return new TForm2(form1.workspace(), &form1); }
QDialog* CreateForm3(TForm1& form1) { return new TForm3(form1.workspace(), &form1); }
QDialog* CreateForm4(TForm1& form1) { return new TForm4(&form1); }
QDialog* CreateForm5(TForm1& form1) { return new TForm5(form1.workspace(), &form1); }

// Draws with `option`, or with a copy that says the focus came by the keyboard where the
// control has the focus and the option is one of Options. The style draws its focus marks on
// buttons, sliders and focus frames only in a window whose focus last moved by the keyboard,
// and the window forgets that when it is shown again: after a dialog had closed, nothing showed
// which button had the focus.
template <typename... Options, typename Draw>
void DrawWithFocusShown(const QStyleOption* option, const Draw& draw)
{
    if ((option->state & QStyle::State_HasFocus) && !(option->state & QStyle::State_KeyboardFocusChange)) {
        bool drawn = false;
        const auto tryOption = [&](auto* typed) {
            using Option = std::remove_const_t<std::remove_pointer_t<decltype(typed)>>;
            if (drawn || typed == nullptr)
                return;
            Option shown(*typed);
            shown.state |= QStyle::State_KeyboardFocusChange;
            draw(&shown);
            drawn = true;
        };
        (tryOption(qstyleoption_cast<const Options*>(option)), ...);
        if (drawn)
            return;
    }
    draw(option);
}

class ProgramStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returned) const override
    {
        // Alt alone opens the menu bar, whatever the platform's style says (Fusion says no).
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        DrawWithFocusShown<QStyleOptionFocusRect, QStyleOptionButton>(option, [&](const QStyleOption* shown) {
            QProxyStyle::drawPrimitive(element, shown, painter, widget);
        });
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const override
    {
        DrawWithFocusShown<QStyleOptionSlider>(option, [&](const QStyleOption* shown) {
            QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(shown), painter, widget);
        });
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        // The item that the keyboard is on in the menu bar is drawn as an open one is: Fusion
        // marks only an item whose menu is open, so after Alt nothing would show where one is.
        if (element == CE_MenuBarItem && widget != nullptr && widget->hasFocus() && (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem current = *item;
                current.state |= State_Sunken;
                QProxyStyle::drawControl(element, &current, painter, widget);
                return;
            }
        }
        DrawWithFocusShown<QStyleOptionButton>(option, [&](const QStyleOption* shown) {
            QProxyStyle::drawControl(element, shown, painter, widget);
        });
    }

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
    NameWindowsByRole();
    ReadDecimalSeparatorFromLocale();
    InstallFontSubstitutions();
    InstallApplicationFont();
    // The program runs nothing of its own in the shared thread pool; Qt's painting parts a tall
    // gradient fill (a scroll bar's groove) among as many threads as there are processors, each
    // then keeping a stack and a heap of its own for the rest of the run. One helper thread
    // does for windows of this size.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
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
    PlaceFittingScreen(&form1, {237, 302, 1021, 457});
    form1.setSecondaryWindows(CreateForm2, CreateForm3, CreateForm4, CreateForm5);
    return windows;
}

void ShowMainWindow(TForm1& form1)
{
    form1.show();
    QGuiApplication::setWindowIcon(WindowPicture(QStringLiteral(":/trivix")));
}
