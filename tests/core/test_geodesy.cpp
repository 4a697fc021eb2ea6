/*
 * Checks the arc cosine, the distance and bearing between two points, the folding of longitude
 * differences, and the conversion of coordinates to and from text. Results are held against known
 * geometry or, for the fold, against TurnByTurn, a slow but obvious reference. The text routines
 * depend on the shared decimal separator, which cleanup restores after each row. A refused text
 * shows up both in the return value and as a message box, which ScriptedAnswerer records.
 * textRoundTrip joins the two text directions at the end.
 */
#include "DataRow.h"
#include "Geodesy.h"
#include "LocaleSettings.h"
#include "MessageBox.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

namespace {
constexpr long double pi = std::numbers::pi_v<long double>;
// The box texts are compared in full, so any change of wording, here or where the box is shown,
// fails the rows that expect it.
const QString badLatLetter =
    QStringLiteral("Bad Latitude specifying: it most have a N or a S in the first character");
const QString badLatDigits =
    QStringLiteral("Bad Latitude specifying: the format most be N## ##.# (ex: N23 45.2)");
const QString latRange = QStringLiteral("Latitude must be between N90 00.0 and S90 00.0");
const QString badLongLetter =
    QStringLiteral("Bad Longitude specifying: it most have a E or a W in the first character");
const QString badLongDigits =
    QStringLiteral("Bad Logitude specifying: the format most be W### ##.# (ex: W056 12.7)");
const QString longRange = QStringLiteral("Longitude must be between E180 00.0 and W180 00.0");

// The longitude difference brought into range a turn at a time, in extended precision.
long double TurnByTurn(long double difference)
{
    // The range excludes -180 and includes 180, so -180 becomes 180 and 180 stays. The loops take
    // one step for each turn and would not end at 2^100, where taking away 360 no longer changes
    // an extended value.
    while (difference > 180)
        difference -= 360;
    while (difference <= -180)
        difference += 360;
    return difference;
}

bool SameBits(long double a, long double b)
{
    // An x87 extended value has 10 bytes of content; the rest of a long double's storage is
    // padding with no set value, so comparing sizeof bytes could fail on equal numbers. Unlike ==,
    // this also tells 0.0 from -0.0.
    return std::memcmp(&a, &b, 10) == 0;
}
} // namespace

class TestGeodesy final : public QObject {
    Q_OBJECT
private slots:
    // Runs after each row, also a failed one, so a comma set as decimal separator does not carry
    // over to the next.
    void cleanup() { LocaleSettings::current().resetToDefaults(); }

    void arcCos_data();
    void arcCos();
    void distanceAndBearing_data();
    void distanceAndBearing();
    void longitudeDifferenceInRange_data();
    void longitudeDifferenceInRange();
    void distanceAndBearingOfHugeDifferences_data();
    void distanceAndBearingOfHugeDifferences();
    void coordinateToText_data();
    void coordinateToText();
    void textToCoordinate_data();
    void textToCoordinate();
    void textRoundTrip();
};

void TestGeodesy::arcCos_data()
{
    QTest::addColumn<long double>("x");
    QTest::addColumn<long double>("angle");
    QTest::newRow("0 is a right angle") << 0.0L << pi / 2;
    QTest::newRow("1") << 1.0L << 0.0L;
    // Arguments outside -1 to 1 count as the nearer limit. Rounding can push a computed cosine
    // slightly past 1, and an unlimited arc cosine would then give NaN.
    QTest::newRow("above 1") << 1.5L << 0.0L;
    QTest::newRow("-1") << -1.0L << pi;
    QTest::newRow("below -1") << -7.0L << pi;
    QTest::newRow("-0.5") << -0.5L << 2 * pi / 3;
    QTest::newRow("0.5") << 0.5L << pi / 3;
}

void TestGeodesy::arcCos()
{
    QFETCH(long double, x);
    QFETCH(long double, angle);
    const long double result = ArcCos(x);
    // The result is a 6-byte real: within a few units of its last place of the exact angle.
    QVERIFY2(std::fabs(result - angle) < 1e-11L, qPrintable(QString::number(double(result), 'g', 17)));
    // The long double could hold more digits than a 6-byte real. Rounding it again must change
    // nothing, which shows that the result was already rounded.
    QCOMPARE(result, RoundToReal48(result));
}

void TestGeodesy::distanceAndBearing_data()
{
    QTest::addColumn<long double>("lat1");
    QTest::addColumn<long double>("long1");
    QTest::addColumn<long double>("lat2");
    QTest::addColumn<long double>("long2");
    QTest::addColumn<long double>("distance");
    QTest::addColumn<long double>("bearing");
    QTest::addColumn<long double>("bearingTolerance");
    // One degree of a great circle is 60 NM, so 10 degrees along a meridian or the equator give
    // 600.
    QTest::newRow("due north") << 40.0L << -30.0L << 50.0L << -30.0L << 600.0L << 0.0L << 0.05L;
    QTest::newRow("due south") << 50.0L << -30.0L << 40.0L << -30.0L << 600.0L << 180.0L << 0.05L;
    QTest::newRow("east along the equator") << 0.0L << 0.0L << 0.0L << 10.0L << 600.0L << 90.0L << 0.05L;
    QTest::newRow("west along the equator") << 0.0L << 10.0L << 0.0L << 0.0L << 600.0L << 270.0L << 0.05L;
    // The raw difference is 340 degrees, but the short way is 20 degrees west. This row and the
    // next are mirror images: equal distances, and bearings that add up to 360.
    QTest::newRow("west across 180") << 50.0L << -170.0L << 50.0L << 170.0L << 769.04L << 277.69L << 0.01L;
    QTest::newRow("east across 180") << 50.0L << 170.0L << 50.0L << -170.0L << 769.04L << 82.31L << 0.01L;
    // The zero tolerance asks for a bearing of exactly 0, although no direction is defined between
    // equal points.
    QTest::newRow("same point") << 23.75L << -56.2L << 23.75L << -56.2L << 0.0L << 0.0L << 0.0L;
    // Half the globe is 180 x 60 = 10800 NM. Every direction leads to the antipode, so the row
    // fixes one: the difference of -180 folds to +180, which counts as east and fits 90 rather
    // than 270.
    QTest::newRow("antipodes") << 10.0L << 20.0L << -10.0L << -160.0L << 10800.0L << 90.0L << 0.05L;
}

void TestGeodesy::distanceAndBearing()
{
    QFETCH(long double, lat1);
    QFETCH(long double, long1);
    QFETCH(long double, lat2);
    QFETCH(long double, long2);
    QFETCH(long double, distance);
    QFETCH(long double, bearing);
    QFETCH(long double, bearingTolerance);
    Real48 d;
    Real48 b;
    DistanceAndBearing(lat1, long1, lat2, long2, d, b);
    QVERIFY2(std::fabs(d - distance) < 0.01L, qPrintable(QString::number(double(d), 'f', 6)));
    // The comparison does not wrap, so 359.99 would fail where 0 is expected. It uses <= because
    // the same-point row has a tolerance of 0.
    QVERIFY2(std::fabs(b - bearing) <= bearingTolerance, qPrintable(QString::number(double(b), 'f', 6)));
    QVERIFY(b >= 0 && b <= 360);
}

void TestGeodesy::longitudeDifferenceInRange_data()
{
    // Each row: differences around one magnitude, checked against the turn-by-turn steps, which
    // are still quick up to some 10^8 degrees.
    QTest::addColumn<QList<long double>>("differences");
    // The neighbours made by nextafter sit one unit in the last place on either side of each
    // limit, where a wrong < or <= would show. Both zeros and the tiny values must come back
    // unchanged, sign included.
    QTest::newRow("edges of the range") << QList<long double>{0.0L,
                                                              -0.0L,
                                                              180.0L,
                                                              -180.0L,
                                                              std::nextafter(180.0L, 0.0L),
                                                              std::nextafter(180.0L, 200.0L),
                                                              std::nextafter(-180.0L, 0.0L),
                                                              std::nextafter(-180.0L, -200.0L),
                                                              360.0L,
                                                              -360.0L,
                                                              540.0L,
                                                              -540.0L,
                                                              720.0L,
                                                              -720.0L,
                                                              1e-4000L,
                                                              -1e-4000L,
                                                              179.9999999L,
                                                              -179.9999999L};
    QTest::newRow("a leg across the 180th meridian") << QList<long double>{
        RoundToReal48(170.0L) - RoundToReal48(-170.0L), RoundToReal48(-170.0L) - RoundToReal48(170.0L),
        RoundToReal48(179.99L) - RoundToReal48(-179.99L), RoundToReal48(-56.21167L) - RoundToReal48(123.75L)};
    // The fixed seed gives the same differences on every run, so a failing row can be repeated.
    std::mt19937_64 random(20240611);
    // The magnitudes run from 2^-30 to 2^27. The top row holds values up to about 2.7 x 10^8, some
    // 750000 turns, which the reference still gets through quickly; a higher power would slow the
    // test in proportion.
    for (int power = -30; power <= 27; power += 3) {
        QList<long double> differences;
        const long double magnitude = std::ldexp(1.0L, power);
        for (int i = 0; i < 12; ++i) {
            // The random 64 bits become a fraction from 0 to 1, and the added 1 keeps the value
            // between magnitude and twice the magnitude, within the row's power of two.
            const long double fraction = 1 + std::ldexp(static_cast<long double>(random()), -64);
            const long double value = magnitude * fraction;
            // Real values, exact 6-byte reals, whole turns and a turn on either side of a half.
            differences << value << -value << RoundToReal48(value) << -RoundToReal48(value);
            // Whole turns below the value. For 1100 that is 3, giving 1080, which folds to 0, and
            // 1260, which folds to 180. Below 360 it is 0, so the small rows test zero and the
            // half turn again.
            const long double turns = std::floor(value / 360);
            differences << turns * 360 << -turns * 360 << turns * 360 + 180 << -turns * 360 - 180
                        << std::nextafter(turns * 360 + 180, 0.0L)
                        << std::nextafter(-turns * 360 - 180, 0.0L);
        }
        QTest::addRow("around 2^%d", power) << differences;
    }
}

void TestGeodesy::longitudeDifferenceInRange()
{
    QFETCH(QList<long double>, differences);
    for (const long double difference : differences) {
        const long double expected = TurnByTurn(difference);
        const long double reduced = LongitudeDifferenceInRange(difference);
        // Asks for the same bits, not a close value: the fast reduction must be exact, as the
        // steps are.
        QVERIFY2(SameBits(reduced, expected),
                 qPrintable(QString::asprintf("%.21Lg: %.21Lg, turn by turn %.21Lg", difference, reduced,
                                              expected)));
    }
}

void TestGeodesy::distanceAndBearingOfHugeDifferences_data()
{
    // A damaged log or table can hold longitudes no turn-by-turn reduction gets through.
    QTest::addColumn<long double>("long1");
    QTest::addColumn<long double>("long2");
    QTest::addColumn<long double>("reduced");
    // 10^11 leaves 280 after whole turns, which is more than half a turn, so 360 is taken off to
    // give -80. For 2^100 the rest is 16, already in range, and the westward row mirrors it to
    // -16.
    QTest::newRow("10^11 degrees") << 0.0L << 1e11L << std::fmod(1e11L, 360.0L) - 360;
    QTest::newRow("2^100 east") << 0.0L << std::ldexp(1.0L, 100) << std::fmod(std::ldexp(1.0L, 100), 360.0L);
    QTest::newRow("2^100 west") << std::ldexp(1.0L, 100) << 0.0L << -std::fmod(std::ldexp(1.0L, 100), 360.0L);
    // The 0.0 here is a marker, not an expected value: the test skips the exact comparison for it
    // and checks just the ranges and the side of the bearing.
    QTest::newRow("largest 6-byte reals") << -1.7e38L << 1.7e38L << 0.0L;
}

void TestGeodesy::distanceAndBearingOfHugeDifferences()
{
    QFETCH(long double, long1);
    QFETCH(long double, long2);
    QFETCH(long double, reduced);
    const Real48 from = long1;
    const Real48 to = long2;
    // The difference is taken from the stored 6-byte values, because a literal such as 1.7e38 may
    // be rounded on storing, and at this size the rounding alone spans many turns.
    const long double difference = to.toLongDouble() - from.toLongDouble();
    if (reduced != 0)
        QCOMPARE(LongitudeDifferenceInRange(difference), reduced);
    Real48 distance;
    Real48 bearing;
    DistanceAndBearing(10.0L, from, 20.0L, to, distance, bearing);
    QVERIFY(distance >= 0 && distance <= 10800.01L);
    QVERIFY(bearing >= 0 && bearing <= 360);
    // The bearing's side follows the reduced difference.
    if (LongitudeDifferenceInRange(difference) < 0)
        QVERIFY(bearing >= 180);
    else
        QVERIFY(bearing <= 180);
}

void TestGeodesy::coordinateToText_data()
{
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<QString>("text");
    DataRow("north", true, 23.75333L, ".", "N23 45.2");
    DataRow("zero latitude has a blank letter", true, 0.0L, ".", " 00 00.0");
    DataRow("south", true, -0.5L, ".", "S00 30.0");
    // 0.99999 x 60 = 59.9994 minutes rounds to 60.0, and the degrees stay at 23. The text is still
    // readable: textToCoordinate takes N23 60.0 as 24.
    DataRow("minutes round without carry", true, 23.99999L, ".", "N23 60.0");
    DataRow("comma separator", true, 23.75333L, ",", "N23 45,2");
    DataRow("pole", true, -90.0L, ".", "S90 00.0");
    DataRow("west", false, -56.21167L, ".", "W056 12.7");
    DataRow("zero longitude has a blank letter", false, 0.0L, ".", " 000 00.0");
    DataRow("east", false, 5.5L, ".", "E005 30.0");
    DataRow("180 west", false, -180.0L, ".", "W180 00.0");
    // Minutes exactly halfway between two tenths go to the even tenth.
    DataRow("11.25 minutes exactly: down to even", true, 0.1875L, ".", "N00 11.2");
    DataRow("18.75 minutes exactly: up to even", true, -0.3125L, ".", "S00 18.8");
    DataRow("56.25 minutes exactly, with a comma", false, 23.9375L, ",", "E023 56,2");
    // Halves in decimal only: the minutes lie a little off the half in binary.
    DataRow("45.25 minutes, a little above", true, 23 + 45.25L / 60, ".", "N23 45.3");
    DataRow("30.05 minutes, a little below", true, 23 + 30.05L / 60, ".", "N23 30.0");
}

void TestGeodesy::coordinateToText()
{
    QFETCH(bool, latitude);
    QFETCH(long double, value);
    QFETCH(QString, decimalSeparator);
    QFETCH(QString, text);
    LocaleSettings::current().DecimalSeparator = decimalSeparator.at(0);
    QCOMPARE(latitude ? LatitudeToText(value) : LongitudeToText(value), text);
}

// The text is read by position: a letter, two digits of degrees (three for a longitude), a skipped
// character, two digits of minutes, another skipped character, and the tenth. Blanks may lead a
// group but not follow a digit or fill it. In refused rows the value column is not compared.
void TestGeodesy::textToCoordinate_data()
{
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("box"); // empty when the text is read
    QTest::newRow("north") << true << "N23 45.2" << 23.75333L << "";
    QTest::newRow("south") << true << "S00 30.0" << -0.5L << "";
    QTest::newRow("separator position is not read") << true << "N23 45,2" << 23.75333L << "";
    QTest::newRow("blank position is not read") << true << "N23x45.2" << 23.75333L << "";
    // Minutes have no upper limit of their own: 23 + 99.9 / 60 = 24.665. Just the finished
    // coordinate is held against the range.
    QTest::newRow("minutes above 59 are kept") << true << "N23 99.9" << 24.665L << "";
    QTest::newRow("60.0 minutes read as the next degree") << true << "N23 60.0" << 24.0L << "";
    QTest::newRow("leading blanks in a group") << true << "N 5  5.0" << 5.0L + 5.0L / 60 << "";
    QTest::newRow("pole") << true << "N90 00.0" << 90.0L << "";
    QTest::newRow("lower-case letter") << true << "n23 45.2" << 0.0L << badLatLetter;
    QTest::newRow("blank letter") << true << " 23 45.2" << 0.0L << badLatLetter;
    // The letter is checked before the digits, so an empty text gets the letter message rather
    // than the one about the format.
    QTest::newRow("empty") << true << "" << 0.0L << badLatLetter;
    QTest::newRow("east is not a latitude") << true << "E23 45.2" << 0.0L << badLatLetter;
    QTest::newRow("blanks only") << true << "N       " << 0.0L << badLatDigits;
    QTest::newRow("blank after a digit") << true << "N2  45.2" << 0.0L << badLatDigits;
    QTest::newRow("letter among digits") << true << "N23 4X.2" << 0.0L << badLatDigits;
    QTest::newRow("sign is not a digit") << true << "N-3 45.2" << 0.0L << badLatDigits;
    QTest::newRow("text too short") << true << "N23 45." << 0.0L << badLatDigits;
    // The limit itself is accepted, as the pole row shows; a tenth of a minute more is refused.
    QTest::newRow("over the pole") << true << "N90 00.1" << 0.0L << latRange;
    QTest::newRow("south of the pole") << true << "S91 00.0" << 0.0L << latRange;
    QTest::newRow("west") << false << "W056 12.7" << -56.21167L << "";
    QTest::newRow("180 west is accepted") << false << "W180 00.0" << -180.0L << "";
    QTest::newRow("longitude separator position") << false << "E005 30,0" << 5.5L << "";
    QTest::newRow("past 180 east") << false << "E180 00.1" << 0.0L << longRange;
    QTest::newRow("north is not a longitude") << false << "N056 12.7" << 0.0L << badLongLetter;
    QTest::newRow("two degree digits only") << false << "W56 12.7" << 0.0L << badLongDigits;
    QTest::newRow("longitude blanks only") << false << "E        " << 0.0L << badLongDigits;
}

void TestGeodesy::textToCoordinate()
{
    QFETCH(bool, latitude);
    QFETCH(QString, text);
    QFETCH(long double, value);
    QFETCH(QString, box);
    ScriptedAnswerer boxes;
    Real48 result;
    // True means refused, the reverse of a usual success flag. The answerer must exist before this
    // call so that it catches the box.
    const bool refused = latitude ? TextToLatitude(result, text) : TextToLongitude(result, text);
    QCOMPARE(refused, !box.isEmpty());
    if (box.isEmpty()) {
        QVERIFY(boxes.records().isEmpty());
        QCOMPARE(result.toLongDouble(), RoundToReal48(result));
        QVERIFY2(std::fabs(result - value) < 1e-5L, qPrintable(QString::number(double(result), 'f', 8)));
    } else {
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records().first().kind, MsgKind::Error);
        QCOMPARE(boxes.records().first().buttons, MsgButtons(mbOK));
        QCOMPARE(boxes.lastText(), box);
    }
}

void TestGeodesy::textRoundTrip()
{
    // What the text routines write they read back to the nearest tenth of a minute.
    ScriptedAnswerer boxes;
    LocaleSettings::current().DecimalSeparator = QLatin1Char(',');
    // The values are doubled for the longitude, so they have to stay within 90 for both
    // conversions to accept them; -89.99 gives -179.98.
    for (const long double v : {-89.99L, -45.123L, -0.01L, 12.5L, 60.01666L, 89.5L}) {
        Real48 back;
        QVERIFY(!TextToLatitude(back, LatitudeToText(v)));
        // Writing to a tenth of a minute loses up to 0.05 minutes, or 0.00083 degrees. The extra
        // 1e-9 covers the rounding to a 6-byte real.
        QVERIFY(std::fabs(back - v) <= 0.05L / 60 + 1e-9L);
        QVERIFY(!TextToLongitude(back, LongitudeToText(v * 2)));
        QVERIFY(std::fabs(back - v * 2) <= 0.05L / 60 + 1e-9L);
    }
    QVERIFY(boxes.records().isEmpty());
}

QTEST_GUILESS_MAIN(TestGeodesy)
#include "test_geodesy.moc"
