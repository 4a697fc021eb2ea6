#pragma once

#include <QString>

#include <functional>

class QFileDialog;

// One function runs every file dialog of the program, so tests can answer the dialogs from a
// script instead of showing them modally, as they answer message boxes.

// Gets the dialog as it would be shown and returns the chosen file, or an empty text for Cancel.
using FileDialogAnswerer = std::function<QString(QFileDialog* dialog)>;
// While an answerer is installed it replaces the dialog; an empty one restores the dialog.
void SetFileDialogAnswerer(FileDialogAnswerer answerer);

// Runs the dialog in the current folder and returns the chosen file, or an empty text for Cancel.
QString RunFileDialog(QFileDialog* dialog);
