#pragma once

#include <functional>

// What core routines ask of the windows, set by the windows when they are created. An unset
// hook does nothing, so core routines run without any window in tests.
struct WorkstationHooks {
    std::function<void()> slotToManualForm;    // the manual-mode window re-reads CurrentSlot
    std::function<void()> refreshOverviewList; // the overview list is rebuilt
    std::function<void()> stopTimers;          // Timer1 and Timer3 stop
    std::function<void()> startTimers;         // Timer1 and Timer3 start again
    std::function<void()> hideFlightLabels;    // all 50 flight labels hidden
};

WorkstationHooks& Hooks();

void SlotToManualForm();
void RefreshOverviewList();
