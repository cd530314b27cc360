#include "dialogs/textfile.h"

#include "core/errors.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <signal.h>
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

InOutError ErrorFor(int systemError)
{
    const int code = InOutCode(systemError);
    return code == systemError ? InOutError::Unlisted(code) : InOutError(code);
}

int InOutCode(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return 3;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return 5;
    case EMFILE:
    case ENFILE:
        return 4;
    case ENOSPC:
#if defined(EDQUOT) && EDQUOT != ENOSPC
    case EDQUOT:
#endif
        return 101;
    default:
        return systemError;
    }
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

constexpr int PartialBlockWaitMs = 1000;

bool WritableWithin(int fd, int milliseconds)
{
    pollfd watched{fd, POLLOUT, 0};
    int ready = 0;
    do
        ready = ::poll(&watched, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & POLLOUT) != 0;
}

}  // namespace
#endif

TextFile::TextFile(const QString& path)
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
    while (left > 0) {
#ifdef Q_OS_WIN
        const int written = ::_write(fd_, data, static_cast<unsigned>(left));
        if (written < 0)
            Fail(errno);
#else
        const ssize_t written = ::write(fd_, data, static_cast<size_t>(left));
        if (written < 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            // A block that a reading pipe took in part is not cut off at once: while the
            // reader keeps taking it, the rest follows. A reader that takes nothing for a
            // second fails the save as any full pipe does; a block of which nothing was taken
            // fails at once.
            if (error == EAGAIN && left < bytes.size() && WritableWithin(fd_, PartialBlockWaitMs))
                continue;
            Fail(error);
        }
#endif
        if (written == 0)
            throw InOutError(101);  // the device takes no more
        data += written;
        left -= written;
    }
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
