/*
 * Runs a small integer field that is changed by stepping and deleting rather than by typing. The
 * base class turns arrow keys and button clicks into stepBy, which reads the current value and
 * writes the new text into the line edit. The line edit's change signal is filtered through
 * lastText_ before the field emits its own. Steps, Delete and the context menu emit
 * userChangeStarted first and userChangeFinished last, so a listener sees textChanged between the
 * two.
 */
#include "workspace/spinfield.h"

#include "core/errors.h"
#include "core/sheet.h"
#include "core/numbertext.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace {

// True when `after` is `before` with one contiguous run of characters removed (or unchanged).
bool IsDeletion(const QString& before, const QString& after)
{
    if (after.size() > before.size())
        return false;
    qsizetype head = 0;
    while (head < after.size() && after[head] == before[head])
        ++head;
    // From "123" to "13" the common head is 1 and one character is removed, so the tails "3" and
    // "3" match. "123" to "14" fails, since "4" differs from "3".
    const qsizetype removed = before.size() - after.size();
    return QStringView(after).mid(head) == QStringView(before).mid(head + removed);
}

}  // namespace

SpinField::SpinField(QWidget* parent) : QAbstractSpinBox(parent), lastText_(QStringLiteral("1"))
{
    setButtonSymbols(UpDownArrows);
    setAccelerated(false);
    setWrapping(false);
    setAcceptDrops(false);
    lineEdit()->setAcceptDrops(false);
    lineEdit()->setDragEnabled(false);
    lineEdit()->setText(lastText_);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == lastText_)
            return;
        // Stored before emitting, so a slot that sets the text again is compared with the current
        // text.
        lastText_ = text;
        Q_EMIT textChanged(text);
    });
}

QString SpinField::fieldText() const { return lineEdit()->text(); }

void SpinField::setFieldText(const QString& text)
{
    // Setting an equal text would still move the cursor and drop the selection.
    if (text != lineEdit()->text())
        lineEdit()->setText(text);
}

int SpinField::value() const { return SpinValue(fieldText()); }

void SpinField::setValue(int value) { setFieldText(FormatCount(std::clamp(value, Minimum, Maximum))); }

void SpinField::stepBy(int steps)
{
    Q_EMIT userChangeStarted();
    // Larger steps count as one. Text that is not an integer reads as 1, so stepping up from an
    // empty field gives 2.
    const int stepped = std::clamp(value() + std::clamp(steps, -1, 1), Minimum, Maximum);
    setValue(stepped);
    lineEdit()->selectAll();
    Q_EMIT userChangeFinished();
}

QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const
{
    const int current = value();
    StepEnabled enabled = StepNone;
    if (current < Maximum)
        enabled |= StepUpEnabled;
    if (current > Minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State SpinField::validate(QString& input, int& /*pos*/) const
{
    // Only deletions reach the text by editing; the arrows write it directly.
    return IsDeletion(lineEdit()->text(), input) ? QValidator::Acceptable : QValidator::Invalid;
}

// Leaves the input alone, so an emptied field stays empty.
void SpinField::fixup(QString& /*input*/) const {}

void SpinField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Ends in stepBy, which emits the user change signals itself.
        QAbstractSpinBox::keyPressEvent(event);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        return;
    default:
        break;
    }
    // Must come before the test for typed text, because Ctrl combinations can carry a control
    // character and would beep. It also precedes Delete, so that Shift+Delete is refused where it
    // means Cut.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();  // refused without a sound
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        // Deleting does not pass through stepBy, so the signals are emitted here.
        Q_EMIT userChangeStarted();
        QAbstractSpinBox::keyPressEvent(event);
        Q_EMIT userChangeFinished();
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    const bool types = !event->text().isEmpty() && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab &&
                       event->key() != Qt::Key_Escape;
    if (types) {  // characters, Backspace and Enter included
        event->accept();
        QApplication::beep();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);  // navigation, selection, focus keys
}

void SpinField::contextMenuEvent(QContextMenuEvent* event)
{
    // Copying and deleting only: cut, paste and undo would change the text other than by the
    // arrows or a deletion.
    QLineEdit* edit = lineEdit();
    QMenu menu;
    QAction* copy = menu.addAction(QCoreApplication::translate("SpinField", "Копировать"), edit, &QLineEdit::copy);
    QAction* remove = menu.addAction(QCoreApplication::translate("SpinField", "Удалить"), edit, &QLineEdit::del);
    menu.addSeparator();
    QAction* all = menu.addAction(QCoreApplication::translate("SpinField", "Выделить всё"), edit, &QLineEdit::selectAll);
    copy->setEnabled(edit->hasSelectedText());
    // Without a selection, del removes the character after the cursor, so there must be one.
    remove->setEnabled(edit->hasSelectedText() || edit->cursorPosition() < edit->text().size());
    all->setEnabled(!edit->text().isEmpty());
    Q_EMIT userChangeStarted();
    // Blocks until the menu closes, so a chosen action runs between the two signals.
    menu.exec(event->globalPos());
    Q_EMIT userChangeFinished();
    event->accept();
}

void SpinField::wheelEvent(QWheelEvent* event) { event->ignore(); }
