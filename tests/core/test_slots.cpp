#include "DataRow.h"
#include "Errors.h"
#include "FlightSlots.h"
#include "InfoLine.h"
#include "WorkstationHooks.h"

#include <QtTest>

class TestSlots final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sameFirstWord_data();
    void sameFirstWord();
    void isNotBlank_data();
    void isNotBlank();
    void cutAtBlank_data();
    void cutAtBlank();

    void slotStatus_data();
    void slotStatus();
    void damagedPresentIsRefused();
    void clearSlotKeepsCoordinates();
    void deleteFirstPosition_data();
    void deleteFirstPosition();
    void presentToFirst();
    void isRepeatedPosition_data();
    void isRepeatedPosition();

    void infoLine_data();
    void infoLine();
    void infoLineCaptionCapacity();

private:
    // Slot 5 with positions P0..P9 at latitude i, longitude -i, times 10:0i.
    static TFlightSlot& fullSlot(const char* present);
    int manualFormRefreshes = 0;
};

void TestSlots::init()
{
    ResetSlots();
    manualFormRefreshes = 0;
    Hooks().slotToManualForm = [this] { ++manualFormRefreshes; };
}

void TestSlots::cleanup()
{
    Hooks() = WorkstationHooks();
    SetInfoLineListener(nullptr);
}

TFlightSlot& TestSlots::fullSlot(const char* present)
{
    TFlightSlot& s = Slots[5];
    s.Callsign = "BAW123";
    for (int i = 0; i < PositionsPerSlot; ++i) {
        s.PosName[i] = QStringLiteral("P%1").arg(i);
        s.PosTime[i] = QStringLiteral("10:0%1").arg(i);
        s.PosComment[i] = QStringLiteral("C%1").arg(i);
        s.PosLat[i] = i;
        s.PosLong[i] = -i;
    }
    s.Present = present;
    return s;
}

void TestSlots::sameFirstWord_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    DataRow("word and a longer text", "ABC DEF", "ABC", true);
    DataRow("case differs", "ABC", "abc", false);
    DataRow("both first words empty", "", " X", true);
    DataRow("nine characters without blanks", "ABCDEFGHI", "ABCDEFGHI", true);
    DataRow("only nine characters count", "ABCDEFGHIJ", "ABCDEFGHIK", true);
    DataRow("blank past the ninth character", "ABCDEFGHIJ K", "ABCDEFGHI", true);
    DataRow("prefix is not the word", "ABC", "ABCD", false);
    DataRow("different second words", "AF 12", "AF 34", true);
    DataRow("empty and a word", "", "X", false);
}

void TestSlots::sameFirstWord()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(SameFirstWord(a, b), same);
    QCOMPARE(SameFirstWord(b, a), same);
}

void TestSlots::isNotBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("notBlank");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("three blanks") << "   " << false;
    QTest::newRow("tab counts") << "\t" << true;
    QTest::newRow("blank then letter") << "  A" << true;
}

void TestSlots::isNotBlank()
{
    QFETCH(QString, text);
    QFETCH(bool, notBlank);
    QCOMPARE(IsNotBlank(text), notBlank);
}

void TestSlots::cutAtBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cut");
    DataRow("no blank", "ABC", "ABC");
    DataRow("first blank", "AB C D", "AB");
    DataRow("leading blank", " ABC", "");
    DataRow("empty", "", "");
}

void TestSlots::cutAtBlank()
{
    QFETCH(QString, text);
    QFETCH(QString, cut);
    CutAtBlank(text);
    QCOMPARE(text, cut);
}

void TestSlots::slotStatus_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QStringList>("times"); // index 0..9
    QTest::addColumn<QString>("status");
    const QStringList none(10);
    QStringList both = none;
    both[2] = "12:00";
    both[3] = "14:05";
    QStringList nextOnly = none;
    nextOnly[3] = "14:05";
    QStringList currentOnly = none;
    currentOnly[2] = "12:00";
    QStringList last = none;
    last[9] = "23:00";
    QStringList blankTime = both;
    blankTime[3] = "   ";
    QTest::newRow("tracking") << "2" << both << "TRK...14:05";
    QTest::newRow("next time only is an error") << "2" << nextOnly << "ERR";
    QTest::newRow("current time only stands by") << "2" << currentOnly << "SBY";
    QTest::newRow("no times is free") << "2" << none << "FRE";
    QTest::newRow("blank next time counts as none") << "2" << blankTime << "SBY";
    QTest::newRow("present 9 with a time stands by") << "9" << last << "SBY";
    QTest::newRow("present 9 without a time is free") << "9" << none << "FRE";
}

void TestSlots::slotStatus()
{
    QFETCH(QString, present);
    QFETCH(QStringList, times);
    QFETCH(QString, status);
    TFlightSlot& s = Slots[7];
    s.Present = present;
    for (int i = 0; i < PositionsPerSlot; ++i)
        s.PosTime[i] = times[i];
    QCOMPARE(SlotStatus(7), status);
}

void TestSlots::damagedPresentIsRefused()
{
    // A damaged log can hold anything in Present; it must never index past the ten positions.
    Slots[3].Present = "x";
    QVERIFY_THROWS_EXCEPTION(EConvertError, SlotStatus(3));
    fullSlot(":");
    QVERIFY_THROWS_EXCEPTION(EConvertError, DeleteFirstPosition(5));
    QVERIFY_THROWS_EXCEPTION(EConvertError, PresentToFirst(5));
    QCOMPARE(Slots[5].PosName[0].text(), QStringLiteral("P0"));
    // A zero-filled slot reads as present position 0.
    QCOMPARE(SlotStatus(4), QStringLiteral("FRE"));
}

void TestSlots::clearSlotKeepsCoordinates()
{
    TFlightSlot& s = fullSlot("4");
    s.FlightLevel = "350";
    s.Mach = "080";
    s.AircraftType = "B744";
    s.Selcal = "ABCD";
    s.Registration = "GBNLA";
    ClearSlot(5);
    QCOMPARE(CurrentSlot, short(5));
    QVERIFY(!IsNotBlank(s.Callsign));
    for (const QString& field :
         {s.FlightLevel.text(), s.Mach.text(), s.AircraftType.text(), s.Selcal.text(), s.Registration.text()})
        QVERIFY(field.isEmpty());
    QCOMPARE(s.Present.text(), QStringLiteral("0"));
    for (int i = 0; i < PositionsPerSlot; ++i) {
        QVERIFY(s.PosName[i].text().isEmpty());
        QVERIFY(s.PosTime[i].text().isEmpty());
        QVERIFY(s.PosComment[i].text().isEmpty());
        QCOMPARE(s.PosLat[i].toLongDouble(), (long double)i);
        QCOMPARE(s.PosLong[i].toLongDouble(), (long double)-i);
    }
    QCOMPARE(SlotStatus(5), QStringLiteral("FRE"));
    QCOMPARE(manualFormRefreshes, 0);
}

void TestSlots::deleteFirstPosition_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("presentAfter");
    DataRow("present 0 stays 0", "0", "0");
    DataRow("present 1 becomes 0", "1", "0");
    DataRow("present 9 becomes 8", "9", "8");
}

void TestSlots::deleteFirstPosition()
{
    QFETCH(QString, present);
    QFETCH(QString, presentAfter);
    TFlightSlot& s = fullSlot(present.toLatin1().constData());
    CurrentSlot = 2;
    DeleteFirstPosition(5);
    QCOMPARE(s.Present.text(), presentAfter);
    for (int i = 0; i < PositionsPerSlot - 1; ++i) {
        QCOMPARE(s.PosName[i].text(), QStringLiteral("P%1").arg(i + 1));
        QCOMPARE(s.PosTime[i].text(), QStringLiteral("10:0%1").arg(i + 1));
        QCOMPARE(s.PosComment[i].text(), QStringLiteral("C%1").arg(i + 1));
        QCOMPARE(s.PosLat[i].toLongDouble(), (long double)(i + 1));
    }
    QVERIFY(s.PosName[9].text().isEmpty());
    QVERIFY(s.PosTime[9].text().isEmpty());
    QVERIFY(s.PosComment[9].text().isEmpty());
    QCOMPARE(s.PosLat[9].toLongDouble(), s.PosLat[8].toLongDouble());
    QCOMPARE(s.PosLong[9].toLongDouble(), s.PosLong[8].toLongDouble());
    QCOMPARE(manualFormRefreshes, 1);
    QCOMPARE(CurrentSlot, short(2));
}

void TestSlots::presentToFirst()
{
    TFlightSlot& s = fullSlot("3");
    PresentToFirst(5);
    QCOMPARE(s.Present.text(), QStringLiteral("0"));
    QCOMPARE(s.PosName[0].text(), QStringLiteral("P3"));
    QCOMPARE(s.PosName[6].text(), QStringLiteral("P9"));
    QVERIFY(s.PosName[7].text().isEmpty());
    QCOMPARE(manualFormRefreshes, 3);

    manualFormRefreshes = 0;
    PresentToFirst(5);
    QCOMPARE(s.PosName[0].text(), QStringLiteral("P3"));
    QCOMPARE(manualFormRefreshes, 0);
}

void TestSlots::isRepeatedPosition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<long double>("latitude");
    QTest::addColumn<long double>("longitude");
    QTest::addColumn<bool>("repeated");
    // Position i of the fixture lies at (i, -i).
    QTest::newRow("index 0 never repeats") << "P0" << 0 << 0.0L << 0.0L << false;
    QTest::newRow("same coordinates, other name") << "OTHER" << 1 << 0.0L << 0.0L << true;
    QTest::newRow("index 9") << "X" << 9 << 8.0L << -8.0L << true;
    QTest::newRow("latitude differs") << "X" << 1 << 0.5L << 0.0L << false;
    QTest::newRow("longitude differs") << "X" << 3 << 2.0L << -2.5L << false;
    QTest::newRow("blank name") << "  " << 1 << 0.0L << 0.0L << false;
    QTest::newRow("index 10 is out of the slot") << "X" << 10 << 9.0L << -9.0L << false;
    QTest::newRow("exact values only") << "X" << 2 << 1.0L + 1e-12L << -1.0L << false;
}

void TestSlots::isRepeatedPosition()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(long double, latitude);
    QFETCH(long double, longitude);
    QFETCH(bool, repeated);
    fullSlot("0");
    QCOMPARE(IsRepeatedPosition(name, 5, index, latitude, longitude), repeated);
}

enum class InfoRoutine { Error, Ok, Warning, Note };
Q_DECLARE_METATYPE(InfoRoutine)

void TestSlots::infoLine_data()
{
    QTest::addColumn<InfoRoutine>("routine");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("flagAfter");
    QTest::newRow("error sets the flag")
        << InfoRoutine::Error << "X. Press F1 for HELP." << QColor(255, 0, 0) << true;
    QTest::newRow("ok on dark green")
        << InfoRoutine::Ok << "X. Press F1 for HELP." << QColor(0, 64, 0) << false;
    QTest::newRow("warning leaves the flag")
        << InfoRoutine::Warning << "X. Press F1 for HELP." << QColor(255, 0, 0) << false;
    QTest::newRow("note on navy with a blank")
        << InfoRoutine::Note << "X . Press F1 for HELP." << QColor(0, 0, 128) << false;
}

void TestSlots::infoLine()
{
    QFETCH(InfoRoutine, routine);
    QFETCH(QString, caption);
    QFETCH(QColor, background);
    QFETCH(bool, flagAfter);
    QList<InfoLineState> heard;
    SetInfoLineListener([&heard](const InfoLineState& state) { heard.append(state); });
    ShowInfoOk(QStringLiteral("before"));
    bool flag = false;
    switch (routine) {
    case InfoRoutine::Error:
        ShowInfoError(QStringLiteral("X"), flag);
        break;
    case InfoRoutine::Ok:
        ShowInfoOk(QStringLiteral("X"));
        break;
    case InfoRoutine::Warning:
        ShowInfoWarning(QStringLiteral("X"));
        break;
    case InfoRoutine::Note:
        ShowInfoNote(QStringLiteral("X"));
        break;
    }
    QCOMPARE(flag, flagAfter);
    QCOMPARE(InfoLine().caption, caption);
    QCOMPARE(InfoLine().background, background);
    QCOMPARE(heard.size(), 2);
    QCOMPARE(heard.last().caption, caption);
    QCOMPARE(heard.last().background, background);
}

void TestSlots::infoLineCaptionCapacity()
{
    ShowInfoWarning(QString(250, QLatin1Char('A')));
    QCOMPARE(InfoLine().caption.size(), 255);
    QCOMPARE(InfoLine().caption, QString(250, QLatin1Char('A')) + QStringLiteral(". Pre"));
}

QTEST_GUILESS_MAIN(TestSlots)
#include "test_slots.moc"
