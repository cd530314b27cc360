/*
 * Fills a dialog from a given font and colour, shows a live sample, and turns the controls back
 * into a FontChoice. The constructor builds the widgets, connects their signals and only then
 * loads the initial values, because the style row chosen while loading has to reach its handler. A
 * new family refills the styles, the style row rebuilds styleFont_, and choice() adds size,
 * effects and colour to it. Changes to the controls end in updateSample(), which draws with
 * choice(), so the sample shows what a caller would get.
 */
#include "dialogs/fontdialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const int StandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int LargestSize = 999;

// A family of the font database that draws `font`: its own name, else the first name that the
// program's substitutions give for it, else whatever the system draws it with.
QString FamilyInUse(const QFont& font)
{
    const QStringList families = QFontDatabase::families();
    const auto listed = [&families](const QString& name) {
        // The match ignores case but returns the database's own spelling, which the later lookups
        // by family use.
        for (const QString& family : families)
            if (family.compare(name, Qt::CaseInsensitive) == 0)
                return family;
        return QString();
    };
    if (QString family = listed(font.family()); !family.isEmpty())
        return family;
    for (const QString& substitute : QFont::substitutes(font.family()))
        if (QString family = listed(substitute); !family.isEmpty())
            return family;
    return QFontInfo(font).family();
}

QIcon Swatch(const QColor& colour)
{
    QPixmap square(16, 16);
    square.fill(colour);
    return QIcon(square);
}

}  // namespace

// The table is built on the first call and shared afterwards. QT_TRANSLATE_NOOP only marks the
// names; buildControls translates them when it fills the colour box, and its context "FontDialog"
// has to match the one here.
const std::array<NamedColour, 16>& FontColours()
{
    static const std::array<NamedColour, 16> colours = {{
        {QColor(0x00, 0x00, 0x00), QT_TRANSLATE_NOOP("FontDialog", "Черный")},
        {QColor(0x80, 0x00, 0x00), QT_TRANSLATE_NOOP("FontDialog", "Бордовый")},
        {QColor(0x00, 0x80, 0x00), QT_TRANSLATE_NOOP("FontDialog", "Зеленый")},
        {QColor(0x80, 0x80, 0x00), QT_TRANSLATE_NOOP("FontDialog", "Оливковый")},
        {QColor(0x00, 0x00, 0x80), QT_TRANSLATE_NOOP("FontDialog", "Темно-синий")},
        {QColor(0x80, 0x00, 0x80), QT_TRANSLATE_NOOP("FontDialog", "Фиолетовый")},
        {QColor(0x00, 0x80, 0x80), QT_TRANSLATE_NOOP("FontDialog", "Сине-зеленый")},
        {QColor(0x80, 0x80, 0x80), QT_TRANSLATE_NOOP("FontDialog", "Серый")},
        {QColor(0xC0, 0xC0, 0xC0), QT_TRANSLATE_NOOP("FontDialog", "Серебристый")},
        {QColor(0xFF, 0x00, 0x00), QT_TRANSLATE_NOOP("FontDialog", "Красный")},
        {QColor(0x00, 0xFF, 0x00), QT_TRANSLATE_NOOP("FontDialog", "Лайм")},
        {QColor(0xFF, 0xFF, 0x00), QT_TRANSLATE_NOOP("FontDialog", "Желтый")},
        {QColor(0x00, 0x00, 0xFF), QT_TRANSLATE_NOOP("FontDialog", "Синий")},
        {QColor(0xFF, 0x00, 0xFF), QT_TRANSLATE_NOOP("FontDialog", "Фуксия")},
        {QColor(0x00, 0xFF, 0xFF), QT_TRANSLATE_NOOP("FontDialog", "Голубой")},
        {QColor(0xFF, 0xFF, 0xFF), QT_TRANSLATE_NOOP("FontDialog", "Белый")},
    }};
    return colours;
}

// Matches the whole name without regard to case, so "Semibold Italic" comes back unchanged.
// Several styles can share one caption, as "Regular" and "Book" do, so a caption cannot be used to
// look a style up.
QString StyleCaption(const QString& style)
{
    const QString plain = style.toLower();
    if (plain == u"regular" || plain == u"normal" || plain == u"book" || plain == u"roman")
        return QCoreApplication::translate("FontDialog", "Обычный");
    if (plain == u"bold")
        return QCoreApplication::translate("FontDialog", "Полужирный");
    if (plain == u"italic" || plain == u"oblique")
        return QCoreApplication::translate("FontDialog", "Курсив");
    if (plain == u"bold italic" || plain == u"bold oblique")
        return QCoreApplication::translate("FontDialog", "Полужирный курсив");
    return style;
}

FontDialog::FontDialog(const FontChoice& initial, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("FontDialog", "Шрифт"));
    buildControls();

    // styleFont_ still holds the weight and slant chosen in the previous family here, so going
    // from a bold italic to another family picks the style nearest to bold italic there.
    connect(familyList, &QListWidget::currentTextChanged, this, [this] {
        fillStyles(styleFont_);
        updateSample();
    });
    connect(styleList, &QListWidget::currentRowChanged, this, [this] {
        // Row -1, which fillStyles sets in passing, has no item and leaves styleFont_ alone.
        if (const QListWidgetItem* item = styleList->currentItem()) {
            const QString family = familyList->currentItem() ? familyList->currentItem()->text() : QString();
            const QString style = item->data(Qt::UserRole).toString();
            styleFont_ = QFont(family);
            if (!style.isEmpty()) {
                styleFont_.setWeight(QFont::Weight(QFontDatabase::weight(family, style)));
                styleFont_.setItalic(QFontDatabase::italic(family, style));
            }
        }
        updateSample();
    });
    connect(sizeList, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        // The text is empty when no row is current, and that must not wipe a typed size.
        if (!text.isEmpty() && sizeEdit->text() != text)
            sizeEdit->setText(text);
    });
    connect(sizeEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The edit holds the size and the list follows it: 12 makes its row current, 13 leaves no
        // row current. The blocker keeps that from being reported back as a choice made in the
        // list.
        const QList<QListWidgetItem*> same = sizeList->findItems(text, Qt::MatchExactly);
        const QSignalBlocker blocker(sizeList);
        sizeList->setCurrentItem(same.isEmpty() ? nullptr : same.front());
        buttons->button(QDialogButtonBox::Ok)->setEnabled(sizeEdit->hasAcceptableInput());
        updateSample();
    });
    for (QCheckBox* box : {strikeOut, underline})
        connect(box, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(colourBox, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const QFont& font = initial.font;
    // fillFamilies blocks the list's signal, so the styles have to be filled by a call of their
    // own, and after it, since they are read for the current family.
    fillFamilies(FamilyInUse(font));
    fillStyles(font);
    // pointSizeF() is -1 for a font sized in pixels. 17 px at 96 dpi are 12.75 points, which are
    // shown as 13, with openingPixels_ keeping 17; a font sized in points leaves openingPixels_ at
    // -1.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / logicalDpiY();
    openingPoints_ = std::max(1, static_cast<int>(std::lround(points)));
    openingPixels_ = font.pointSizeF() > 0 ? -1 : font.pixelSize();
    showSize(openingPoints_);
    strikeOut->setChecked(font.strikeOut());
    underline->setChecked(font.underline());
    selectColour(initial.colour.isValid() ? initial.colour : palette().color(QPalette::WindowText));
    updateSample();
    familyList->setFocus();
}

// Has to run before anything is connected or filled, since the other methods use these pointers
// unchecked.
void FontDialog::buildControls()
{
    auto* grid = new QGridLayout(this);
    const auto column = [this, grid](int at, const QString& caption, QWidget* edit, QListWidget* list) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit ? edit : list);
        grid->addWidget(label, 0, at);
        auto* stack = new QVBoxLayout;
        stack->setSpacing(2);
        if (edit)
            stack->addWidget(edit);
        stack->addWidget(list);
        grid->addLayout(stack, 1, at);
    };
    familyList = new QListWidget(this);
    familyList->setMinimumWidth(200);
    styleList = new QListWidget(this);
    styleList->setMinimumWidth(140);
    sizeEdit = new QLineEdit(this);
    sizeEdit->setValidator(new QIntValidator(1, LargestSize, sizeEdit));
    sizeList = new QListWidget(this);
    sizeList->setFixedWidth(64);
    for (int size : StandardSizes)
        sizeList->addItem(QString::number(size));
    column(0, QCoreApplication::translate("FontDialog", "&Шрифт:"), nullptr, familyList);
    column(1, QCoreApplication::translate("FontDialog", "&Начертание:"), nullptr, styleList);
    column(2, QCoreApplication::translate("FontDialog", "&Размер:"), sizeEdit, sizeList);

    auto* effects = new QGroupBox(QCoreApplication::translate("FontDialog", "Видоизменение"), this);
    auto* effectsLayout = new QGridLayout(effects);
    strikeOut = new QCheckBox(QCoreApplication::translate("FontDialog", "&Зачеркнутый"), effects);
    underline = new QCheckBox(QCoreApplication::translate("FontDialog", "&Подчеркнутый"), effects);
    colourBox = new QComboBox(effects);
    // The colour travels as item data, so choice() and selectColour() need no table index and also
    // handle the entry selectColour() may add.
    for (const NamedColour& named : FontColours())
        colourBox->addItem(Swatch(named.colour), QCoreApplication::translate("FontDialog", named.name), named.colour);
    auto* colourLabel = new QLabel(QCoreApplication::translate("FontDialog", "&Цвет:"), effects);
    colourLabel->setBuddy(colourBox);
    effectsLayout->addWidget(strikeOut, 0, 0, 1, 2);
    effectsLayout->addWidget(underline, 1, 0, 1, 2);
    effectsLayout->addWidget(colourLabel, 2, 0);
    effectsLayout->addWidget(colourBox, 2, 1);
    grid->addWidget(effects, 2, 0);

    auto* sampleBox = new QGroupBox(QCoreApplication::translate("FontDialog", "Образец"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sample = new QLabel(QCoreApplication::translate("FontDialog", "АаБбЯя AaBbYyZz"), sampleBox);
    sample->setAlignment(Qt::AlignCenter);
    sample->setFixedSize(260, 72);  // a large size is cut, the dialog keeps its size
    sampleLayout->addWidget(sample);
    grid->addWidget(sampleBox, 2, 1, 1, 2);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("FontDialog", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("FontDialog", "Отмена"));
    grid->addWidget(buttons, 3, 0, 1, 3);
}

void FontDialog::fillFamilies(const QString& current)
{
    // Unblocked, selecting the family would run fillStyles with the still default styleFont_
    // instead of the font passed to the constructor.
    const QSignalBlocker blocker(familyList);
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            familyList->addItem(family);
    // MatchFixedString ignores case. A family that is private or not in the database gets a row of
    // its own, so that front() has an item.
    QList<QListWidgetItem*> found = familyList->findItems(current, Qt::MatchFixedString);
    if (found.isEmpty()) {
        familyList->addItem(current);
        found = familyList->findItems(current, Qt::MatchFixedString);
    }
    familyList->setCurrentItem(found.front());
    familyList->scrollToItem(found.front(), QAbstractItemView::PositionAtCenter);
}

// The styles of the current family, the one nearest in weight and slant to `wanted` chosen;
// between equals, the first.
void FontDialog::fillStyles(const QFont& wanted)
{
    const QString family = familyList->currentItem() ? familyList->currentItem()->text() : QString();
    // Lightest first, the upright one before the slanted one of a weight: regular, italic,
    // bold, bold italic.
    QStringList styles = QFontDatabase::styles(family);
    // A stable sort keeps the database's order among styles equal in weight and slant, which
    // settles which of them counts as the first.
    std::stable_sort(styles.begin(), styles.end(), [&family](const QString& a, const QString& b) {
        const int weightA = QFontDatabase::weight(family, a);
        const int weightB = QFontDatabase::weight(family, b);
        if (weightA != weightB)
            return weightA < weightB;
        return !QFontDatabase::italic(family, a) && QFontDatabase::italic(family, b);
    });
    {
        const QSignalBlocker blocker(styleList);
        styleList->clear();
        for (const QString& style : styles) {
            auto* item = new QListWidgetItem(StyleCaption(style), styleList);
            item->setData(Qt::UserRole, style);
        }
        if (styles.isEmpty())
            new QListWidgetItem(StyleCaption(QStringLiteral("Regular")), styleList);
    }
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < styles.size(); ++i) {
        // A wrong slant costs 10000, more than any weight difference. For a wanted weight of 700
        // in italic, an upright 700 scores 10000 and an italic 400 scores 300, so the italic wins.
        const int distance = std::abs(QFontDatabase::weight(family, styles[i]) - wanted.weight()) +
                             (QFontDatabase::italic(family, styles[i]) != wanted.italic() ? 10000 : 0);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    // The handler runs only when the row changes, so -1 comes first to make sure that selecting
    // best is a change. best is found before this, because the handler replaces styleFont_, which
    // `wanted` may refer to.
    styleList->setCurrentRow(-1);
    styleList->setCurrentRow(best);  // sets the style font through the row's signal
}

// The text change selects the matching row and updates the OK button. The cap keeps the text
// acceptable to the validator: 1200 opens as 999.
void FontDialog::showSize(int points)
{
    sizeEdit->setText(QString::number(std::min(points, LargestSize)));
}

void FontDialog::selectColour(const QColor& colour)
{
    for (int i = 0; i < colourBox->count(); ++i)
        if (colourBox->itemData(i).value<QColor>().rgb() == colour.rgb()) {
            colourBox->setCurrentIndex(i);
            return;
        }
    // A colour of the system's palette that is none of the sixteen stays on offer.
    colourBox->addItem(Swatch(colour), QCoreApplication::translate("FontDialog", "Другой"), colour);
    colourBox->setCurrentIndex(colourBox->count() - 1);
}

// 0 stands for a field without a valid size; choice() then leaves the font's size unset.
int FontDialog::chosenPoints() const { return sizeEdit->hasAcceptableInput() ? sizeEdit->text().toInt() : 0; }

FontChoice FontDialog::choice() const
{
    FontChoice chosen;
    chosen.font = styleFont_;
    // A 17 px font that opened as 13 keeps its 17 px while the field says 13, also after typing
    // another size and returning. Any other valid number is taken as points.
    if (const int points = chosenPoints(); points > 0 && points == openingPoints_ && openingPixels_ > 0)
        chosen.font.setPixelSize(openingPixels_);
    else if (points > 0)
        chosen.font.setPointSize(points);
    chosen.font.setStrikeOut(strikeOut->isChecked());
    chosen.font.setUnderline(underline->isChecked());
    chosen.colour = colourBox->currentData().value<QColor>();
    return chosen;
}

// A QLabel draws its text in the palette's WindowText colour. Only that entry is changed, on a
// copy of the label's palette, which is then set back.
void FontDialog::updateSample()
{
    const FontChoice chosen = choice();
    sample->setFont(chosen.font);
    QPalette colours = sample->palette();
    colours.setColor(QPalette::WindowText, chosen.colour);
    sample->setPalette(colours);
}
