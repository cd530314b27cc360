#include "journal/journalwindow.h"

#include "journal/journal.h"
#include "forms/errorbox.h"
#include "forms/focusmark.h"
#include "core/errors.h"
#include "forms/makeform.h"

#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>


#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace {

QString& LastFolder()
{
    static QString folder;
    return folder;
}

QString AskWithDialog(QWidget* parent, bool* latex)
{
    const QString offered = QDir(JournalWindow::SaveFolder()).filePath(JournalWindow::OfferedName(QDate::currentDate()));
    return AskSaveTarget(parent, QCoreApplication::translate("JournalWindow", "Сохранить журнал"), offered, latex);
}

[[noreturn]] void CannotSave(const QString& path, const QString& cause)
{
    throw TrivixError(QCoreApplication::translate("JournalWindow", "Cannot save %1: %2").arg(path, cause));
}

// The cause as the answer and matrix saves name it: "Disk full", "File access denied", ...
[[noreturn]] void CannotSave(const QString& path, int systemError) { CannotSave(path, ErrorFor(systemError).message()); }

}  // namespace

QString AskSaveTarget(QWidget* parent, const QString& title, const QString& offered, bool* latex)
{
    const QString latexFilter = QCoreApplication::translate("JournalWindow", "LaTeX (*.tex)");
    const QString textFilter = QCoreApplication::translate("JournalWindow", "Текст (*.txt)");
    QString chosen = latexFilter;
    const QString typed =
        QFileDialog::getSaveFileName(parent, title, offered, latexFilter + QStringLiteral(";;") + textFilter, &chosen);
    if (typed.isEmpty())
        return typed;
    return JournalSaveTarget(typed, chosen == latexFilter, latex);
}

#ifdef Q_OS_WIN
void SaveReplacing(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        CannotSave(path, file.errorString());
}
#else
// Replaces the file of `path` with `bytes`, whole or not at all: they are written beside it under
// a name of their own, then renamed over it, so a failure leaves the old file as it was and no
// piece of the new one. Only a regular file is replaced (the one a link names, the link
// staying); a FIFO, a device or a socket is no file to replace, a folder denies access.
void SaveReplacing(const QString& path, const QByteArray& bytes)
{
    QByteArray target = QFile::encodeName(path);
    struct stat existing = {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        CannotSave(path, errno);
    if (exists && S_ISDIR(existing.st_mode))
        CannotSave(path, EISDIR);
    if (exists && !S_ISREG(existing.st_mode))
        CannotSave(path, QCoreApplication::translate("JournalWindow", "Not a regular file"));
    if (exists) {
        if (char* real = ::realpath(target.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temporary = target.left(slash + 1) + ".journal-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        CannotSave(path, errno);
    const auto fail = [&](int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temporary.constData());
        CannotSave(path, error);
    };
    // A new file gets the permissions any new file gets; a replaced one keeps its own.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, exists ? existing.st_mode & 07777 : 0666 & ~mask) != 0)
        fail(errno, true);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(written < 0 ? errno : ENOSPC, true);
        data += written;
        left -= written;
    }
    // A full disk may show itself only here.
    if (::fsync(fd) != 0)
        fail(errno, true);
    if (::close(fd) != 0 && errno != EINTR)
        fail(errno, false);
    if (::rename(temporary.constData(), target.constData()) != 0)
        fail(errno, false);
}
#endif

namespace {

// The screen text as the window shows it: one block of lines (a block of the window's text
// costs far more than its characters); a matrix row ("[ 1  -2/3 ]") does not break, its blanks
// made unbreakable. A copy from the window gives back line breaks and blanks.
QString Unbroken(const QString& screen)
{
    QStringList lines = screen.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.startsWith(QStringLiteral("[ ")))
            line.replace(QLatin1Char(' '), QChar(0x00a0));
    return lines.join(QChar(QChar::LineSeparator)) + (screen.endsWith(QLatin1Char('\n')) ? QStringLiteral("\n") : QString());
}

// A path under the home folder written from "~".
QString FromHome(const QString& path)
{
    const QString home = QDir::homePath();
    return path.startsWith(home + QLatin1Char('/')) ? QLatin1Char('~') + path.mid(home.size()) : path;
}

}  // namespace

// A label's line of words around a path: the path loses its middle ("~/…/journal-….txt") where
// the line is wider than the label, the words before and after it stay whole (the cause of a
// failure); laid out again whenever the label's width changes. The whole line is its tooltip.
class PathLine : public QObject {
public:
    explicit PathLine(QLabel* label) : QObject(label), label_(label) { label->installEventFilter(this); }

    void set(const QString& before, const QString& path, const QString& after)
    {
        if (before == before_ && path == path_ && after == after_)
            return;
        before_ = before;
        path_ = path;
        after_ = after;
        label_->setToolTip(before + path + after);
        layOut();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
            layOut();
        return false;
    }

private:
    void layOut()
    {
        const QFontMetrics metrics = label_->fontMetrics();
        const int room = label_->contentsRect().width();
        QString shown = before_ + path_ + after_;
        if (metrics.horizontalAdvance(shown) > room) {
            const int words = metrics.horizontalAdvance(before_ + after_);
            shown = before_ + metrics.elidedText(path_, Qt::ElideMiddle, std::max(0, room - words)) + after_;
            // Too narrow even for the words: what comes before the path gives way, the cause stays.
            if (metrics.horizontalAdvance(shown) > room)
                shown = metrics.elidedText(before_ + path_, Qt::ElideMiddle, std::max(0, room - metrics.horizontalAdvance(after_))) + after_;
        }
        label_->setText(shown);
    }

    QLabel* label_;
    QString before_;
    QString path_;
    QString after_;
};

namespace {

JournalWindow::SavePathAsker& Asker()
{
    static JournalWindow::SavePathAsker asker = AskWithDialog;
    return asker;
}

}  // namespace

QString JournalSaveTarget(const QString& typed, bool latexFilter, bool* latex)
{
    QString path = typed;
    QString suffix = QFileInfo(typed).suffix().toLower();
    if (suffix != QStringLiteral("tex") && suffix != QStringLiteral("txt") && !QFileInfo(typed).exists()) {
        suffix = latexFilter ? QStringLiteral("tex") : QStringLiteral("txt");
        path += QLatin1Char('.') + suffix;
    }
    *latex = suffix == QStringLiteral("tex") || (suffix != QStringLiteral("txt") && latexFilter);
    return path;
}

JournalWindow::JournalWindow(const journal::Journal& journal, QWidget* parent)
    : QWidget(parent, Qt::Window), journal_(journal)
{
    MakeForm(this);  // placed beside the main window when first shown (PlaceBesideWindow)
    entries->setUndoRedoEnabled(false);
    MarkFocusAround(entries);  // Tab reaches the text: it shows the focus as the main window's text does
    entries->setWordWrapMode(QTextOption::WordWrap);  // a word too long for a line overflows it
    connect(copyText, &QPushButton::clicked, this, &JournalWindow::copyTextClick);
    connect(copyLatex, &QPushButton::clicked, this, &JournalWindow::copyLatexClick);
    connect(save, &QPushButton::clicked, this, &JournalWindow::saveClick);
    connect(openFolder, &QPushButton::clicked, this, &JournalWindow::openFolderClick);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_J)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    noticeTimer_.setSingleShot(true);
    connect(&noticeTimer_, &QTimer::timeout, notice, &QLabel::clear);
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

QString JournalWindow::SaveFolder() { return LastFolder().isEmpty() ? QDir::homePath() : LastFolder(); }

QString JournalWindow::OfferedName(const QDate& date)
{
    return QCoreApplication::translate("JournalWindow", "журнал-%1.tex").arg(date.toString(Qt::ISODate));
}

void JournalWindow::tell(const QString& text)
{
    notice->setText(text);
    noticeTimer_.start(NoticeMilliseconds);
}

void JournalWindow::copyTextClick()
{
    Guarded([&] {
        QApplication::clipboard()->setText(journal_.plainText());
        tell(QCoreApplication::translate("JournalWindow", "Текст скопирован"));
    });
}

void JournalWindow::copyLatexClick()
{
    Guarded([&] {
        QApplication::clipboard()->setText(journal_.latexText());
        tell(QCoreApplication::translate("JournalWindow", "LaTeX скопирован"));
    });
}

void JournalWindow::openFolderClick()
{
    Guarded([&] {
        const journal::JournalFile* file = journal_.file();
        const QString folder = file != nullptr ? file->folder() : journal::StateFolder();
        if (!QDir().mkpath(folder) || !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            tell(QCoreApplication::translate("JournalWindow", "Не удалось открыть папку %1").arg(FromHome(folder)));
    });
}

void JournalWindow::showFile()
{
    const journal::JournalFile* file = journal_.file();
    fileLine->setVisible(file != nullptr);
    openFolder->setVisible(file != nullptr);
    if (file == nullptr)
        return;
    // The line's words with a mark where the path goes.
    const QChar mark(0xe000);
    QString line;
    QString path;
    if (file->failed()) {
        line = QCoreApplication::translate("JournalWindow", "Журнал не записывается в файл: %1")
                   .arg(mark + QStringLiteral(": ") + file->errorCause());
        path = file->errorPath();
    } else if (file->path().isEmpty()) {
        line = QCoreApplication::translate("JournalWindow", "Файл журнала появится с первым шагом в %1").arg(mark);
        path = file->folder();
    } else {
        line = QCoreApplication::translate("JournalWindow", "Файл журнала: %1").arg(mark);
        path = file->path();
    }
    if (fileText_ == nullptr)
        fileText_ = new PathLine(fileLine);
    const qsizetype at = line.indexOf(mark);
    fileText_->set(line.left(at), FromHome(path), line.mid(at + 1));
}

void JournalWindow::showEarlier()
{
    QStringList lines;
    if (const int out = journal_.sectionsOut() - journal_.sectionsLost(); out > 0)
        lines.append(QCoreApplication::translate("JournalWindow", "Ранних разделов только в файле журнала: %1").arg(out));
    if (const int lost = journal_.sectionsLost(); lost > 0)
        lines.append(QCoreApplication::translate("JournalWindow", "Ранних разделов нет ни в памяти, ни в файле журнала: %1").arg(lost));
    if (const std::size_t hidden = std::min(shownFirst_, journal_.size()) - std::min(journal_.first(), shownFirst_); hidden > 0)
        lines.append(QCoreApplication::translate("JournalWindow", "Ранних записей не показано: %1, они есть в копии и при сохранении")
                         .arg(hidden));
    earlier->setText(lines.join(QLatin1Char('\n')));
    earlier->setVisible(!lines.isEmpty());
}

void JournalWindow::saveClick()
{
    Guarded([&] {
        // An empty journal would make a document of no page: nothing is asked, nothing written.
        if (journal_.size() <= journal_.first()) {
            tell(QCoreApplication::translate("JournalWindow", "В журнале нет шагов: сохранять нечего"));
            return;
        }
        bool latex = false;
        const QString path = Asker()(this, &latex);
        if (path.isEmpty())
            return;
        LastFolder() = QFileInfo(path).absolutePath();
        SaveReplacing(path, (latex ? journal_.latexDocument() : journal_.plainText()).toUtf8());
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
    showFile();
    const std::size_t count = journal_.size();
    // The oldest entries leave the window a hundred at a time, past MaxShown.
    std::size_t first = std::max(journal_.first(), shownFirst_);
    if (count > first + MaxShown + MaxShown / 5)
        first = count - MaxShown;
    if (count <= shownFirst_ && count > journal_.first())  // undone past every entry shown
        first = count > MaxShown ? std::max(journal_.first(), count - MaxShown) : journal_.first();
    QTextCursor cursor(entries->document());
    cursor.beginEditBlock();
    // The oldest sections that left memory leave the window too.
    if (first > shownFirst_) {
        const std::size_t gone = std::min(first - shownFirst_, shown_.size());
        // Up to the first entry kept, with the line break before it.
        const int end = gone < shown_.size() ? shown_[gone].position + 1 : entries->document()->characterCount() - 1;
        cursor.setPosition(0);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        shown_.erase(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(gone));
        for (Shown& s : shown_)
            s.position = std::max(0, s.position - end);
        shownFirst_ = first;
    }
    std::size_t keep = 0;
    while (keep < shown_.size() && shownFirst_ + keep < count &&
           shown_[keep].serial == journal_.serial(shownFirst_ + keep))
        ++keep;
    if (keep == shown_.size() && shownFirst_ + keep == count) {
        cursor.endEditBlock();
        showEarlier();
        return;
    }
    if (keep < shown_.size()) {
        cursor.setPosition(shown_[keep].position);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        shown_.resize(keep);
    }
    if (shown_.empty())
        shownFirst_ = first;
    cursor.movePosition(QTextCursor::End);
    const int added = cursor.position();
    for (std::size_t i = shownFirst_ + shown_.size(); i < count; ++i) {
        const journal::Entry entry = journal_.entry(i);
        shown_.push_back({entry.serial, cursor.position()});
        const QString text = Unbroken(entry.screen);
        cursor.insertText(shown_.size() > 1 ? QLatin1Char('\n') + text : text);
    }
    cursor.endEditBlock();
    // The lines laid out to count them need not stay: a block on show is laid out again as it
    // is painted. This keeps the window's text near the size of its characters.
    for (QTextBlock b = entries->document()->findBlock(added); b.isValid(); b = b.next())
        b.clearLayout();
    showEarlier();
    entries->verticalScrollBar()->setValue(entries->verticalScrollBar()->maximum());
}
