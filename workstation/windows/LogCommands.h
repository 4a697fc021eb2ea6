#pragma once

#include <QString>

#include <functional>

class QFileDialog;

// Seams of the File menu's log commands, so tests run them without modal dialogs or an editor.

// Runs a log or report file dialog and returns the chosen file, or an empty text for Cancel.
// An empty runner restores the dialog itself.
using LogDialogRunner = std::function<QString(QFileDialog* dialog)>;
void SetLogDialogRunner(LogDialogRunner runner);

// Opens an exported report in the desktop's text editor; an empty starter restores that.
using TextEditorStarter = std::function<void(const QString& path)>;
void SetTextEditorStarter(TextEditorStarter starter);
