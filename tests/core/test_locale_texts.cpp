// The texts the program writes and reads under the locales a user really has: the C library's
// locale and Qt's set, the program's locale settings filled from them as at start-up.

#include "FlightSlots.h"
#include "Geodesy.h"
#include "LocaleSettings.h"
#include "MapState.h"
#include "MessageBox.h"
#include "RouteEstimates.h"
#include "SetTimeDate.h"
#include "TestLocales.h"
#include "WorkstationHooks.h"

#include <QtTest>

namespace {
// Per locale: its decimal separator and how its long time format writes 15:07:00.
void AddLocaleRows()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("longTime");
    QTest::newRow("C") << "C"
                       << "."
                       << "15:07:00";
    QTest::newRow("de_DE") << "de_DE.UTF-8"
                           << ","
                           << "15:07:00";
    QTest::newRow("en_US") << "en_US.UTF-8"
                           << "."
                           << "3:07:00 PM";
}
} // namespace

class TestLocaleTexts final : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ResetSlots();
        ResetMapState();
    }
    void cleanup() { Hooks().slotToManualForm = nullptr; }

    void everyLocaleOfTheTableCanBeSet();
    void coordinateAndNumberTexts_data() { AddLocaleRows(); }
    void coordinateAndNumberTexts();
    void timesAndDates_data() { AddLocaleRows(); }
    void timesAndDates();
    void estimatedTimesAreStoredIn24Hours_data() { AddLocaleRows(); }
    void estimatedTimesAreStoredIn24Hours();
};

void TestLocaleTexts::everyLocaleOfTheTableCanBeSet()
{
    for (const QString& name : TestLocaleNames()) {
        KESTRO_UNDER_LOCALE(name);
        QCOMPARE(QLocale().name(), name == QLatin1String("C") ? QStringLiteral("C") : name.left(5));
    }
}

void TestLocaleTexts::coordinateAndNumberTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, decimal);
    KESTRO_UNDER_LOCALE(locale);
    QCOMPARE(LocaleSettings::current().DecimalSeparator, decimal.at(0));

    QCOMPARE(LatitudeToText(23.75333L), QStringLiteral("N23 45") + decimal + QStringLiteral("2"));
    QCOMPARE(LatitudeToText(28.125L), QStringLiteral("N28 07") + decimal + QStringLiteral("5"));
    QCOMPARE(LatitudeToText(0), QStringLiteral(" 00 00") + decimal + QStringLiteral("0"));
    QCOMPARE(LongitudeToText(-56.21167L), QStringLiteral("W056 12") + decimal + QStringLiteral("7"));
    QCOMPARE(LongitudeToText(0), QStringLiteral(" 000 00") + decimal + QStringLiteral("0"));
    QCOMPARE(FormatFixed(-0.5L, 1, 2), QStringLiteral("-00") + decimal + QStringLiteral("5"));
    QCOMPARE(FormatFixed(1234.5L, 0), QStringLiteral("1234"));

    // The caption of a map of 3.555 pixels per degree, centred on 0, 0.
    MapScale = 3.555L;
    QCOMPARE(MainCaptionText(QStringLiteral("log1.log")).section(QStringLiteral(" | "), 3),
             QStringLiteral(" 00 00") + decimal + QStringLiteral("0  000 00") + decimal +
                 QStringLiteral("0 16") + decimal + QStringLiteral("88NM/pixel"));

    // What the text routines write they read back.
    ScriptedAnswerer boxes;
    Real48 back;
    QVERIFY(!TextToLatitude(back, LatitudeToText(28.125L)));
    QCOMPARE(double(back), double(Real48(28.125L)));
    QVERIFY(!TextToLongitude(back, LongitudeToText(-56.21167L)));
    QVERIFY(std::fabs(back - -56.21167L) < 0.001L);
    QVERIFY(boxes.records().isEmpty());
}

void TestLocaleTexts::timesAndDates()
{
    QFETCH(QString, locale);
    QFETCH(QString, longTime);
    KESTRO_UNDER_LOCALE(locale);
    const QTime time(15, 7);
    // Shown in the locale's long time format; stored and read back in 24 hours.
    QCOMPARE(FormatLongTime(time), longTime);
    QCOMPARE(StrToTime(FormatLongTime(time)), time);
    QCOMPARE(FormatStoredTime(time), QStringLiteral("15:07:00"));
    QCOMPARE(StrToTime(FormatStoredTime(time)), time);
    QCOMPARE(StrToTime(InsertTimeSeparator(QStringLiteral("1507"))), time);
    QCOMPARE(FormatStoredTime(QTime(0, 5, 9)), QStringLiteral("00:05:09"));

    // A date in the locale's short date format reads back as the same date.
    const QDate date(2026, 3, 4);
    const QString written = FormatShortDate(date, LocaleSettings::current().ShortDateFormat);
    QDate read;
    QVERIFY2(TryStrToDate(written, read), qPrintable(written));
    QCOMPARE(read, date);
}

void TestLocaleTexts::estimatedTimesAreStoredIn24Hours()
{
    QFETCH(QString, locale);
    KESTRO_UNDER_LOCALE(locale);
    // The last leg of the first flight of the sample session: 56N40W at 13:50, 55N50W at
    // 14:35, then LOACH.
    TFlightSlot& s = Slots[1];
    const struct {
        const char* name;
        long double latitude, longitude;
        const char* hhmm;
    } positions[] = {
        {"56N40W", 56, -40, "1350"}, {"55N50W", 55, -50, "1435"}, {"LOACH", 55.516667L, -57.016667L, ""}};
    for (int i = 0; i < 3; ++i) {
        s.PosName[i] = QString::fromLatin1(positions[i].name);
        s.PosLat[i] = positions[i].latitude;
        s.PosLong[i] = positions[i].longitude;
        const QString hhmm = QString::fromLatin1(positions[i].hhmm);
        s.PosTime[i] = hhmm.isEmpty() ? QString() : InsertTimeSeparator(hhmm);
    }
    EstimateTimes(1);
    QCOMPARE(s.PosTime[2].text(), QStringLiteral("15:07:00"));
    QCOMPARE(StrToTime(s.PosTime[2]), QTime(15, 7));
}

QTEST_GUILESS_MAIN(TestLocaleTexts)
#include "test_locale_texts.moc"
