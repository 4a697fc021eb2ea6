#pragma once

#include "Colors.h"

#include <QFont>
#include <QString>

class ProfileFile;

constexpr int MapLayerCount = 8;

// A font with its text colour: the label and mark fonts are stored as colour, face name
// and size, and drawn in their own colour.
struct TFont final : QFont {
    TColor Color = clBlack;
};

// The user settings the rest of the program reads directly. Set by LoadSettings at start,
// changed by the Configuration dialog, written by SaveSettings at File|Exit Program.
// Line colour of each coastline layer, MapColors[1] .. MapColors[8]: 1 coast lines,
// 2 country borders, 3 Canadian provinces, 4 US state borders, 5 islands, 6 lakes,
// 7 rivers, 8 Australian states. Index 0 is never used.
extern TColor MapColors[MapLayerCount + 1];
extern TColor AlertColor;  // text of a flight label in alert
extern TColor NormalColor; // kept in the file only
extern TColor BackColor;   // map background
extern TFont PositionFont; // reference-position marks and grid labels
extern TFont FlightFont;   // flight labels
extern short AlertTime;    // seconds: in alert when the next position is due within it
extern short UtcOffset;    // hours: UTC = PC time + UtcOffset
extern short CalcInterval; // seconds: period of the calculation timer Timer1

// The six switches of the Options menu; the menu's tick marks mirror them both ways.
struct TOptionSwitches {
    bool ShowCallsign = true;          // FlightNumber
    bool ShowFlightLevel = true;       // FlightLevel1
    bool ShowMachNumber = false;       // MachNumber1
    bool ShowAircraftType = false;     // AircraftType1
    bool Sound = true;                 // Sound1
    bool SearchForAircraftType = true; // SearchbySELCAL1
};
extern TOptionSwitches Switches;

// The settings file "kestro.ini" in the configuration folder; null until CreateIniFile.
extern ProfileFile* IniFile;
QString SettingsFileName(); // the configuration folder's "kestro.ini", found without regard to case
void CreateIniFile();       // opens IniFile on SettingsFileName()
void FreeIniFile();

// Reads every setting through IniFile (created when missing); keys that are missing or
// unreadable take their defaults. An unreadable colour then raises EConvertError, with
// every other key applied as read.
void LoadSettings();
// Writes every setting through IniFile, keeping the rest of the file; the file is written
// whole or not at all (EInOutError naming the file).
void SaveSettings();

// The values LoadSettings gives without a settings file.
void ResetSettingsToDefaults();
