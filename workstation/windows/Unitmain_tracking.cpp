#include "Unitmain.h"

#include "Clock.h"
#include "DayTime.h"
#include "Estimation.h"
#include "FlightLabel.h"
#include "LocaleSettings.h"
#include "TrackingClock.h"

#include <QAction>
#include <QLabel>

void Tmainform::Timer1Timer()
{
    if (!StartTracking1->isChecked())
        return;
    const double now = UtcNow();
    for (short k = 1; k <= SlotCount; ++k) {
        TFlightLeg leg;
        if (CurrentLeg(Slots[k], leg))
            EstimateFlight(k, leg.T1, leg.T2, leg.NameA, leg.NameB, leg.LongA, leg.LatA, leg.LongB, leg.LatB,
                           now);
        else if (FlightLabels[k])
            FlightLabels[k]->hide();
    }
}

void Tmainform::Timer3Timer()
{
    const double now = UtcNow();
    utcLabel2->setText(FormatLongTime(Clock::current().now().time()) + QStringLiteral(" LOCAL"));
    utclabel->setText(TimeText(now) + QStringLiteral(" UTC  "));
    AdvanceClockMinutes(now, StartTracking1->isChecked());
}

void Tmainform::StartTracking1Click()
{
    if (!StartTracking1->isChecked()) {
        StartTracking1->setChecked(true);
        StartTrackingClock(UtcNow());
    } else {
        HideFlightLabels();
        StartTracking1->setChecked(false);
    }
}

void Tmainform::CreateFlightLabels()
{
    ::CreateFlightLabels(this);
}

void Tmainform::FreeFlightLabels()
{
    ::FreeFlightLabels();
}
