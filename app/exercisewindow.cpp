#include "app/exercisewindow.h"

#include "core/errors.h"
#include "forms/errorbox.h"
#include "forms/makeform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>

using exercises::Kind;

ExerciseWindow::ExerciseWindow(QWidget* parent) : QDialog(parent)
{
    MakeForm(this);
    connect(okButton, &QPushButton::clicked, this, &ExerciseWindow::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(detTyped, &QCheckBox::toggled, detBox, &QWidget::setEnabled);
    connect(kindBox, &QComboBox::currentIndexChanged, this, &ExerciseWindow::kindChanged);
    kindChanged();
    adjustSize();
}

void ExerciseWindow::prepare(int size)
{
    sizeBox->setValue(size);
    codeEdit->clear();
    sizeBox->setFocus();
}

void ExerciseWindow::kindChanged()
{
    const auto kind = static_cast<Kind>(kindBox->currentIndex());
    denominatorsBox->setEnabled(kind == Kind::Fractions);
    denominatorsLabel->setEnabled(kind == Kind::Fractions);
    detTyped->setEnabled(kind != Kind::Singular);
    detBox->setEnabled(kind != Kind::Singular && detTyped->isChecked());
}

exercises::Parameters ExerciseWindow::parameters(std::uint32_t seed) const
{
    exercises::Parameters p;
    p.size = sizeBox->value();
    p.kind = static_cast<Kind>(kindBox->currentIndex());
    p.bound = boundBox->value();
    if (p.kind == Kind::Fractions)
        p.denominators = denominatorsBox->value();
    if (p.kind != Kind::Singular && detTyped->isChecked())
        p.det = detBox->value();
    p.seed = seed;
    return p;
}

exercises::Exercise ExerciseWindow::chosen() const
{
    const QString code = codeEdit->text().trimmed();
    if (code.isEmpty())
        return exercises::Generate(parameters(QRandomGenerator::global()->bounded(exercises::MaxSeed + 1)));
    QString why;
    const std::optional<exercises::Parameters> p = exercises::ParseCode(code, &why);
    if (!p)
        throw TrivixError(why);
    return exercises::Generate(*p);
}

void ExerciseWindow::okClick()
{
    Guarded([&] {
        const exercises::Exercise e = chosen();
        lastCode->setText(tr("Последнее задание: %1").arg(exercises::Code(e.parameters)));
        emit exerciseChosen(e);
        accept();
    });
}
