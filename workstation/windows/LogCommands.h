#pragma once

#include <QString>

#include <functional>

// The seam of the text export, so tests run it without an editor (the file dialogs have
// theirs in FileDialog.h).

// Opens an exported report in the desktop's text editor; an empty starter restores that.
using TextEditorStarter = std::function<void(const QString& path)>;
void SetTextEditorStarter(TextEditorStarter starter);
