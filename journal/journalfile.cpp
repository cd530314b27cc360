#include "journal/journalfile.h"

#include "core/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace journal {

QString StateFolder()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = !state.isEmpty() && QDir::isAbsolutePath(state)
                             ? state
                             : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/trivix"));
}

namespace {

// Every byte of `bytes` at `offset`, or the system's error.
int WriteAll(int fd, const QByteArray& bytes, std::int64_t offset)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // pwrite may take only part of the bytes, so the loop goes on from where it stopped. A
        // result of 0 counts as a full disk, or the loop would never end.
        const ssize_t written = ::pwrite(fd, data, static_cast<size_t>(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        data += written;
        left -= written;
        offset += written;
    }
    return 0;
}

const QString RunPrefix = QStringLiteral("journal-");
const QString RunSuffix = QStringLiteral(".txt");

}  // namespace

JournalFile::JournalFile(QString folder) : folder_(std::move(folder)) {}

JournalFile::~JournalFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void JournalFile::fail(const QString& what, int error)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    errorPath_ = what;
    errorCause_ = ErrorFor(error).message();
}

namespace {

// Removes the file of a run that has ended: one that no running program holds locked. The lock is
// taken before the file goes, so a run that starts meanwhile cannot lose it.
void RemoveIfEnded(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
}

}  // namespace

bool JournalFile::open()
{
    const QByteArray folder = QFile::encodeName(folder_);
    if (!QDir().mkpath(folder_)) {
        struct stat st = {};
        // A file where the folder or one above it should be, or a folder that may not be written.
        const bool noFolder = ::stat(folder.constData(), &st) == 0 ? !S_ISDIR(st.st_mode) : errno == ENOTDIR;
        fail(folder_, noFolder ? ENOTDIR : EACCES);
        return false;
    }
    // The runs' names sort by the time they began: beyond the newest KeptRuns (this one among
    // them) the files go, but never that of a run still going.
    QDir dir(folder_);
    QStringList runs = dir.entryList({RunPrefix + QStringLiteral("*") + RunSuffix}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i + KeptRuns - 1 < runs.size(); ++i)
        RemoveIfEnded(dir.filePath(runs[i]));
    const QString name = RunPrefix +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")) +
                         QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) + RunSuffix;
    path_ = dir.filePath(name);
    fd_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        fail(path_, errno);
        return false;
    }
    // Held while the run lives (the lock goes with the process): no other run removes the file.
    // Where the file system keeps no locks, the file is written all the same.
    const int locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    static_cast<void>(locked);
    return true;
}

bool JournalFile::write(std::size_t keep, const std::vector<QByteArray>& chunks, const QByteArray& tail)
{
    if (fd_ < 0 && !open())
        return false;
    keep = std::min(keep, ends_.size());
    ends_.resize(keep);
    std::int64_t end = keep > 0 ? ends_.back() : 0;
    // What lies beyond the chunks kept (entries taken back, a closing line no longer last) goes
    // first, so that a kill in between leaves only the chunks written whole.
    int error = ::ftruncate(fd_, end) != 0 ? errno : 0;
    for (const QByteArray& chunk : chunks) {
        if (error != 0)
            break;
        error = WriteAll(fd_, chunk, end);
        if (error == 0) {
            end += chunk.size();
            ends_.push_back(end);
        }
    }
    if (error == 0)
        error = WriteAll(fd_, tail, end);
    if (error != 0) {
        // A full disk, the file-size limit: the file ends at the last chunk written whole, and
        // the next write goes on from there.
        // (Should the cut fail too, the next write cuts the file there first.)
        const int cut = ::ftruncate(fd_, ends_.empty() ? 0 : ends_.back());
        static_cast<void>(cut);
        errorPath_ = path_;
        errorCause_ = ErrorFor(error).message();
        return false;
    }
    errorPath_.clear();
    errorCause_.clear();
    return true;
}

}  // namespace journal
