#pragma once

#include <QAbstractSpinBox>

// An integer field of 1..8 that the user changes only with its arrows or Up and Down. Typed
// keys are refused with a beep, paste and cut without a sound; Delete may remove text, so the
// text can become empty. textChanged is emitted only when the text really changes.
class SpinField : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(QString fieldText READ fieldText WRITE setFieldText NOTIFY textChanged)

public:
    static constexpr int Minimum = 1;
    static constexpr int Maximum = 8;

    explicit SpinField(QWidget* parent = nullptr);

    QString fieldText() const;
    // Writes the text; emits textChanged only if it differs from the text shown.
    void setFieldText(const QString& text);

    // The integer shown, or Minimum where the text is not an integer.
    int value() const;
    // Writes the decimal text of the value clamped to 1..8 (emits only on a real change).
    void setValue(int value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

Q_SIGNALS:
    void textChanged(const QString& text);
    // Around every change the user makes (an arrow, Up or Down, Delete, the context menu),
    // also where the text stays as it was.
    void userChangeStarted();
    void userChangeFinished();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The wheel does not step: scrolling over a size field would clear the matrix.
    void wheelEvent(QWheelEvent* event) override;

private:
    QString lastText_;
};
