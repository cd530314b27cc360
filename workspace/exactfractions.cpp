/*
 * Keeps core's exact-fractions flag in step with the user's settings, and shortens texts that are
 * wider than their line edit. The switch loads the stored state into core once, when constructed;
 * after that core's flag is what isOn() reads, and setOn() writes both. For long texts an event
 * filter sits on the field and steps in for paint and tooltip requests only, measuring the text
 * anew each time, so nothing has to be told when text, font or width changes.
 */
#include "workspace/exactfractions.h"

#include "core/exact.h"
#include "core/longtext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace {

const QString SettingsKey = QStringLiteral("exactFractions");

QSettings UserSettings() { return QSettings(QStringLiteral("trivix"), QStringLiteral("trivix")); }

// The rectangle inside a line edit's frame, and the one it draws its text in, as QLineEdit
// computes them.
QRect InsideFrame(const QLineEdit* field)
{
    // Filled by hand because QLineEdit's own initStyleOption is protected.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
}

QRect TextRect(const QLineEdit* field)
{
    // QLineEdit's own horizontal margin of 2 px on each side, inside its text margins.
    return InsideFrame(field).marginsRemoved(field->textMargins()).adjusted(2, 0, -2, 0);
}

// A text exactly as wide as the rectangle still fits: with 100 px inside the frame and no text
// margins, 96 px fit and 97 do not.
bool Fits(const QLineEdit* field)
{
    return field->fontMetrics().horizontalAdvance(field->text()) <= TextRect(field).width();
}

// Keeps the pointer to the KnownValue, not a copy, so that function must outlive the field.
class LongTextFilter : public QObject {
public:
    LongTextFilter(QLineEdit* field, int index, const KnownValue* exact)
        : QObject(field), field_(field), index_(index), exact_(exact)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != field_)
            return false;
        if (event->type() == QEvent::ToolTip) {
            if (Fits(field_))
                return false;
            const std::optional<Rational> exact = exact_ != nullptr && *exact_ ? (*exact_)(true, index_, field_->text()) : std::nullopt;
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), LongTextToolTip(field_->text(), exact), field_);
            return true;
        }
        // With the focus the field draws alone, so that caret and selection match the text. The
        // sendEvent below passes through this filter again; painting_ lets that inner event reach
        // the field instead of recursing without end.
        if (event->type() != QEvent::Paint || painting_ || field_->hasFocus() || Fits(field_))
            return false;
        // The field draws itself (frame, background), then its text is drawn again elided.
        painting_ = true;
        QCoreApplication::sendEvent(field_, event);
        painting_ = false;
        QPainter painter(field_);
        const QRect text = TextRect(field_);
        // Over the text's line only, so that the frame's inner shading stays.
        const QRect inside = InsideFrame(field_);
        const int lineHeight = field_->fontMetrics().height();
        // Centred with an odd pixel rounded down the field: top 3, height 20, line height 15 give
        // 3 + 6 / 2 = 6.
        const QRect line(inside.left(), text.top() + (text.height() - lineHeight + 1) / 2, inside.width(), lineHeight);
        painter.fillRect(line.intersected(inside), field_->palette().brush(QPalette::Base));
        painter.setPen(field_->palette().color(field_->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         field_->fontMetrics().elidedText(field_->text(), Qt::ElideRight, text.width()));
        return true;
    }

private:
    QLineEdit* field_;
    int index_;
    const KnownValue* exact_;
    bool painting_ = false;
};

}  // namespace

// Emits no toggled(), so whoever shows the state reads isOn() first.
ExactFractionsSwitch::ExactFractionsSwitch(QObject* parent) : QObject(parent) { SetExactFractionsOn(Stored()); }

bool ExactFractionsSwitch::isOn() const { return ExactFractionsOn(); }

void ExactFractionsSwitch::setOn(bool on)
{
    if (on == isOn())
        return;
    SetExactFractionsOn(on);
    UserSettings().setValue(SettingsKey, on);
    emit toggled(on);
}

bool ExactFractionsSwitch::Stored() { return UserSettings().value(SettingsKey, false).toBool(); }

QString LongTextToolTip(const QString& text, const std::optional<Rational>& value)
{
    if (!value || TryParseFraction(text) == value)
        return WithMiddleLeftOut(text);
    // The sign is replaced before shortening, while it is surely the first character.
    QString exact = FormatExact(*value);
    if (exact.startsWith(QLatin1Char('-')))
        exact.replace(0, 1, QChar(0x2212));  // the minus sign, as the journal writes it on screen
    return WithMiddleLeftOut(text) + QStringLiteral(" = ") + WithMiddleLeftOut(exact);
}

void ShowLongTexts(QLineEdit* field, int index, const KnownValue* exact)
{
    field->installEventFilter(new LongTextFilter(field, index, exact));
}
