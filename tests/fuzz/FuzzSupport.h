#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a Qt application without a screen, one temporary folder
// that is the program folder and the configuration folder, and the input as a file.

// Starts the application (offscreen, never a window) and makes the temporary folder.
void StartFuzzing();
// The temporary folder; every file a target writes lies in it.
QString FuzzFolder();
QString FuzzPath(const QString& name);
// Writes the input as the named file of the temporary folder and returns its path.
QString WriteFuzzFile(const QString& name, const uint8_t* data, size_t size);
QByteArray FuzzBytes(const uint8_t* data, size_t size);

// Stops the run as a finding: a property the readers promise does not hold.
[[noreturn]] void FuzzFailure(const char* what);

// Each target's own start, called once by StartFuzzing (files it needs beside the input).
void PrepareFuzzTarget();
