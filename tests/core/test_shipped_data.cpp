// Checks the data the installation ships: the coastline database and texts as committed, the
// tables and logs as the build lays them out in the program folder.

#include "Coastline.h"
#include "DataRow.h"
#include "DbfTable.h"
#include "FlightSlots.h"
#include "LocaleSettings.h"
#include "LogReport.h"
#include "SessionLog.h"

#include <QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <set>

namespace {

// Tests of committed files read below SourceData and tests of the build's output read below
// ProgramDir. Both prefixes are string literals supplied by the build through macros, so the tests
// do not depend on the directory they are started from.
const QString SourceData = QStringLiteral(KESTRO_SOURCE_DIR "/data");
const QString ProgramDir = QStringLiteral(KESTRO_PROGRAM_DIR);

// A file that cannot be opened and a file with no content both come back as an empty array, so
// callers check the size or emptiness before they look at the content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Opens a table of the program folder, failing with a hint when the data build has not run.
bool OpenProgramTable(DbfTable& table, const QString& name)
{
    table.setDatabaseName(ProgramDir);
    table.setTableName(name);
    // The path comes from the folder and name set just above. A missing table returns false here,
    // before open() is tried, so the calling test can print its own build hint.
    if (!QFile::exists(table.filePath()))
        return false;
    table.open();
    return true;
}

// A whole-degree coordinate as a terminal line writes it: 50N30W, 50N030W.
bool IsCoordinateText(const QString& text)
{
    // The optional third digit accepts both longitude forms. The object is static so that the
    // pattern is built once, although the function is called for many names.
    static const QRegularExpression shape(QStringLiteral("^\\d\\d[NS]\\d\\d\\d?[EW]"));
    return shape.match(text).hasMatch();
}

// Every name of the position table with its places.
std::multimap<QString, std::pair<double, double>> PositionIndex(DbfTable& table)
{
    // A multimap, because one name may stand for several places. Each value is latitude then
    // longitude, the reverse of the column order in the table, so the columns are looked up by
    // name.
    std::multimap<QString, std::pair<double, double>> index;
    const int name = table.fieldByName(QStringLiteral("name"));
    const int latitude = table.fieldByName(QStringLiteral("latitude"));
    const int longitude = table.fieldByName(QStringLiteral("longitude"));
    for (int row = 0; row < table.recordCount(); ++row)
        index.emplace(table.valueAt(row, name), std::pair(table.valueAt(row, latitude).toDouble(),
                                                          table.valueAt(row, longitude).toDouble()));
    return index;
}

// What the terminal edit can carry as one position name: at most nine characters of Latin-1
// text that upper-casing leaves as it is (no lower-case letter: the edit turns it into another
// name, or refuses ß and ÿ), without a blank (it ends the word), "/" (it starts the time) or
// "*" (it means "not given").
bool IsTypablePositionName(const QString& name)
{
    if (name.isEmpty() || name.size() > 9)
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        // The two ranges leave out the blank, the control characters on both sides of 0x7f and the
        // no-break space 0xa0. Anything above 0xff is outside Latin-1 and fails here too.
        const bool printable = (u > 0x20 && u < 0x7f) || (u > 0xa0 && u <= 0xff);
        if (!printable || c == u'/' || c == u'*' || c.isLower())
            return false;
    }
    return true;
}

// The closed lines of the coast-line and island layers, as the drawing reads them.
struct LandLine {
    // The thousands digit of the start code: 1 for a coast line, 5 for an island.
    int layer = 0;
    std::vector<std::pair<double, double>> points; // latitude, longitude
};

// Walks the database text with the drawing's reader and keeps the points of layers 1 and 5. A
// start code opens a new line, and the points that follow are added to it until the next start
// code.
std::vector<LandLine> CoastAndIslandLines(const QByteArray& text)
{
    // The reader belongs to the drawing class, which needs a picture and colours to be
    // constructed. One pixel is enough, since only reading is used.
    QImage picture(1, 1, QImage::Format_RGB32);
    std::array<QColor, 9> colors;
    TWdbDrawing drawing(picture, colors);
    drawing.OpenWdbText(std::string_view(text.constData(), size_t(text.size())));
    std::vector<LandLine> lines;
    Real48 latitude, longitude;
    int16_t code = 0;
    bool taking = false;
    while (drawing.ReadWdbLine(latitude, longitude, code)) {
        // A code above 500 starts a line. For example 5012 / 1000 is 5, so an island line is
        // opened, while 2003 gives layer 2 and turns taking off until the next start code.
        if (code > 500) {
            taking = code / 1000 == 1 || code / 1000 == 5;
            if (taking)
                lines.push_back({code / 1000, {}});
        }
        // Runs for the start record as well, so the first point of a line is kept. lines.back() is
        // valid because taking becomes true only together with a push_back.
        if (taking)
            lines.back().points.emplace_back(double(latitude), double(longitude));
    }
    return lines;
}

// The database is parsed on the first call and shared by all later rows and tests. An unreadable
// file gives an empty list, which is why each caller checks for that before searching.
const std::vector<LandLine>& ShippedLandLines()
{
    static const std::vector<LandLine> lines =
        CoastAndIslandLines(ReadAll(SourceData + QStringLiteral("/WORLD.wdb")));
    return lines;
}

double WrapDegrees(double degrees)
{
    // The result lies between -180 and 180, so a difference of longitudes becomes the short way
    // round: 179 - (-179) = 358 turns into -2.
    return std::remainder(degrees, 360.0);
}

// The angle between two places seen from the earth's centre, in degrees.
double DegreesApart(double lat1, double long1, double lat2, double long2)
{
    constexpr double radians = std::numbers::pi / 180;
    // The haversine formula. From (0, 0) to (0, 90) a is sin²(45°) = 0.5, whose root has an
    // arcsine of 45 degrees, doubled to 90.
    const double a = std::pow(std::sin((lat2 - lat1) * radians / 2), 2) +
                     std::cos(lat1 * radians) * std::cos(lat2 * radians) *
                         std::pow(std::sin(WrapDegrees(long2 - long1) * radians / 2), 2);
    // Rounding can lift a slightly above 1 for places on opposite sides of the earth, and asin
    // would then return NaN, so the value is capped first.
    return 2 * std::asin(std::sqrt(std::min(1.0, a))) / radians;
}

// Counts where the line crosses the meridian north of the point: an odd count puts the point
// inside. On the sphere this holds also for a line around the South Pole.
bool Encloses(const LandLine& line, double latitude, double longitude)
{
    bool inside = false;
    const auto& p = line.points;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& [lat1, long1] = p[i];
        // The modulo joins the last point to the first, so the line counts as closed whether or
        // not it repeats its first point. A repeated point gives an edge of no length, which the
        // sign test below skips.
        const auto& [lat2, long2] = p[(i + 1) % p.size()];
        const double x1 = WrapDegrees(long1 - longitude);
        // x2 is measured from x1 and not wrapped by itself. For a point at longitude 0 and an edge
        // from 179 to -179, x1 is 179 and x2 is 181, so nothing is crossed; wrapping x2 to -179
        // would report a crossing on the far side of the earth.
        const double x2 = x1 + WrapDegrees(long2 - long1);
        // A point exactly on the meridian counts with the negative side, so a line passing through
        // it is counted once and not twice. Past this test x1 and x2 differ, so the division below
        // cannot be by zero.
        if ((x1 > 0) == (x2 > 0))
            continue;
        // Interpolates the latitude at which the edge meets the meridian. With x1 = -1, x2 = 3,
        // lat1 = 10 and lat2 = 20 the fraction is 0.25 and the crossing lies at 12.5, which counts
        // only for a point south of it.
        if (lat1 + (lat2 - lat1) * (-x1 / (x2 - x1)) > latitude)
            inside = !inside;
    }
    return inside;
}

} // namespace

// Qt Test runs a slot once for each row that its _data partner adds, and calls cleanup() after
// each run. The coastline and land tests and codeLists() need only the source tree; the others
// read the program folder and so need the data build first.
class TestShippedData final : public QObject {
    Q_OBJECT
private slots:
    void coastlineDatabaseReads();
    void coastlineLinesEndInCrLf();
    void landLayers_data();
    void landLayers();
    void oceanicIslands_data();
    void oceanicIslands();
    void landNotCutAtTheDateLine();

    void tableFields_data();
    void tableFields();
    void positionsHoldOceanicEntryPoints_data();
    void positionsHoldOceanicEntryPoints();
    void positionsInRange();
    void positionNamesCanBeTyped();
    void positionCommentsCanBeFound();
    void routePositionsResolve();
    void airportGander();

    void textFiles_data();
    void textFiles();
    void codeLists_data();
    void codeLists();

    void alertSoundIsWave();
    void sessionLogs_data();
    void sessionLogs();
    void sessionLogsRoundTrip_data();
    void sessionLogsRoundTrip();

    void cleanup();
};

// The log tests change the process-wide time separator and the global slots. Resetting here and
// not at the end of those tests also covers a failed check, which returns from the test early.
void TestShippedData::cleanup()
{
    LocaleSettings::current().resetToDefaults();
    ResetSlots();
}

void TestShippedData::coastlineDatabaseReads()
{
    const QByteArray text = ReadAll(SourceData + QStringLiteral("/WORLD.wdb"));
    QVERIFY2(!text.isEmpty(), "data/WORLD.wdb is missing or empty");

    // Read with the workstation's own reader, so every line the drawing reads is checked.
    QImage picture(1, 1, QImage::Format_RGB32);
    std::array<QColor, 9> colors;
    TWdbDrawing drawing(picture, colors);
    drawing.OpenWdbText(std::string_view(text.constData(), size_t(text.size())));
    Real48 latitude, longitude;
    int16_t code = 0;
    // Counts records from 1 as the reader delivers them, so that a failure names the place in the
    // database.
    long line = 0;
    std::set<int> layers;
    bool started = false;
    while (drawing.ReadWdbLine(latitude, longitude, code)) {
        ++line;
        const QByteArray where = "line " + QByteArray::number(line);
        QVERIFY2(std::fabs(double(latitude)) <= 90 && std::fabs(double(longitude)) <= 180, where);
        // The same limit as in CoastAndIslandLines(): above 500 starts a line, 0 to 500 continues
        // one. A start code such as 7001 belongs to layer 7, and 501 to 999 would give layer 0 and
        // is refused.
        if (code > 500) {
            QVERIFY2(code >= 1000 && code <= 8999, where + ": start code outside the eight layers");
            layers.insert(code / 1000);
            started = true;
        } else {
            QVERIFY2(code >= 0, where + ": negative code");
            // A continuation needs a start point before it, so the first record of the database
            // has to be a start code.
            QVERIFY2(started, where + ": continues before any line has started");
        }
    }
    // Each of the eight layers must occur at least once. The set ignores how often a layer occurs
    // and in which order.
    QCOMPARE(layers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

void TestShippedData::coastlineLinesEndInCrLf()
{
    const QByteArray text = ReadAll(SourceData + QStringLiteral("/WORLD.wdb"));
    QVERIFY(!text.isEmpty());
    QVERIFY(text.endsWith("\r\n"));
    // Equal counts mean that no line feed stands without a carriage return before it; the next
    // check proves the reverse. The text "a\r\nb\n" has two line feeds but one pair and would
    // fail.
    QCOMPARE(text.count('\n'), text.count("\r\n"));
    QCOMPARE(text.count('\r'), text.count("\r\n"));
    QVERIFY2(!text.contains('\x1a'), "a character 26 would end the database early");
}

void TestShippedData::landLayers_data()
{
    // Decimal degrees, with south and west negative, as in the database.
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("layer");
    // A point well inside each land; continents are coast lines (1), the rest islands (5).
    QTest::newRow("Europe") << 52.37 << 20.13 << 1;
    QTest::newRow("Africa") << 5.37 << 20.13 << 1;
    QTest::newRow("North America") << 40.37 << -100.13 << 1;
    QTest::newRow("South America") << -15.37 << -55.13 << 1;
    QTest::newRow("Australia") << -25.37 << 134.13 << 1;
    QTest::newRow("Antarctica") << -80.37 << 30.13 << 1;
    QTest::newRow("Greenland") << 72.37 << -40.13 << 5;
    QTest::newRow("Borneo") << 0.87 << 114.13 << 5;
    QTest::newRow("New Guinea") << -5.37 << 142.13 << 5;
    QTest::newRow("Great Britain") << 52.37 << -1.63 << 5;
    QTest::newRow("Ireland") << 53.37 << -7.87 << 5;
    QTest::newRow("Hispaniola") << 18.87 << -71.13 << 5;
    QTest::newRow("Madagascar") << -19.87 << 46.63 << 5;
    QTest::newRow("Iceland") << 64.87 << -18.63 << 5;
}

void TestShippedData::landLayers()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, layer);
    const std::vector<LandLine>& lines = ShippedLandLines();
    QVERIFY(!lines.empty());
    std::vector<int> enclosing;
    for (const LandLine& line : lines)
        if (Encloses(line, latitude, longitude))
            enclosing.push_back(line.layer);
    // Exactly one line may enclose the point. An empty list means that the land is missing or not
    // closed around it, {1, 1} that it is present twice, and a different number that it lies in
    // the wrong layer.
    QCOMPARE(enclosing, std::vector<int>{layer});
}

void TestShippedData::oceanicIslands_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // A place on the shore of each island that oceanic flights report over.
    QTest::newRow("St Helena") << -15.93 << -5.72;
    QTest::newRow("Ascension") << -7.93 << -14.41;
    QTest::newRow("Tristan da Cunha") << -37.07 << -12.31;
    QTest::newRow("Easter Island") << -27.15 << -109.43;
    QTest::newRow("Midway") << 28.21 << -177.37;
    QTest::newRow("Wake") << 19.29 << 166.63;
    QTest::newRow("Chatham") << -43.95 << -176.55;
    QTest::newRow("Kerguelen") << -49.35 << 70.22;
    QTest::newRow("South Georgia") << -54.28 << -36.51;
    QTest::newRow("Cape Verde, Santiago") << 14.92 << -23.51;
    QTest::newRow("Norfolk") << -29.06 << 167.96;
    QTest::newRow("Lord Howe") << -31.55 << 159.08;
    QTest::newRow("Pitcairn") << -25.07 << -130.10;
    QTest::newRow("Bouvet") << -54.42 << 3.36;
    QTest::newRow("Bermuda") << 32.31 << -64.75;
    QTest::newRow("Azores, Sao Miguel") << 37.74 << -25.67;
    QTest::newRow("Hawaii, Oahu") << 21.31 << -157.86;
    QTest::newRow("Galapagos, Santa Cruz") << -0.74 << -90.31;
    QTest::newRow("Faroes") << 62.01 << -6.77;
}

void TestShippedData::oceanicIslands()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const std::vector<LandLine>& lines = ShippedLandLines();
    QVERIFY(!lines.empty());
    // No two places are more than 180 degrees apart, so the first point compared always replaces
    // this value.
    double nearest = 360;
    // Measures to the stored points and not to the edges between them, so an island needs a point
    // near the given place, not just a long edge passing by.
    for (const LandLine& line : lines)
        for (const auto& [lat, lon] : line.points)
            nearest = std::min(nearest, DegreesApart(latitude, longitude, lat, lon));
    // 0.2 degrees of arc is about 22 km on the ground.
    QVERIFY2(nearest <= 0.2,
             qPrintable(QStringLiteral("the nearest coast point is %1 degrees away").arg(nearest)));
}

// Land that the source cuts at the 180th meridian is joined again: a step along the meridian
// would draw a line at the side of a world map and through Chukotka and Fiji on a Pacific one.
void TestShippedData::landNotCutAtTheDateLine()
{
    const std::vector<LandLine>& lines = ShippedLandLines();
    QVERIFY(!lines.empty());
    for (const LandLine& line : lines)
        for (size_t i = 1; i < line.points.size(); ++i) {
            const auto& [lat1, long1] = line.points[i - 1];
            const auto& [lat2, long2] = line.points[i];
            // fabs() treats 180 and -180 as the same meridian. Going from (70, 180) to (68, -180)
            // fails, while a line that only touches the meridian in one point passes, as does a
            // step of at most 0.01 degrees.
            QVERIFY2(!(std::fabs(long1) == 180 && std::fabs(long2) == 180 && std::fabs(lat1 - lat2) > 0.01),
                     qPrintable(QStringLiteral("a step along the meridian at %1 to %2").arg(lat1).arg(lat2)));
        }
}

void TestShippedData::tableFields_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    // One letter for each field in table order, as the DBF format marks its types: C for
    // character, N for numeric.
    QTest::addColumn<QString>("kinds");

    // Builds the 31 names route, pos1 to pos30. The kinds string of the routes row has to stay the
    // same length.
    QStringList route{QStringLiteral("route")};
    for (int i = 1; i <= 30; ++i)
        route << QStringLiteral("pos%1").arg(i);
    QTest::newRow("positions, in the order the drawing reads them")
        << "AIRDATA.DBF" << QStringList{"name", "comment", "longitude", "latitude"} << "CCNN";
    QTest::newRow("aircraft") << "SELCAL.DBF" << QStringList{"selcal", "regist", "type", "company"} << "CCCC";
    QTest::newRow("routes: a first field, then 30 positions") << "ROUTES.DBF" << route << QString(31, u'C');
    QTest::newRow("airports") << "AIRPORT.DBF" << QStringList{"icao", "iata", "name", "country"} << "CCCC";
}

void TestShippedData::tableFields()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(QString, kinds);
    DbfTable t;
    QVERIFY2(OpenProgramTable(t, table),
             qPrintable(table + " is not in the program folder: build kestro_data"));
    // Comes before the loop because the loop uses the table's own field count to index the
    // expected names and kinds.
    QCOMPARE(t.fieldCount(), int(fields.size()));
    for (int i = 0; i < t.fieldCount(); ++i) {
        QCOMPARE(t.fieldName(i), fields[i]);
        QCOMPARE(QChar::fromLatin1(t.fieldDef(i).kind), kinds[i]);
    }
    // The aircraft table has to ship empty and the others with content, so a build that leaves
    // records in the first or loses them in another is noticed.
    if (table == u"SELCAL.DBF")
        QCOMPARE(t.recordCount(), 0); // kept for the user's own log of aircraft
    else
        QVERIFY(t.recordCount() > 0);
}

void TestShippedData::positionsHoldOceanicEntryPoints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("DOGAL") << "DOGAL" << 54.0 << -15.0;
    QTest::newRow("RESNO") << "RESNO" << 55.0 << -15.0;
    QTest::newRow("LIMRI") << "LIMRI" << 52.0 << -15.0;
    QTest::newRow("Gander VOR") << "YQX" << 48.9 << -54.5;
}

void TestShippedData::positionsHoldOceanicEntryPoints()
{
    QFETCH(QString, name);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    DbfTable table;
    QVERIFY2(OpenProgramTable(table, QStringLiteral("AIRDATA.DBF")), "build kestro_data first");
    // A name may stand for several places; one of them must be this one.
    bool found = false;
    const int nameField = table.fieldByName(QStringLiteral("name"));
    for (int row = 0; row < table.recordCount() && !found; ++row) {
        if (table.valueAt(row, nameField) != name)
            continue;
        // fieldAsFloat() reads the current record, whereas valueAt() takes a row, so the record
        // has to be selected before its coordinates are read. Both use the loop's row number.
        table.setRecNo(row);
        // The expected places are given to a tenth of a degree at most, so a table entry only has
        // to lie within 0.1 degrees of them.
        found = std::fabs(table.fieldAsFloat(QStringLiteral("latitude")) - latitude) < 0.1 &&
                std::fabs(table.fieldAsFloat(QStringLiteral("longitude")) - longitude) < 0.1;
    }
    QVERIFY2(found, qPrintable(name + " is not at its place in the position table"));
}

void TestShippedData::positionsInRange()
{
    DbfTable table;
    QVERIFY2(OpenProgramTable(table, QStringLiteral("AIRDATA.DBF")), "build kestro_data first");
    const int name = table.fieldByName(QStringLiteral("name"));
    const int latitude = table.fieldByName(QStringLiteral("latitude"));
    const int longitude = table.fieldByName(QStringLiteral("longitude"));
    for (int row = 0; row < table.recordCount(); ++row) {
        // Rows are counted from 0 in the loop and from 1 in the message.
        const QByteArray where = "row " + QByteArray::number(row + 1);
        QVERIFY2(!table.valueAt(row, name).isEmpty(), where + ": no name");
        bool latOk = false, longOk = false;
        const double lat = table.valueAt(row, latitude).toDouble(&latOk);
        const double lon = table.valueAt(row, longitude).toDouble(&longOk);
        QVERIFY2(latOk && longOk && std::fabs(lat) <= 90 && std::fabs(lon) <= 180,
                 where + ": coordinates out of range");
    }
}

void TestShippedData::positionNamesCanBeTyped()
{
    DbfTable table;
    QVERIFY2(OpenProgramTable(table, QStringLiteral("AIRDATA.DBF")), "build kestro_data first");
    const int name = table.fieldByName(QStringLiteral("name"));
    // Offending names are collected and reported together, so one run shows all that need
    // changing.
    QStringList untypable;
    for (int row = 0; row < table.recordCount(); ++row)
        if (!IsTypablePositionName(table.valueAt(row, name)))
            untypable << table.valueAt(row, name);
    QVERIFY2(untypable.isEmpty(), qPrintable(untypable.join(u' ')));
}

// Search by comment upper-cases what is typed and matches the whole comment: a comment with a
// lower-case letter is never found.
void TestShippedData::positionCommentsCanBeFound()
{
    DbfTable table;
    QVERIFY2(OpenProgramTable(table, QStringLiteral("AIRDATA.DBF")), "build kestro_data first");
    const int comment = table.fieldByName(QStringLiteral("comment"));
    QStringList unfound;
    for (int row = 0; row < table.recordCount(); ++row) {
        const QString text = table.valueAt(row, comment);
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLower(); }))
            unfound << text;
    }
    // The message gives the full count but quotes five comments at most, which keeps it readable
    // when many fail. An empty comment has no lower-case letter and passes.
    QVERIFY2(unfound.isEmpty(),
             qPrintable(QString::number(unfound.size()) + QStringLiteral(" comments, such as ") +
                        unfound.mid(0, 5).join(QStringLiteral(", "))));
}

void TestShippedData::routePositionsResolve()
{
    DbfTable positions;
    DbfTable routes;
    QVERIFY2(OpenProgramTable(positions, QStringLiteral("AIRDATA.DBF")), "build kestro_data first");
    QVERIFY2(OpenProgramTable(routes, QStringLiteral("ROUTES.DBF")), "build kestro_data first");
    const auto index = PositionIndex(positions);
    for (int row = 0; row < routes.recordCount(); ++row) {
        int named = 0;
        bool ended = false;
        // Field 0 is the route's own name; the positions are fields 1 to 30.
        for (int field = 1; field <= 30; ++field) {
            const QString name = routes.valueAt(row, field);
            const QByteArray where =
                "route " + QByteArray::number(row + 1) + " field " + QByteArray::number(field);
            // The first blank field ends the route, and blanks after it are fine. If pos1 to pos3
            // are filled, pos4 is blank and pos5 is filled, the check below fails at field 5.
            if (name.isEmpty()) {
                ended = true;
                continue;
            }
            QVERIFY2(!ended, where + ": a gap inside the route");
            QVERIFY2(name.size() <= 9, where + ": longer than a slot holds");
            // A position is either a name in the table, at whatever place, or a coordinate written
            // out, which needs no table entry.
            QVERIFY2(index.count(name) > 0 || IsCoordinateText(name),
                     where + ": " + name.toLatin1() + " is not a known position");
            ++named;
        }
        // A route with a single position has no leg to fly, and a fully blank record is caught
        // here as well.
        QVERIFY2(named >= 2, "route " + QByteArray::number(row + 1) + ": fewer than two positions");
    }
}

void TestShippedData::airportGander()
{
    DbfTable table;
    QVERIFY2(OpenProgramTable(table, QStringLiteral("AIRPORT.DBF")), "build kestro_data first");
    // The fields below are read from the record that the search makes current, so it has to
    // succeed first.
    QVERIFY(table.locate(QStringLiteral("icao"), QStringLiteral("CYQX")));
    QCOMPARE(table.fieldAsString(QStringLiteral("iata")), QStringLiteral("YQX"));
    QVERIFY(table.fieldAsString(QStringLiteral("name")).contains(QStringLiteral("Gander")));
    QCOMPARE(table.fieldAsString(QStringLiteral("country")), QStringLiteral("Canada"));
}

void TestShippedData::textFiles_data()
{
    QTest::addColumn<QString>("path");
    for (int i = 1; i <= 9; ++i)
        QTest::newRow(qPrintable(QStringLiteral("freq%1.dat").arg(i)))
            << QStringLiteral("data/freq%1.dat").arg(i);
    QTest::newRow("2code.dat") << "data/2code.dat";
    QTest::newRow("3code.dat") << "data/3code.dat";
}

// The program folder's copies, as the viewers open them: Windows text, CR LF line ends.
void TestShippedData::textFiles()
{
    QFETCH(QString, path);
    const QByteArray text = ReadAll(ProgramDir + u'/' + path);
    QVERIFY2(!text.isEmpty(), qPrintable(path + " is missing or empty in the program folder"));
    QVERIFY(text.endsWith("\r\n"));
    QCOMPARE(text.count('\n'), text.count("\r\n"));
    QCOMPARE(text.count('\r'), text.count("\r\n"));
    // The cast matters where char is signed: a Windows letter such as 0xE9 would be -23 and look
    // like a control character, while as uchar it is 233. Tabs and character 26 are refused.
    for (const char c : text)
        QVERIFY2(uchar(c) >= 32 || c == '\r' || c == '\n', "a control character in the text");
}

void TestShippedData::codeLists_data()
{
    // The expected lines are bytes and not QString, so they are compared as stored, with no text
    // conversion in between.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("line");
    DataRow("two-letter BA", "2code.dat", QByteArray("BA  British Airways (SPEEDBIRD), United Kingdom"));
    DataRow("three-letter BAW", "3code.dat", QByteArray("BAW  British Airways (SPEEDBIRD), United Kingdom"));
    DataRow("three-letter DLH", "3code.dat", QByteArray("DLH  Lufthansa (LUFTHANSA), Germany"));
    DataRow("an apostrophe as written", "2code.dat", QByteArray("SO  Salsa d'Haiti (SALSA), Haiti"));
}

void TestShippedData::codeLists()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, line);
    // Reads the committed lists, not the copies in the program folder. Splitting at the line feed
    // leaves the carriage return on each line, which is why it is added to the expected text.
    const QList<QByteArray> lines = ReadAll(SourceData + QStringLiteral("/data/") + file).split('\n');
    QVERIFY(lines.contains(line + '\r'));
}

void TestShippedData::alertSoundIsWave()
{
    const QByteArray wav = ReadAll(ProgramDir + QStringLiteral("/alert.wav"));
    // The plain PCM header takes 44 bytes. This check also keeps the fixed offsets used below
    // inside the array.
    QVERIFY2(wav.size() > 44, "alert.wav is missing from the program folder");
    // WAVE numbers are little-endian. The bytes 0x44 0xAC give 0xAC44 = 44100, and without uchar
    // the second byte could be extended with its sign and spoil the result.
    auto u16 = [&](int at) { return quint16(uchar(wav[at]) | uchar(wav[at + 1]) << 8); };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out the tag and the size field itself, hence 8 bytes less than the
    // file. The data size below likewise leaves out the 44 bytes of header.
    QCOMPARE(qint64(u32(4)), qint64(wav.size() - 8));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(u16(20), quint16(1)); // PCM
    // The tag stands at offset 36 only when the format chunk has 16 bytes and no other chunk comes
    // before the samples.
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    QCOMPARE(qint64(u32(40)), qint64(wav.size() - 44));
    const quint32 bytesPerSecond = u32(28);
    // At 22050 bytes per second the samples must take more than 2205 and fewer than 66150 bytes,
    // which is between a tenth of a second and three seconds.
    QVERIFY(u32(40) > bytesPerSecond / 10 && u32(40) < bytesPerSecond * 3); // a short alert
}

void TestShippedData::sessionLogs_data()
{
    QTest::addColumn<QString>("name");
    // The number of slots with a callsign; the remaining slots of the log have to be free.
    QTest::addColumn<int>("flights");
    QTest::newRow("default log, 50 free slots") << "log1.log" << 0;
    QTest::newRow("sample 1") << "sample1.log" << 5;
    QTest::newRow("sample 2") << "sample2.log" << 3;
}

// Free slots are as New Log leaves them; the sample flights must name positions the
// workstation knows, at the table's places.
void TestShippedData::sessionLogs()
{
    QFETCH(QString, name);
    QFETCH(int, flights);
    const QByteArray bytes = ReadAll(ProgramDir + QStringLiteral("/log/") + name);
    // A log is the plain memory image of all slots, with no header, so its size is fixed by the
    // record layout.
    QCOMPARE(qint64(bytes.size()), qint64(SlotCount * sizeof(TFlightSlot)));
    // ClearSlot() leaves the coordinates as they are, so the slots are reset first. Otherwise the
    // free-slot pattern could carry coordinates from earlier use.
    ResetSlots();
    ClearSlot(1);
    const QByteArray freeSlot(reinterpret_cast<const char*>(&Slots[1]), sizeof(TFlightSlot));
    DbfTable table;
    QVERIFY2(OpenProgramTable(table, QStringLiteral("AIRDATA.DBF")), "build kestro_data first");
    const auto index = PositionIndex(table);
    int used = 0;
    for (int slot = 0; slot < SlotCount; ++slot) {
        TFlightSlot s;
        // Copies the bytes into a real record instead of pointing into the array, so nothing
        // depends on how the array is aligned.
        std::memcpy(static_cast<void*>(&s), bytes.constData() + slot * sizeof(TFlightSlot), sizeof s);
        // A blank callsign marks a free slot. Such a slot is compared byte by byte, so leftovers
        // behind the visible text or in the coordinates are found too.
        if (s.Callsign.text().trimmed().isEmpty()) {
            QVERIFY2(bytes.mid(slot * sizeof(TFlightSlot), sizeof(TFlightSlot)) == freeSlot,
                     qPrintable(QStringLiteral("slot %1 is not a free slot").arg(slot + 1)));
            continue;
        }
        ++used;
        QVERIFY(s.presentIndex() >= 0 && s.presentIndex() < PositionsPerSlot);
        // Positions fill a slot from the front, so the first empty name ends the list.
        for (int i = 0; i < PositionsPerSlot && s.PosName[i].size() > 0; ++i) {
            const QString pos = s.PosName[i].text();
            const double lat = double(s.PosLat[i]), lon = double(s.PosLong[i]);
            const QByteArray where = s.Callsign.bytes() + " " + pos.toLatin1();
            if (IsCoordinateText(pos)) {
                // As the terminal resolves it: whole degrees, south and west negative.
                const int longDigits = pos[5].isDigit() ? 3 : 2;
                const double textLat = pos.left(2).toInt() * (pos[2] == u'S' ? -1 : 1);
                const double textLong =
                    pos.mid(3, longDigits).toInt() * (pos[3 + longDigits] == u'W' ? -1 : 1);
                // Whole degrees are held exactly in both number formats, so no tolerance is needed
                // here.
                QVERIFY2(lat == textLat && lon == textLong, where + ": coordinates differ from the name");
                QCOMPARE(s.PosComment[i].text(), QStringLiteral("Coordinates"));
                continue;
            }
            bool atPlace = false;
            // One of the places stored under the name has to match. The tolerance of 1e-4 degrees,
            // about 11 m, absorbs the difference between the table's decimal text and the log's
            // binary number.
            for (auto [it, end] = index.equal_range(pos); it != end; ++it)
                atPlace = atPlace || (std::fabs(it->second.first - lat) < 1e-4 &&
                                      std::fabs(it->second.second - lon) < 1e-4);
            QVERIFY2(atPlace, where + ": not a position of the table at that place");
        }
    }
    QCOMPARE(used, flights);
}

void TestShippedData::sessionLogsRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QChar>("separator");
    // Each log runs under both separators, which makes six rows.
    for (const char* log : {"log1.log", "sample1.log", "sample2.log"}) {
        QTest::addRow("%s, hh:mm", log) << QString::fromLatin1(log) << QChar(u':');
        QTest::addRow("%s, hh.mm", log) << QString::fromLatin1(log) << QChar(u'.');
    }
}

// Open Log then Save Log gives the file back byte for byte, and the times read under any
// time separator: the report and the tracking read them.
void TestShippedData::sessionLogsRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QChar, separator);
    const QString shipped = ProgramDir + QStringLiteral("/log/") + name;
    const QByteArray bytes = ReadAll(shipped);
    QVERIFY2(!bytes.isEmpty(), qPrintable(name + " is not in the program folder: build kestro_data"));
    LocaleSettings::current().TimeSeparator = separator;

    LogFileName = shipped;
    LoadLogFile();
    // Slots are numbered from 1, unlike the records in the file image, which sessionLogs() counts
    // from 0. A blank time passes; any other must contain the chosen separator and also parse.
    for (int slot = 1; slot <= SlotCount; ++slot)
        for (const ShortString<8>& time : Slots[slot].PosTime) {
            QTime read;
            QVERIFY2(!IsNotBlank(time.text()) ||
                         (time.text().contains(separator) && TryStrToTime(time.text(), read)),
                     qPrintable(QStringLiteral("slot %1: '%2' is not a time").arg(slot).arg(time.text())));
        }
    // The lines themselves are not compared. The call shows that the report can be made from the
    // loaded slots, since an exception would fail the test.
    LogReportLines();

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Load and save both go by this global name, so it is pointed at the temporary folder before
    // saving; otherwise the shipped log would be overwritten.
    LogFileName = folder.filePath(name);
    SaveLogFile();
    // The same bytes are expected under both separators, so the separator set above must not reach
    // the saved file.
    QCOMPARE(ReadAll(LogFileName), bytes);
}

// Runs without a GUI application object. QImage and QColor, which the coastline reader needs, work
// without one.
QTEST_GUILESS_MAIN(TestShippedData)
#include "test_shipped_data.moc"
