// The calculation tick itself: Timer1 over 50 tracked flights, each label moved, re-captioned
// and given its hint, on the main window of the built program folder; beside its floor, 50
// bare labels on the same map moved and re-labelled. Both include the painting that follows.
// Goal: within a few times the floor, far below the shortest interval (1 s).
#include "AppPaths.h"
#include "BenchProgram.h"
#include "Clock.h"
#include "FlightLabel.h"
#include "FlightSlots.h"
#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "MapImage.h"
#include "MessageBox.h"
#include "Settings.h"
#include "Startup.h"
#include "Unitmain.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Ticks = 200;

// Flights across the North Atlantic, each between two positions an hour apart.
void FillSlots()
{
    for (int k = 1; k <= SlotCount; ++k) {
        TFlightSlot& s = Slots[k];
        ClearSlot(k);
        s.Callsign = QStringLiteral("FLT%1").arg(k, 3, 10, QLatin1Char('0'));
        s.FlightLevel = "350";
        s.Mach = "0.80";
        s.AircraftType = "B744";
        const double latitude = 40 + (k % 20);
        const double longitude = -60 + (k % 10) * 3;
        const char* names[] = {"POINTA", "POINTB", "POINTC"};
        const char* times[] = {"10:00", "11:00", "12:00"};
        for (int i = 0; i < 3; ++i) {
            s.PosName[i] = names[i];
            s.PosLat[i] = latitude + i;
            s.PosLong[i] = longitude + 10 * i;
            s.PosTime[i] = InsertTimeSeparator(QString::fromLatin1(times[i]).remove(QLatin1Char(':')));
        }
        s.Present = "0";
    }
}

} // namespace

int main(int argc, char** argv)
{
    BenchProgram program(argc, argv);
    FakeClock clock(QDateTime(QDate(2026, 12, 31), QTime(10, 20, 0)));
    StartProgram();
    if (!mainform)
        return 1;
    QApplication::processEvents();
    UtcOffset = 0;
    FillSlots();
    mainform->StartTracking1Click();

    std::vector<double> ticks;
    int shown = 0;
    for (int t = 0; t < Ticks; ++t) {
        clock.advanceSeconds(18); // the whole leg over the ticks
        QElapsedTimer timer;
        timer.start();
        mainform->Timer1Timer();
        QApplication::processEvents();
        ticks.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    for (int k = 1; k <= SlotCount; ++k)
        shown += FlightLabels[k] && FlightLabels[k]->isVisible();
    mainform->StartTracking1Click();

    std::vector<QLabel*> labels;
    for (int k = 1; k <= SlotCount; ++k) {
        auto* label = new QLabel(mainform->Image1->parentWidget());
        label->show();
        labels.push_back(label);
    }
    std::vector<double> floor;
    for (int t = 0; t < Ticks; ++t) {
        QElapsedTimer timer;
        timer.start();
        for (int k = 0; k < SlotCount; ++k) {
            labels[size_t(k)]->move(100 + 10 * k + t % 7, 100 + 5 * k + t % 5);
            labels[size_t(k)]->setText(QStringLiteral("FLT%1\r350 %2").arg(k).arg(t));
            labels[size_t(k)]->adjustSize();
        }
        QApplication::processEvents();
        floor.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    std::printf("calculation tick, %d flights (%d labels on the map): median %.2f ms, worst %.2f ms\n",
                SlotCount, shown, Median(ticks), *std::max_element(ticks.begin(), ticks.end()));
    std::printf("floor, %d bare labels moved and re-labelled: median %.2f ms, worst %.2f ms\n", SlotCount,
                Median(floor), *std::max_element(floor.begin(), floor.end()));
    program.printMessages();
    DestroyWindows();
    return 0;
}
