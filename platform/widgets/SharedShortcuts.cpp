#include "SharedShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

const char* const sharedProperty = "menuShortcutsShared";

class ShortcutSharer final : public QObject {
public:
    ShortcutSharer(QWidget* main, const QList<QAction*>& actions) : QObject(main), mainForm(main)
    {
        // Keys are tested once, here: an action given its first shortcut later is not shared.
        for (QAction* action : actions)
            if (!action->shortcut().isEmpty())
                shared.append(action);
        qApp->installEventFilter(this);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                share(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Child widgets get show events too.
            if (widget->isWindow())
                share(widget);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void share(QWidget* window)
    {
        if (window == mainForm || window->property(sharedProperty).toBool())
            return;
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
            return;
        // Tested before the window is marked, so one first shown modal can still be served by a
        // later non-modal show.
        if (window->isModal() || window->property("standsForAnotherProgram").toBool())
            return;
        window->setProperty(sharedProperty, true);
        const QList<QAction*> own = window->findChildren<QAction*>();
        for (const QPointer<QAction>& action : shared) {
            if (!action)
                continue;
            const QKeySequence keys = action->shortcut();
            const bool taken = std::any_of(own.begin(), own.end(),
                                           [&keys](const QAction* mine) { return mine->shortcut() == keys; });
            if (taken)
                continue; // the window's own command on these keys wins
            auto* standIn = new QAction(window);
            standIn->setShortcut(keys);
            standIn->setShortcutContext(Qt::WindowShortcut);
            window->addAction(standIn);
            QAction* target = action;
            // With target as context, the connection ends when the original action is destroyed,
            // so the captured pointer is never used afterwards.
            connect(standIn, &QAction::triggered, target, [target] { target->trigger(); });
        }
    }

    QWidget* mainForm;
    QList<QPointer<QAction>> shared;
};

} // namespace

void ShareMenuShortcuts(QWidget* mainForm, const QList<QAction*>& actions)
{
    // Owned by mainForm as its QObject parent.
    new ShortcutSharer(mainForm, actions);
}
