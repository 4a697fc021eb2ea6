#pragma once

#include <QString>
#include <QStringList>

// The readable text report of the used slots (File|Export Log to TXT...).

// The report's lines: the header, one block per slot whose call sign is not blank, and the
// closing rule. Throws EConvertError when a position time cannot be read as a time.
QStringList LogReportLines();

// Writes the report to the file, whole or not at all: a position time that cannot be read
// leaves the old file as it was. Throws EInOutError when the file cannot be written.
void WriteLogReport(const QString& fileName);
