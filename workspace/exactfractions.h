#pragma once

// Exact fractions in the main window: the switch that turns them on and off (core's
// ExactFractionsOn), kept across runs in the settings file, and how long texts of the grid and
// the factor fields show: a text that does not fit ends in "…", and its tooltip gives the whole
// text with, where it is known, its exact value («-0,615384615384615 = −8/13»).

#include "core/exact.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

// The switch. The settings file is the user's usual one (QSettings "trivix", key
// "exactFractions"); where it or the key is missing, exact fractions are off.
class ExactFractionsSwitch : public QObject {
    Q_OBJECT

public:
    // Turns exact fractions on or off as the settings file says.
    explicit ExactFractionsSwitch(QObject* parent = nullptr);

    bool isOn() const;
    // Turns them on or off and keeps the state in the settings file; toggled() where it changed.
    // No text of the sheet is rewritten.
    void setOn(bool on);
    void toggle() { setOn(!isOn()); }
    // The state the settings file keeps.
    static bool Stored();

    // Asks for every visible cell to be written anew in the form of the moment (the main window
    // does it as one step of its history).
    void requestRewrite() { emit rewriteRequested(); }

Q_SIGNALS:
    void toggled(bool on);
    void rewriteRequested();
};

// The exact value the program knows for a text: a cell (factor false, index CellIndex) or a
// factor field (factor true, index FactorIndex); none where it knows none.
using KnownValue = std::function<std::optional<Rational>(bool factor, int index, const QString& text)>;

// The tooltip of a long text: the text, and " = " with the exact value known for it where that
// is another value than the text's own (a decimal an operation wrote for 5/3), in lowest terms
// and in full, never shortened; either of them longer than 401 characters with its middle left
// out (WithMiddleLeftOut), as a tooltip of a megabyte would take seconds to appear.
//   LongTextToolTip("-0,615384615384615", -8/13) -> "-0,615384615384615 = −8/13"
//   LongTextToolTip("-534976/1841", -534976/1841) -> "-534976/1841"
//   LongTextToolTip("1,76E48", 176·10^46) -> "1,76E48"       LongTextToolTip("abc", none) -> "abc"
QString LongTextToolTip(const QString& text, const std::optional<Rational>& value);

// A factor field shows a text that does not fit, while it does not have the focus, with "…"
// at its end, and answers a tooltip request with LongTextToolTip; a text that fits keeps the
// field's own tooltip. `exact` gives the value (field factor = true, index `index`).
void ShowLongTexts(QLineEdit* field, int index, const KnownValue* exact);
