#include "AppPaths.h"
#include "DataRow.h"
#include "DbfTable.h"
#include "FlightSlots.h"
#include "InfoLine.h"
#include "LocaleSettings.h"
#include "Settings.h"
#include "TerminalInterpreter.h"
#include "TestTables.h"
#include "WorkstationHooks.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {
const QString suffix = QStringLiteral(". Press F1 for HELP.");
const QColor red(255, 0, 0);
const QColor darkGreen(0, 64, 0);

// Names the tests resolve from the table: GANDR, and DUPL and DUPL2 at the very same
// place (coordinates that a 6-byte real cannot hold exactly).
const QList<PositionRow> positionRows = {
    {"GANDR", "Gander oceanic", -50.0, 49.5},
    {"DUPL", "First of a pair", -12.3456, 51.1234},
    {"DUPL2", "Second of a pair", -12.3456, 51.1234},
};

void fillSlotWithPositions(int slot, const char* callsign, int count)
{
    TFlightSlot& s = Slots[slot];
    s.Callsign = callsign;
    s.Present = "0";
    for (int i = 0; i < count; ++i) {
        s.PosName[i] = QStringLiteral("P%1").arg(i);
        s.PosLat[i] = 10 + i;
        s.PosLong[i] = -20 - i;
        s.PosTime[i] = QStringLiteral("10:%1").arg(i, 2, 10, QLatin1Char('0'));
        s.PosComment[i] = QStringLiteral("C%1").arg(i);
    }
}

bool storeIsEmpty()
{
    for (int s = 1; s <= SlotCount; ++s)
        if (IsNotBlank(Slots[s].Callsign))
            return false;
    return true;
}
} // namespace

class TestTerminal final : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    int manualRefreshes = 0;
    int overviewRefreshes = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        WritePositionTable(folder.path(), positionRows);

        DbfTable::CreateTable(folder.path(), QStringLiteral("SELCAL.DBF"),
                              {{QStringLiteral("selcal"), 'C', 4, 0},
                               {QStringLiteral("regist"), 'C', 9, 0},
                               {QStringLiteral("type"), 'C', 20, 0},
                               {QStringLiteral("company"), 'C', 3, 0}});
        DbfTable aircraft;
        aircraft.setDatabaseName(folder.path());
        aircraft.setTableName(QStringLiteral("SELCAL.DBF"));
        aircraft.open();
        aircraft.append();
        aircraft.setFieldAsString(QStringLiteral("selcal"), QStringLiteral("ABCD"));
        aircraft.setFieldAsString(QStringLiteral("regist"), QStringLiteral("CSTOA"));
        aircraft.setFieldAsString(QStringLiteral("type"), QStringLiteral("A340-312"));
        aircraft.setFieldAsString(QStringLiteral("company"), QStringLiteral("TAP"));
        aircraft.post();
        aircraft.close();

        SetProgramFolder(folder.path());
        Hooks().slotToManualForm = [this] { ++manualRefreshes; };
        Hooks().refreshOverviewList = [this] { ++overviewRefreshes; };
    }

    void init()
    {
        ResetSlots();
        LocaleSettings::current().resetToDefaults();
        Switches.SearchForAircraftType = false;
        InfoLine() = InfoLineState();
        manualRefreshes = overviewRefreshes = 0;
    }

    void firstReportIntoEmptyStore()
    {
        CurrentSlot = 7;
        InterpretTerminalLine(QStringLiteral("TAP123 50N30W/1230 F350"));
        const TFlightSlot& s = Slots[1];
        QCOMPARE(s.Callsign.text(), QStringLiteral("TAP123"));
        QCOMPARE(s.Present.text(), QStringLiteral("0"));
        QCOMPARE(s.PosName[0].text(), QStringLiteral("50N30W"));
        QCOMPARE(double(s.PosLat[0]), 50.0);
        QCOMPARE(double(s.PosLong[0]), -30.0);
        QCOMPARE(s.PosTime[0].text(), QStringLiteral("12:30"));
        QCOMPARE(s.PosComment[0].text(), QStringLiteral("Coordinates"));
        QCOMPARE(s.FlightLevel.text(), QStringLiteral("350"));
        QCOMPARE(InfoLine().caption,
                 QStringLiteral("TAP123: Flight data correctly inserted via TERMINAL MODE") + suffix);
        QCOMPARE(InfoLine().background, darkGreen);
        QCOMPARE(CurrentSlot, short(1));
        QCOMPARE(overviewRefreshes, 1);
        QVERIFY(manualRefreshes >= 1);

        // The same line again finds the slot and updates the position in place.
        InterpretTerminalLine(QStringLiteral("TAP123 50N30W/1245"));
        QCOMPARE(Slots[1].PosTime[0].text(), QStringLiteral("12:45"));
        QVERIFY(!IsNotBlank(Slots[1].PosName[1]));
        QVERIFY(!IsNotBlank(Slots[2].Callsign));

        // A line without positions stores its values and leaves the info line alone.
        InfoLine().caption = QStringLiteral("untouched");
        InterpretTerminalLine(QStringLiteral("  TAP123   F360  "));
        QCOMPARE(Slots[1].FlightLevel.text(), QStringLiteral("360"));
        QCOMPARE(InfoLine().caption, QStringLiteral("untouched"));

        // Another flight takes the next free slot and becomes the current one.
        InterpretTerminalLine(QStringLiteral("BAW97 GANDR/0905"));
        QCOMPARE(Slots[2].Callsign.text(), QStringLiteral("BAW97"));
        QCOMPARE(double(Slots[2].PosLat[0]), 49.5);
        QCOMPARE(double(Slots[2].PosLong[0]), -50.0);
        QCOMPARE(Slots[2].PosComment[0].text(), QStringLiteral("Gander oceanic"));
        QCOMPARE(CurrentSlot, short(2));
    }

    void failingLinesStoreNothing_data()
    {
        const QString invalidCoordinates = QStringLiteral("Invalid coordinates specification.");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        const QString misc =
            QStringLiteral("Miscellaneous message should begin with S(Selcal), M(Mach Number), "
                           "R(Registration), F(Flight Level) or T(Aircraft Type)");
        DataRow("one word", "TAP123", "You must type between 2 and 16 entries");
        DataRow("17 words",
                "TAP123 F350 F350 F350 F350 F350 F350 F350 F350 F350 F350 F350 F350 F350 F350 "
                "F350 F350",
                "You must type between 2 and 16 entries");
        DataRow("callsign of 10", "TAP1234567 F350",
                "FLIGHT IDENTIFICATION can't have more than 9 characters");
        DataRow("mach short", "TAP123 M80", "MACH NUMBER data must have 4 digits (or a -)");
        DataRow("mach letter", "TAP123 M0A0", "MACH NUMBER data must have only digits (or a -)");
        DataRow("mach hyphen", "TAP123 M-", "MACH NUMBER data must have 4 digits (or a -)");
        DataRow("level short", "TAP123 F35", "FLIGHT LEVEL data must have 4 digits (or a -)");
        DataRow("level letter", "TAP123 F3X0", "FLIGHT LEVEL data must have only digits (or a -)");
        DataRow("selcal short", "TAP123 SABC", "SELCAL data must have 4 characters (or a -)");
        DataRow("selcal digit", "TAP123 SAB1D", "SELCAL data must have only characters (or a -)");
        DataRow("type of 21", "TAP123 TB747-400FREIGHTERXYZ",
                "AIRCRAFT TYPE data must have up to 20 characters (or a -)");
        DataRow("unknown letter", "TAP123 X1", misc);
        DataRow("bad word before a good one", "TAP123 X1 M080", misc);
        DataRow("last failure shows", "TAP123 M80 X1 F35", "FLIGHT LEVEL data must have 4 digits (or a -)");
        DataRow("two slashes", "TAP123 A/B/1200", "Each entry cannot have more than one '/'");
        DataRow("no name", "TAP123 /1200", "You must specify a position in /1200");
        DataRow("name of 10", "TAP123 ABCDEFGHIJ/1200", "Position ABCDEFGHIJ has more than 9 characters");
        DataRow("time letter", "TAP123 GANDR/12A0", "Time values most have only digits.Error in 12A0");
        DataRow("time of 3", "TAP123 GANDR/123",
                "123: This is not a valid time.It most have four digits.Error in 123");
        DataRow("time of 9 counts 8", "TAP123 GANDR/123456789",
                "12345678: This is not a valid time.It most have four digits.Error in 12345678");
        DataRow("time 2400", "TAP123 GANDR/2400",
                "2400: This is not a valid time.It most be between 0000 and 2359");
        DataRow("time 1260", "TAP123 GANDR/1260",
                "1260 : This is not a valid time.Minutes most be between 00 and 59");
        DataRow("time beats name", "TAP123 ABCDEFGHIJ/12A0",
                "Time values most have only digits.Error in 12A0");
        DataRow("name not found", "TAP123 50N30W/1200 NOWHERE/1230",
                "NOWHERE : Position not found in the position data base."
                "Please insert new position in the POSITION EXPLORER MENU");
        DataRow("bad coordinates", "TAP123 50X30W/1200",
                "50X30W : " + invalidCoordinates + " It must be N or S in the third character");
        DataRow("latitude range", "TAP123 91N30W/1200",
                invalidCoordinates + " Latitude must be between 90S and 90N");
        DataRow("failure in place 16",
                "TAP123 F350 M080 SABCD RCSTOA TA340 10N10W/ 11N10W/ 12N10W/ 13N10W/ 14N10W/ 15N10W/ "
                "16N10W/ 17N10W/ 18N10W/ NOWHERE/",
                "NOWHERE : Position not found in the position data base."
                "Please insert new position in the POSITION EXPLORER MENU");
    }
    void failingLinesStoreNothing()
    {
        QFETCH(QString, line);
        QFETCH(QString, message);
        InterpretTerminalLine(line);
        QCOMPARE(InfoLine().caption, message + suffix);
        QCOMPARE(InfoLine().background, red);
        QVERIFY(storeIsEmpty());
        QCOMPARE(overviewRefreshes, 0);
    }

    void failingLineLeavesAFlightAsItWas()
    {
        InterpretTerminalLine(QStringLiteral("TAP123 50N30W/1230 F350"));
        QByteArray before(reinterpret_cast<const char*>(Slots), sizeof(Slots));
        InterpretTerminalLine(QStringLiteral("TAP123 51N20W/1300 F360 X1 M080"));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(Slots), sizeof(Slots)), before);
    }

    void tokensAreStored_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected"); // selcal, mach, registration, level, type
        DataRow("all five", "TAP123 SABCD M082 RCSTOA F330 TA340",
                QStringList{"ABCD", "082", "CSTOA", "330", "A340"});
        DataRow("later token wins", "TAP123 F330 F350 M080 M081", QStringList{"", "081", "", "350", ""});
        DataRow("registration of 12 keeps 9", "TAP123 RABCDEFGHIJKL",
                QStringList{"", "", "ABCDEFGHI", "", ""});
        DataRow("long words read whole", "TAP123 RVERYLONGREGISTRATION TB747-400FREIGHTER",
                QStringList{"", "", "VERYLONGR", "", "B747-400FREIGHTER"});
        DataRow("asterisk means not given", "TAP123 R*X TA3*40 F350", QStringList{"", "", "", "350", ""});
    }
    void tokensAreStored()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        InterpretTerminalLine(line);
        const TFlightSlot& s = Slots[1];
        QCOMPARE(s.Callsign.text(), QStringLiteral("TAP123"));
        QCOMPARE((QStringList{s.Selcal, s.Mach, s.Registration, s.FlightLevel, s.AircraftType}), expected);
    }

    void positionWithoutTimeKeepsTheStoredTime()
    {
        LocaleSettings::current().TimeSeparator = QLatin1Char('.');
        Slots[1].Callsign = "TAP123";
        Slots[1].Present = "0";
        Slots[1].PosTime[1] = "08.15";
        InterpretTerminalLine(QStringLiteral("TAP123 50N30W/1230 GANDR/"));
        QCOMPARE(Slots[1].PosTime[0].text(), QStringLiteral("12.30"));
        QCOMPARE(Slots[1].PosName[1].text(), QStringLiteral("GANDR"));
        QCOMPARE(Slots[1].PosTime[1].text(), QStringLiteral("08.15"));
    }

    void onlyPlacesTwoToElevenAreStored()
    {
        InterpretTerminalLine(QStringLiteral("TAP123 F350 M080 SABCD RCSTOA TA340 10N10W/1000 11N10W/1010 "
                                             "12N10W/1020 13N10W/1030 14N10W/1040 15N10W/1050 16N10W/1100 "
                                             "17N10W/1110 18N10W/1120 GANDR/1130"));
        const TFlightSlot& s = Slots[1];
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(s.PosName[i].text(), QStringLiteral("%1N10W").arg(10 + i));
            QCOMPARE(s.PosTime[i].text(), QStringLiteral("10:%1").arg(i * 10, 2, 10, QLatin1Char('0')));
        }
        QVERIFY(!IsNotBlank(s.PosName[5]));
        QCOMPARE(s.AircraftType.text(), QStringLiteral("A340"));
    }

    void repeatedPositionIsSkipped_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("TAP123: Flight data correctly inserted via TERMINAL MODE");
        const QString refused = QStringLiteral("Cannot insert two consecutive positions");
        DataRow("typed, last", "TAP123 50N30W/1200 50N030W/1230 F350", "", refused);
        DataRow("typed, then another", "TAP123 50N30W/1200 50N030W/1230 51N20W/1300 F350", "51N20W", ok);
        DataRow("table coordinates", "TAP123 DUPL/1200 DUPL2/1230 F350", "", refused);
    }
    void repeatedPositionIsSkipped()
    {
        QFETCH(QString, line);
        QFETCH(QString, secondName);
        QFETCH(QString, message);
        InterpretTerminalLine(line);
        QCOMPARE(InfoLine().caption, message + suffix);
        QCOMPARE(Slots[1].PosName[1].text(), secondName);
        QCOMPARE(Slots[1].FlightLevel.text(), QStringLiteral("350"));
    }

    void eleventhPositionDropsTheFirst()
    {
        fillSlotWithPositions(1, "TAP123", 10);
        Slots[1].Present = "3";
        InterpretTerminalLine(QStringLiteral("TAP123 45S120E/2200"));
        const TFlightSlot& s = Slots[1];
        QCOMPARE(s.Present.text(), QStringLiteral("2"));
        QCOMPARE(s.PosName[0].text(), QStringLiteral("P1"));
        QCOMPARE(s.PosName[8].text(), QStringLiteral("P9"));
        QCOMPARE(s.PosName[9].text(), QStringLiteral("45S120E"));
        QCOMPARE(double(s.PosLat[9]), -45.0);
        QCOMPARE(double(s.PosLong[9]), 120.0);
        QCOMPARE(s.PosTime[9].text(), QStringLiteral("22:00"));
    }

    void updateInPlaceRefusesARepeat()
    {
        // DUPL2 stored away from DUPL; resolving it again puts it on DUPL's coordinates.
        Slots[1].Callsign = "TAP123";
        Slots[1].Present = "0";
        Slots[1].PosName[0] = "DUPL";
        Slots[1].PosLat[0] = 51.1234;
        Slots[1].PosLong[0] = -12.3456;
        Slots[1].PosName[1] = "DUPL2";
        Slots[1].PosLat[1] = 1;
        Slots[1].PosLong[1] = 2;
        InterpretTerminalLine(QStringLiteral("TAP123 DUPL2/1300 F310"));
        QCOMPARE(InfoLine().caption, QStringLiteral("Cannot insert two consecutive positions") + suffix);
        QCOMPARE(double(Slots[1].PosLat[1]), 1.0);
        QVERIFY(!IsNotBlank(Slots[1].PosTime[1]));
        QCOMPARE(Slots[1].FlightLevel.text(), QStringLiteral("310"));

        // An update that repeats nothing keeps the stored name and takes the new values.
        Slots[1].PosName[1] = "GANDR OLD";
        InterpretTerminalLine(QStringLiteral("TAP123 GANDR/1400"));
        QCOMPARE(Slots[1].PosName[1].text(), QStringLiteral("GANDR OLD"));
        QCOMPARE(double(Slots[1].PosLat[1]), 49.5);
        QCOMPARE(Slots[1].PosTime[1].text(), QStringLiteral("14:00"));
        QCOMPARE(Slots[1].PosComment[1].text(), QStringLiteral("Gander oceanic"));
    }

    void noFreeSlot()
    {
        for (int s = 1; s <= SlotCount; ++s)
            Slots[s].Callsign = QStringLiteral("F%1").arg(s);
        InterpretTerminalLine(QStringLiteral("NEW1 50N30W/1200"));
        QCOMPARE(InfoLine().caption, QStringLiteral("No slots available. Please free one slot using\r"
                                                    "Track|Delete Slots menu comand") +
                                         suffix);
        QCOMPARE(InfoLine().background, red);
        for (int s = 1; s <= SlotCount; ++s)
            QVERIFY(!IsNotBlank(Slots[s].PosName[0]));
        // A known callsign still finds its slot.
        InterpretTerminalLine(QStringLiteral("F50 50N30W/1200"));
        QCOMPARE(Slots[50].PosName[0].text(), QStringLiteral("50N30W"));
    }

    void aircraftTypeLookUp_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("registration");
        DataRow("switch on", true, "TAP123 50N30W/1230 SABCD", "A340-312", "CSTOA");
        DataRow("switch off", false, "TAP123 50N30W/1230 SABCD", "", "");
        DataRow("type given", true, "TAP123 SABCD TB777", "B777", "");
    }
    void aircraftTypeLookUp()
    {
        QFETCH(bool, search);
        QFETCH(QString, line);
        QFETCH(QString, type);
        QFETCH(QString, registration);
        Switches.SearchForAircraftType = search;
        InterpretTerminalLine(line);
        QCOMPARE(Slots[1].AircraftType.text(), type);
        QCOMPARE(Slots[1].Registration.text(), registration);
        QCOMPARE(Slots[1].Selcal.text(), QStringLiteral("ABCD"));
    }

    void timeCheckOfAnEmptyText()
    {
        QVERIFY(CheckTimeToken(QString()));
        QCOMPARE(InfoLine().caption,
                 QStringLiteral(": This is not a valid time.It most have only digits, not leters."
                                "Error in ") +
                     suffix);
        InfoLine() = InfoLineState();
        QVERIFY(!CheckTimeToken(QStringLiteral("2359")));
        QVERIFY(!CheckTimeToken(QStringLiteral("0000")));
        QCOMPARE(InfoLine().caption, QStringLiteral("Info Label"));
    }
};

QTEST_GUILESS_MAIN(TestTerminal)
#include "test_terminal.moc"
