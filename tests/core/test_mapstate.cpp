#include "AppPaths.h"
#include "DataRow.h"
#include "Errors.h"
#include "LocaleSettings.h"
#include "MapState.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestMapState final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void geoToPixel_data();
    void geoToPixel();
    void pixelToGeo_data();
    void pixelToGeo();
    void caption_data();
    void caption();
    void tabularMapFromEdges_data();
    void tabularMapFromEdges();
    void mapFileBytes();
    void mapFileReadErrors();
    void mapFileWriteFailureKeepsOldFile();
    void pictureFileName_data();
    void pictureFileName();
    void pictureFileNameFindsOtherLetterCase();
    void pictureRoundTripAndErrors();
};

void TestMapState::init()
{
    ResetMapState();
}

void TestMapState::cleanup()
{
    LocaleSettings::current().resetToDefaults();
}

void TestMapState::geoToPixel_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("centerLat");
    QTest::addColumn<double>("centerLong");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("x");
    QTest::newRow("centre") << 640 << 480 << 45.0 << -30.0 << 60.0 << 45.0 << -30.0 << 240 << 320;
    QTest::newRow("one degree north") << 640 << 480 << 45.0 << -30.0 << 60.0 << 46.0 << -30.0 << 180 << 320;
    QTest::newRow("one degree east") << 640 << 480 << 45.0 << -30.0 << 60.0 << 45.0 << -29.0 << 240 << 380;
    QTest::newRow("odd width rounds half to even")
        << 641 << 480 << 0.0 << 0.0 << 60.0 << 0.0 << 0.0 << 240 << 320;
    QTest::newRow("odd width rounds up to even")
        << 643 << 480 << 0.0 << 0.0 << 60.0 << 0.0 << 0.0 << 240 << 322;
    QTest::newRow("odd height: half rounded first")
        << 640 << 481 << 0.0 << 0.0 << 60.0 << 0.0 << 0.0 << 240 << 320;
    QTest::newRow("wrap east of 180") << 800 << 400 << 0.0 << 170.0 << 10.0 << 0.0 << -175.0 << 200 << 550;
    QTest::newRow("wrap west of -180") << 800 << 400 << 0.0 << -170.0 << 10.0 << 0.0 << 175.0 << 200 << 250;
    QTest::newRow("column 0 stays") << 800 << 400 << 0.0 << 0.0 << 10.0 << 0.0 << -40.0 << 200 << 0;
    QTest::newRow("column W stays") << 800 << 400 << 0.0 << 0.0 << 10.0 << 0.0 << 40.0 << 200 << 800;
    QTest::newRow("one wrap only") << 360 << 180 << 0.0 << 0.0 << 1.0 << 0.0 << -600.0 << 90 << -60;
    QTest::newRow("rows beyond the picture")
        << 360 << 180 << 0.0 << 0.0 << 1.0 << -120.0 << 0.0 << 210 << 180;
    // Far off the picture a pixel stops at the limit; the wrap still sees the whole column.
    QTest::newRow("far north, and east wrapped far west, stop at the limit")
        << 640 << 480 << 0.0 << 0.0 << 1e30 << 1.0 << 1.0 << -PixelLimit << -PixelLimit;
    QTest::newRow("far south, and west wrapped far east, stop at the limit")
        << 640 << 480 << 0.0 << 0.0 << 1e30 << -1.0 << -1.0 << PixelLimit << PixelLimit;
    QTest::newRow("a full turn of 3.6e9 pixels wraps onto the picture")
        << 640 << 480 << 0.0 << 180.0 << 1e7 << 0.0 << -180.0 << 240 << 320;
}

void TestMapState::geoToPixel()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, centerLat);
    QFETCH(double, centerLong);
    QFETCH(double, scale);
    QFETCH(double, lat);
    QFETCH(double, lon);
    SetMapPictureSize(width, height);
    MapCenterLat = centerLat;
    MapCenterLong = centerLong;
    MapScale = scale;
    QFETCH(int, y);
    QFETCH(int, x);
    int32_t row = -1, column = -1;
    GeoToPixel(lat, lon, row, column);
    QCOMPARE(row, y);
    QCOMPARE(column, x);
}

void TestMapState::pixelToGeo_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    // A 360 x 180 world at one pixel per degree, centred on 0/0.
    QTest::newRow("centre") << 180 << 90 << 180 << 0.0 << 0.0;
    QTest::newRow("exactly 180 stays") << 180 << 90 << 360 << 0.0 << 180.0;
    QTest::newRow("exactly -180 stays") << 180 << 90 << 0 << 0.0 << -180.0;
    QTest::newRow("beyond 180 folds") << 180 << 90 << 361 << 0.0 << -179.0;
    QTest::newRow("beyond -180 folds") << 180 << 90 << -1 << 0.0 << 179.0;
    QTest::newRow("above the earth") << 180 << -20 << 180 << 110.0 << 0.0;
    QTest::newRow("odd height is half a pixel off") << 181 << 90 << 180 << 0.5 << 0.0;
    QTest::newRow("below the earth") << 180 << 300 << 180 << -210.0 << 0.0;
}

void TestMapState::pixelToGeo()
{
    QFETCH(int, height);
    SetMapPictureSize(360, height);
    MapScale = 1.0L;
    QFETCH(int, y);
    QFETCH(int, x);
    QFETCH(double, lat);
    QFETCH(double, lon);
    Real48 latitude, longitude;
    PixelToGeo(int16_t(y), int16_t(x), latitude, longitude);
    QCOMPARE(double(latitude.toLongDouble()), lat);
    QCOMPARE(double(longitude.toLongDouble()), lon);
}

void TestMapState::caption_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("caption");
    QTest::newRow("example") << "." << 6.0
                             << "Kestro 1.11 | log1.log | map1.map | N45 30.0 W030 00.0 10.00NM/pixel";
    QTest::newRow("1 NM per pixel") << "." << 60.0
                                    << "Kestro 1.11 | log1.log | map1.map | N45 30.0 W030 00.0 1.00NM/pixel";
    QTest::newRow("half NM per pixel")
        << "." << 120.0 << "Kestro 1.11 | log1.log | map1.map | N45 30.0 W030 00.0 0.50NM/pixel";
    QTest::newRow("0.125 NM per pixel: down to even")
        << "." << 480.0 << "Kestro 1.11 | log1.log | map1.map | N45 30.0 W030 00.0 0.12NM/pixel";
    QTest::newRow("0.625 NM per pixel: down to even")
        << "." << 96.0 << "Kestro 1.11 | log1.log | map1.map | N45 30.0 W030 00.0 0.62NM/pixel";
    QTest::newRow("comma locale") << "," << 6.0
                                  << "Kestro 1.11 | log1.log | map1.map | N45 30,0 W030 00,0 10,00NM/pixel";
}

void TestMapState::caption()
{
    QFETCH(QString, decimal);
    LocaleSettings::current().DecimalSeparator = decimal.at(0);
    MapFileName = QStringLiteral("/WS/MAP/MAP1.MAP");
    MapCenterLat = 45.5L;
    MapCenterLong = -30.0L;
    QFETCH(double, scale);
    QFETCH(QString, caption);
    MapScale = scale;
    QCOMPARE(MainCaptionText(QStringLiteral("/WS/LOG/LOG1.LOG")), caption);
}

void TestMapState::tabularMapFromEdges_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<bool>("fixLongitudes");
    QTest::addColumn<QByteArray>("stored"); // centre latitude, centre longitude, scale
    // The shipped maps, 1280 x 640 pixels, as their map files hold them.
    QTest::newRow("world.map: the globe, longitudes fixed")
        << 90.0 << -90.0 << -180.0 << 180.0 << true << QByteArray("000000000000000000000000828ee3388e63");
    QTest::newRow("map1.map: North Atlantic, latitudes fixed")
        << 70.0 << 30.0 << -80.0 << 10.0 << false << QByteArray("86000000004886000000008c850000000000");
    QTest::newRow("sample1.map: a scale that is not exact")
        << 65.0 << 40.0 << -65.0 << -5.0 << false << QByteArray("86000000005286000000008c85cdcccccc4c");
    QTest::newRow("sample2.map: across the prime meridian")
        << 62.0 << 42.0 << -35.0 << 15.0 << false << QByteArray("8600000000508400000000a0860000000000");
    // Right west of left: the centre lies half a turn from the middle and stays unfolded.
    QTest::newRow("across 180: centre -260, twice the globe's scale")
        << 60.0 << 40.0 << 10.0 << -170.0 << true << QByteArray("860000000048890000000082838ee3388e63");
}

void TestMapState::tabularMapFromEdges()
{
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(bool, fixLongitudes);
    QFETCH(QByteArray, stored);
    const TabularMapView view = TabularMapFromEdges(top, bottom, left, right, fixLongitudes, 1280, 640);
    QByteArray bytes;
    for (const Real48* value : {&view.centerLat, &view.centerLong, &view.scale})
        bytes.append(reinterpret_cast<const char*>(value->bytes().data()), 6);
    QCOMPARE(bytes.toHex(), stored);
}

void TestMapState::mapFileBytes()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("map1.map"));
    MapCenterLat = 45.5L;
    MapCenterLong = -30.0L;
    MapScale = 60.0L;
    WriteMapFile(name);
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QCOMPARE(bytes.toHex(' '), QByteArray("86 00 00 00 00 36 85 00 00 00 00 f0 86 00 00 00 00 70"));

    // Bytes after the third value are ignored; a value that is not exact comes back exactly.
    const Real48 oddLatitude(-12.3456789L);
    MapCenterLat = oddLatitude;
    MapCenterLong = 179.999L;
    MapScale = 1024.0L / 360.0L;
    WriteMapFile(name);
    QVERIFY(file.open(QIODevice::Append));
    file.write("trailing");
    file.close();
    ResetMapState();
    ReadMapFile(name);
    QCOMPARE(MapCenterLat.bytes(), oddLatitude.bytes());
    QCOMPARE(MapCenterLong.bytes(), Real48(179.999L).bytes());
    QCOMPARE(MapScale.bytes(), Real48(1024.0L / 360.0L).bytes());
}

void TestMapState::mapFileReadErrors()
{
    QTemporaryDir dir;
    MapCenterLat = 1.0L;
    MapCenterLong = 2.0L;
    MapScale = 3.0L;
    QVERIFY_THROWS_EXCEPTION(EInOutError, ReadMapFile(dir.filePath(QStringLiteral("missing.map"))));
    QCOMPARE(double(MapScale.toLongDouble()), 3.0);
    QCOMPARE(double(MapCenterLat.toLongDouble()), 1.0);

    // A short file: the records before the one that fails are read.
    const QString shortName = dir.filePath(QStringLiteral("short.map"));
    QFile file(shortName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("860000000036"
                                   "850000000070"
                                   "86"));
    file.close();
    try {
        ReadMapFile(shortName);
        QFAIL("a short map file was read");
    } catch (const EInOutError& error) {
        QVERIFY2(error.message().contains(QLatin1String("short.map")), qPrintable(error.message()));
    }
    QCOMPARE(double(MapCenterLat.toLongDouble()), 45.5);
    QCOMPARE(double(MapCenterLong.toLongDouble()), 30.0);
    QCOMPARE(double(MapScale.toLongDouble()), 3.0);
}

void TestMapState::mapFileWriteFailureKeepsOldFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("world.map"));
    MapScale = 2.0L;
    WriteMapFile(name);
    // A folder that does not exist, and a target that is a folder.
    QVERIFY_THROWS_EXCEPTION(EInOutError, WriteMapFile(dir.filePath(QStringLiteral("none/world.map"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.map")));
    QVERIFY_THROWS_EXCEPTION(EInOutError, WriteMapFile(dir.filePath(QStringLiteral("taken.map"))));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    MapScale = 9.0L;
    const bool writable = QFileInfo(dir.path()).isWritable(); // root ignores permissions
    if (!writable)
        QVERIFY_THROWS_EXCEPTION(EInOutError, WriteMapFile(name));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!writable) {
        ReadMapFile(name);
        QCOMPARE(double(MapScale.toLongDouble()), 2.0);
    }
}

void TestMapState::pictureFileName_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("picture");
    DataRow("extension replaced", "/p/map/world.map", "/p/map/world.bmp");
    DataRow("last dot only", "/p/map/a.b.map", "/p/map/a.b.bmp");
    DataRow("no extension", "/p/map.d/world", "/p/map.d/world.bmp");
}

void TestMapState::pictureFileName()
{
    QFETCH(QString, map);
    QFETCH(QString, picture);
    QCOMPARE(MapPictureFileName(map), picture);
}

void TestMapState::pictureFileNameFindsOtherLetterCase()
{
    // A map pair copied from a case-blind file system: the picture is found as it is spelt.
    QTemporaryDir dir;
    QFile picture(dir.filePath(QStringLiteral("WORLD.BMP")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.close();
    QCOMPARE(MapPictureFileName(dir.filePath(QStringLiteral("WORLD.MAP"))), picture.fileName());
    QCOMPARE(MapPictureFileName(dir.filePath(QStringLiteral("world.map"))), picture.fileName());
    // No picture yet: the name as the map file spells it, for a save to create.
    QCOMPARE(MapPictureFileName(dir.filePath(QStringLiteral("map1.map"))),
             dir.filePath(QStringLiteral("map1.bmp")));
}

void TestMapState::pictureRoundTripAndErrors()
{
    QTemporaryDir dir;
    QImage picture(37, 21, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 64));
    picture.setPixelColor(5, 7, QColor(255, 128, 0));
    const QString name = dir.filePath(QStringLiteral("map1.bmp"));
    SaveMapPicture(picture, name);
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(2), QByteArray("BM"));
    file.close();
    const QImage loaded = LoadMapPicture(name);
    QCOMPARE(loaded.size(), picture.size());
    QCOMPARE(loaded.pixelColor(5, 7), QColor(255, 128, 0));
    QCOMPARE(loaded.pixelColor(0, 0), QColor(0, 0, 64));

    QVERIFY_THROWS_EXCEPTION(EInOutError, LoadMapPicture(dir.filePath(QStringLiteral("missing.bmp"))));
    const QString bad = dir.filePath(QStringLiteral("bad.bmp"));
    QFile text(bad);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a bitmap at all");
    text.close();
    QVERIFY_THROWS_EXCEPTION(KestroError, LoadMapPicture(bad));
    QVERIFY_THROWS_EXCEPTION(EInOutError,
                             SaveMapPicture(picture, dir.filePath(QStringLiteral("none/x.bmp"))));
}

QTEST_GUILESS_MAIN(TestMapState)
#include "test_mapstate.moc"
