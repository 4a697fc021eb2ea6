#include "Clock.h"
#include "DayTime.h"
#include "FlightSlots.h"
#include "LocaleSettings.h"
#include "Settings.h"
#include "TrackingClock.h"

#include <QtTest>

namespace {
double At(const char* hhmmss)
{
    return DayFraction(QTime::fromString(QString::fromLatin1(hhmmss), "hh:mm:ss"));
}

// Slot k with positions timed as given ("" leaves a position without a time), present 0.
void SetTimes(int k, const QStringList& times)
{
    ClearSlot(k);
    for (int i = 0; i < times.size(); ++i) {
        Slots[k].PosName[i] = QStringLiteral("P%1").arg(i);
        Slots[k].PosTime[i] = times[i];
    }
}

int PresentOf(int k)
{
    return Slots[k].presentIndex();
}
} // namespace

class TestTrackingClock final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void utcNow_data();
    void utcNow();
    void trackingSwitchedOnMidMinute();
    void missedSecondZeroTick();
    void clockSetBack();
    void twoPositionsInOneMinute();
    void lastPositionNeverMoves();
    void noAdvanceWithoutTracking();
    void damagedTimeStaysPut();
    void addOneMinuteKeepsSeconds();
};

void TestTrackingClock::init()
{
    LocaleSettings::current().resetToDefaults();
    ResetSlots();
    for (int k = 1; k <= SlotCount; ++k)
        ClearSlot(k);
    LastClockMinute = 0;
}

void TestTrackingClock::utcNow_data()
{
    QTest::addColumn<QString>("pcTime");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("utc");
    QTest::newRow("same as PC") << "12:34:27" << 0 << "12:34:27";
    QTest::newRow("+5 past midnight") << "21:00:00" << 5 << "02:00:00";
    QTest::newRow("-3 before midnight") << "01:00:00" << -3 << "22:00:00";
    QTest::newRow("+1 at 23:00 is midnight") << "23:00:00" << 1 << "00:00:00";
}

void TestTrackingClock::utcNow()
{
    QFETCH(QString, pcTime);
    QFETCH(int, offset);
    QFETCH(QString, utc);
    FakeClock clock(QDateTime(QDate(2024, 3, 1), QTime::fromString(pcTime, "hh:mm:ss")));
    UtcOffset = short(offset);
    const double now = UtcNow();
    QVERIFY(now >= 0 && now < 1);
    QCOMPARE(ToTime(now).toString("hh:mm:ss"), utc);
    UtcOffset = 0;
}

void TestTrackingClock::trackingSwitchedOnMidMinute()
{
    SetTimes(1, {"12:30", "12:35", "12:36", "12:38"});
    SetTimes(2, {"12:00", "12:36"});
    StartTrackingClock(At("12:34:27"));

    QCOMPARE(AdvanceClockMinutes(At("12:34:59"), true), 0);
    QCOMPARE(AdvanceClockMinutes(At("12:35:00"), true), 1);
    QCOMPARE(PresentOf(1), 1);
    QCOMPARE(PresentOf(2), 0);
    // Later seconds of the same minute and a second tick in second 0 do nothing.
    QCOMPARE(AdvanceClockMinutes(At("12:35:01"), true), 0);
    QCOMPARE(AdvanceClockMinutes(At("12:35:00"), true), 0);
    QCOMPARE(AdvanceClockMinutes(At("12:36:00"), true), 1);
    QCOMPARE(PresentOf(1), 2);
    QCOMPARE(PresentOf(2), 1);
    QCOMPARE(AdvanceClockMinutes(At("12:37:00"), true), 1);
    QCOMPARE(PresentOf(1), 2);
    QCOMPARE(AdvanceClockMinutes(At("12:38:00"), true), 1);
    QCOMPARE(PresentOf(1), 3);
    QCOMPARE(ToTime(LastClockMinute).toString("hh:mm:ss"), QStringLiteral("12:38:27"));
}

void TestTrackingClock::missedSecondZeroTick()
{
    SetTimes(1, {"12:30", "12:36", "12:37", "12:50"});
    StartTrackingClock(At("12:34:27"));
    QCOMPARE(AdvanceClockMinutes(At("12:35:00"), true), 1);
    // No tick in second 0 of 12:36: both minutes are processed at 12:37, in order.
    QCOMPARE(AdvanceClockMinutes(At("12:37:00"), true), 2);
    QCOMPARE(PresentOf(1), 2);
}

void TestTrackingClock::clockSetBack()
{
    SetTimes(1, {"12:00", "18:00"});
    SetTimes(2, {"12:00", "11:30"});
    StartTrackingClock(At("12:34:27"));
    QCOMPARE(AdvanceClockMinutes(At("12:35:00"), true), 1);
    // The PC clock goes back an hour: same minute, another hour, so nothing yet.
    QCOMPARE(AdvanceClockMinutes(At("11:35:00"), true), 0);
    // Next minute the catch-up runs on past midnight to 11:36, nearly a day of minutes.
    QCOMPARE(AdvanceClockMinutes(At("11:36:00"), true), 23 * 60 + 1);
    QCOMPARE(PresentOf(1), 1);
    QCOMPARE(PresentOf(2), 1);
    QCOMPARE(ToTime(LastClockMinute).toString("hh:mm"), QStringLiteral("11:36"));
}

void TestTrackingClock::twoPositionsInOneMinute()
{
    SetTimes(1, {"12:00", "12:35", "12:35:40", "13:00"});
    StartTrackingClock(At("12:34:27"));
    AdvanceClockMinutes(At("12:35:00"), true);
    QCOMPARE(PresentOf(1), 1);
}

void TestTrackingClock::lastPositionNeverMoves()
{
    QStringList times;
    for (int i = 0; i < PositionsPerSlot; ++i)
        times << QStringLiteral("12:%1").arg(26 + i);
    SetTimes(1, times);
    Slots[1].Present = "9";
    StartTrackingClock(At("12:00:00"));
    AdvanceClockMinutes(At("12:59:00"), true);
    QCOMPARE(PresentOf(1), 9);
}

void TestTrackingClock::noAdvanceWithoutTracking()
{
    SetTimes(1, {"12:00", "12:35"});
    StartTrackingClock(At("12:34:27"));
    QCOMPARE(AdvanceClockMinutes(At("12:35:00"), false), 0);
    QCOMPARE(PresentOf(1), 0);
    QCOMPARE(ToTime(LastClockMinute).toString("hh:mm:ss"), QStringLiteral("12:34:27"));
}

void TestTrackingClock::damagedTimeStaysPut()
{
    SetTimes(1, {"12:00", "xx:35"});
    SetTimes(2, {"12:00", "12:35"});
    Slots[3].Present = "?";
    Slots[3].PosTime[1] = "12:35";
    StartTrackingClock(At("12:34:27"));
    AdvanceClockMinutes(At("12:35:00"), true);
    QCOMPARE(PresentOf(1), 0);
    QCOMPARE(PresentOf(2), 1);
    QCOMPARE(Slots[3].Present.text(), QStringLiteral("?"));
}

void TestTrackingClock::addOneMinuteKeepsSeconds()
{
    double last = At("23:59:27");
    unsigned short hour = 99, minute = 99;
    AddOneMinute(last, hour, minute);
    QCOMPARE(int(hour), 0);
    QCOMPARE(int(minute), 0);
    QCOMPARE(ToTime(last).toString("hh:mm:ss"), QStringLiteral("00:00:27"));
}

QTEST_GUILESS_MAIN(TestTrackingClock)
#include "test_trackingclock.moc"
