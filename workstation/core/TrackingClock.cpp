#include "TrackingClock.h"

#include "Clock.h"
#include "DayTime.h"
#include "FlightSlots.h"
#include "LocaleSettings.h"
#include "Settings.h"

double LastClockMinute = 0;

double UtcTimeOfDay(const QDateTime& pcTime, int utcOffset)
{
    double utc = DayFraction(pcTime.time()) + double(utcOffset) / 24.0;
    if (utc < 0)
        utc += 1;
    else if (utc >= 1)
        utc -= 1;
    return utc;
}

double UtcNow()
{
    return UtcTimeOfDay(Clock::current().now(), UtcOffset);
}

void AddOneMinute(double& lastMinute, unsigned short& hour, unsigned short& minute)
{
    lastMinute += 1.0 / MinutesPerDay;
    int h, m, s, ms;
    DecodeTime(lastMinute, h, m, s, ms);
    hour = static_cast<unsigned short>(h);
    minute = static_cast<unsigned short>(m);
}

void AdvancePresentPositions(short hour, short minute)
{
    for (int k = 1; k <= SlotCount; ++k) {
        TFlightSlot& slot = Slots[k];
        const int p = slot.presentIndex();
        if (p < 0 || p > 8 || !IsNotBlank(slot.PosTime[p + 1]))
            continue;
        // A damaged time never matches, so the slot simply stays where it is.
        QTime next;
        if (!TryStrToTime(slot.PosTime[p + 1], next))
            continue;
        if (next.hour() == hour && next.minute() == minute)
            slot.Present = QString(QChar('0' + p + 1));
    }
}

int AdvanceClockMinutes(double now, bool tracking)
{
    int h, m, s, ms;
    DecodeTime(now, h, m, s, ms);
    int lastH, lastM, lastS, lastMs;
    DecodeTime(LastClockMinute, lastH, lastM, lastS, lastMs);
    if (s != 0 || !tracking || lastM == m)
        return 0;
    int steps = 0;
    unsigned short hh, mm;
    // A day has 1440 minutes, so the hour and minute of now are met within one turn.
    do {
        AddOneMinute(LastClockMinute, hh, mm);
        AdvancePresentPositions(short(hh), short(mm));
        ++steps;
    } while ((hh != h || mm != m) && steps < 1440);
    return steps;
}

void StartTrackingClock(double now)
{
    LastClockMinute = now;
}
