/*
 * Runs the waypoint and time estimates of the flight slots against tables built afresh in a
 * temporary folder. init() precedes each test and data row: it sets the program folder, resets the
 * slots, hooks a refresh counter and writes a point table and an empty route table. A test then
 * adds routes, fills a slot, calls an estimate and reads the global Slots back as string lists.
 * Slots, hooks, program folder and registered route table are shared by the whole process, so
 * cleanup() withdraws what would outlive a test.
 */
#include "AppPaths.h"
#include "DataRow.h"
#include "DbfTable.h"
#include "Errors.h"
#include "FlightSlots.h"
#include "InfoLine.h"
#include "LocaleSettings.h"
#include "RouteEstimates.h"
#include "WorkstationHooks.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

struct Position {
    const char* name;
    long double latitude;
    long double longitude;
    const char* time = "";
};

// Writes from index 0 upward and leaves the indices behind the list as they were. The list must
// not be longer than PositionsPerSlot.
void SetPositions(int slot, std::initializer_list<Position> positions)
{
    int i = 0;
    for (const Position& p : positions) {
        Slots[slot].PosName[i] = p.name;
        Slots[slot].PosLat[i] = p.latitude;
        Slots[slot].PosLong[i] = p.longitude;
        Slots[slot].PosTime[i] = p.time;
        ++i;
    }
}

// Only trailing blanks are dropped; a gap between two timed positions stays in the list as an
// empty string.
QStringList Times(int slot)
{
    QStringList times;
    for (int i = 0; i < PositionsPerSlot; ++i)
        times << Slots[slot].PosTime[i].text();
    while (!times.isEmpty() && times.last().isEmpty())
        times.removeLast();
    return times;
}

QStringList Names(int slot)
{
    QStringList names;
    for (int i = 0; i < PositionsPerSlot; ++i)
        names << Slots[slot].PosName[i].text();
    return names;
}

} // namespace

// Waypoints from the route table and times from the last leg's ground speed.
class TestRouteEstimates final : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder;
    int refreshes = 0;

    // Appends one record to ROUTES.DBF. fields[0] goes to column 1 because column 0 holds the
    // route's own name, so a list can have up to 30 entries.
    void addRoute(const QStringList& fields)
    {
        DbfTable table;
        table.setDatabaseName(folder->path());
        table.setTableName(QStringLiteral("ROUTES.DBF"));
        table.open();
        table.append();
        table.setFieldAsString(0, QStringLiteral("R%1").arg(table.recordCount() + 1));
        for (int j = 0; j < fields.size(); ++j)
            table.setFieldAsString(j + 1, fields[j]);
        table.post();
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        SetProgramFolder(folder->path());
        LocaleSettings::current().resetToDefaults();
        ResetSlots();
        refreshes = 0;
        Hooks().slotToManualForm = [this] { ++refreshes; };

        // WP01 .. WP30 at latitude j, longitude -j.
        DbfTable::CreateTable(folder->path(), QStringLiteral("AIRDATA.DBF"),
                              {{QStringLiteral("name"), 'C', 10, 0},
                               {QStringLiteral("comment"), 'C', 30, 0},
                               {QStringLiteral("longitude"), 'N', 12, 6},
                               {QStringLiteral("latitude"), 'N', 12, 6}});
        DbfTable positions;
        positions.setDatabaseName(folder->path());
        positions.setTableName(QStringLiteral("AIRDATA.DBF"));
        positions.open();
        for (int j = 1; j <= 30; ++j) {
            positions.append();
            positions.setFieldAsString(0, QStringLiteral("WP%1").arg(j, 2, 10, QLatin1Char('0')));
            positions.setFieldAsString(1, QStringLiteral("point %1").arg(j));
            // The columns run name, comment, longitude, latitude: WP07 gets -7 in column 2 and 7
            // in column 3.
            positions.setFieldAsFloat(2, -j);
            positions.setFieldAsFloat(3, j);
            positions.post();
        }

        QList<DbfFieldDef> routeFields{{QStringLiteral("ROUTE"), 'C', 10, 0}};
        for (int j = 1; j <= 30; ++j)
            routeFields.append({QStringLiteral("P%1").arg(j), 'C', 12, 0});
        DbfTable::CreateTable(folder->path(), QStringLiteral("ROUTES.DBF"), routeFields);
    }

    void cleanup()
    {
        // The registered table may be a local of the test that has just ended, so the pointer must
        // go before another test can follow it.
        SetRouteTable(nullptr);
        Hooks().slotToManualForm = nullptr;
        SetProgramFolder(QString());
    }

    void waypointsFollowTheRoute_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QStringList>("expected"); // names of indices 4 to 9

        DataRow("forward from field 8 until index 9", "WP07", "WP08",
                QStringList{"WP09", "WP10", "WP11", "WP12", "WP13", "WP14"});
        // B stands one field before A, so the route is walked downward: fields 5 to 1 fill indices
        // 4 to 8 and index 9 stays blank.
        DataRow("backward down to field 1", "WP07", "WP06",
                QStringList{"WP05", "WP04", "WP03", "WP02", "WP01", ""});
        DataRow("forward until field 30", "WP26", "WP27", QStringList{"WP28", "WP29", "WP30", "", "", ""});
        // Both names are in the route but two fields apart, so they give no direction to follow.
        DataRow("no route holds them as neighbours", "WP07", "WP09", QStringList{"", "", "", "", "", ""});
    }
    void waypointsFollowTheRoute()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QStringList, expected);
        // A decoy first: it holds A but not next to B, so the search must go on.
        addRoute({"WP20", "WP07", "WP21"});
        QStringList route;
        for (int j = 1; j <= 30; ++j)
            route << QStringLiteral("WP%1").arg(j, 2, 10, QLatin1Char('0'));
        addRoute(route);

        // Names 0 and 1 are in no route, so the match has to come from the last two named
        // positions; the blanks are filled right below.
        SetPositions(1, {{"50N30W", 50, -30}, {"51N31W", 51, -31}, {"", 0, 0}, {"", 0, 0}});
        Slots[1].PosName[2] = a;
        Slots[1].PosName[3] = b + QStringLiteral(" X"); // matched on its first word
        EstimateWaypoints(1);

        QCOMPARE(Names(1).mid(4), expected);
        for (int i = 4; i < PositionsPerSlot; ++i) {
            if (expected[i - 4].isEmpty())
                continue;
            // The name yields its coordinates: "WP09" gives 9, as toInt() reads base 10 despite
            // the leading zero.
            const int field = expected[i - 4].mid(2).toInt();
            QCOMPARE(double(Slots[1].PosLat[i]), double(field));
            QCOMPARE(double(Slots[1].PosLong[i]), double(-field));
            QCOMPARE(Slots[1].PosComment[i].text(), QStringLiteral("point %1").arg(field));
        }
        QCOMPARE(refreshes, 1); // searched, whether or not a route matched
        QVERIFY(Times(1).isEmpty());
    }

    // A field that cannot be resolved blanks its own index instead of pulling later ones forward:
    // NOWHERE leaves index 2 empty and 05N05W still goes to index 3. 06N06W is not in AIRDATA.DBF,
    // so its latitude of 6 comes from the name itself.
    void blankAndUnknownRouteFieldsGiveNoName()
    {
        addRoute({"01N01W", "02N02W", "03N03W", "NOWHERE", "05N05W", "06N06W"});
        SetPositions(1, {{"02N02W", 2, -2}, {"03N03W", 3, -3}});
        EstimateWaypoints(1);
        QCOMPARE(Names(1), (QStringList{"02N02W", "03N03W", "", "05N05W", "06N06W", "", "", "", "", ""}));
        QCOMPARE(double(Slots[1].PosLat[4]), 6.0);
        QCOMPARE(Slots[1].PosComment[3].text(), QStringLiteral("Coordinates"));
    }

    void waypointsNeedTwoNamedPositionsAndRoom_data()
    {
        QTest::addColumn<int>("named");
        DataRow("only index 0 named", 1);
        DataRow("all ten named", 10);
    }
    // One name gives no pair to look up, and ten leave no free index although the route goes on to
    // WP11. Neither case refreshes the form, unlike a search that finds no match.
    void waypointsNeedTwoNamedPositionsAndRoom()
    {
        QFETCH(int, named);
        addRoute({"WP01", "WP02", "WP03", "WP04", "WP05", "WP06", "WP07", "WP08", "WP09", "WP10", "WP11"});
        for (int i = 0; i < named; ++i)
            Slots[1].PosName[i] = QStringLiteral("WP%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QStringList before = Names(1);
        EstimateWaypoints(1);
        QCOMPARE(Names(1), before);
        QCOMPARE(refreshes, 0);
    }

    void registeredTableIsReadAndLeftOnTheMatch()
    {
        addRoute({"WP20", "WP21"});
        addRoute({"WP01", "WP02", "WP03"});
        addRoute({"WP05", "WP06"});
        DbfTable table;
        table.setDatabaseName(folder->path());
        table.setTableName(QStringLiteral("routes.dbf"));
        table.open();
        SetRouteTable(&table);
        SetProgramFolder(QString()); // the registered table alone is read
        SetPositions(1, {{"WP01", 1, -1}, {"WP02", 2, -2}});
        SetProgramFolder(folder->path());
        EstimateWaypoints(1);
        QCOMPARE(Slots[1].PosName[2].text(), QStringLiteral("WP03"));
        // Record numbers count from 0: the search passes the first record and stops on the second
        // without moving on to the third.
        QCOMPARE(table.recNo(), 1);
    }

    // In the first row 60 NM in 5 minutes make 12 NM a minute, so the 120 NM to index 4 take 10
    // minutes, the 60 NM to index 5 take 5 and the 180 NM to index 6 take 15. The 23:00 already at
    // index 6 is overwritten, because it lies behind the first gap.
    void timesFromTheLastLeg_data()
    {
        QTest::addColumn<QList<double>>("longitudes"); // on the equator: one degree is 60 NM
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QStringList>("expected");

        // Leg 2-3 is 60 NM in 5 minutes; the estimate of 4 then gives leg 3-4 its speed.
        DataRow("each leg carries its speed forward", QList<double>{0, 1, 2, 3, 5, 6, 9},
                QStringList{"10:00", "10:10", "10:20", "10:25", "", "", "23:00"},
                QStringList{"10:00", "10:10", "10:20", "10:25", "10:35:00", "10:40:00", "10:55:00"});
        DataRow("a leg across midnight counts forward", QList<double>{0, 1, 2}, QStringList{"23:50", "00:10"},
                QStringList{"23:50", "00:10", "00:30:00"});
        // The leg counts as 10 whole minutes, but they are added to a start time that keeps its
        // seconds: 10:10:30 becomes 10:20:30, not 10:21:00.
        DataRow("seconds of an estimated time are read", QList<double>{0, 1, 2},
                QStringList{"10:00:00", "10:10:30"}, QStringList{"10:00:00", "10:10:30", "10:20:30"});
        DataRow("two timed positions and no further names", QList<double>{0, 1},
                QStringList{"10:00", "10:10"}, QStringList{"10:00", "10:10"});
        DataRow("one timed position", QList<double>{0, 1, 2}, QStringList{"10:00"}, QStringList{"10:00"});
        DataRow("last timed leg of no length", QList<double>{1, 1, 2}, QStringList{"10:00", "10:10"},
                QStringList{"10:00", "10:10"});
        DataRow("last timed leg of no whole minute", QList<double>{0, 1, 2}, QStringList{"10:10", "10:10"},
                QStringList{"10:10", "10:10"});
        // Index 2 lies where index 1 does and gets the same time. That leg has neither length nor
        // minutes to give a speed, so index 3 stays untimed.
        DataRow("a later leg of no length keeps its times", QList<double>{0, 1, 1, 2},
                QStringList{"10:00", "10:10"}, QStringList{"10:00", "10:10", "10:10:00"});
    }
    void timesFromTheLastLeg()
    {
        QFETCH(QList<double>, longitudes);
        QFETCH(QStringList, times);
        QFETCH(QStringList, expected);
        for (int i = 0; i < longitudes.size(); ++i) {
            Slots[1].PosName[i] = QStringLiteral("P%1").arg(i);
            Slots[1].PosLong[i] = longitudes[i];
            Slots[1].PosTime[i] = i < times.size() ? times[i] : QString();
        }
        EstimateTimes(1);
        QCOMPARE(Times(1), expected);
    }

    void timesFollowTheLocale()
    {
        LocaleSettings::current().TimeSeparator = QLatin1Char('.');
        SetPositions(1, {{"A", 0, 0, "10.00"}, {"B", 0, 1, "10.10"}, {"C", 0, 2}});
        EstimateTimes(1);
        QCOMPARE(Slots[1].PosTime[2].text(), QStringLiteral("10.20.00"));
        QCOMPARE(refreshes, 1);
    }

    // Slots are worked in rising order and the error ends the run: slot 1 keeps its estimate, slot
    // 2 gets none, and slot 3 is not reached although its legs equal those of slot 1.
    void aLegOfADayStopsTheCommandAtThatSlot()
    {
        for (int slot : {1, 2, 3})
            SetPositions(slot, {{"A", 0, 0, "10:00"}, {"B", 0, 1, "10:10"}, {"C", 0, 2}});
        // 1 NM in 10 minutes, then 150 NM: 25 hours
        Slots[2].PosLong[1] = 1.0L / 60;
        Slots[2].PosLong[2] = 1.0L / 60 + 2.5L;
        QVERIFY_THROWS_EXCEPTION(EConvertError, EstimateAllTimes());
        QCOMPARE(Slots[1].PosTime[2].text(), QStringLiteral("10:20:00"));
        QVERIFY(Slots[2].PosTime[2].text().isEmpty());
        QVERIFY(Slots[3].PosTime[2].text().isEmpty());
    }

    // Present "1" makes the slot drop WP01 and move the others down one index. The pair WP02, WP03
    // then leads to WP04 at the freed index 2, and index 3 stays blank because the route ends
    // there.
    void updateAllMovesThePresentFirstThenEstimates()
    {
        addRoute({"WP01", "WP02", "WP03", "WP04"});
        SetPositions(5, {{"WP01", 1, -1, "10:00"}, {"WP02", 2, -2, "10:10"}, {"WP03", 3, -3, "10:20"}});
        Slots[5].Present = "1";
        UpdateAll();
        QCOMPARE(Names(5).mid(0, 4), (QStringList{"WP02", "WP03", "WP04", ""}));
        QCOMPARE(Slots[5].Present.text(), QStringLiteral("0"));
        QVERIFY(IsNotBlank(Slots[5].PosTime[2])); // WP04 timed from leg WP02-WP03
    }
};

QTEST_GUILESS_MAIN(TestRouteEstimates)
#include "test_routeestimates.moc"
