#include "AircraftLookup.h"
#include "AppPaths.h"
#include "DataRow.h"
#include "DbfTable.h"
#include "InfoLine.h"
#include "SqlQuery.h"

#include <QTemporaryDir>
#include <QtTest>

class TestAircraft final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lookups_data();
    void lookups();
    void bothBlankReadsNoTable();
    void severalMatchesAskTheChooser();

private:
    // Lives as long as the test object, so the folder is deleted only after cleanupTestCase has
    // closed the query.
    QTemporaryDir dir;
};

void TestAircraft::initTestCase()
{
    QVERIFY(dir.isValid());
    // Physical field order differs from the query's on purpose: the look-up reads by its select list.
    DbfTable::CreateTable(dir.path(), QStringLiteral("SELCAL.DBF"),
                          {{QStringLiteral("company"), 'C', 3, 0},
                           {QStringLiteral("type"), 'C', 25, 0},
                           {QStringLiteral("selcal"), 'C', 4, 0},
                           {QStringLiteral("regist"), 'C', 12, 0}});
    DbfTable table;
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("SELCAL.DBF"));
    table.open();
    // Each row gives SELCAL, registration, type and company. TAP with ABCD finds one record, TAP
    // with EFGH three and DLH with EFGH none. In the last row the registration fills its field of
    // 12, and both texts are longer than the slots that receive them.
    const char* rows[][4] = {
        {"ABCD", "CS-TOA", "A340-300", "TAP"}, {"ABCD", "D-AIKA", "A330-300", "DLH"},
        {"EFGH", "CS-TOB", "A330-200", "TAP"}, {"EFGH", "CS-TOC", "A319-100", "TAP"},
        {"EFGH", "CS-TOD", "A320-200", "TAP"}, {"IJKL", "G-ABCDEFGHIJ", "B747-400 long type name here", "TP"},
    };
    for (const auto& row : rows) {
        table.append();
        table.setFieldAsString(QStringLiteral("selcal"), QString::fromLatin1(row[0]));
        table.setFieldAsString(QStringLiteral("regist"), QString::fromLatin1(row[1]));
        table.setFieldAsString(QStringLiteral("type"), QString::fromLatin1(row[2]));
        table.setFieldAsString(QStringLiteral("company"), QString::fromLatin1(row[3]));
        table.post();
    }
    SetProgramFolder(dir.path());
}

void TestAircraft::cleanupTestCase()
{
    SetAircraftChooser(nullptr);
    // The query is shared and outlives a look-up, so it is closed before the table's folder goes.
    AircraftQuery().close();
    SetProgramFolder(QString());
}

void TestAircraft::lookups_data()
{
    QTest::addColumn<QString>("callsign");
    QTest::addColumn<QString>("selcal");
    QTest::addColumn<QString>("registration");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("newSelcal");
    QTest::addColumn<QString>("newRegistration");

    DataRow("selcal fills type and registration", "TAP123", "ABCD", "", "A340-300", "ABCD", "CS-TOA");
    DataRow("registration fills type and selcal", "TAP9", "", "CS-TOC", "A319-100", "EFGH", "CS-TOC");
    DataRow("both given, all must match", "TAP55", "EFGH", "CS-TOD", "A320-200", "EFGH", "CS-TOD");
    DataRow("both given, registration differs", "TAP55", "ABCD", "CS-TOD", "", "ABCD", "CS-TOD");
    DataRow("operator must match", "DLH400", "EFGH", "", "", "EFGH", "");
    DataRow("two-character callsign", "TP", "IJKL", "", "B747-400 long type n", "IJKL", "G-ABCDEFG");
    DataRow("trailing blanks in slot values", "TAP", "ABCD   ", "", "A340-300", "ABCD   ", "CS-TOA");
}

void TestAircraft::lookups()
{
    QFETCH(QString, callsign);
    QFETCH(QString, selcal);
    QFETCH(QString, registration);
    QFETCH(QString, type);
    QFETCH(QString, newSelcal);
    QFETCH(QString, newRegistration);
    ShortString<20> aircraftType;
    // A leftover value, so that the rows expecting an empty type prove that a look-up without a
    // match clears it.
    aircraftType = QStringLiteral("stale");
    ShortString<9> slotSelcal;
    slotSelcal = selcal;
    ShortString<9> slotRegistration;
    slotRegistration = registration;
    // Whatever the look-up does to the info line, the caption must read the same afterwards.
    InfoLine().caption = QStringLiteral("before");
    LookupSelcal(callsign, aircraftType, slotSelcal, slotRegistration);
    QCOMPARE(aircraftType.text(), type);
    QCOMPARE(slotSelcal.text(), newSelcal);
    QCOMPARE(slotRegistration.text(), newRegistration);
    QCOMPARE(InfoLine().caption, QStringLiteral("before"));
}

void TestAircraft::bothBlankReadsNoTable()
{
    QTemporaryDir empty;
    SetProgramFolder(empty.path()); // no SELCAL.DBF: reading it would raise
    ShortString<20> aircraftType;
    ShortString<9> selcal;
    // Blanks alone count as no SELCAL, and the slot must keep them.
    selcal = QStringLiteral("   ");
    ShortString<9> registration;
    LookupSelcal(QStringLiteral("TAP123"), aircraftType, selcal, registration);
    // Put back before the comparisons, because a failing QCOMPARE leaves the function at once.
    SetProgramFolder(dir.path());
    QCOMPARE(aircraftType.text(), QString());
    QCOMPARE(selcal.text(), QStringLiteral("   "));
}

void TestAircraft::severalMatchesAskTheChooser()
{
    QStringList offered;
    // The chooser refers to the local list, so it must be removed before this function returns.
    SetAircraftChooser([&](SqlQuery& query) {
        for (int row = 0; row < query.recordCount(); ++row)
            offered.append(query.valueAt(row, 1));
        // Records count from 0: of CS-TOB, CS-TOC and CS-TOD this picks CS-TOC, an A319-100.
        query.setRecNo(1);
    });
    ShortString<20> aircraftType;
    ShortString<9> selcal;
    selcal = QStringLiteral("EFGH");
    ShortString<9> registration;
    LookupSelcal(QStringLiteral("TAP123"), aircraftType, selcal, registration);
    SetAircraftChooser(nullptr);
    QCOMPARE(offered, (QStringList{"CS-TOB", "CS-TOC", "CS-TOD"}));
    QCOMPARE(aircraftType.text(), QStringLiteral("A319-100"));
    QCOMPARE(registration.text(), QStringLiteral("CS-TOC"));
    // With the registration blank, the condition names only SELCAL and company. The comparison is
    // exact, down to the two spaces after "where".
    QCOMPARE(AircraftQuery().sql().last(),
             QStringLiteral("where  selcal = :procselc and company= :proccomp"));
}

QTEST_GUILESS_MAIN(TestAircraft)
#include "test_aircraft.moc"
