#include "FlightSlots.h"

#include "Errors.h"
#include "WorkstationHooks.h"

#include <cstring>

TFlightSlot Slots[SlotCount + 1];
short CurrentSlot = 1;

void ResetSlots()
{
    std::memset(static_cast<void*>(Slots), 0, sizeof(Slots));
    CurrentSlot = 1;
}

int PresentValue(const TFlightSlot& slot)
{
    // A zero-filled slot (before the first log is loaded) has an empty Present: it reads as 0.
    if (slot.Present.size() == 0)
        return 0;
    const char digit = slot.Present[0];
    if (digit < '0' || digit > '9')
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(slot.Present.text()));
    return digit - '0';
}

void ClearSlot(int slot)
{
    TFlightSlot& s = Slots[slot];
    s.Callsign.clear();
    s.FlightLevel.clear();
    s.Mach.clear();
    s.AircraftType.clear();
    s.Selcal.clear();
    s.Registration.clear();
    for (int i = 0; i < PositionsPerSlot; ++i) {
        s.PosComment[i].clear();
        s.PosName[i].clear();
        s.PosTime[i].clear();
    }
    s.Present = "0";
    CurrentSlot = static_cast<short>(slot);
}

QString SlotStatus(int slot)
{
    const TFlightSlot& s = Slots[slot];
    const int present = PresentValue(s);
    const bool hasCurrent = IsNotBlank(s.PosTime[present]);
    const bool hasNext = present < PositionsPerSlot - 1 && IsNotBlank(s.PosTime[present + 1]);
    if (hasCurrent && hasNext)
        return QStringLiteral("TRK...") + s.PosTime[present + 1].text();
    if (hasCurrent)
        return QStringLiteral("SBY");
    if (hasNext)
        return QStringLiteral("ERR");
    return QStringLiteral("FRE");
}

void DeleteFirstPosition(int slot)
{
    TFlightSlot& s = Slots[slot];
    const int present = PresentValue(s); // before anything moves, so a damaged slot stays as it was
    for (int i = 0; i < PositionsPerSlot - 1; ++i) {
        // Text assignment: the bytes past the new length keep what they held.
        s.PosName[i].assign(s.PosName[i + 1].view());
        s.PosTime[i].assign(s.PosTime[i + 1].view());
        s.PosComment[i].assign(s.PosComment[i + 1].view());
        s.PosLat[i] = s.PosLat[i + 1];
        s.PosLong[i] = s.PosLong[i + 1];
    }
    if (present != 0)
        s.Present = QString::number(present - 1);
    s.PosName[PositionsPerSlot - 1].clear();
    s.PosTime[PositionsPerSlot - 1].clear();
    s.PosComment[PositionsPerSlot - 1].clear();
    SlotToManualForm();
}

void PresentToFirst(int slot)
{
    const int count = PresentValue(Slots[slot]);
    for (int i = 0; i < count; ++i)
        DeleteFirstPosition(slot);
}

bool IsNotBlank(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return true;
    return false;
}

bool SameFirstWord(const QString& a, const QString& b)
{
    const auto firstWord = [](const QString& text) {
        const QString counted = text.left(9);
        const qsizetype blank = counted.indexOf(QLatin1Char(' '));
        return blank < 0 ? counted : counted.left(blank);
    };
    return firstWord(a) == firstWord(b);
}

void CutAtBlank(QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        text.truncate(blank);
}

bool IsRepeatedPosition(const QString& name, int slot, int index, long double latitude, long double longitude)
{
    if (index < 1 || index > PositionsPerSlot - 1 || !IsNotBlank(name))
        return false;
    const TFlightSlot& s = Slots[slot];
    return s.PosLat[index - 1].toLongDouble() == latitude && s.PosLong[index - 1].toLongDouble() == longitude;
}
