#pragma once

#include <QList>

class QAction;
class QWidget;

// The main form's menu shortcuts act from every non-modal window of the program: each window,
// when first shown, gets a stand-in for every shortcut that it has no action of its own for.
// Modal boxes and dialogs, menus and the help window (another program) get none.
void ShareMenuShortcuts(QWidget* mainForm, const QList<QAction*>& actions);
