#pragma once

// Text files that a save appends to: opened at their end, or created when missing, never
// replaced. Every step raises InOutError with the code of the failure.

#include "core/errors.h"

#include <QString>

#include <optional>

class QWidget;

// Where a save path goes on this system. The path is read as a drive path: "C:\" is the home
// folder, "Z:\" the root of the file system (the letter in either case), "\" and "/" both
// separate folders. Any other start names no place (nullopt). On Windows the path is kept.
//   HostPath("C:\\notes\\2.txt", "/home/ann") -> "/home/ann/notes/2.txt"
//   HostPath("z:/tmp\\m.txt", "/home/ann")    -> "/tmp/m.txt"
//   HostPath("D:\\2.txt", "/home/ann")        -> nullopt        HostPath(":\\2.txt", ...) -> nullopt
std::optional<QString> HostPath(const QString& path, const QString& home);

// A failed write comes back as its error number, not as a signal that ends the program: SIGPIPE
// (a pipe whose reader has left, EPIPE 32) and SIGXFSZ (past the process's file-size limit,
// EFBIG 27) are ignored from here on. Called once at start-up; harmless to call again.
void IgnoreWriteSignals();

class TextFile {
public:
    // Opens the file of the save path (HostPath with the user's home folder) at its end, or
    // creates it. A failure here creates or changes no file. Nothing here waits: a pipe
    // without a reader fails at once (ENXIO), and so does a write that a full pipe would hold
    // up (EAGAIN). `owner` is the window a long save's progress stands over.
    explicit TextFile(const QString& path, QWidget* owner = nullptr);
    // Closes a file that close() has not closed (after a failed step), ignoring any error.
    ~TextFile();

    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Appends the text in the locale's 8-bit encoding with one system write, repeated only for
    // what a short write left, so that the text of one save never mixes with another
    // program's appending to the same file. A pipe that took part of the block gets the rest
    // as its reader makes room, while the windows keep painting and answering: after half a
    // second the save shows the bytes written with "Отмена", which ends it as a failed write
    // with ECANCELED ("I/O error 125"); a pipe that takes nothing for a second fails it with
    // EAGAIN ("I/O error 11"), as a full pipe does.
    void write(const QString& text);
    void close();

private:
    int fd_ = -1;
    QWidget* owner_ = nullptr;
};
