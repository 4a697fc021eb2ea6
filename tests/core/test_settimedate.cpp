/*
 * Feeds typed date and time texts to TSetTimeDate and checks what reaches the system's clock
 * setter. A fake service, installed for the length of a test, records the values and answers with
 * an errno, while a scripted answerer collects the message boxes. Locale settings decide how a
 * text is read, so they return to their defaults around each test. A text that cannot be read must
 * raise EConvertError before the service is called; a refusal by the service must end in an error
 * box instead.
 */
#include "Clock.h"
#include "DataRow.h"
#include "Errors.h"
#include "LocaleSettings.h"
#include "MessageBox.h"
#include "SetTimeDate.h"

#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

// Records what would have been handed to the system and answers with a chosen errno.
class FakeTimeService final : public TimeSettingService {
public:
    // The constructor installs the object, so it must exist before SetDate or SetTime is called.
    // The destructor takes it out again, so no pointer to a dead local stays behind, even when a
    // test returns early.
    FakeTimeService() { install(this); }
    ~FakeTimeService() override { install(nullptr); }
    int setSystemDate(int year, int month, int day) override
    {
        dates.append(QDate(year, month, day));
        return answer;
    }
    int setSystemTime(int hours, int minutes, int seconds, int hundredths) override
    {
        // QTime counts milliseconds, hence the factor 10: 50 hundredths would be kept as 500 ms. A
        // nonzero fraction would break the comparison with the whole-second times expected below.
        times.append(QTime(hours, minutes, seconds, hundredths * 10));
        return answer;
    }
    QList<QDate> dates;
    QList<QTime> times;
    int answer = 0;
};

} // namespace

class TestSetTimeDate final : public QObject {
    Q_OBJECT
private slots:
    void init() { LocaleSettings::current().resetToDefaults(); }
    void cleanup() { LocaleSettings::current().resetToDefaults(); }

    void setDateReadsShortDateFormat_data();
    void setDateReadsShortDateFormat();
    void badDateSetsNothing_data();
    void badDateSetsNothing();
    void setTimeHandsOverWholeSeconds_data();
    void setTimeHandsOverWholeSeconds();
    void badTimeSetsNothing_data();
    void badTimeSetsNothing();
    void refusalIsReported();
    void acceptedSettingShowsNothing();
    void testProgramsNeverReachTheRealClock();
};

void TestSetTimeDate::testProgramsNeverReachTheRealClock()
{
    // No fake is installed here, so this looks at the service a test program falls back on. It
    // must refuse with EPERM.
    QVERIFY(dynamic_cast<SystemTimeSettingService*>(&TimeSettingService::current()) == nullptr);
    QCOMPARE(TimeSettingService::current().setSystemTime(12, 0, 0, 0), EPERM);
}

void TestSetTimeDate::setDateReadsShortDateFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    DataRow("day first, blanks from the mask", "dd/mm/yyyy", " 1/ 2/26", QDate(2026, 2, 1));
    DataRow("month first", "m/d/yy", "12/31/25", QDate(2025, 12, 31));
    DataRow("year first, four digits", "yyyy/mm/dd", "1999/07/04", QDate(1999, 7, 4));
    // An invalid expected date marks a text that must be refused; the test body branches on it.
    DataRow("two numbers take this year", "dd/mm/yyyy", "29/02", QDate());
    DataRow("leap day in a leap year", "dd/mm/yy", "29/02/24", QDate(2024, 2, 29));
}

void TestSetTimeDate::setDateReadsShortDateFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // The clock stands in 2026, which is not a leap year, so the row without a year has the same
    // outcome on whatever day the tests run.
    FakeClock clock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    FakeTimeService service;
    LocaleSettings::current().ShortDateFormat = format;
    TSetTimeDate setter;
    setter.Newdate = text;
    if (!expected.isValid()) {
        // 29 February of 2026 does not exist: the missing year really is the clock's year.
        QVERIFY_THROWS_EXCEPTION(EConvertError, setter.SetDate());
        QVERIFY(service.dates.isEmpty());
        return;
    }
    setter.SetDate();
    QCOMPARE(service.dates, QList<QDate>{expected});
    QVERIFY(service.times.isEmpty());
}

void TestSetTimeDate::badDateSetsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty edit") << "  /  /  ";
    QTest::newRow("31 in a 30-day month") << "31/04/26";
    // This row needs a default format with the day first: read month first, the text would be 13
    // January 2026 and valid.
    QTest::newRow("month 13") << "01/13/26";
    QTest::newRow("letters") << "ab/01/26";
    QTest::newRow("one number") << "12";
}

void TestSetTimeDate::badDateSetsNothing()
{
    QFETCH(QString, text);
    FakeTimeService service;
    ScriptedAnswerer answerer;
    TSetTimeDate setter;
    setter.Newdate = text;
    QVERIFY_THROWS_EXCEPTION(EConvertError, setter.SetDate());
    QVERIFY(service.dates.isEmpty());
    // The exception alone carries the error; SetDate must not open a box as well.
    QVERIFY(answerer.records().isEmpty());
}

void TestSetTimeDate::setTimeHandsOverWholeSeconds_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("expected");
    QTest::newRow("blank for the optional digit") << QChar(':') << " 9:05:07" << QTime(9, 5, 7);
    QTest::newRow("last second of the day") << QChar(':') << "23:59:59" << QTime(23, 59, 59);
    QTest::newRow("locale separator") << QChar('.') << "14.30.00" << QTime(14, 30);
}

void TestSetTimeDate::setTimeHandsOverWholeSeconds()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(QTime, expected);
    LocaleSettings::current().TimeSeparator = separator;
    FakeTimeService service;
    TSetTimeDate setter;
    setter.NewTime = text;
    setter.SetTime();
    QCOMPARE(service.times, QList<QTime>{expected});
    QVERIFY(service.dates.isEmpty());
}

void TestSetTimeDate::badTimeSetsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty edit") << "  :  :  ";
    QTest::newRow("25 hours") << "25:00:00";
    QTest::newRow("60 minutes") << "10:60:00";
}

void TestSetTimeDate::badTimeSetsNothing()
{
    QFETCH(QString, text);
    FakeTimeService service;
    TSetTimeDate setter;
    setter.NewTime = text;
    QVERIFY_THROWS_EXCEPTION(EConvertError, setter.SetTime());
    QVERIFY(service.times.isEmpty());
}

void TestSetTimeDate::refusalIsReported()
{
    FakeTimeService service;
    service.answer = EPERM;
    ScriptedAnswerer answerer;
    TSetTimeDate setter;
    setter.NewTime = "12:00:00";
    setter.SetTime();
    setter.Newdate = "01/01/26";
    setter.SetDate();
    // The size is checked first, since the loop below would pass on an empty list. One box for
    // SetTime and one for SetDate make 2, and neither call throws on a refusal.
    QCOMPARE(answerer.records().size(), 2);
    for (const MessageRecord& record : answerer.records()) {
        QCOMPARE(record.kind, MsgKind::Error);
        QCOMPARE(record.buttons, MsgButtons(mbOK));
        // The system's own words for the refusal, in the user's language.
        QVERIFY2(record.text.contains(QString::fromLocal8Bit(std::strerror(EPERM))), qPrintable(record.text));
    }
}

void TestSetTimeDate::acceptedSettingShowsNothing()
{
    FakeTimeService service;
    ScriptedAnswerer answerer;
    TSetTimeDate setter;
    setter.NewTime = "12:00:00";
    setter.SetTime();
    // With answer left at 0 the setting counts as accepted. The recorded call shows that the
    // silence is not due to SetTime doing nothing.
    QCOMPARE(service.times.size(), 1);
    QVERIFY(answerer.records().isEmpty());
}

QTEST_GUILESS_MAIN(TestSetTimeDate)
#include "test_settimedate.moc"
