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

// A hook set by a window for as long as the window lives. Held as a member, it is unset when
// the window goes, also when the window's constructor throws and its destructor never runs.
class HookBinding final {
public:
    using Hook = std::function<void()> WorkstationHooks::*;
    explicit HookBinding(Hook which) : hook(which) {}
    ~HookBinding() { Hooks().*hook = nullptr; }
    HookBinding(const HookBinding&) = delete;
    HookBinding& operator=(const HookBinding&) = delete;

    void set(std::function<void()> step) { Hooks().*hook = std::move(step); }

private:
    Hook hook;
};

void SlotToManualForm();
void RefreshOverviewList();
