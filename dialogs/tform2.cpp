#include "dialogs/tform2.h"

#include "dialogs/saveprogress.h"
#include "dialogs/textfile.h"
#include "forms/errorbox.h"
#include "workspace/workspace.h"
#include "forms/makeform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <optional>

namespace {

// The lines of the answer as the window shows them, each ended by `lineBreak`, without the
// empty line that follows a final line break (it holds only the caret; an empty window has no
// line). Laying out a long answer (a pasted table of megabytes) takes seconds: the windows keep
// painting and answering between slices of it, and after half a second it shows its progress
// with "Отмена", which ends it (nullopt).
std::optional<QString> ShownText(const Workspace& workspace, const QString& lineBreak, QWidget* owner)
{
    QElapsedTimer since;
    since.start();
    std::optional<SaveProgress> progress;
    bool cancelled = false;
    QString text;
    qsizetype lastStart = 0;
    const bool whole = workspace.forEachDisplayedAnswerLine(
        [&](QStringView line) {
            lastStart = text.size();
            text.append(line).append(lineBreak);
        },
        [&](int done, int total) {
            if (!progress && since.elapsed() >= SaveProgressDelayMs) {
                progress.emplace(owner, total, [](qsizetype lines, qsizetype all) {
                    return QCoreApplication::translate("SaveProgress", "Подготовлено %1 из %2 строк").arg(lines).arg(all);
                });
                QObject::connect(&progress->dialog(), &QProgressDialog::canceled, [&cancelled] { cancelled = true; });
            }
            if (progress)
                progress->show(done);
            // Clicks and keys wait until the progress shows; then its modal window takes them alone.
            QCoreApplication::processEvents(progress ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
            return !cancelled;
        },
        [&] {
            text.clear();
            lastStart = 0;
        });
    if (!whole)
        return std::nullopt;
    if (text.size() - lastStart == lineBreak.size())  // the last line is empty
        text.truncate(lastStart);
    return text;
}

}  // namespace

TForm2::TForm2(Workspace& workspace, QWidget* parent) : SaveWindow(parent), workspace_(workspace)
{
    // The window's first place on the screen, by its frame.
    MakeForm(this, QRect(235, 511, 280, 132));
    designedNameWidth_ = Edit2->width();
    designedDotLeft_ = Label3->x();
    designedExtensionLeft_ = Edit3->x();
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm2::Edit2Change);
}

void TForm2::Button1Click()
{
    Guarded([&] {
        const QString lineBreak = QStringLiteral("\r\n");
        std::optional<QString> block = ShownText(workspace_, lineBreak, this);
        if (!block)
            return;  // cancelled: nothing is written and the window stays open
        *block += lineBreak;
        TextFile file(SavePath(Edit1, Edit2, Edit3), this);
        file.write(*block);
        file.close();
        accept();
    });
}

void TForm2::Button2Click()
{
    Edit1->setText(QStringLiteral("C"));
    Edit2->setText(QStringLiteral("3"));
    Edit2->resize(designedNameWidth_, Edit2->height());
    Label3->move(designedDotLeft_, Label3->y());
    Edit3->move(designedExtensionLeft_, Edit3->y());
    reject();
}

void TForm2::Edit2Change() { GrowNameField(Edit2, Label3, Edit3); }
