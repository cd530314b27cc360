/*
 * Gives a tree of widgets fonts that are installed, at the pixel sizes their properties ask for.
 * Each widget, root first, has its family looked up through a cache and its size set; setFont() is
 * called only where something changed.
 */
#include "workspace/formfonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QVariant>
#include <QWidget>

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

// An installed family wins over its twin; with neither installed the name comes back unchanged,
// and Qt picks a substitute.
QString FindInstalledFamily(const QString& family)
{
    if (IsInstalled(family))
        return family;
    for (const auto& [name, twin] : MetricTwins)
        if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && IsInstalled(QLatin1String(twin)))
            return QLatin1String(twin);
    return family;
}

}  // namespace

QString InstalledFamily(const QString& family)
{
    // The first answer for a name holds until the program ends, and the table has no lock, so
    // calls belong on one thread.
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
    // Only a family set on the widget itself is replaced; an inherited one stays inherited.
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
    for (QWidget* widget : widgets) {
        bool ok = false;
        const int pixels = widget->property("fontPixelSize").toInt(&ok);
        // Without a usable property the size is 0, which keeps the old size but still replaces the
        // family.
        ApplyFormFont(widget, ok ? pixels : 0);
    }
}
