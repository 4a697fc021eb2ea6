#include "TerminalInterpreter.h"

#include "AircraftLookup.h"
#include "FlightSlots.h"
#include "InfoLine.h"
#include "LocaleSettings.h"
#include "PositionResolution.h"
#include "Settings.h"
#include "WorkstationHooks.h"

#include <QStringList>

#include <array>

namespace {
constexpr int MaxEntries = 16;
constexpr int StoredEntries = 11; // word places 2 to 11 become positions of the slot
constexpr int LineCapacity = 255;
const QString NoValue = QStringLiteral("*");

// "*" stands for a value not given, wherever it appears in the text.
bool IsSet(const QString& value)
{
    return !value.contains(QLatin1Char('*'));
}

QStringList WordsOf(const QString& line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool AllDigits(const QString& text)
{
    for (QChar c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// The letter and a fixed number of digits after it: Mach and flight level share the shape.
bool CheckDigitToken(const QString& token, const QString& lengthMessage, const QString& digitMessage)
{
    bool failed = false;
    if (token.size() != 4)
        ShowInfoError(lengthMessage, failed);
    else if (!AllDigits(token.mid(1, 3)))
        ShowInfoError(digitMessage, failed);
    return failed;
}
} // namespace

int CountEntries(const QString& line)
{
    const int count = int(WordsOf(line).size());
    if (count < 2 || count > MaxEntries)
        ShowInfoWarning(QStringLiteral("You must type between 2 and 16 entries"));
    return count;
}

bool CheckTimeToken(const QString& time)
{
    const QString t = time.left(8);
    bool failed = false;
    const QString invalid = QStringLiteral(": This is not a valid time.");
    if (!AllDigits(t)) {
        ShowInfoError(QStringLiteral("Time values most have only digits.Error in ") + t, failed);
    } else if (t.isEmpty()) {
        ShowInfoError(t + invalid + QStringLiteral("It most have only digits, not leters.") +
                          QStringLiteral("Error in ") + t,
                      failed);
    } else if (t.size() != 4) {
        ShowInfoError(t + invalid + QStringLiteral("It most have four digits.") +
                          QStringLiteral("Error in ") + t,
                      failed);
    } else if (t.toInt() > 2359) {
        ShowInfoError(QString::number(t.toInt()) + invalid +
                          QStringLiteral("It most be between 0000 and 2359"),
                      failed);
    } else if (10 * t[2].digitValue() + t[3].digitValue() > 59) {
        ShowInfoError(t + QStringLiteral(" : This is not a valid time.") +
                          QStringLiteral("Minutes most be between 00 and 59"),
                      failed);
    }
    return failed;
}

bool SplitPositionEntry(const QString& word, QString& name, QString& time)
{
    bool failed = false;
    if (word.count(QLatin1Char('/')) > 1) {
        ShowInfoError(QStringLiteral("Each entry cannot have more than one '/'"), failed);
        return failed;
    }
    const qsizetype slash = word.indexOf(QLatin1Char('/'));
    const QString namePart = word.left(slash);
    if (namePart.isEmpty())
        ShowInfoError(QStringLiteral("You must specify a position in ") + word, failed);
    else if (namePart.size() > 9)
        ShowInfoError(QStringLiteral("Position ") + namePart + QStringLiteral(" has more than 9 characters"),
                      failed);

    QString timePart = NoValue;
    if (slash != word.size() - 1) {
        timePart = word.mid(slash + 1).left(8);
        if (CheckTimeToken(timePart))
            failed = true;
    }
    if (!failed) {
        name = namePart;
        time = timePart;
    }
    return failed;
}

bool CheckSelcalToken(const QString& token)
{
    bool failed = false;
    if (token.size() != 5) {
        ShowInfoError(QStringLiteral("SELCAL data must have 4 characters (or a -)"), failed);
    } else {
        for (QChar c : token.mid(1, 4)) {
            if (c < QLatin1Char('A') || c > QLatin1Char('Z')) {
                ShowInfoError(QStringLiteral("SELCAL data must have only characters (or a -)"), failed);
                break;
            }
        }
    }
    return failed;
}

bool CheckMachToken(const QString& token)
{
    return CheckDigitToken(token, QStringLiteral("MACH NUMBER data must have 4 digits (or a -)"),
                           QStringLiteral("MACH NUMBER data must have only digits (or a -)"));
}

bool CheckLevelToken(const QString& token)
{
    return CheckDigitToken(token, QStringLiteral("FLIGHT LEVEL data must have 4 digits (or a -)"),
                           QStringLiteral("FLIGHT LEVEL data must have only digits (or a -)"));
}

bool CheckRegistrationToken(const QString&)
{
    return false;
}

bool CheckTypeToken(const QString& token)
{
    bool failed = false;
    if (token.size() > 20)
        ShowInfoError(QStringLiteral("AIRCRAFT TYPE data must have up to 20 characters (or a -)"), failed);
    return failed;
}

void InsertPosition(int slot, const QString& name, const QString& time, long double latitude,
                    long double longitude, const QString& comment)
{
    TFlightSlot& flight = Slots[slot];
    bool refused = false;
    if (IsNotBlank(name)) {
        int index = -1;
        for (int i = 0; i < PositionsPerSlot && index < 0; ++i)
            if (SameFirstWord(flight.PosName[i], name))
                index = i;
        if (index >= 0) {
            if (IsRepeatedPosition(name, slot, index, latitude, longitude)) {
                ShowInfoError(QStringLiteral("Cannot insert two consecutive positions"), refused);
                return;
            }
            if (IsSet(time))
                flight.PosTime[index] = time;
            flight.PosLat[index] = latitude;
            flight.PosLong[index] = longitude;
            flight.PosComment[index] = comment;
            SlotToManualForm();
        } else {
            for (int i = 0; i < PositionsPerSlot && index < 0; ++i)
                if (!IsNotBlank(flight.PosName[i]))
                    index = i;
            if (index < 0) {
                DeleteFirstPosition(slot);
                index = PositionsPerSlot - 1;
            }
            if (IsRepeatedPosition(name, slot, index, latitude, longitude)) {
                ShowInfoError(QStringLiteral("Cannot insert two consecutive positions"), refused);
                return;
            }
            if (IsSet(time))
                flight.PosTime[index] = time;
            flight.PosName[index] = name;
            flight.PosLat[index] = latitude;
            flight.PosLong[index] = longitude;
            flight.PosComment[index] = comment;
        }
    }
    ShowInfoOk(flight.Callsign.text() + QStringLiteral(": Flight data correctly inserted via TERMINAL MODE"));
}

void InterpretTerminalLine(const QString& terminalText)
{
    const QString line = (terminalText + QLatin1Char(' ')).left(LineCapacity);
    std::array<TTerminalEntry, MaxEntries + 1> entries; // word places 2 to 16
    for (TTerminalEntry& entry : entries) {
        entry.Name = NoValue;
        entry.Time = NoValue;
    }
    QString selcal = NoValue, mach = NoValue, registration = NoValue, level = NoValue, type = NoValue;
    bool lineFailed = false;

    const int count = CountEntries(line);
    if (count < 2 || count > MaxEntries)
        return;

    // Words are read whole, however long: each is checked like any other.
    const QStringList words = WordsOf(line);
    if (words[0].size() >= 10) {
        ShowInfoError(QStringLiteral("FLIGHT IDENTIFICATION can't have more than 9 characters"), lineFailed);
        return;
    }
    const QString callsign = words[0];

    for (int w = 2; w <= count; ++w) {
        const QString& word = words[w - 1];
        if (word.contains(QLatin1Char('/'))) {
            QString name, time;
            if (SplitPositionEntry(word, name, time)) {
                lineFailed = true;
            } else {
                entries[w].Name = name;
                entries[w].Time = time;
            }
            continue;
        }
        bool failed = false;
        switch (word[0].unicode()) {
        case 'S':
            if (!(failed = CheckSelcalToken(word)))
                selcal = word.mid(1, 4);
            break;
        case 'M':
            if (!(failed = CheckMachToken(word)))
                mach = word.mid(1, 3);
            break;
        case 'R':
            if (!(failed = CheckRegistrationToken(word)))
                registration = word.mid(1).left(9);
            break;
        case 'F':
            if (!(failed = CheckLevelToken(word)))
                level = word.mid(1, 3);
            break;
        case 'T':
            if (!(failed = CheckTypeToken(word)))
                type = word.mid(1).left(20);
            break;
        default:
            ShowInfoError(QStringLiteral("Miscellaneous message should begin with S(Selcal), M(Mach Number), "
                                         "R(Registration), F(Flight Level) or T(Aircraft Type)"),
                          failed);
        }
        if (failed)
            lineFailed = true;
    }
    if (lineFailed)
        return;

    for (int w = 2; w <= MaxEntries; ++w) {
        TTerminalEntry& entry = entries[w];
        if (!IsSet(entry.Name))
            continue;
        long double latitude = entry.Latitude;
        long double longitude = entry.Longitude;
        QString comment = entry.Comment;
        bool failed = false;
        ParsePosition(entry.Name, latitude, longitude, failed, comment);
        if (failed)
            return;
        entry.Latitude = latitude;
        entry.Longitude = longitude;
        entry.Comment = comment;
    }

    for (int w = 2; w <= StoredEntries; ++w)
        if (IsSet(entries[w].Time))
            entries[w].Time = InsertTimeSeparator(entries[w].Time);

    int slot = 0;
    for (int s = 1; s <= SlotCount && slot == 0; ++s)
        if (SameFirstWord(Slots[s].Callsign, callsign))
            slot = s;
    if (slot == 0) {
        for (int s = 1; s <= SlotCount && slot == 0; ++s)
            if (!IsNotBlank(Slots[s].Callsign))
                slot = s;
        if (slot == 0) {
            ShowInfoError(QStringLiteral("No slots available. Please free one slot using") +
                              QLatin1Char('\r') + QStringLiteral("Track|Delete Slots menu comand"),
                          lineFailed);
            return;
        }
        Slots[slot].Callsign = callsign;
        Slots[slot].Present = "0";
    }

    for (int w = 2; w <= StoredEntries; ++w) {
        const TTerminalEntry& entry = entries[w];
        if (IsSet(entry.Name))
            InsertPosition(slot, entry.Name, entry.Time, entry.Latitude, entry.Longitude, entry.Comment);
    }

    TFlightSlot& flight = Slots[slot];
    if (IsSet(selcal))
        flight.Selcal = selcal;
    if (IsSet(mach))
        flight.Mach = mach;
    if (IsSet(registration))
        flight.Registration = registration;
    if (IsSet(level))
        flight.FlightLevel = level;
    if (IsSet(type))
        flight.AircraftType = type;

    if (Switches.SearchForAircraftType && !IsNotBlank(flight.AircraftType))
        LookupSelcal(flight.Callsign, flight.AircraftType, flight.Selcal, flight.Registration);

    CurrentSlot = short(slot);
    SlotToManualForm();
    RefreshOverviewList();
}
