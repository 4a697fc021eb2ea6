#pragma once

class QDialog;
class QWidget;

// Boxes and dialogs belong to the window they come from and stand above every window of the
// program, the ones that stay on top included; when one closes, the window the user was in is
// active again with its focus where it was.

// The program's window the user is in: the active window, else the topmost modal one, else
// the last active form.
QWidget* ActiveProgramWindow();

// Ties a box or dialog about to be shown to the window it comes from (the program's active
// window when none is given): that window becomes its transient parent, and while a window of
// the program stays on top, the box does too.
void TieToOwner(QWidget* dialog, QWidget* from = nullptr);

// Runs a modal dialog tied to its owner and gives the activation and the focus back
// afterwards. Returns the dialog's result.
int ExecModal(QDialog* dialog, QWidget* from = nullptr);

// What a window command does: the window is restored if minimised, shown, brought to the
// front and made active.
void ShowInFront(QWidget* window);
