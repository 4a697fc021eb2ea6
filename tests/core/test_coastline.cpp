/*
 * Checks the coastline reader and drawer from single words up to whole files. Most drawing tests
 * set the map state through Picture, pass a few lines of text to Draw and then probe single pixels
 * whose places follow from scale and centre. Others call the word splitter or the line reader
 * directly, watch the gauge, or load the shipped settings. Map state, locale, program folder and
 * settings are global, so a test depends on the latest Picture call and the others are put back
 * after use.
 */
#include "AppPaths.h"
#include "Coastline.h"
#include "CoastlineText.h"
#include "Colors.h"
#include "Errors.h"
#include "LocaleSettings.h"
#include "MapState.h"
#include "Settings.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QColor Background(0, 0, 48);
const QColor StartPen(Qt::white);

// Entry 0 stays an invalid colour, as layers count from 1. Hues 40 degrees apart keep the eight
// colours distinct. They are converted to RGB because QColor's comparison also looks at the colour
// model, and pixelColor returns RGB.
std::array<QColor, 9> Layers()
{
    std::array<QColor, 9> colors;
    for (int layer = 1; layer <= 8; ++layer)
        colors[size_t(layer)] = QColor::fromHsv(layer * 40, 255, 255).toRgb();
    return colors;
}

// A blank picture and a map state: width x height pixels at scale pixels per degree.
QImage Picture(int width, int height, double scale, double centerLat, double centerLong)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Background);
    // The drawing takes its geometry from these globals, so Picture must run before it. A point
    // lies at x = width / 2 + (longitude - centre) * scale and y = height / 2 - (latitude -
    // centre) * scale: at scale 1 on 360 x 180 pixels centred on 0, 10 N 20 E is (200, 80).
    MapScale = scale;
    MapCenterLat = centerLat;
    MapCenterLong = centerLong;
    return picture;
}

void Draw(QImage& picture, const QByteArray& text)
{
    TWdbDrawing drawing(picture, Layers(), StartPen);
    drawing.DrawWdbText(std::string_view(text.constData(), size_t(text.size())));
}

QColor Layer(int layer)
{
    return Layers()[size_t(layer)];
}
} // namespace

class TestCoastline final : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void nextWord_data();
    void nextWord();
    void readWdbLine_data();
    void readWdbLine();
    void conversionErrors_data();
    void conversionErrors();
    void codesAndPens_data();
    void codesAndPens();
    void continuationBeforeAnyStartDrawsNothing();
    void crossingOnWholeWorld();
    void worldCentredAt150West();
    void halfTurnStepIsNotACrossing();
    void crossingOffARegionalMapDrawsNoStreak();
    void crossingInsideTheMapIsTheShortStep();
    void stepsFarOffAHugeScaleMapKeepTheirCourse();
    void gauge_data();
    void gauge();
    void missingFile();
    void shippedSettingsGiveDistinctLayers();
};

void TestCoastline::cleanup()
{
    // Runs after each data row, even a failed one, so a comma set as decimal separator does not
    // reach the next row.
    LocaleSettings::current().resetToDefaults();
}

void TestCoastline::nextWord_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("wordStart");
    QTest::addColumn<int>("wordEnd");
    // Positions count from 1 and the end is inclusive: "1001" covers 1 to 4.
    QTest::newRow("first word") << QByteArray("1001 52.1") << 1 << 1 << 4;
    QTest::newRow("blanks and tabs skipped") << QByteArray(" \t 1001\t52.1") << 1 << 4 << 7;
    QTest::newRow("word at the end") << QByteArray("1001 52.1") << 5 << 6 << 9;
    // An empty word is told by an end one below its start. Here the search stops on the last
    // character, 7, whereas a start already past the end stays where it is, as in the next row.
    QTest::newRow("only blanks left: empty") << QByteArray("1001   ") << 5 << 7 << 6;
    QTest::newRow("past the end: empty") << QByteArray("1001") << 5 << 5 << 4;
}

void TestCoastline::nextWord()
{
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    int16_t wordStart = 0, wordEnd = 0;
    NextWord(std::string_view(text.constData(), size_t(text.size())), int16_t(start), wordStart, wordEnd);
    QTEST(int(wordStart), "wordStart");
    QTEST(int(wordEnd), "wordEnd");
}

void TestCoastline::readWdbLine_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::newRow("plain") << "." << QByteArray("1001 52.1000 -4.2500\r\n") << 1001 << 52.1 << -4.25;
    QTest::newRow("no decimal point") << "." << QByteArray("0 45 -4\r\n") << 0 << 45.0 << -4.0;
    // The database is written with points, so its numbers must read the same whatever separator
    // the locale has.
    QTest::newRow("comma locale reads points") << "," << QByteArray("0 45.5 -4.25\r\n") << 0 << 45.5 << -4.25;
    QTest::newRow("fourth word ignored") << "." << QByteArray("2 1.5 2.5 junk more\r\n") << 2 << 1.5 << 2.5;
    QTest::newRow("leading tabs, last line without end")
        << "." << QByteArray("\t \t3\t-1.25\t7") << 3 << -1.25 << 7.0;
    QTest::newRow("line feed alone ends a line") << "." << QByteArray("4 1 2\n9 9 9") << 4 << 1.0 << 2.0;
}

void TestCoastline::readWdbLine()
{
    QFETCH(QString, decimal);
    QFETCH(QByteArray, text);
    QFETCH(double, lat);
    QFETCH(double, lon);
    LocaleSettings::current().DecimalSeparator = decimal.at(0);
    // Nothing is drawn here; the drawing object merely needs a picture to be constructed.
    QImage picture(1, 1, QImage::Format_RGB32);
    TWdbDrawing drawing(picture, Layers());
    drawing.OpenWdbText(std::string_view(text.constData(), size_t(text.size())));
    Real48 latitude, longitude;
    // A value no row expects, so a code of 0 must really have been stored.
    int16_t code = -1;
    QVERIFY(drawing.ReadWdbLine(latitude, longitude, code));
    QTEST(int(code), "code");
    // Comparing the six bytes demands the very same Real48, with no tolerance for a last-bit
    // difference.
    QCOMPARE(latitude.bytes(), Real48(lat).bytes());
    QCOMPARE(longitude.bytes(), Real48(lon).bytes());
}

void TestCoastline::conversionErrors_data()
{
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("message");
    // The missing third word reads as an empty text, which is what the message quotes.
    QTest::newRow("two words") << QByteArray("0 45.5\r\n") << "'' is not a valid floating point value";
    QTest::newRow("bad latitude") << QByteArray("0 4x.5 10\r\n")
                                  << "'4x.5' is not a valid floating point value";
    QTest::newRow("bad longitude, latitude first")
        << QByteArray("0 45 1.2.3\r\n") << "'1.2.3' is not a valid floating point value";
    QTest::newRow("bad code, after the reals")
        << QByteArray("A1 45 10\r\n") << "'A1' is not a valid integer value";
    // All three words are empty, yet the complaint is about a floating point value: the
    // coordinates are converted before the code.
    QTest::newRow("empty line") << QByteArray("\r\n") << "'' is not a valid floating point value";
    // The five characters of "0 45 " and 250 blanks make 255, so "10" begins at 256 and is lost;
    // the longitude is then empty.
    QTest::newRow("third word cut at 255 characters")
        << QByteArray("0 45 ") + QByteArray(250, ' ') + QByteArray("10\r\n")
        << "'' is not a valid floating point value";
}

void TestCoastline::conversionErrors()
{
    QFETCH(QByteArray, badLine);
    QFETCH(QString, message);
    QImage picture = Picture(360, 180, 1, 0, 0);
    // The good lines run along 10 N, from x = 190 to 200. Had the last line been reached, it would
    // have gone on to 210.
    const QByteArray text = "1000 10 10\r\n0 10 20\r\n" + badLine + "0 10 30\r\n";
    try {
        Draw(picture, text);
        QFAIL("the bad line was accepted");
    } catch (const EConvertError& error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(picture.pixelColor(195, 80), Layer(1));   // drawn before the bad line
    QCOMPARE(picture.pixelColor(205, 80), Background); // never reached
}

void TestCoastline::codesAndPens_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QColor>("colour"); // of the last segment, from 10 E to 20 E at 10 N
    // If 500 began a new line, the second one would have no previous point and the segment would
    // be missing.
    QTest::newRow("500 continues") << QByteArray("1000 10 0\r\n500 10 10\r\n500 10 20\r\n") << Layer(1);
    // 501 begins a line without choosing a layer, so the colour of the earlier 2500 stays in
    // force.
    QTest::newRow("501 keeps the colour")
        << QByteArray("2500 0 0\r\n0 1 0\r\n501 10 10\r\n0 10 20\r\n") << Layer(2);
    // With no layer chosen yet, the pen handed to the drawing's constructor is used.
    QTest::newRow("501 first takes the picture's pen") << QByteArray("501 10 10\r\n0 10 20\r\n") << StartPen;
    QTest::newRow("1000 coast line") << QByteArray("8000 0 0\r\n1000 10 10\r\n0 10 20\r\n") << Layer(1);
    QTest::newRow("8999 Australian state") << QByteArray("8999 10 10\r\n0 10 20\r\n") << Layer(8);
    QTest::newRow("9000 keeps the colour") << QByteArray("6000 0 0\r\n9000 10 10\r\n0 10 20\r\n") << Layer(6);
    // Codes from 1000 to 8999 give their layer by the thousands: 7999 / 1000 = 7.
    QTest::newRow("every layer: 7 rivers") << QByteArray("7999 10 10\r\n1 10 20\r\n") << Layer(7);
}

void TestCoastline::codesAndPens()
{
    QFETCH(QByteArray, text);
    QFETCH(QColor, colour);
    QImage picture = Picture(360, 180, 1, 0, 0);
    Draw(picture, text);
    // x = 195 is halfway between 10 E at 190 and 20 E at 200; y = 80 is 10 N.
    QCOMPARE(picture.pixelColor(195, 80), colour);
}

void TestCoastline::continuationBeforeAnyStartDrawsNothing()
{
    QImage picture = Picture(360, 180, 1, 0, 0);
    // The first pair has no start to continue from and must be passed over without spoiling the
    // line that 1000 begins at 20 N, which is row 70.
    Draw(picture, "0 10 10\r\n0 10 20\r\n1000 20 10\r\n0 20 20\r\n");
    QCOMPARE(picture.pixelColor(195, 80), Background);
    QCOMPARE(picture.pixelColor(195, 70), Layer(1));
}

void TestCoastline::crossingOnWholeWorld()
{
    // 360 degrees over 720 pixels centred on 0: 179 E lies at 718, 179 W at 2.
    QImage picture = Picture(720, 360, 2, 0, 0);
    // The step is drawn twice, once towards each side: from 718 on to 722, and from -2 to 2. Both
    // parts are cut at the picture's edge.
    Draw(picture, "1000 0 179\r\n0 0 -179\r\n");
    QCOMPARE(picture.pixelColor(719, 180), Layer(1)); // out through the right side
    QCOMPARE(picture.pixelColor(0, 180), Layer(1));   // in from the left side
    QCOMPARE(picture.pixelColor(1, 180), Layer(1));
    QCOMPARE(picture.pixelColor(360, 180), Background); // no line across the picture
    QCOMPARE(picture.pixelColor(716, 180), Background);
}

void TestCoastline::worldCentredAt150West()
{
    // 29 E lies at 718; 31 E wraps to 2, taking the previous point to -2: that step is not
    // drawn. The step to 33 E (6) is drawn from 31 E moved back to 2.
    QImage picture = Picture(720, 360, 2, 0, -150);
    // 27 E lies at 360 + (27 + 150) * 2 = 714, so 715 belongs to the first step and 4 to the last
    // one.
    Draw(picture, "1000 0 27\r\n0 0 29\r\n0 0 31\r\n0 0 33\r\n");
    QCOMPARE(picture.pixelColor(715, 180), Layer(1)); // 27 E to 29 E
    QCOMPARE(picture.pixelColor(719, 180), Background);
    QCOMPARE(picture.pixelColor(0, 180), Background);
    QCOMPARE(picture.pixelColor(4, 180), Layer(1));
}

void TestCoastline::halfTurnStepIsNotACrossing()
{
    QImage picture = Picture(360, 180, 1, 0, 0);
    // The points are exactly 180 degrees apart, at x = 90 and 270. Only a longer step counts as a
    // crossing, so this one runs straight through the middle and leaves the edges alone.
    Draw(picture, "1000 0 -90\r\n0 0 90\r\n");
    QCOMPARE(picture.pixelColor(180, 90), Layer(1));
    QCOMPARE(picture.pixelColor(2, 90), Background);
}

void TestCoastline::crossingOffARegionalMapDrawsNoStreak()
{
    // The North Atlantic: both points of a step across 180 lie far outside, wrapped to
    // opposite sides; the pair of lines between them would run across the whole picture.
    QImage picture = Picture(400, 200, 10, 50, -35);
    Draw(picture, "1000 55 179.9\r\n0 55 -179.9\r\n");
    QCOMPARE(picture.pixelColor(200, 150), Background);
    QCOMPARE(picture.pixelColor(5, 150), Background);
    QCOMPARE(picture.pixelColor(395, 150), Background);
}

void TestCoastline::crossingInsideTheMapIsTheShortStep()
{
    // Centred on 180: 179 E lies at 190 and 179 W, wrapped by a full turn, at 210.
    QImage picture = Picture(400, 200, 10, 0, 180);
    // The probes at 100 and 300 would catch a line that took the long way round from either point.
    Draw(picture, "1000 0 179\r\n0 0 -179\r\n");
    QCOMPARE(picture.pixelColor(200, 100), Layer(1));
    QCOMPARE(picture.pixelColor(100, 100), Background);
    QCOMPARE(picture.pixelColor(300, 100), Background);
}

void TestCoastline::stepsFarOffAHugeScaleMapKeepTheirCourse()
{
    // 10^18 pixels per degree: a step 10^-17 degrees east and 100 degrees south runs from the
    // centre some 10^20 pixels down, which is cut at the pixel limit on its way.
    QImage picture = Picture(64, 48, 1e18, 0, 0);
    // In pixels the first step goes 10 right and 10^20 down. Over the 24 rows inside the picture
    // the shift to the right is far below a pixel, so the line must stay in column 32.
    Draw(picture, "1000 0 0\r\n0 -100 1e-17\r\n0 -100 -1e-17\r\n");
    QImage expected = Picture(64, 48, 1e18, 0, 0);
    {
        QPainter painter(&expected);
        // Width 0 is Qt's cosmetic pen, one pixel wide at any scale.
        painter.setPen(QPen(Layer(1), 0));
        painter.drawLine(QLineF(32, 24, 32, 47));
    }
    // The second step, entirely off the picture, leaves nothing.
    QVERIFY(picture == expected);
}

void TestCoastline::gauge_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("gauge");
    // The percentage is measured against an assumed number of lines, not the real one, so it is
    // capped at 100 for a longer text and stops short for a shorter one.
    QTest::newRow("the assumed database") << WdbLinesAssumed << 100;
    QTest::newRow("a longer one stays at 100") << WdbLinesAssumed + 2000 << 100;
    QTest::newRow("a shorter one ends below") << WdbLinesAssumed - 2000 << 99;
}

void TestCoastline::gauge()
{
    QFETCH(int, lines);
    QFETCH(int, gauge);
    // This start line counts as well, so the loop begins at 1 to reach the wanted total.
    QByteArray text = "1000 0 0\r\n";
    for (int i = 1; i < lines; ++i)
        text += "1 0 0\r\n";
    // The end mark is not a line, and what follows it is neither counted nor converted; otherwise
    // the garbage would raise a conversion error.
    text += '\x1a'; // ends the file
    text += "garbage after the end\r\n";
    QImage picture = Picture(36, 18, 0.1, 0, 0);
    TWdbDrawing drawing(picture, Layers());
    QList<int> values;
    drawing.gaugeChanged = [&](int value) { values.append(value); };
    drawing.DrawWdbText(std::string_view(text.constData(), size_t(text.size())));
    QCOMPARE(drawing.linesRead(), long(lines));
    QCOMPARE(drawing.gauge(), gauge);
    // The gauge is told only when its rounded value changes.
    QCOMPARE(values.size(), gauge);
    // Together with the size, this expects one call for each step from 1 up to the final gauge;
    // the initial 0 is not reported.
    QCOMPARE(values.first(), 1);
    QCOMPARE(values.last(), gauge);
}

void TestCoastline::missingFile()
{
    QTemporaryDir dir;
    QImage picture = Picture(36, 18, 0.1, 0, 0);
    TWdbDrawing drawing(picture, Layers());
    // The folder is still empty, so opening must fail with an exception instead of leaving a blank
    // picture.
    QVERIFY_THROWS_EXCEPTION(EInOutError, drawing.DrawWdbFile(dir.filePath(QStringLiteral("WORLD.wdb"))));

    // Found without regard to letter case in the program's folder.
    QFile file(dir.filePath(QStringLiteral("world.WDB")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1000 0 0\r\n0 0 20\r\n");
    // Closing writes out QFile's buffer, so that the drawing finds the whole text.
    file.close();
    SetProgramFolder(dir.path());
    QImage world = Picture(360, 180, 1, 0, 0);
    // A bare name, looked up in the program folder, where the file is spelt with the opposite
    // case.
    DrawWdbFile(world, QStringLiteral("WORLD.wdb"), {});
    SetProgramFolder(QString());
    // x = 190 is 10 E, the middle of the line. Layers() is not passed in this call, so the test
    // asks only for a colour other than the background.
    QVERIFY(world.pixelColor(190, 90) != Background);
}

void TestCoastline::shippedSettingsGiveDistinctLayers()
{
    const QString shipped = QStringLiteral(KESTRO_SOURCE_DIR "/data/kestro.ini");
    QFile file(shipped);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Every key is written out, so a user editing the file finds them all.
    const char* const keys[] = {"[map_colors]", "mapcolor1=",   "mapcolor2=", "mapcolor3=", "mapcolor4=",
                                "mapcolor5=",   "mapcolor6=",   "mapcolor7=", "mapcolor8=", "[label_colors]",
                                "alertcolor=",  "normalcolor=", "backcolor=", "[posifnt]",  "[voofnt]",
                                "color=",       "name=",        "size=",      "[time]",     "alerttime=",
                                "difutc=",      "intcalc=",     "[show]",     "callsign=",  "level=",
                                "mach=",        "type=",        "sound=",     "search="};
    for (const char* key : keys)
        QVERIFY2(text.contains(key), key);

    QTemporaryDir config;
    // The settings are loaded from a copy in a temporary folder, so the user's own configuration
    // plays no part.
    QVERIFY(QFile::copy(shipped, config.filePath(QStringLiteral("kestro.ini"))));
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    LoadSettings();
    FreeIniFile();
    // Restored before the checks below, since a failing QVERIFY would skip it.
    qputenv("XDG_CONFIG_HOME", previous);
    const std::array<QColor, 9> layers = SettingsLayerColors();
    const QColor background = ToQColor(BackColor);
    // Lightness runs from 0 to 255: the background must be in the darkest quarter, and each layer
    // more than 64 above it.
    QVERIFY(background.lightness() < 64);
    for (int a = 1; a <= 8; ++a) {
        QVERIFY(layers[size_t(a)].lightness() > background.lightness() + 64);
        // Starting at a + 1 compares each pair once, 28 in all, and never a layer with itself.
        for (int b = a + 1; b <= 8; ++b)
            QVERIFY2(layers[size_t(a)] != layers[size_t(b)],
                     qPrintable(QStringLiteral("layers %1 and %2").arg(a).arg(b)));
    }
    // The loaded values are global and would otherwise stay in force after this test.
    ResetSettingsToDefaults();
}

QTEST_GUILESS_MAIN(TestCoastline)
#include "test_coastline.moc"
