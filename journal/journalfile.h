#pragma once

// The journal of one run as a plain-text file in the user's state folder
// ($XDG_STATE_HOME/trivix/, by default ~/.local/state/trivix/), so that neither "Выход" nor a
// crash loses the student's work. The file always holds the journal's plain text in force, as
// "Копировать текст" gives it: each step's text is written and handed to the system as the step
// ends (a kill loses at most the step in flight), an undo cuts the entries it took back away
// and a redo writes them again. The file is made at the first step, not at start-up; when it is
// made, the oldest runs' files go so that the last 20 runs are kept, besides those of runs still
// going: each run holds a lock on its file while it lives (flock), and a file held so is never
// removed. A folder that cannot be written leaves the journal working without its file, and
// `error()` says why; a write that fails (a full disk) leaves the file ending at a whole step,
// and the next step writes again what is missing.

#include <QString>

#include <cstdint>
#include <vector>

namespace journal {

// The folder the runs' files are kept in: $XDG_STATE_HOME/trivix, or ~/.local/state/trivix
// where XDG_STATE_HOME is unset, empty or not an absolute path.
QString StateFolder();

inline constexpr int KeptRuns = 20;

class JournalFile {
public:
    explicit JournalFile(QString folder);
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Makes the file's content the first `keep` chunks written before followed by `chunks`
    // (each an entry's plain text, with the blank line that parts it from the one before), and
    // then `tail` (the section's closing line, which the next entry may take away again).
    // Opens the file on first use. Returns false when the file cannot be written; the reason is
    // then in error(), the file ends at the last chunk written whole (chunks() of them), and the
    // next call tries again (and clears error() when it succeeds).
    bool write(std::size_t keep, const std::vector<QByteArray>& chunks, const QByteArray& tail);

    QString folder() const { return folder_; }
    QString path() const { return path_; }  // empty until the first step made it
    // Why the last write, or opening the file, failed: the file or folder, and the cause.
    QString error() const { return failed() ? errorPath_ + QStringLiteral(": ") + errorCause_ : QString(); }
    QString errorPath() const { return errorPath_; }
    QString errorCause() const { return errorCause_; }
    bool failed() const { return !errorCause_.isEmpty(); }
    std::size_t chunks() const { return ends_.size(); }

private:
    bool open();
    void fail(const QString& what, int error);

    QString folder_;
    QString path_;
    QString errorPath_;
    QString errorCause_;
    int fd_ = -1;
    std::vector<std::int64_t> ends_;  // where each chunk ends in the file
};

}  // namespace journal
