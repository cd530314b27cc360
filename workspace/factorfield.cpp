#include "workspace/factorfield.h"

#include "core/exact.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>

#include <memory>

namespace {

// Stands between the user and the field: typed characters beyond the limit are refused, pasted
// text is cut to the room that is left. Texts written with setText() never pass here and stay
// whole, and deleting is always possible, also from a written text longer than the limit. A
// fraction, while exact fractions are on, is never cut: its two numbers have the limit each.
class TypedLengthLimit : public QObject {
public:
    TypedLengthLimit(QLineEdit* field, int maximum) : QObject(field), field_(field), maximum_(maximum)
    {
        field->setAcceptDrops(false);
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != field_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) {
                paste(QApplication::clipboard()->text(QClipboard::Clipboard));
                return true;
            }
            const QString typed = key->text();
            return !typed.isEmpty() && typed.front().isPrint() && !(key->modifiers() & Qt::ControlModifier) &&
                   !fits(typed);
        }
        case QEvent::InputMethod: {
            auto* input = static_cast<QInputMethodEvent*>(event);
            return !input->commitString().isEmpty() && !fits(input->commitString());
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                QApplication::clipboard()->supportsSelection()) {
                paste(QApplication::clipboard()->text(QClipboard::Selection));
                return true;
            }
            return false;
        case QEvent::ContextMenu:
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    qsizetype room() const
    {
        return maximum_ - (field_->text().size() - field_->selectedText().size());
    }

    // The field's text with `piece` typed or pasted in place of the selection (at the caret).
    QString withInserted(const QString& piece) const
    {
        QString text = field_->text();
        if (field_->hasSelectedText())
            return text.replace(field_->selectionStart(), field_->selectedText().size(), piece);
        return text.insert(field_->cursorPosition(), piece);
    }

    // Whether `text` is read as a fraction: while exact fractions are on, with a "/".
    static bool IsFraction(const QString& text) { return ExactFractionsOn() && text.contains(QLatin1Char('/')); }

    // Whether the piece may go in: the text it makes within the limit, or, while exact fractions
    // are on, each of its numbers (one, or a fraction's two; blanks around them not counted).
    bool fits(const QString& piece) const
    {
        if (!ExactFractionsOn())
            return room() >= piece.size();
        const QString text = withInserted(piece);
        for (const QString& part : text.split(QLatin1Char('/')))
            if (part.trimmed().size() > maximum_)
                return false;
        return true;
    }

    void paste(const QString& text)
    {
        if (field_->isReadOnly())
            return;
        QString piece = text.section(QLatin1Char('\n'), 0, 0);
        if (IsFraction(withInserted(piece))) {
            if (!fits(piece)) {
                QApplication::beep();
                return;
            }
        } else {
            piece.truncate(std::max<qsizetype>(0, room()));
        }
        if (!piece.isEmpty() || field_->hasSelectedText())
            field_->insert(piece);
    }

    // The menu's Paste is the one action wired to the field's paste slot; that link goes, so
    // that the action can paste the cut piece instead. Qt links it by the slot's pointer in
    // newer versions and by its meta-method in older ones: either is undone here.
    bool takeOverPaste(QAction* action) const
    {
        static const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
        static const QMetaMethod pasteSlot = PasteSlot();
        const bool byPointer = QObject::disconnect(action, &QAction::triggered, field_, &QLineEdit::paste);
        const bool byMethod = pasteSlot.isValid() && QObject::disconnect(action, triggered, field_, pasteSlot);
        return byPointer || byMethod;
    }

    static QMetaMethod PasteSlot()
    {
        const QMetaObject& meta = QLineEdit::staticMetaObject;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Slot && method.name() == "paste" && method.parameterCount() == 0)
                return method;
        }
        return {};
    }

    void showMenu(const QPoint& where)
    {
        std::unique_ptr<QMenu> menu(field_->createStandardContextMenu());
        for (QAction* action : menu->actions())
            if (takeOverPaste(action))
                connect(action, &QAction::triggered, this, [this] { paste(QApplication::clipboard()->text(QClipboard::Clipboard)); });
        menu->exec(where);
    }

    QLineEdit* field_;
    int maximum_;
};

}  // namespace

void LimitTypedLength(QLineEdit* field, int maximum)
{
    new TypedLengthLimit(field, maximum);
}
