// The terminal line: every word checked, positions resolved against a small position table
// (with a name held twice, for the chooser), the aircraft type looked up, the slot stored.
#include "FuzzSupport.h"

#include "AircraftLookup.h"
#include "DbfTable.h"
#include "Errors.h"
#include "FlightSlots.h"
#include "PositionResolution.h"
#include "Settings.h"
#include "TerminalInterpreter.h"
#include "TestTables.h"

void PrepareFuzzTarget()
{
    WritePositionTable(FuzzFolder(), {{QStringLiteral("DOGAL"), QStringLiteral("OCEANIC ENTRY"), -15.0, 54.0},
                                      {QStringLiteral("RESNO"), QString(), -15.0, 55.0},
                                      {QStringLiteral("RESNO"), QStringLiteral("SECOND"), -14.0, 55.0},
                                      {QStringLiteral("LIMRI"), QString(), -15.0, 52.0}});
    WriteTable(FuzzFolder(), QStringLiteral("SELCAL.DBF"),
               {{QStringLiteral("selcal"), 'C', 4, 0},
                {QStringLiteral("regist"), 'C', 12, 0},
                {QStringLiteral("type"), 'C', 25, 0},
                {QStringLiteral("company"), 'C', 3, 0}},
               {{QStringLiteral("ABCD"), QStringLiteral("CS-TOA"), QStringLiteral("A340-300"),
                 QStringLiteral("TAP")},
                {QStringLiteral("ABCD"), QStringLiteral("D-AIKA"), QStringLiteral("A330-300"),
                 QStringLiteral("DLH")}});
    // The choosers take the row they are shown, as closing them does.
    SetPositionChooser([](SqlQuery&) {});
    SetAircraftChooser([](SqlQuery&) {});
    Switches.SearchForAircraftType = true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        ClearSlot(slot);
    // The terminal edit holds upper-case Latin-1 text.
    const QString line = QString::fromLatin1(FuzzBytes(data, size)).toUpper();
    try {
        InterpretTerminalLine(line);
    } catch (const KestroError&) {
        // Shown by the application's error box; the program goes on.
    }
    return 0;
}
