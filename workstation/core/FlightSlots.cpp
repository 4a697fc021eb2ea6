#include "FlightSlots.h"

#include <cstring>

TFlightSlot Slots[SlotCount + 1];
short CurrentSlot = 1;

void ResetSlots()
{
    std::memset(static_cast<void*>(Slots), 0, sizeof(Slots));
    CurrentSlot = 1;
}
