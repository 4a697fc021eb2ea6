#include "WindowOrder.h"

#include "FormActivation.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

bool StaysOnTop(const QWidget* window)
{
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool IsOrdinaryWindow(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

// Whether another visible window of the program keeps itself above the others.
bool AnotherWindowStaysOnTop(const QWidget* dialog)
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != dialog && window->isVisible() && IsOrdinaryWindow(window) && StaysOnTop(window))
            return true;
    return false;
}

// A box that has just closed may still be the active window until the platform says
// otherwise: the window it was tied to is then the one the user is in.
QWidget* ShownOwner(QWidget* window)
{
    while (window && !window->isVisible()) {
        const QWindow* handle = window->windowHandle();
        const QWindow* parent = handle ? handle->transientParent() : nullptr;
        window = nullptr;
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (parent && candidate->windowHandle() == parent)
                window = candidate;
    }
    return window;
}

} // namespace

QWidget* ActiveProgramWindow()
{
    if (QWidget* active = ShownOwner(QApplication::activeWindow()); active && IsOrdinaryWindow(active))
        return active;
    if (QWidget* modal = ShownOwner(QApplication::activeModalWidget()))
        return modal;
    return LastActiveForm();
}

void TieToOwner(QWidget* dialog, QWidget* from)
{
    QWidget* owner = from ? from->window() : ActiveProgramWindow();
    if (owner == dialog)
        owner = nullptr;
    // Decided afresh each time: a dialog used again may meet other windows on screen.
    const bool onTop = AnotherWindowStaysOnTop(dialog) || (owner && StaysOnTop(owner));
    if (StaysOnTop(dialog) != onTop && !dialog->isVisible())
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    dialog->winId(); // the native window, to tie
    if (QWindow* handle = dialog->windowHandle())
        handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

int ExecModal(QDialog* dialog, QWidget* from)
{
    const QPointer<QWidget> userWindow = ActiveProgramWindow();
    const QPointer<QWidget> userFocus = userWindow ? userWindow->focusWidget() : nullptr;
    TieToOwner(dialog, from);
    const int result = dialog->exec();
    if (userWindow && userWindow->isVisible() && userWindow != dialog) {
        userWindow->activateWindow();
        if (userFocus && userFocus->isVisible() && userFocus->window() == userWindow)
            userFocus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return result;
}

void ShowInFront(QWidget* window)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
