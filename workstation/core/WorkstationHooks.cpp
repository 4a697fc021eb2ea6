#include "WorkstationHooks.h"

WorkstationHooks& Hooks()
{
    static WorkstationHooks hooks;
    return hooks;
}

void SlotToManualForm()
{
    if (Hooks().slotToManualForm)
        Hooks().slotToManualForm();
}

void RefreshOverviewList()
{
    if (Hooks().refreshOverviewList)
        Hooks().refreshOverviewList();
}
