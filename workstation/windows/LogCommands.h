#pragma once

#include <QString>

#include <functional>

// The seam of the text export, so tests run it without an editor (the file dialogs have
// theirs in FileDialog.h).

// Opens an exported report with the desktop's default program for it and says whether that
// program was started; an empty starter restores the desktop's.
using TextEditorStarter = std::function<bool(const QString& path)>;
void SetTextEditorStarter(TextEditorStarter starter);
