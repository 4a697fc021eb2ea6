// The worst clock tick: a catch-up through nearly a whole day of minutes over 50 full slots
// (after the PC clock is set back). It runs inside one timer event, so it must stay well
// below a second; goal: under 50 ms.
#include "DayTime.h"
#include "FlightSlots.h"
#include "LocaleSettings.h"
#include "TrackingClock.h"

#include <QElapsedTimer>

#include <cstdio>

int main()
{
    ResetSlots();
    for (int k = 1; k <= SlotCount; ++k) {
        ClearSlot(k);
        for (int i = 0; i < PositionsPerSlot; ++i) {
            Slots[k].PosName[i] = "POINT";
            Slots[k].PosTime[i] =
                InsertTimeSeparator(QString::asprintf("%02d%02d", (k + 2 * i) % 24, (7 * k) % 60));
        }
    }
    const int rounds = 20;
    qint64 worstNs = 0, totalNs = 0;
    int steps = 0;
    for (int r = 0; r < rounds; ++r) {
        for (int k = 1; k <= SlotCount; ++k)
            Slots[k].Present = "0";
        StartTrackingClock(DayFraction(12, 35, 27));
        QElapsedTimer timer;
        timer.start();
        steps = AdvanceClockMinutes(DayFraction(12, 34, 0), true);
        const qint64 ns = timer.nsecsElapsed();
        worstNs = qMax(worstNs, ns);
        totalNs += ns;
    }
    std::printf("catch-up of %d minutes over %d slots: mean %.2f ms, worst %.2f ms (goal 50 ms)\n", steps,
                SlotCount, double(totalNs) / rounds / 1e6, double(worstNs) / 1e6);
    return 0;
}
