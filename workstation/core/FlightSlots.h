#pragma once

#include "Real48.h"
#include "ShortString.h"

#include <QString>

#include <cstddef>

constexpr int SlotCount = 50;
constexpr int PositionsPerSlot = 10;

// One tracked flight; also the record of the session log file, byte for byte.
struct TFlightSlot {
    ShortString<9> Callsign;
    ShortString<3> FlightLevel;
    ShortString<9> Mach;
    ShortString<20> AircraftType;
    ShortString<9> Selcal;
    ShortString<9> Registration;
    ShortString<9> PosName[PositionsPerSlot];
    Real48 PosLat[PositionsPerSlot];
    Real48 PosLong[PositionsPerSlot];
    ShortString<8> PosTime[PositionsPerSlot];
    ShortString<20> PosComment[PositionsPerSlot];
    ShortString<1> Present;

    int presentIndex() const { return Present.size() > 0 ? Present[0] - '0' : 0; }
};

static_assert(sizeof(TFlightSlot) == 587);
static_assert(offsetof(TFlightSlot, Callsign) == 0);
static_assert(offsetof(TFlightSlot, FlightLevel) == 10);
static_assert(offsetof(TFlightSlot, Mach) == 14);
static_assert(offsetof(TFlightSlot, AircraftType) == 24);
static_assert(offsetof(TFlightSlot, Selcal) == 45);
static_assert(offsetof(TFlightSlot, Registration) == 55);
static_assert(offsetof(TFlightSlot, PosName) == 65);
static_assert(offsetof(TFlightSlot, PosLat) == 165);
static_assert(offsetof(TFlightSlot, PosLong) == 225);
static_assert(offsetof(TFlightSlot, PosTime) == 285);
static_assert(offsetof(TFlightSlot, PosComment) == 375);
static_assert(offsetof(TFlightSlot, Present) == 585);

// The 50 slots, numbered 1 to 50: Slots[1] .. Slots[50]. Index 0 is never used.
extern TFlightSlot Slots[SlotCount + 1];
// The slot shown and edited in the manual-mode window.
extern short CurrentSlot;
// Zero-fills every slot and sets CurrentSlot to 1 (for tests and start-up).
void ResetSlots();
// The value of Present as a decimal digit; an empty Present (a zero-filled slot) reads as 0.
// Throws EConvertError when it holds anything else, so a damaged log never indexes past the slot.
int PresentValue(const TFlightSlot& slot);

void ClearSlot(int slot);
QString SlotStatus(int slot);
void DeleteFirstPosition(int slot);
void PresentToFirst(int slot);

bool IsNotBlank(const QString& text);
bool SameFirstWord(const QString& a, const QString& b);
void CutAtBlank(QString& text);
bool IsRepeatedPosition(const QString& name, int slot, int index, long double latitude,
                        long double longitude);
