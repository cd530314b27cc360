#include "journal/journalwindow.h"

#include "journal/journal.h"
#include "forms/errorbox.h"
#include "core/errors.h"
#include "forms/makeform.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>


namespace {

QString AskWithDialog(QWidget* parent, bool* latex)
{
    const QString latexFilter = QStringLiteral("LaTeX (*.tex)");
    const QString textFilter = QStringLiteral("Текст (*.txt)");
    QString chosen = latexFilter;
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить журнал"), QString(),
                                                latexFilter + QStringLiteral(";;") + textFilter, &chosen);
    if (path.isEmpty())
        return path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QStringLiteral("tex") && suffix != QStringLiteral("txt"))
        path += chosen == textFilter ? QStringLiteral(".txt") : QStringLiteral(".tex");
    *latex = path.endsWith(QStringLiteral(".tex"), Qt::CaseInsensitive);
    return path;
}

JournalWindow::SavePathAsker& Asker()
{
    static JournalWindow::SavePathAsker asker = AskWithDialog;
    return asker;
}

}  // namespace

JournalWindow::JournalWindow(const journal::Journal& journal, QWidget* parent)
    : QWidget(parent, Qt::Window), journal_(journal)
{
    MakeForm(this);  // placed beside the main window when first shown (PlaceBesideWindow)
    entries->setUndoRedoEnabled(false);
    connect(copyText, &QPushButton::clicked, this, &JournalWindow::copyTextClick);
    connect(copyLatex, &QPushButton::clicked, this, &JournalWindow::copyLatexClick);
    connect(save, &QPushButton::clicked, this, &JournalWindow::saveClick);
    auto* textKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    connect(textKey, &QShortcut::activated, this, &JournalWindow::copyTextClick);
    auto* latexKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), this);
    connect(latexKey, &QShortcut::activated, this, &JournalWindow::copyLatexClick);
    connect(&journal_, &journal::Journal::changed, this, &JournalWindow::refreshSoon);
    refresh();
}

JournalWindow::SavePathAsker JournalWindow::SetSavePathAsker(SavePathAsker asker)
{
    SavePathAsker previous = Asker();
    Asker() = asker ? std::move(asker) : SavePathAsker(AskWithDialog);
    return previous;
}

void JournalWindow::copyTextClick()
{
    Guarded([&] { QApplication::clipboard()->setText(journal_.plainText()); });
}

void JournalWindow::copyLatexClick()
{
    Guarded([&] { QApplication::clipboard()->setText(journal_.latexText()); });
}

void JournalWindow::saveClick()
{
    Guarded([&] {
        bool latex = false;
        const QString path = Asker()(this, &latex);
        if (path.isEmpty())
            return;
        QSaveFile file(path);
        const QByteArray bytes = (latex ? journal_.latexText() : journal_.plainText()).toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw TrivixError(QStringLiteral("Cannot save ") + path + QStringLiteral(": ") + file.errorString());
    });
}

void JournalWindow::showEvent(QShowEvent* event)
{
    refresh();
    QWidget::showEvent(event);
}

// Steps come in bursts (a size change inside Put back, a fast run of clicks): the text is laid
// out once after them, and only while the window is open.
void JournalWindow::refreshSoon()
{
    if (refreshPending_ || !isVisible())
        return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void JournalWindow::refresh()
{
    refreshPending_ = false;
    const std::size_t count = journal_.size();
    std::size_t keep = 0;
    while (keep < shown_.size() && keep < count && shown_[keep].serial == journal_.entry(keep).serial)
        ++keep;
    if (keep == shown_.size() && keep == count)
        return;
    QTextCursor cursor(entries->document());
    cursor.beginEditBlock();
    if (keep < shown_.size()) {
        cursor.setPosition(shown_[keep].position);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        shown_.resize(keep);
    }
    cursor.movePosition(QTextCursor::End);
    for (std::size_t i = keep; i < count; ++i) {
        const journal::Entry& entry = journal_.entry(i);
        shown_.push_back({entry.serial, cursor.position()});
        cursor.insertText(i > 0 ? QLatin1Char('\n') + entry.screen : entry.screen);
    }
    cursor.endEditBlock();
    entries->verticalScrollBar()->setValue(entries->verticalScrollBar()->maximum());
}
