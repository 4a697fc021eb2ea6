/*
 * Writes a fixed three-point route into one entry of the shared Slots array. The slot number is
 * used directly as the index, so the caller passes one the array has.
 */
#include "TestFlights.h"

#include "FlightSlots.h"

void FillRouteSlot(int slot)
{
    TFlightSlot& s = Slots[slot];
    s.Callsign = "TAP123";
    const struct {
        const char* name;
        double latitude;
        double longitude;
        const char* time;
    } positions[] = {{"ALFA", 40, -20, "10:00"}, {"BRAVO", 41, -21, "10:30"}, {"CHARLIE", 42, -22, ""}};
    for (int i = 0; i < 3; ++i) {
        s.PosName[i] = positions[i].name;
        s.PosLat[i] = positions[i].latitude;
        s.PosLong[i] = positions[i].longitude;
        s.PosTime[i] = positions[i].time;
    }
    s.Present = "1";
}
