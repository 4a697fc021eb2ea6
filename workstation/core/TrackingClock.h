#pragma once

#include <QDateTime>

// The UTC time up to which present positions have been moved on. Set to UTC now when
// tracking is switched on; afterwards it moves forward by whole minutes only.
extern double LastClockMinute;

// The PC's time of day plus utcOffset hours, brought into one day.
double UtcTimeOfDay(const QDateTime& pcTime, int utcOffset);
// UTC now, from the installed clock and UtcOffset.
double UtcNow();

// Adds one minute to lastMinute and gives back the hour and minute of the new value.
void AddOneMinute(double& lastMinute, unsigned short& hour, unsigned short& minute);

// Moves on every slot whose next position is timed at that hour and minute (seconds
// ignored): at most one step per slot.
void AdvancePresentPositions(short hour, short minute);

// The minute advance of a clock tick at UTC now: in second 0 of a minute, while tracking,
// every minute after LastClockMinute up to now is processed once, in order. Returns the
// number of minutes processed.
int AdvanceClockMinutes(double now, bool tracking);

// Switching tracking on starts counting minutes from now.
void StartTrackingClock(double now);
