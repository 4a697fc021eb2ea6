#pragma once

#include "Real48.h"
#include "ShortString.h"

#include <QString>

// One position word of a terminal line, once checked and resolved.
struct TTerminalEntry {
    ShortString<9> Name;
    // 6-byte reals, as the slot stores them, so a repeated position compares equal.
    Real48 Latitude;
    Real48 Longitude;
    ShortString<8> Time;
    ShortString<20> Comment;
};

// Interprets one line of the terminal edit: checks every word, resolves the positions,
// finds or takes the flight's slot and stores the line. Reports on the info line.
void InterpretTerminalLine(const QString& terminalText);

// Number of words in the line; warns when it is not between 2 and 16.
int CountEntries(const QString& line);

// NAME/hhmm into name and time ("*" for no time); true when the word fails.
bool SplitPositionEntry(const QString& word, QString& name, QString& time);

// Word checks, each true when the text fails, after its message on the info line. The
// tokens include their letter; only the first 8 characters of a time count.
bool CheckTimeToken(const QString& time);
bool CheckSelcalToken(const QString& token);
bool CheckMachToken(const QString& token);
bool CheckRegistrationToken(const QString& token);
bool CheckLevelToken(const QString& token);
bool CheckTypeToken(const QString& token);

// Puts one position into a slot: updates the position of the same name, or adds it.
void InsertPosition(int slot, const QString& name, const QString& time, long double latitude,
                    long double longitude, const QString& comment);
