#pragma once

// The journal's window: every entry in force, newest in view, with buttons that copy the
// journal as plain text or LaTeX and save it to a file. Not modal; it follows the journal as
// steps happen, and closing it loses nothing.

#include "ui_journalwindow.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace journal {
class Journal;
}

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
    void saveClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void refreshSoon();

    const journal::Journal& journal_;
    bool refreshPending_ = false;
};
