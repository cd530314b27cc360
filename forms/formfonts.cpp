#include "forms/formfonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// The families the forms name, with the metric twins of fonts-liberation2.
const std::pair<const char*, const char*> MetricTwins[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

bool IsInstalled(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QString FindInstalledFamily(const QString& family)
{
    if (IsInstalled(family))
        return family;
    for (const auto& [name, twin] : MetricTwins)
        if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && IsInstalled(QLatin1String(twin)))
            return QLatin1String(twin);
    return family;
}

const char* const PixelSizeProperty = "fontPixelSize";

// The widget's fontPixelSize, 0 where it has none.
int PixelSize(const QWidget* widget)
{
    bool ok = false;
    const int pixels = widget->property(PixelSizeProperty).toInt(&ok);
    return ok ? pixels : 0;
}

bool NamesFamily(const QWidget* widget)
{
    return widget->testAttribute(Qt::WA_SetFont)
        && (widget->font().resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)) != 0;
}

// The widget whose own font gives `widget` its family: itself, or the nearest ancestor within
// its window; none where the family is the application's.
QWidget* FamilyOwner(QWidget* widget)
{
    for (QWidget* owner = widget; owner != nullptr; owner = owner->parentWidget()) {
        if (NamesFamily(owner))
            return owner;
        if (owner->isWindow())
            break;
    }
    return nullptr;
}

// Holds back the font changes of a form being built: a widget hears of its font once, when the
// form is done and every font is final, instead of laying out its text again at every step.
class FormFontsFilter : public QObject {
public:
    // The changes held back, told in the order they happened, once this filter is removed.
    void deliver()
    {
        const QList<QPointer<QWidget>> changed = std::exchange(changed_, {});
        for (const QPointer<QWidget>& widget : changed)
            if (widget) {
                QEvent change(QEvent::FontChange);
                QCoreApplication::sendEvent(widget.data(), &change);
            }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::DynamicPropertyChange) {
            // The form gives a widget its height in pixels just after its font.
            if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == PixelSizeProperty)
                ApplyFormFont(widget, PixelSize(widget));
            return false;
        }
        if (event->type() != QEvent::FontChange)
            return false;
        // A family this system lacks is replaced at once, so that the widgets made after this
        // one take the installed family from it, and no widget measures text in a missing one.
        if (QWidget* owner = FamilyOwner(widget)) {
            QFont font = owner->font();
            const QString family = InstalledFamily(font.family());
            if (family != font.family()) {
                font.setFamily(family);
                owner->setFont(font);
            }
        }
        // Compared as guarded pointers: a widget made where a deleted one was is a new one.
        if (std::none_of(changed_.cbegin(), changed_.cend(), [widget](const QPointer<QWidget>& held) { return held == widget; }))
            changed_.append(widget);
        return true;
    }

private:
    QList<QPointer<QWidget>> changed_;
};

}  // namespace

FormFontsScope::FormFontsScope() : filter_(std::make_unique<FormFontsFilter>())
{
    QCoreApplication::instance()->installEventFilter(filter_.get());
}

FormFontsScope::~FormFontsScope()
{
    QCoreApplication::instance()->removeEventFilter(filter_.get());
    static_cast<FormFontsFilter*>(filter_.get())->deliver();
}

QString InstalledFamily(const QString& family)
{
    static QHash<QString, QString> decided;
    auto found = decided.constFind(family);
    if (found == decided.constEnd())
        found = decided.insert(family, FindInstalledFamily(family));
    return *found;
}

void ApplyFormFont(QWidget* widget, int pixels)
{
    QFont font = widget->font();
    bool changed = false;
    if (widget->testAttribute(Qt::WA_SetFont) && (font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)) != 0) {
        const QString family = InstalledFamily(font.family());
        if (family != font.family()) {
            font.setFamily(family);
            changed = true;
        }
    }
    if (pixels > 0) {
        font.setPixelSize(pixels);
        changed = true;
    }
    if (changed)
        widget->setFont(font);
}

void ApplyPixelFontSizes(QWidget* root)
{
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        ApplyFormFont(widget, PixelSize(widget));
}
