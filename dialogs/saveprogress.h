#pragma once

// The window that shows how far a long save has come, with "Отмена". A save shows it only when
// it is still under way after SaveProgressDelayMs; until then the windows keep painting and
// answering while clicks and keys wait, and from then on this window, modal, takes them alone.

#include <QProgressDialog>

#include <functional>

class QLabel;
class QProgressBar;

// A save still under way after this long shows how far it has come.
constexpr int SaveProgressDelayMs = 500;

class SaveProgress {
public:
    // `text` says how far the save has come: text(done, total).
    SaveProgress(QWidget* owner, qsizetype total, std::function<QString(qsizetype, qsizetype)> text);

    QProgressDialog& dialog() { return dialog_; }

    // Shows the window (the first time) and `done` of the total. The bar and the label are set
    // directly: QProgressDialog::setValue would run the event loop from inside the save.
    void show(qsizetype done);

private:
    static constexpr int Permille = 1000;
    qsizetype total_;
    std::function<QString(qsizetype, qsizetype)> text_;
    QProgressDialog dialog_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
};
