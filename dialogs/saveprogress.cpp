/*
 * Wraps a QProgressDialog around its own label and bar: the constructor hands both over, and
 * show() opens the window when needed and updates them.
 */
#include "dialogs/saveprogress.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

SaveProgress::SaveProgress(QWidget* owner, qsizetype total, std::function<QString(qsizetype, qsizetype)> text)
    : total_(total), text_(std::move(text)), dialog_(owner)
{
    label_ = new QLabel(&dialog_);
    bar_ = new QProgressBar(&dialog_);
    dialog_.setLabel(label_);
    dialog_.setBar(bar_);
    dialog_.setCancelButtonText(QCoreApplication::translate("SaveProgress", "Отмена"));
    dialog_.setWindowTitle(QGuiApplication::applicationDisplayName());
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    bar_->setRange(0, Permille);
}

void SaveProgress::show(qsizetype done)
{
    if (!dialog_.isVisible()) {
        label_->setText(text_(total_, total_));  // the widest text the label will hold sizes the window
        dialog_.show();
    }
    label_->setText(text_(done, total_));
    // Thousandths keep the value within int however large the total is: 300 of 1200 gives 250. A
    // total of 0 is divided by 1 instead.
    bar_->setValue(static_cast<int>(done * Permille / std::max<qsizetype>(total_, 1)));
}
