#pragma once

// The journal's window: every entry in force, newest in view, with buttons that copy the
// journal as plain text or LaTeX and save it to a file. Not modal; it follows the journal as
// steps happen, and closing it loses nothing. Prose lines wrap to its width; a matrix keeps
// its columns, one line a row, and the text scrolls sideways only for a matrix wider than the
// window. Below the text it names the journal's file in the state folder (a path under the home
// folder from "~", shortened in its middle to the window's width, the whole line its tooltip) or
// why it cannot be written (the cause always whole), and opens that folder;
// a copy says so for a moment beside the buttons. Esc, Ctrl+W and Ctrl+J close it.

#include "ui_journalwindow.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace journal {
class Journal;
}
class PathLine;

// The file that a name typed into the save dialog stands for, and whether it gets LaTeX: the name
// itself where a file of that name exists (the dialog has asked before replacing it), else the
// name with the chosen filter's ".tex" or ".txt" unless it ends so already.
//   ("steps", LaTeX) -> "steps.tex", LaTeX     ("steps.TXT", LaTeX) -> "steps.TXT", text
//   ("/dev/full", LaTeX) -> "/dev/full", LaTeX: refused by the save, as no regular file
QString JournalSaveTarget(const QString& typed, bool latexFilter, bool* latex);

// The file dialog for a save as LaTeX or text, `offered` the path it starts with: the file chosen
// (JournalSaveTarget) and whether it gets LaTeX; empty where the dialog is cancelled.
QString AskSaveTarget(QWidget* parent, const QString& title, const QString& offered, bool* latex);

// Replaces the file of `path` with `bytes`, whole or not at all (a failure leaves the old file as
// it was); only a regular file is replaced. Raises TrivixError naming the path and the cause.
void SaveReplacing(const QString& path, const QByteArray& bytes);

class JournalWindow : public QWidget, public Ui::JournalWindow {
    Q_OBJECT

public:
    // Asks for the file to save into; an empty text cancels. `latex` tells whether the chosen
    // filter was the LaTeX one.
    using SavePathAsker = std::function<QString(QWidget* parent, bool* latex)>;

    explicit JournalWindow(const journal::Journal& journal, QWidget* parent = nullptr);

    // Replaces the file dialog (tests answer it themselves); an empty function restores the
    // standard one. Returns the previous one.
    static SavePathAsker SetSavePathAsker(SavePathAsker asker);

    void copyTextClick();
    void copyLatexClick();
    // Replaces the chosen file with the journal, whole or not at all. A failure names the path
    // and its cause as the other saves do ("Cannot save PATH: Disk full", "...: I/O error 27"
    // past the file-size limit, "...: File access denied", also for a folder); a FIFO, a device
    // or a socket is refused ("...: Not a regular file") and stays as it was. A journal with no
    // step in force saves nothing: the window says so beside the buttons.
    void saveClick();
    void openFolderClick();

    // The folder "Сохранить…" opens in: the one last saved into, at first the home folder; and
    // the name it offers, from the date ("журнал-2026-12-25.tex").
    static QString SaveFolder();
    static QString OfferedName(const QDate& date);

    // The window shows the newest MaxShown entries or a few more; a line above them says how
    // many earlier ones are in the copies and the saved file, or only in the journal's file.
    static constexpr std::size_t MaxShown = 500;
    // How long a copy's notice stays.
    static constexpr int NoticeMilliseconds = 2500;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void refreshSoon();
    void showFile();
    void showEarlier();
    void tell(const QString& notice);

    // The entries on show, each with where its text begins: a step adds its entry at the end,
    // an undo takes the last ones away, and nothing else is laid out again.
    struct Shown {
        std::uint64_t serial;
        int position;
    };

    const journal::Journal& journal_;
    std::vector<Shown> shown_;
    std::size_t shownFirst_ = 0;  // the journal's index of shown_'s first entry
    bool refreshPending_ = false;
    QTimer noticeTimer_;
    PathLine* fileText_ = nullptr;  // the file line's text, its path shortened to the width
};
