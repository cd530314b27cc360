/*
 * Keeps the practice mode's settings in the user's settings file: the on/off state is read once at
 * construction and then held in memory, while how much a check tells is read from the file on
 * every call.
 */
#include "workspace/practiceswitch.h"

#include <QSettings>

namespace {

const QString OnKey = QStringLiteral("practice");
const QString TellsKey = QStringLiteral("practiceTells");

QSettings UserSettings() { return QSettings(QStringLiteral("trivix"), QStringLiteral("trivix")); }

}  // namespace

PracticeSwitch::PracticeSwitch(QObject* parent) : QObject(parent), on_(UserSettings().value(OnKey, false).toBool()) {}

void PracticeSwitch::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    UserSettings().setValue(OnKey, on);
    // Sent last, so a slot that calls isOn() gets the new state.
    emit toggled(on);
}

PracticeSwitch::Tells PracticeSwitch::tells() const
{
    const int stored = UserSettings().value(TellsKey, static_cast<int>(Tells::WrongCells)).toInt();
    // A number outside the enum, such as 7, reads as WrongCells.
    if (stored < static_cast<int>(Tells::RightOrWrong) || stored > static_cast<int>(Tells::RightValues))
        return Tells::WrongCells;
    return static_cast<Tells>(stored);
}

void PracticeSwitch::setTells(Tells tells)
{
    if (tells == this->tells())
        return;
    UserSettings().setValue(TellsKey, static_cast<int>(tells));
    emit tellsChanged(tells);
}
