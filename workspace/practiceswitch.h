#pragma once

// The practice mode's switch: the student does a step's arithmetic and the program checks it.
// Kept across runs in the settings file (QSettings "trivix", key "practice"; off where the file
// or the key is missing), with how much a check tells (key "practiceTells").

#include <QObject>

class PracticeSwitch : public QObject {
    Q_OBJECT

public:
    // How much a check of a wrong step tells.
    enum class Tells {
        RightOrWrong,  // only that it is wrong
        WrongCells,    // which cells are wrong, the step recognised and the slip
        RightValues,   // that, and the right values of the wrong cells on request (a hint)
    };

    // Reads whether the mode is on; nothing else is read before it is wanted.
    explicit PracticeSwitch(QObject* parent = nullptr);

    bool isOn() const { return on_; }
    // Turns the mode on or off and keeps it in the settings file; toggled() where it changed.
    void setOn(bool on);
    void toggle() { setOn(!on_); }

    // WrongCells unless the settings file says otherwise.
    Tells tells() const;
    void setTells(Tells tells);

Q_SIGNALS:
    void toggled(bool on);
    void tellsChanged(PracticeSwitch::Tells tells);

private:
    bool on_ = false;
};
