#pragma once

#include <QString>

// A session log holds the 50 slots as 587-byte records, with no header. Inside each position
// time the time separator is stored as "?", so a log reads correctly under another locale.
constexpr int LogRecordSize = 587;
constexpr int LogFileSize = 29350;

// Full path of the current session log.
extern QString LogFileName;

// The default session log, "log/log1.log" under the program folder.
QString DefaultLogFileName();

// Load LogFileName into slots 1 to 50 / write them to it. Both throw EInOutError on a file
// failure; the timers run again, the separators are restored and (on loading) the flight
// labels are hidden all the same. Records read before a failed read stay in their slots.
// A save replaces the old file only once the new one is written whole.
void LoadLogFile();
void SaveLogFile();
