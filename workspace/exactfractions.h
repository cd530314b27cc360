#pragma once

// Exact fractions in the main window: the switch that turns them on and off (core's
// ExactFractionsOn), kept across runs in the settings file, and how long texts of the grid and
// the factor fields show: a text that does not fit ends in "…", and its tooltip gives the whole
// text with, where it is known, its exact value («-0,615384615384615 = −8/13»).

#include <QObject>
#include <QString>

#include <functional>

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

// The exact value of a text, as a tooltip shows it after "=": a cell (factor false, index
// CellIndex) or a factor field (factor true, index FactorIndex); empty where it is not known.
using ExactValueText = std::function<QString(bool factor, int index, const QString& text)>;

// The tooltip of a long text: the text, and " = " with its exact value where that is known and
// reads otherwise than the text; either of them longer than 401 characters with its middle
// left out (WithMiddleLeftOut), as a tooltip of a megabyte would take seconds to appear.
//   LongTextToolTip("-0,615384615384615", "−8/13") -> "-0,615384615384615 = −8/13"
//   LongTextToolTip("5/3", "5/3") -> "5/3"           LongTextToolTip("abc", "") -> "abc"
QString LongTextToolTip(const QString& text, const QString& exact);

// A factor field shows a text that does not fit, while it does not have the focus, with "…"
// at its end, and answers a tooltip request with LongTextToolTip; a text that fits keeps the
// field's own tooltip. `exact` gives the value (field factor = true, index `index`).
void ShowLongTexts(QLineEdit* field, int index, const ExactValueText* exact);
