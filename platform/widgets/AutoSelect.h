#pragma once

class QLineEdit;

// An edit that selects its whole text when the focus enters it other than by a mouse click
// (Tab, a shortcut, the program moving the focus there), so typing replaces a prompt or a
// value shown to be typed over. Coming back to its window leaves the selection alone.
void MakeAutoSelect(QLineEdit* edit);
