/*
 * Checks the flight estimate: where an aircraft is on the leg between two timed positions, what
 * its label and hint say, and which heading symbol it gets. The leg tests build a TFlightLeg from
 * clock times and degrees and hand EstimateFlightPosition a projection as a function, so a plain
 * degree-to-pixel mapping can take the place of the real one. Locale settings are shared state
 * that init restores before each run; map state is shared too and is used by damagedCoordinates.
 * The remaining tests call CurrentLeg, the caption, the sector and the glyph functions directly.
 */
#include "DataRow.h"
#include "DayTime.h"
#include "Estimation.h"
#include "FlightSlots.h"
#include "Geodesy.h"
#include "LocaleSettings.h"
#include "MapState.h"

#include <QtTest>

#include <set>
#include <tuple>

namespace {
double At(const QString& hhmmss)
{
    return DayFraction(QTime::fromString(hhmmss, "hh:mm:ss"));
}

TFlightLeg Leg(const QString& t1, const QString& t2, long double latA, long double longA, long double latB,
               long double longB)
{
    TFlightLeg leg;
    leg.T1 = At(t1);
    leg.T2 = At(t2);
    leg.NameA = QStringLiteral("ALPHA");
    leg.NameB = QStringLiteral("BRAVO");
    leg.LatA = latA;
    leg.LongA = longA;
    leg.LatB = latB;
    leg.LongB = longB;
    return leg;
}

// A world picture of one pixel per degree centred on 0, 0.
void WorldPixel(Real48 lat, Real48 lon, int& y, int& x)
{
    // Row 0 is the north pole, so y falls as latitude rises: N50 W025 lands on y 40, x 155. The
    // outputs come y first, then x, as in the other projections used here.
    y = int(std::lround(90 - (long double)lat));
    x = int(std::lround((long double)lon + 180));
}

TFlightSlot Flight()
{
    TFlightSlot slot{};
    slot.Callsign = "BAW123";
    slot.FlightLevel = "350";
    slot.Mach = "M082";
    slot.AircraftType = "B744";
    return slot;
}
} // namespace

// QtTest runs the private slots in turn. A slot ending in _data fills the table for the slot it is
// named after, which then runs once for each row; column names and types must match the QFETCH
// lines.
class TestEstimation final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void estimatedPoint_data();
    void estimatedPoint();
    void alertThreshold_data();
    void alertThreshold();
    void pictureEdges_data();
    void pictureEdges();
    void hintText();
    void hintOfWholeDayLeg();
    void damagedCoordinates_data();
    void damagedCoordinates();
    void currentLeg_data();
    void currentLeg();
    void caption_data();
    void caption();
    void headingSector_data();
    void headingSector();
    void quarterTurnSymbols();
    void glyphLeavesEndPointsOut();
};

// QtTest calls this before each row, so the time separator that hintText changes cannot reach
// another test, even when a check fails halfway.
void TestEstimation::init()
{
    LocaleSettings::current().resetToDefaults();
}

// Latitude and longitude each advance by the share of the leg's time that has passed. Half way
// from N40 W030 to N50 W020 that gives N45 W025, a point on a straight line in degrees, not on the
// great circle.
void TestEstimation::estimatedPoint_data()
{
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("now");
    QTest::addColumn<double>("longA");
    QTest::addColumn<double>("longB");
    QTest::addColumn<double>("latB");
    QTest::addColumn<int>("legSeconds");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<double>("estLong");
    QTest::addColumn<double>("estLat");
    QTest::addColumn<double>("bearing"); // -1: not checked

    // Latitude A is 40 throughout.
    DataRow("half way", "12:00:00", "13:00:00", "12:30:00", -30.0, -20.0, 50.0, 3600, 1800, -25.0, 45.0,
            -1.0);
    // Equal times mean 24 hours, not zero, so the share stays defined: 21600 of 86400 seconds is a
    // quarter, and a quarter of 10 degrees is 2.5.
    DataRow("T1 equal to T2 lasts a day", "12:00:00", "12:00:00", "18:00:00", -30.0, -20.0, 40.0, 86400,
            21600, -27.5, 40.0, -1.0);
    // A time before T1 counts as nearly a day after it: 86400 - 600 = 85800 seconds. The share is
    // 23.83, the raw longitude 208.33, and folding it by 360 gives -151.67.
    DataRow("ten minutes before T1 runs on past B and folds", "12:00:00", "13:00:00", "11:50:00", -30.0,
            -20.0, 40.0, 3600, 85800, (-30.0 + 10.0 * 85800 / 3600 - 360), 40.0, -1.0);
    DataRow("past T2 runs on beyond B", "12:00:00", "13:00:00", "13:10:00", -30.0, -20.0, 40.0, 3600, 4200,
            (-30.0 + 10.0 * 4200 / 3600), 40.0, -1.0);
    // The leg takes the short way, 20 degrees east. Three quarters of that is 15, and 170 + 15 =
    // 185 folds to -175.
    DataRow("170E to 170W goes east over 180", "12:00:00", "13:00:00", "12:45:00", 170.0, -170.0, 40.0, 3600,
            2700, -175.0, 40.0, 83.5);
    DataRow("170W to 170E goes west over 180", "12:00:00", "13:00:00", "12:45:00", -170.0, 170.0, 40.0, 3600,
            2700, 175.0, 40.0, 276.5);
    DataRow("zero-length leg stays put", "12:00:00", "13:00:00", "12:20:00", -30.0, -30.0, 40.0, 3600, 1200,
            -30.0, 40.0, 0.0);
    DataRow("leg over midnight", "23:50:00", "00:10:00", "00:00:00", 0.0, 20.0, 40.0, 1200, 600, 10.0, 40.0,
            -1.0);
}

void TestEstimation::estimatedPoint()
{
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, now);
    QFETCH(double, longA);
    QFETCH(double, longB);
    QFETCH(double, latB);
    QFETCH(int, legSeconds);
    QFETCH(int, elapsed);
    QFETCH(double, estLong);
    QFETCH(double, estLat);
    QFETCH(double, bearing);

    const TFlightLeg leg = Leg(t1, t2, 40, longA, latB, longB);
    const FlightEstimate est = EstimateFlightPosition(Flight(), leg, At(now), 60, WorldPixel, 360, 180);
    QCOMPARE(int(est.legSeconds), legSeconds);
    QCOMPARE(double(est.legMinutes), legSeconds / 60.0);
    QCOMPARE(est.elapsedSeconds, elapsed);
    QVERIFY2(qAbs(double(est.EstLong) - estLong) < 1e-9,
             qPrintable(QString::number(double(est.EstLong), 'f', 10)));
    QVERIFY2(qAbs(double(est.EstLat) - estLat) < 1e-9,
             qPrintable(QString::number(double(est.EstLat), 'f', 10)));
    QVERIFY(est.EstLong >= -180 && est.EstLong <= 180);
    if (bearing >= 0)
        QVERIFY2(qAbs(double(est.bearing) - bearing) < 0.1, qPrintable(QString::number(double(est.bearing))));
    // A leg without length must give a distance of exactly zero: QCOMPARE allows doubles a
    // relative difference, which around 0 leaves no slack.
    if (longA == longB && latB == 40)
        QCOMPARE(double(est.distance), 0.0);
}

// secondsToGo counts whole seconds with one added, so 60 s left reads 61 and T2 itself reads 1.
// The alert begins when less than the alert time is left: the rows put the switch between 61 and
// 60.
void TestEstimation::alertThreshold_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("secondsToGo");
    QTest::addColumn<bool>("alert");
    // T2 is 12:01:00 and the alert time 60 s.
    QTest::newRow("60 s to go is normal") << "12:00:00.000" << 61 << false;
    QTest::newRow("59.5 s to go drops its half second: alert") << "12:00:00.500" << 60 << true;
    QTest::newRow("59 s to go is alert") << "12:00:01.000" << 60 << true;
    QTest::newRow("at T2") << "12:01:00.000" << 1 << true;
    // One second past T2 the time wraps: 86399 s remain until T2 comes round again, plus the added
    // one. The alert ends there.
    QTest::newRow("past T2 is nearly a day away") << "12:01:01.000" << 86400 << false;
}

void TestEstimation::alertThreshold()
{
    QFETCH(QString, now);
    QFETCH(int, secondsToGo);
    QFETCH(bool, alert);
    const TFlightLeg leg = Leg("12:00:00", "12:01:00", 40, -30, 40, -29);
    const double t = DayFraction(QTime::fromString(now, "hh:mm:ss.zzz"));
    const FlightEstimate est = EstimateFlightPosition(Flight(), leg, t, 60, WorldPixel, 360, 180);
    QVERIFY(est.onPicture);
    QCOMPARE(est.secondsToGo, secondsToGo);
    QCOMPARE(est.alert, alert);
}

// The far limits are inclusive: x 200 and y 100 still count on a 200 x 100 picture, 201 and 101 do
// not. A negative y does not hide the flight, and x and y are reported either way.
void TestEstimation::pictureEdges_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("onPicture");
    // The picture is 200 x 100.
    QTest::newRow("inside") << 50 << 50 << true;
    QTest::newRow("x equal to the width") << 200 << 50 << true;
    QTest::newRow("one pixel right of it") << 201 << 50 << false;
    QTest::newRow("y equal to the height") << 50 << 100 << true;
    QTest::newRow("one pixel below it") << 50 << 101 << false;
    QTest::newRow("above the top edge is still placed") << 50 << -40 << true;
}

void TestEstimation::pictureEdges()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, onPicture);
    // Ignores the position and returns the row's pixel, so the edges are tested independently of
    // where the estimate falls.
    const auto fixed = [&](Real48, Real48, int& outY, int& outX) {
        outY = y;
        outX = x;
    };
    const TFlightLeg leg = Leg("12:00:00", "13:00:00", 40, -30, 40, -20);
    const FlightEstimate est = EstimateFlightPosition(Flight(), leg, At("12:30:00"), 60, fixed, 200, 100);
    QCOMPARE(est.onPicture, onPicture);
    QCOMPARE(est.hint.isEmpty(), !onPicture);
    QCOMPARE(est.x, x);
    QCOMPARE(est.y, y);
}

void TestEstimation::hintText()
{
    const TFlightLeg leg = Leg("12:00:00", "13:00:00", 50, -30, 50, -20);
    const FlightEstimate est =
        EstimateFlightPosition(Flight(), leg, At("12:30:00"), 60, WorldPixel, 360, 180);
    // Checks the leg's figures on their own first, so a drift in distance or bearing fails with a
    // plain number before the long text does. The bearing is 86, not 90, because a great circle
    // between two points on N50 bends north.
    Real48 distance, bearing;
    DistanceAndBearing(Real48(50.0L), Real48(-30.0L), Real48(50.0L), Real48(-20.0L), distance, bearing);
    QCOMPARE(qRound(double(distance)), 385);
    QCOMPARE(qRound(double(bearing)), 86);
    // One hour for the leg: the ground speed equals the distance.
    QCOMPARE(est.hint, QStringLiteral("BAW123: ToNext(00:30:00) N50 00.0 W025 00.0\r"
                                      "ALPHA (12:00:00) ->BRAVO (13:00:00) \r"
                                      "B744 FL350 385NM 86deg 385Knt"));

    // Another time separator shows in every time of the hint.
    LocaleSettings::current().TimeSeparator = QLatin1Char('.');
    const FlightEstimate dotted =
        EstimateFlightPosition(Flight(), leg, At("12:59:59"), 60, WorldPixel, 360, 180);
    QVERIFY2(dotted.hint.startsWith(QStringLiteral("BAW123: ToNext(00.00.01) ")), qPrintable(dotted.hint));
    QVERIFY(dotted.hint.contains(QStringLiteral("ALPHA (12.00.00) ->BRAVO (13.00.00) ")));
}

void TestEstimation::hintOfWholeDayLeg()
{
    // 1440 NM along the equator in a leg of a whole day: 60 knots.
    const TFlightLeg leg = Leg("12:00:00", "12:00:00", 0, 0, 0, 24);
    const FlightEstimate est =
        EstimateFlightPosition(Flight(), leg, At("12:00:00"), 60, WorldPixel, 360, 180);
    // 24 degrees at 60 NM each are 1440 NM, and over 24 hours that is 60 knots.
    QVERIFY2(est.hint.endsWith(QStringLiteral(" 1440NM 90deg 60Knt")), qPrintable(est.hint));
    // The time to go at T2 itself is zero, and G is one second.
    QVERIFY(est.hint.startsWith(QStringLiteral("BAW123: ToNext(00:00:00) ")));
    QCOMPARE(est.secondsToGo, 1);
}

void TestEstimation::damagedCoordinates_data()
{
    // Longitudes a damaged log can hold: 6-byte reals far beyond any map.
    QTest::addColumn<long double>("longA");
    QTest::addColumn<long double>("longB");
    QTest::newRow("2^100 degrees east of A") << 0.0L << std::ldexp(1.0L, 100);
    // Each end fits a 6-byte real, but their difference, 3.4e38, is about twice the largest value
    // one can hold.
    QTest::newRow("the estimate beyond the largest 6-byte real") << -1.7e38L << 1.7e38L;
}

void TestEstimation::damagedCoordinates()
{
    QFETCH(long double, longA);
    QFETCH(long double, longB);
    // Scale and picture size are shared state, so the test sets them after a reset and resets them
    // again at the end.
    ResetMapState();
    MapScale = 1.0L;
    SetMapPictureSize(360, 180);
    const TFlightLeg leg = Leg("12:00:00", "13:00:00", 40, longA, 40, longB);
    // Every pass ends, without an error, with the label hidden.
    const FlightEstimate est =
        EstimateFlightPosition(Flight(), leg, At("12:30:00"), 60, GeoToPixel, 360, 180);
    QVERIFY(!est.onPicture);
    ResetMapState();
}

// Present holds the index of a position as a digit, and the leg runs from there to the next one.
// That next position needs both a name and a readable time; a time of blanks counts as none.
void TestEstimation::currentLeg_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<QString>("timeB");
    QTest::addColumn<bool>("hasLeg");
    DataRow("present and next named and timed", "0", "BRAVO", "13:00", true);
    DataRow("next without a time", "0", "BRAVO", "   ", false);
    DataRow("next without a name", "0", "", "13:00", false);
    DataRow("present not a digit", "x", "BRAVO", "13:00", false);
    DataRow("next time unreadable", "0", "BRAVO", "13h00", false);
    DataRow("present is the last position", "9", "BRAVO", "13:00", false);
}

void TestEstimation::currentLeg()
{
    QFETCH(QString, present);
    QFETCH(QString, nameB);
    QFETCH(QString, timeB);
    QFETCH(bool, hasLeg);
    TFlightSlot slot = Flight();
    slot.Present = present;
    slot.PosName[0] = "ALPHA";
    slot.PosTime[0] = "12:00";
    slot.PosLat[0] = 40.0L;
    slot.PosLong[0] = -30.0L;
    slot.PosName[1] = nameB;
    slot.PosTime[1] = timeB;
    slot.PosLat[1] = 41.0L;
    slot.PosLong[1] = -20.0L;
    // Position 9 is filled so that the row with present 9 is refused for want of a following
    // position, not because 9 itself is empty.
    slot.PosName[9] = "JULIET";
    slot.PosTime[9] = "14:00";
    TFlightLeg leg;
    QCOMPARE(CurrentLeg(slot, leg), hasLeg);
    if (hasLeg) {
        QCOMPARE(leg.T1, At("12:00:00"));
        QCOMPARE(leg.T2, At("13:00:00"));
        QCOMPARE(leg.NameB, QStringLiteral("BRAVO"));
        QCOMPARE(double(leg.LatB), 41.0);
        QCOMPARE(double(leg.LongA), -30.0);
    }
}

// The bar line is there even with nothing to show. The callsign takes a line of its own, level and
// Mach share one, and the type joins the level when Mach is off but moves to a further line when
// both are shown.
void TestEstimation::caption_data()
{
    QTest::addColumn<bool>("callsign");
    QTest::addColumn<bool>("level");
    QTest::addColumn<bool>("mach");
    QTest::addColumn<bool>("type");
    QTest::addColumn<QString>("caption");
    QTest::newRow("nothing shown") << false << false << false << false << "\r  |\r";
    QTest::newRow("callsign and level") << true << true << false << false << "\r  |\r  BAW123\r  350";
    QTest::newRow("level and type share a line") << false << true << false << true << "\r  |\r  350  B744";
    QTest::newRow("all four") << true << true << true << true << "\r  |\r  BAW123\r  350  M082\r  B744";
}

void TestEstimation::caption()
{
    QFETCH(bool, callsign);
    QFETCH(bool, level);
    QFETCH(bool, mach);
    QFETCH(bool, type);
    QFETCH(QString, caption);
    QCOMPARE(FlightLabelCaption(Flight(), {callsign, level, mach, type}), caption);
}

void TestEstimation::headingSector_data()
{
    QTest::addColumn<double>("bearing");
    QTest::addColumn<int>("sector");
    QTest::newRow("0 is N") << 0.0 << 0;
    QTest::newRow("11.2 is N") << 11.2 << 0;
    QTest::newRow("11.25 is NNE") << 11.25 << 1;
    QTest::newRow("90 is E") << 90.0 << 4;
    QTest::newRow("191.25 is SSW") << 191.25 << 9;
    QTest::newRow("348.7 is NNW") << 348.7 << 15;
    QTest::newRow("348.75 is N") << 348.75 << 0;
    QTest::newRow("360 is N") << 360.0 << 0;
    // Both 0 and 360 have a sector, but a hundredth outside gives -1, so the result needs a check
    // before it serves as an index.
    QTest::newRow("below 0 has none") << -0.01 << -1;
    QTest::newRow("above 360 has none") << 360.01 << -1;
}

void TestEstimation::headingSector()
{
    QFETCH(double, bearing);
    QFETCH(int, sector);
    QCOMPARE(HeadingSector(bearing), sector);
}

void TestEstimation::quarterTurnSymbols()
{
    using Segment = std::tuple<int, int, int, int>;
    // A glyph is read as five segments of four numbers, x1, y1, x2, y2. The set makes the order of
    // the segments irrelevant, while each one must still run from the same start to the same end.
    const auto segments = [](const HeadingGlyph& g, int turns) {
        std::set<Segment> result;
        for (int s = 0; s < 5; ++s) {
            int x1 = g[size_t(4 * s)], y1 = g[size_t(4 * s + 1)], x2 = g[size_t(4 * s + 2)],
                y2 = g[size_t(4 * s + 3)];
            for (int t = 0; t < turns; ++t) {
                // A quarter turn clockwise about (4,4), with y pointing down: the nose at (4,0)
                // goes to (8,4). make_tuple copies both old values first; two plain assignments
                // would compute y1 from the new x1.
                std::tie(x1, y1) = std::make_tuple(8 - y1, x1);
                std::tie(x2, y2) = std::make_tuple(8 - y2, x2);
            }
            result.insert({x1, y1, x2, y2});
        }
        return result;
    };
    const HeadingGlyph& north = HeadingGlyphOf(0);
    QCOMPARE(segments(HeadingGlyphOf(4), 0), segments(north, 1));
    QCOMPARE(segments(HeadingGlyphOf(8), 0), segments(north, 2));
    QCOMPARE(segments(HeadingGlyphOf(12), 0), segments(north, 3));
}

void TestEstimation::glyphLeavesEndPointsOut()
{
    const QVector<QPoint> pixels = GlyphPixels(HeadingGlyphOf(0));
    // Nose to tail, wings from (4,2), tailplane from (4,6).
    for (const QPoint p :
         {QPoint(4, 0), QPoint(4, 5), QPoint(4, 6), QPoint(1, 5), QPoint(7, 5), QPoint(3, 7)})
        QVERIFY2(pixels.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // The wing from (4,2) to (0,6) paints (1,5) but stops before (0,6). A line's last point stays
    // unpainted, so the tips of wings and tailplane are missing.
    for (const QPoint p : {QPoint(0, 6), QPoint(8, 6), QPoint(2, 8), QPoint(6, 8)})
        QVERIFY2(!pixels.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint p : pixels)
        QVERIFY(p.x() >= 0 && p.x() <= 9 && p.y() >= 0 && p.y() <= 9);
}

QTEST_GUILESS_MAIN(TestEstimation)
#include "test_estimation.moc"
