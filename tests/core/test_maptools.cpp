#include "ClickModes.h"
#include "DataRow.h"
#include "DbfTable.h"
#include "GridMarks.h"
#include "LocaleSettings.h"
#include "MapState.h"
#include "Settings.h"
#include "TestPictures.h"
#include "TestTables.h"

#include <QTemporaryDir>
#include <QtTest>

#include <set>

namespace {
const QRgb Background = qRgb(0, 0, 64);

// One pixel per degree, the whole world on a 360 x 181 picture centred on 0, 0: latitude P
// lies on row 90 - P and longitude L on column L + 180.
QImage WorldPicture()
{
    ResetMapState();
    MapScale = 1.0L;
    SetMapPictureSize(360, 181);
    QImage picture(360, 181, QImage::Format_RGB32);
    picture.fill(Background);
    return picture;
}

bool Touched(const QImage& picture, const QRect& area)
{
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), picture.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), picture.width() - 1); ++x)
            if (picture.pixel(x, y) != Background)
                return true;
    return false;
}
} // namespace

class TestMapTools final : public QObject {
    Q_OBJECT
private slots:
    void init();

    void validPointIsStrictlyInside_data();
    void validPointIsStrictlyInside();
    void clickedPointFollowsProjection();
    void distanceTextsCarryAPoint();
    void bandArithmetic();

    void gridSpacingBroughtIntoBounds_data();
    void gridSpacingBroughtIntoBounds();
    void gridLabels_data();
    void gridLabels();
    void meridiansAtTheirColumns_data();
    void meridiansAtTheirColumns();
    void parallelsStartAtTheSouthPole_data();
    void parallelsStartAtTheSouthPole();
    void gridLabelsAlongTheEdges();
    void markText_data();
    void markText();
    void allPositionsWalkTheTable();
    void emptyTableDrawsNothing();
};

void TestMapTools::init()
{
    LocaleSettings::current().resetToDefaults();
    ResetSettingsToDefaults();
    ResetClickModes();
    GridColor = clRed;
}

void TestMapTools::validPointIsStrictlyInside_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("valid");
    QTest::newRow("centre") << 0.0 << 0.0 << true;
    QTest::newRow("just inside the corner") << 89.99 << -179.99 << true;
    QTest::newRow("north pole") << 90.0 << 0.0 << false;
    QTest::newRow("south pole") << -90.0 << 0.0 << false;
    QTest::newRow("date line east") << 0.0 << 180.0 << false;
    QTest::newRow("date line west") << 0.0 << -180.0 << false;
    QTest::newRow("beyond the pole") << 95.0 << 10.0 << false;
}

void TestMapTools::validPointIsStrictlyInside()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QTEST(IsValidPoint(latitude, longitude), "valid");
}

void TestMapTools::clickedPointFollowsProjection()
{
    WorldPicture();
    Real48 latitude;
    Real48 longitude;
    QVERIFY(ClickedPoint(150, 40, latitude, longitude));
    QCOMPARE(static_cast<double>(latitude), 50.5);
    QCOMPARE(static_cast<double>(longitude), -30.0);
    // Above the drawn world on a picture taller than it.
    MapScale = 0.5L;
    QVERIFY(!ClickedPoint(180, 0, latitude, longitude));
    QVERIFY(latitude > 90.0L);
}

void TestMapTools::distanceTextsCarryAPoint()
{
    LocaleSettings::current().DecimalSeparator = QLatin1Char(',');
    QCOMPARE(PointedLatitudeText(50.5L), QStringLiteral("N50 30.0"));
    QCOMPARE(PointedLongitudeText(-30.25L), QStringLiteral("W030 15.0"));
}

void TestMapTools::bandArithmetic()
{
    QCOMPARE(BandHeightForWidth(5, 640, 400), 3);
    QCOMPARE(BandHeightForWidth(100, 640, 400), 62); // 62.5 goes to the even neighbour
    QCOMPARE(BandHeightForWidth(5, 0, 400), 0);
    // A pointer dragged far off a tall, narrow picture: the height stops at the pixel limit.
    QCOMPARE(BandHeightForWidth(100000, 1, 30000), PixelLimit);
    // A band 100 x 62 whose lower-right corner is (300, 200) is centred on (250, 169); its
    // width stretched over 800 pixels multiplies the scale by 8.
    const OnScreenSelection selection = SelectOnScreenMap(300, 200, 100, 62, 2.0L, 800);
    QCOMPARE(selection.centerX, 250);
    QCOMPARE(selection.centerY, 169);
    QCOMPARE(static_cast<double>(selection.newScale), 16.0);
    QCOMPARE(SelectOnScreenMap(10, 10, 5, 3, 1.0L, 5).centerY, 8); // 8.5 rounds to even
}

void TestMapTools::gridSpacingBroughtIntoBounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("spacing");
    QTest::newRow("in range") << "7" << 90 << 7;
    QTest::newRow("zero") << "0" << 90 << 1;
    QTest::newRow("negative") << "-5" << 180 << 1;
    QTest::newRow("above the bound") << "200" << 90 << 90;
    QTest::newRow("not a number") << "x5" << 90 << 1;
    QTest::newRow("empty") << "" << 180 << 1;
}

void TestMapTools::gridSpacingBroughtIntoBounds()
{
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QTEST(GridSpacing(text, maximum), "spacing");
}

void TestMapTools::gridLabels_data()
{
    QTest::addColumn<bool>("meridian");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<QString>("label");
    QTest::newRow("antimeridian") << true << -180 << "180";
    QTest::newRow("west") << true << -175 << "175W";
    QTest::newRow("greenwich") << true << 0 << "0";
    QTest::newRow("east") << true << 175 << "175E";
    QTest::newRow("south pole") << false << -90 << "90S";
    QTest::newRow("equator") << false << 0 << "0";
    QTest::newRow("north") << false << 45 << "45N";
}

void TestMapTools::gridLabels()
{
    QFETCH(bool, meridian);
    QFETCH(int, degrees);
    QTEST(meridian ? MeridianLabel(degrees) : ParallelLabel(degrees), "label");
}

void TestMapTools::meridiansAtTheirColumns_data()
{
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("count");
    QTest::newRow("5 degrees, 180 W to 175 E") << 5 << 72;
    QTest::newRow("90 degrees") << 90 << 4;
    QTest::newRow("7 degrees, never +180") << 7 << 52;
}

void TestMapTools::meridiansAtTheirColumns()
{
    QFETCH(int, spacing);
    QFETCH(int, count);
    QImage picture = WorldPicture();
    DrawMeridians(picture, spacing);
    const std::set<int> expected = Every(0, 359, spacing);
    QCOMPARE(int(expected.size()), count);
    // Well below the labels, and down to the south pole's row.
    QCOMPARE(ColumnsOfColour(picture, 100, qRgb(255, 0, 0)), expected);
    QCOMPARE(ColumnsOfColour(picture, 179, qRgb(255, 0, 0)), expected);
}

void TestMapTools::parallelsStartAtTheSouthPole_data()
{
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("equator");
    QTest::newRow("5 degrees, pole to pole") << 5 << 37 << true;
    QTest::newRow("180 degrees, the poles only") << 180 << 2 << false;
    QTest::newRow("7 degrees, no equator") << 7 << 26 << false;
}

void TestMapTools::parallelsStartAtTheSouthPole()
{
    QFETCH(int, spacing);
    QFETCH(int, count);
    QFETCH(bool, equator);
    QImage picture = WorldPicture();
    DrawParallels(picture, spacing);
    std::set<int> expected;
    for (int latitude = -90; latitude <= 90; latitude += spacing)
        expected.insert(90 - latitude);
    QCOMPARE(int(expected.size()), count);
    QCOMPARE(RowsOfColour(picture, 300, qRgb(255, 0, 0)), expected);
    QCOMPARE(expected.count(90) == 1, equator);
}

void TestMapTools::gridLabelsAlongTheEdges()
{
    GridColor = clLime;
    QImage picture = WorldPicture();
    DrawMeridians(picture, 90);
    // Meridian labels hang from the top edge right of their line, not elsewhere.
    QVERIFY(Touched(picture, QRect(92, 2, 20, 12)));
    QVERIFY(!Touched(picture, QRect(100, 30, 50, 60)));
    QImage parallels = WorldPicture();
    DrawParallels(parallels, 180);
    // The south pole's label would lie below the picture; the north pole's sits at the left edge.
    QVERIFY(Touched(parallels, QRect(2, 1, 20, 12)));
    QVERIFY(!Touched(parallels, QRect(40, 20, 200, 100)));
    // What was there stays: a second grid draws over the first.
    DrawParallels(parallels, 90);
    QCOMPARE(RowsOfColour(parallels, 300, qRgb(0, 255, 0)), (std::set<int>{0, 90, 180}));
}

void TestMapTools::markText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("text");
    DataRow("name and comment", "GANDR", "SHANWICK", "* GANDR(SHANWICK)");
    DataRow("empty comment", "ABC", "", "* ABC()");
    DataRow("long texts are cut", "ABCDEFGHIJKL", "123456789012345678901234",
            "* ABCDEFGHI(12345678901234567890)");
}

void TestMapTools::markText()
{
    QFETCH(QString, name);
    QFETCH(QString, comment);
    QTEST(PositionMarkText(name, comment), "text");
}

void TestMapTools::allPositionsWalkTheTable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const struct {
        const char* name;
        double longitude;
        double latitude;
    } rows[] = {{"WEST", -120, 40}, {"EAST", 100, -30}, {"NORTH", 0, 70}};
    QList<PositionRow> positions;
    for (const auto& row : rows)
        positions.append({QString::fromLatin1(row.name), QStringLiteral("X"), row.longitude, row.latitude});
    WritePositionTable(dir.path(), positions);
    DbfTable table;
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("AIRDATA.DBF"));
    table.open();
    PositionFont.Color = clYellow;
    QImage picture = WorldPicture();
    QList<int> progress;
    DrawAllPositions(picture, table, [&](int value) { progress.append(value); });
    QCOMPARE(progress, (QList<int>{33, 67, 100}));
    QCOMPARE(table.recNo(), 2);
    for (const auto& row : rows) {
        const QPoint at(int(row.longitude) + 180, 90 - int(row.latitude));
        QVERIFY2(Touched(picture, QRect(at.x() - 2, at.y() - 2, 12, 14)), row.name);
    }
    // Nothing but the marks: far from every position the picture is untouched.
    QVERIFY(!Touched(picture, QRect(20, 120, 40, 40)));
}

void TestMapTools::emptyTableDrawsNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WritePositionTable(dir.path(), {});
    DbfTable table;
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("AIRDATA.DBF"));
    table.open();
    QImage picture = WorldPicture();
    const QImage before = picture;
    int calls = 0;
    DrawAllPositions(picture, table, [&](int) { ++calls; });
    QCOMPARE(calls, 0);
    QCOMPARE(picture, before);
}

QTEST_MAIN(TestMapTools)
#include "test_maptools.moc"
