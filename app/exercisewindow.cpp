/*
 * Turns the dialog's fields, or a code typed there, into one set of exercise parameters, and makes
 * from it either a single exercise for the grid or a whole worksheet file. Both buttons start from
 * wanted() and work inside Guarded, so a code that does not parse, thrown as TrivixError, skips
 * the later steps, the closing of the window included. The last folder and the function that asks
 * for the path are process-wide, shared by all windows.
 */
#include "app/exercisewindow.h"

#include "core/errors.h"
#include "forms/errorbox.h"
#include "exercises/worksheet.h"
#include "forms/makeform.h"
#include "journal/journalwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>

using exercises::Kind;

namespace {

// Empty until the first worksheet is saved; AskWithDialog offers the home folder till then.
QString& LastFolder()
{
    static QString folder;
    return folder;
}

QString AskWithDialog(QWidget* parent, bool* latex)
{
    const QString folder = LastFolder().isEmpty() ? QDir::homePath() : LastFolder();
    const QString offered = QDir(folder).filePath(
        QCoreApplication::translate("ExerciseWindow", "задания-%1.tex").arg(QDate::currentDate().toString(Qt::ISODate)));
    return AskSaveTarget(parent, QCoreApplication::translate("ExerciseWindow", "Сохранить лист заданий"), offered, latex);
}

ExerciseWindow::PathAsker& WorksheetAsker()
{
    static ExerciseWindow::PathAsker asker = AskWithDialog;
    return asker;
}

}  // namespace

ExerciseWindow::ExerciseWindow(QWidget* parent) : QDialog(parent)
{
    MakeForm(this);
    connect(okButton, &QPushButton::clicked, this, &ExerciseWindow::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(worksheetButton, &QPushButton::clicked, this, &ExerciseWindow::worksheetClick);
    connect(detTyped, &QCheckBox::toggled, detBox, &QWidget::setEnabled);
    connect(kindBox, &QComboBox::currentIndexChanged, this, &ExerciseWindow::kindChanged);
    // No signal has reported the initial kind yet, so the dependent fields are enabled or greyed
    // here once.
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
    // The index is cast straight to Kind, so the box's entries must stand in the enum's order.
    const auto kind = static_cast<Kind>(kindBox->currentIndex());
    denominatorsBox->setEnabled(kind == Kind::Fractions);
    denominatorsLabel->setEnabled(kind == Kind::Fractions);
    detTyped->setEnabled(kind != Kind::Singular);
    // The tick survives a visit to Singular: both controls go grey, and choosing another kind
    // enables detBox again.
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

exercises::Parameters ExerciseWindow::wanted() const
{
    const QString code = codeEdit->text().trimmed();
    // bounded() leaves out its upper end, so the + 1 lets MaxSeed itself be drawn.
    if (code.isEmpty())
        return parameters(QRandomGenerator::global()->bounded(exercises::MaxSeed + 1));
    QString why;
    const std::optional<exercises::Parameters> p = exercises::ParseCode(code, &why);
    if (!p)
        throw TrivixError(why);
    return *p;
}

exercises::Exercise ExerciseWindow::chosen() const { return exercises::Generate(wanted()); }

ExerciseWindow::PathAsker ExerciseWindow::SetWorksheetPathAsker(PathAsker asker)
{
    PathAsker previous = WorksheetAsker();
    // An empty function brings the dialog back, so the stored one can be called without a check.
    WorksheetAsker() = asker ? std::move(asker) : PathAsker(AskWithDialog);
    return previous;
}

void ExerciseWindow::worksheetClick()
{
    Guarded([&] {
        const exercises::Parameters p = wanted();
        std::vector<exercises::Worked> worked;
        for (const exercises::Exercise& e : exercises::ClassSet(p, countBox->value()))
            worked.push_back(exercises::Work(e));
        bool latex = true;
        const QString path = WorksheetAsker()(this, &latex);
        if (path.isEmpty())
            return;
        const QString text = latex ? exercises::WorksheetLatex(worked, stepsBox->isChecked())
                                   : exercises::WorksheetText(worked, stepsBox->isChecked());
        SaveReplacing(path, text.toUtf8());
        // Reached only with a path and after the save call has returned: a cancelled or throwing
        // save keeps the former folder.
        LastFolder() = QFileInfo(path).absolutePath();
        // front() and back() need at least one worked exercise.
        lastCode->setText(tr("Лист сохранён: %1, задания %2 … %3")
                              .arg(QDir::toNativeSeparators(path), exercises::Code(worked.front().exercise.parameters),
                                   exercises::Code(worked.back().exercise.parameters)));
    });
}

void ExerciseWindow::okClick()
{
    Guarded([&] {
        const exercises::Exercise e = chosen();
        lastCode->setText(tr("Последнее задание: %1").arg(exercises::Code(e.parameters)));
        // Directly connected receivers get the exercise before accept() closes the window.
        emit exerciseChosen(e);
        accept();
    });
}
