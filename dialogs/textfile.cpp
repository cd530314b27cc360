#include "dialogs/textfile.h"

#include "core/errors.h"
#include "dialogs/saveprogress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#endif

namespace {

[[noreturn]] void Fail(int systemError) { throw ErrorFor(systemError); }

#ifndef Q_OS_WIN
bool IsSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }
#endif

}  // namespace

std::optional<QString> HostPath(const QString& path, const QString& home)
{
#ifdef Q_OS_WIN
    Q_UNUSED(home);
    return path;
#else
    if (path.size() < 3 || path[1] != QLatin1Char(':') || !IsSeparator(path[2]))
        return std::nullopt;
    QString root;
    switch (path[0].toUpper().unicode()) {
    case 'C': root = home; break;
    case 'Z': break;
    default: return std::nullopt;
    }
    QString rest = path.mid(3);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return root + QLatin1Char('/') + rest;
#endif
}

void IgnoreWriteSignals()
{
#ifndef Q_OS_WIN
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
#endif
}

#ifndef Q_OS_WIN
namespace {

// A pipe that takes no byte of a block for this long fails the save, as a full pipe does.
constexpr int StalledSaveMs = 1000;
// Writes as much of the rest as the file takes now, retrying interrupted calls: 0 when all is
// written, EAGAIN where a pipe has no room left, else the error number of the failed write.
int WriteWhatFits(int fd, const char*& data, qsizetype& left)
{
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC;  // the device takes no more
        data += written;
        left -= written;
    }
    return 0;
}

// Writes the rest of a block that a pipe took in part, piece by piece as its reader makes room,
// with the event loop running in between, so that every window keeps painting and answering.
// Clicks and keys wait until the progress shows; from then on the progress window, modal,
// takes them alone, so nothing can start another save or close a window while this one runs.
// Writing happens only here, between events, so nothing is written once "Отмена" was pressed.
// Returns the error that ended the save: none when the block is whole, EAGAIN when the pipe
// took nothing for StalledSaveMs, ECANCELED for "Отмена".
std::optional<InOutError> WriteAsTaken(int fd, const char* data, qsizetype left, qsizetype total, QWidget* owner,
                                       const QElapsedTimer& since)
{
    std::optional<InOutError> failure;
    bool done = false;
    bool inputAllowed = false;
    QEventLoop loop;
    QSocketNotifier writable(static_cast<qintptr>(fd), QSocketNotifier::Write);
    // Precise: a coarse timer may fire up to 5 % early.
    QTimer stalled;
    stalled.setSingleShot(true);
    stalled.setTimerType(Qt::PreciseTimer);
    QTimer progressDue;
    progressDue.setSingleShot(true);
    progressDue.setTimerType(Qt::PreciseTimer);
    std::optional<SaveProgress> progress;
    const auto end = [&](std::optional<InOutError> error) {
        if (done)
            return;
        failure = std::move(error);
        done = true;
        writable.setEnabled(false);
        loop.exit();
    };
    QObject::connect(&writable, &QSocketNotifier::activated, &loop, [&] {
        const qsizetype before = left;
        const int error = WriteWhatFits(fd, data, left);
        if (left < before)
            stalled.start(StalledSaveMs);
        if (error == 0)
            end(std::nullopt);
        else if (error != EAGAIN)
            end(ErrorFor(error));
        else if (progress)
            progress->show(total - left);
    });
    QObject::connect(&stalled, &QTimer::timeout, &loop, [&] { end(ErrorFor(EAGAIN)); });
    QObject::connect(&progressDue, &QTimer::timeout, &loop, [&] {
        progress.emplace(owner, total, [](qsizetype written, qsizetype all) {
            return QCoreApplication::translate("SaveProgress", "Записано %1 из %2 байт").arg(written).arg(all);
        });
        QObject::connect(&progress->dialog(), &QProgressDialog::canceled, &loop, [&] { end(ErrorFor(ECANCELED)); });
        progress->show(total - left);
        inputAllowed = true;
        loop.exit();  // again, now with input
    });
    stalled.start(StalledSaveMs);
    progressDue.start(static_cast<int>(std::max<qint64>(0, SaveProgressDelayMs - since.elapsed())));
    while (!done)
        loop.exec(inputAllowed ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return failure;
}

}  // namespace
#endif

TextFile::TextFile(const QString& path, QWidget* owner) : owner_(owner)
{
    const std::optional<QString> host = HostPath(path, QDir::homePath());
    // A character NUL would end the name early and open another file than the one typed.
    if (!host || host->contains(QChar(u'\0')))
        throw InOutError(3);
    const QByteArray name = QFile::encodeName(*host);
#ifdef Q_OS_WIN
    fd_ = ::_open(name.constData(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
    if (fd_ < 0)
        Fail(errno);
#else
    // Never blocking: a pipe without a reader fails (ENXIO) instead of hanging the window, and
    // so does a write into a pipe that its reader does not empty (EAGAIN).
    do
        fd_ = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        Fail(errno);
#endif
}

TextFile::~TextFile()
{
    if (fd_ >= 0) {
#ifdef Q_OS_WIN
        ::_close(fd_);
#else
        ::close(fd_);
#endif
    }
}

void TextFile::write(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
#ifdef Q_OS_WIN
    while (left > 0) {
        const int written = ::_write(fd_, data, static_cast<unsigned>(left));
        if (written < 0)
            Fail(errno);
        if (written == 0)
            throw InOutError(101);  // the device takes no more
        data += written;
        left -= written;
    }
#else
    QElapsedTimer since;
    since.start();
    const int error = WriteWhatFits(fd_, data, left);
    // A block of which nothing was taken fails at once, as a full pipe does; the rest of one
    // that a reading pipe took in part follows while the reader keeps taking it.
    if (error == EAGAIN && left < bytes.size()) {
        if (std::optional<InOutError> failure = WriteAsTaken(fd_, data, left, bytes.size(), owner_, since))
            throw *failure;
        return;
    }
    if (error != 0)
        Fail(error);
#endif
}

void TextFile::close()
{
    const int fd = fd_;
    fd_ = -1;  // closed even when the call fails: a retry could close a reused number
#ifdef Q_OS_WIN
    if (::_close(fd) != 0)
        Fail(errno);
#else
    // On Linux the descriptor is released even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR)
        Fail(errno);
#endif
}
