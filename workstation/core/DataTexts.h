#pragma once

#include <QString>
#include <QStringList>

// The free texts of the program's "data" folder: frequency notes and code lists, single-byte
// text read and written whole as lines.
QString DataFile(const QString& fileName);

// Raises EInOutError "Cannot open file ..." when the file is missing or unreadable.
QStringList LoadTextLines(const QString& path);

// Writes the lines whole or not at all; raises EInOutError "Cannot create file ..." when the
// file cannot be written, leaving the old file as it was.
void SaveTextLines(const QString& path, const QStringList& lines);
