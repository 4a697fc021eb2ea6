#pragma once

#include <QString>

// The program folder (the running executable's folder, settable for tests) and the
// configuration folder that stands in for the Windows directory.
QString ProgramFolder();                      // no trailing separator
void SetProgramFolder(const QString& folder); // empty restores the executable's folder
QString ConfigFolder();                       // $XDG_CONFIG_HOME, or ~/.config when unset

// Looks a file name up in a folder without regard to letter case, as the original file
// system did. Returns the existing file's path, or folder + name as spelled when none exists.
QString FindFileCaseInsensitive(const QString& folder, const QString& name);

// A relative path under the program folder, with each part looked up case-insensitively
// ("log/log1.log", "map/world.map").
QString ProgramFile(const QString& relativePath);

// The part of a path after its last "/".
QString NamePart(const QString& path);
