/*
 * Drives a context menu from a zero-delay timer callback that polls for the popup, runs the
 * caller's step, picks the paste action and reports back through shared flags, while the function
 * itself sends the event and keeps the event loop turning.
 */
#include "tests/support/contextmenu.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>

bool PasteFromContextMenu(QWidget* field, const std::function<void()>& beforePaste)
{
    // Held by shared pointers because the queued timers carry copies of the callback, which must
    // all see the same flags and counter.
    auto pasted = std::make_shared<bool>(false);
    auto done = std::make_shared<bool>(false);
    auto polls = std::make_shared<int>(200);
    auto drive = std::make_shared<std::function<void()>>();
    *drive = [=] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            // The 200th look without a popup brings the counter to 0 and gives up.
            if (--*polls > 0)
                QTimer::singleShot(0, *drive);
            else
                *done = true;
            return;
        }
        beforePaste();
        // Qt names the paste command of a text box's menu; a line edit's menu has only its text.
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // Drops the shortcut and the mnemonic mark: "&Paste\tCtrl+V" becomes "Paste".
            const QString text = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            if (action->objectName() == QStringLiteral("edit-paste") || text == QStringLiteral("Paste") ||
                text == QStringLiteral("Вставить"))
                paste = action;
        }
        if (paste != nullptr) {
            *pasted = true;
            menu->setActiveAction(paste);
            QTest::keyClick(menu, Qt::Key_Return);  // chooses it as a person does
        }
        if (QApplication::activePopupWidget() == menu)
            menu->close();
        *done = true;
    };
    // Queued before the event is sent, so it would also run inside a menu that blocks in its own
    // loop.
    QTimer::singleShot(0, *drive);
    QWidget* target = field;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field))
        target = area->viewport();
    QContextMenuEvent open(QContextMenuEvent::Mouse, target->rect().center(), target->mapToGlobal(target->rect().center()));
    QApplication::sendEvent(target, &open);  // a text box's menu pops up and returns at once
    for (int i = 0; i < 400 && !*done; ++i)
        QApplication::processEvents();
    *drive = nullptr;  // it holds itself
    return *pasted;
}
