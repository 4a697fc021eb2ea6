#include "DataRow.h"
#include "Errors.h"
#include "Latin1Text.h"
#include "LocaleSettings.h"
#include "Real48.h"
#include "SetTimeDate.h"
#include "ShortString.h"

#include <QtTest>

#include <cmath>

using Bytes = std::array<uint8_t, 6>;
Q_DECLARE_METATYPE(Bytes)

class TestPlatform final : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { LocaleSettings::current().resetToDefaults(); }

    void real48Layout_data();
    void real48Layout();
    void real48RoundTrip_data();
    void real48RoundTrip();
    void real48Rounding_data();
    void real48Rounding();
    void real48Range();

    void shortStringAssignment();
    void latin1LetterCase_data();
    void latin1LetterCase();

    void insertTimeSeparator_data();
    void insertTimeSeparator();
    void formatLongTime_data();
    void formatLongTime();
    void strToTime_data();
    void strToTime();
    void strToTimeRefuses_data();
    void strToTimeRefuses();
    void shortDateFromLocale_data();
    void shortDateFromLocale();
    void formatFixed_data();
    void formatFixed();
};

void TestPlatform::real48Layout_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<Bytes>("bytes");
    QTest::newRow("zero is all zero bytes") << 0.0L << Bytes{0, 0, 0, 0, 0, 0};
    QTest::newRow("one") << 1.0L << Bytes{0x81, 0, 0, 0, 0, 0};
    QTest::newRow("half") << 0.5L << Bytes{0x80, 0, 0, 0, 0, 0};
    QTest::newRow("60") << 60.0L << Bytes{0x86, 0, 0, 0, 0, 0x70};
    QTest::newRow("120") << 120.0L << Bytes{0x87, 0, 0, 0, 0, 0x70};
    QTest::newRow("-60 sets the top bit of byte 5") << -60.0L << Bytes{0x86, 0, 0, 0, 0, 0xF0};
    QTest::newRow("-1") << -1.0L << Bytes{0x81, 0, 0, 0, 0, 0x80};
    QTest::newRow("lowest mantissa bit in byte 1")
        << std::ldexp(1.0L, 0) + std::ldexp(1.0L, -39) << Bytes{0x81, 0x01, 0, 0, 0, 0};
    QTest::newRow("all mantissa bits")
        << 2.0L - std::ldexp(1.0L, -39) << Bytes{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    QTest::newRow("-180") << -180.0L << Bytes{0x88, 0, 0, 0, 0, 0xB4};
}

void TestPlatform::real48Layout()
{
    QFETCH(long double, value);
    QFETCH(Bytes, bytes);
    QCOMPARE(Real48(value).bytes(), bytes);
    QCOMPARE(Real48::fromBytes(bytes.data()).toLongDouble(), value);
}

void TestPlatform::real48RoundTrip_data()
{
    QTest::addColumn<long double>("value");
    QTest::newRow("23.75") << 23.75L;
    QTest::newRow("-56.21167 rounded") << RoundToReal48(-56.21167L);
    QTest::newRow("pi rounded") << RoundToReal48(3.14159265358979323846L);
    QTest::newRow("smallest") << std::ldexp(1.0L, -128);
    QTest::newRow("largest") << std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
}

void TestPlatform::real48RoundTrip()
{
    QFETCH(long double, value);
    const Real48 stored(value);
    const Real48 copy = Real48::fromBytes(stored.bytes().data());
    QCOMPARE(copy.toLongDouble(), value);
    QCOMPARE(copy.bytes(), stored.bytes());
}

void TestPlatform::real48Rounding_data()
{
    // One unit in the last place of a value in [1, 2) is 2^-39.
    const long double ulp = std::ldexp(1.0L, -39);
    const long double half = std::ldexp(1.0L, -40);
    QTest::addColumn<long double>("value");
    QTest::addColumn<long double>("rounded");
    QTest::newRow("tie rounds down to even") << 1.0L + half << 1.0L;
    QTest::newRow("tie rounds up to even") << 1.0L + ulp + half << 1.0L + 2 * ulp;
    QTest::newRow("just above a tie rounds up") << 1.0L + half + std::ldexp(1.0L, -60) << 1.0L + ulp;
    QTest::newRow("just below a tie rounds down") << 1.0L + half - std::ldexp(1.0L, -60) << 1.0L;
    QTest::newRow("negative tie to even") << -(1.0L + ulp + half) << -(1.0L + 2 * ulp);
    QTest::newRow("carry into the exponent") << 2.0L - std::ldexp(1.0L, -41) << 2.0L;
    QTest::newRow("below the smallest is zero") << std::ldexp(1.0L, -130) << 0.0L;
}

void TestPlatform::real48Rounding()
{
    QFETCH(long double, value);
    QFETCH(long double, rounded);
    QCOMPARE(RoundToReal48(value), rounded);
}

void TestPlatform::real48Range()
{
    // 0.1 is not representable: the stored value is within half a unit of it.
    const long double tenth = RoundToReal48(0.1L);
    QVERIFY(tenth != 0.1L);
    QVERIFY(std::fabs(tenth - 0.1L) <= std::ldexp(1.0L, -44));
    QVERIFY_THROWS_EXCEPTION(EOverflow, Real48{std::ldexp(1.0L, 127)});
    QVERIFY_THROWS_EXCEPTION(EOverflow, Real48{HUGE_VALL});
}

void TestPlatform::shortStringAssignment()
{
    ShortString<5> s;
    s = "ABCDEFGH";
    QCOMPARE(s.text(), QStringLiteral("ABCDE"));
    QCOMPARE(int(s.length), 5);
    s = "XY";
    QCOMPARE(s.text(), QStringLiteral("XY"));
    // The bytes past the length keep what they held: stored records carry them.
    QCOMPARE(QByteArray(s.chars, 5), QByteArray("XYCDE"));
    s.clear();
    QCOMPARE(s.text(), QString());
    QCOMPARE(QByteArray(s.chars, 5), QByteArray("XYCDE"));
    s = QString::fromLatin1("\xE9t\xE9");
    QCOMPARE(QByteArray(s.chars, 3), QByteArray("\xE9t\xE9"));
    QCOMPARE(s.text(), QString::fromLatin1("\xE9t\xE9"));
}

void TestPlatform::latin1LetterCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<bool>("latin1");
    DataRow("plain letters and digits", "Ab1z", "AB1Z", "ab1z", true);
    DataRow("accented letters change within Latin-1", QStringLiteral("\u00e9\u00c0\u00fe"),
            QStringLiteral("\u00c9\u00c0\u00de"), QStringLiteral("\u00e9\u00e0\u00fe"), true);
    DataRow("capitals outside Latin-1 and the two-letter capital of sharp s stay",
            QStringLiteral("\u00ff\u00b5\u00df"), QStringLiteral("\u00ff\u00b5\u00df"),
            QStringLiteral("\u00ff\u00b5\u00df"), true);
    DataRow("multiplication and division signs are no letters", QStringLiteral("\u00d7\u00f7"),
            QStringLiteral("\u00d7\u00f7"), QStringLiteral("\u00d7\u00f7"), true);
    DataRow("outside Latin-1 nothing changes, even where the capital is in Latin-1",
            QStringLiteral("\u0131\u017f\u0101"), QStringLiteral("\u0131\u017f\u0101"),
            QStringLiteral("\u0131\u017f\u0101"), false);
}

void TestPlatform::latin1LetterCase()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(bool, latin1);
    QCOMPARE(Latin1UpperCase(text), upper);
    QString lowered;
    for (const QChar c : text)
        lowered += Latin1LowerCase(c);
    QCOMPARE(lowered, lower);
    QCOMPARE(IsLatin1(text), latin1);
}

void TestPlatform::insertTimeSeparator_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("hhmm");
    QTest::addColumn<QString>("expected");
    DataRow("colon", ":", "1234", "12:34");
    DataRow("full stop", ".", "0905", "09.05");
    DataRow("short text appends", ":", "1", "1:");
}

void TestPlatform::insertTimeSeparator()
{
    QFETCH(QString, separator);
    QFETCH(QString, hhmm);
    QFETCH(QString, expected);
    LocaleSettings::current().TimeSeparator = separator.at(0);
    QCOMPARE(InsertTimeSeparator(hhmm), expected);
}

void TestPlatform::formatLongTime_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    DataRow("24-hour", ":", "hh:nn:ss", QTime(9, 5, 7), "09:05:07");
    DataRow("full stop separator", ".", "hh:nn:ss", QTime(23, 59, 0), "23.59.00");
    DataRow("12-hour morning", ":", "h:nn:ss ampm", QTime(9, 5, 7), "9:05:07 AM");
    DataRow("12-hour afternoon", ":", "h:nn:ss ampm", QTime(13, 0, 0), "1:00:00 PM");
    DataRow("12-hour midnight", ":", "h:nn:ss ampm", QTime(0, 30, 0), "12:30:00 AM");
}

void TestPlatform::formatLongTime()
{
    QFETCH(QString, separator);
    QFETCH(QString, format);
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    LocaleSettings::current().TimeSeparator = separator.at(0);
    LocaleSettings::current().LongTimeFormat = format;
    QCOMPARE(FormatLongTime(time), expected);
}

void TestPlatform::strToTime_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    DataRow("hours and minutes", ":", "14:05", QTime(14, 5));
    DataRow("with seconds", ":", "14:05:30", QTime(14, 5, 30));
    DataRow("single digits", ":", "1:2", QTime(1, 2));
    DataRow("full stop separator", ".", "14.05", QTime(14, 5));
    DataRow("surrounding blanks", ":", " 09:00 ", QTime(9, 0));
    DataRow("PM", ":", "2:30 PM", QTime(14, 30));
    DataRow("12 AM is midnight", ":", "12:00 AM", QTime(0, 0));
}

void TestPlatform::strToTime()
{
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(QTime, time);
    LocaleSettings::current().TimeSeparator = separator.at(0);
    QCOMPARE(StrToTime(text), time);
}

void TestPlatform::strToTimeRefuses_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    DataRow("empty", ":", "");
    DataRow("letters", ":", "ab:cd");
    DataRow("hour 24", ":", "24:00");
    DataRow("minute 60", ":", "14:60");
    DataRow("other separator", ".", "14:05");
    DataRow("four parts", ":", "1:2:3:4");
    DataRow("missing minutes", ":", "14:");
    DataRow("13 PM", ":", "13:00 PM");
}

void TestPlatform::strToTimeRefuses()
{
    QFETCH(QString, separator);
    QFETCH(QString, text);
    LocaleSettings::current().TimeSeparator = separator.at(0);
    QVERIFY_THROWS_EXCEPTION(EConvertError, StrToTime(text));
    QTime time;
    QVERIFY(!TryStrToTime(text, time));
}

void TestPlatform::shortDateFromLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("written"); // 5 January 2026
    DataRow("C: month name and blanks", "C", "dd/mm/yyyy", "/", "05/01/2026");
    DataRow("numeric, month first", "en_US", "m/d/yy", "/", "1/5/26");
    DataRow("numeric with dots", "de_DE", "dd/mm/yy", ".", "05.01.26");
    DataRow("year first", "ja_JP", "yyyy/mm/dd", "/", "2026/01/05");
    DataRow("dots and blanks, closing dot", "hr_HR", "dd/mm/yyyy", ".", "05.01.2026");
    DataRow("quoted text after the year", "bg_BG", "d/mm/yy", ".", "5.01.26");
    DataRow("direction marks beside the separator", "ar_EG", "d/m/yyyy", "/", "5/1/2026");
}

// Whatever the locale writes, the date is numbers and one real separator, and reads back.
void TestPlatform::shortDateFromLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, format);
    QFETCH(QString, separator);
    QFETCH(QString, written);
    LocaleSettings& settings = LocaleSettings::current();
    settings.loadFrom(QLocale(locale));
    QCOMPARE(settings.ShortDateFormat, format);
    QCOMPARE(settings.DateSeparator, separator.at(0));
    const QDate date(2026, 1, 5);
    QCOMPARE(FormatShortDate(date, settings.ShortDateFormat), written);
    QCOMPARE(StrToDate(written), date);
}

void TestPlatform::formatFixed_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("minIntegerDigits");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    DataRow("two integer digits", 5.0L, 0, 2, ".", "05");
    DataRow("minutes", 45.1998L, 1, 2, ".", "45.2");
    DataRow("comma separator", 45.1998L, 1, 2, ",", "45,2");
    DataRow("exact half goes down to the even neighbour", 0.25L, 1, 1, ".", "0.2");
    DataRow("exact half goes up to the even neighbour", 0.75L, 1, 1, ".", "0.8");
    DataRow("exact half of a whole number", 2.5L, 0, 1, ".", "2");
    DataRow("exact half up to an even whole number", 3.5L, 0, 1, ".", "4");
    DataRow("exact half of minutes", 11.25L, 1, 2, ".", "11.2");
    DataRow("exact half of NM per pixel", 0.125L, 2, 1, ".", "0.12");
    DataRow("0.15 lies above its half in binary", 0.15L, 1, 1, ".", "0.2");
    DataRow("0.35 lies below its half in binary", 0.35L, 1, 1, ".", "0.3");
    DataRow("carry adds a digit", 99.96L, 1, 2, ".", "100.0");
    DataRow("59.96 minutes read 60.0", 59.96L, 1, 2, ".", "60.0");
    DataRow("small value", 0.04L, 1, 2, ".", "00.0");
    DataRow("negative exact half", -1.25L, 1, 1, ".", "-1.2");
    DataRow("negative", -1.26L, 1, 1, ".", "-1.3");
    DataRow("negative that rounds to zero has no sign", -0.01L, 1, 1, ".", "0.0");
    DataRow("zero", 0.0L, 2, 1, ".", "0.00");
    DataRow("more digits than the minimum", 123.0L, 0, 2, ".", "123");
    DataRow("a huge value in full", 1e20L, 1, 1, ".", "100000000000000000000.0");
}

void TestPlatform::formatFixed()
{
    QFETCH(long double, value);
    QFETCH(int, decimals);
    QFETCH(int, minIntegerDigits);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    LocaleSettings::current().DecimalSeparator = separator.at(0);
    QCOMPARE(FormatFixed(value, decimals, minIntegerDigits), expected);
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
