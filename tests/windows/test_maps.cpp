/*
 * Drives the main window and the Tabular Map dialog through their click handlers and checks the
 * map state, the picture, the caption, the messages shown and the files on disk. The map state is
 * global (MapFileName, MapCenterLat, MapCenterLong, MapScale, MapModified), so init resets it and
 * builds a new program folder and new windows before each test, and cleanup takes them down again.
 * Message boxes get their answers from a queue filled before the click, and file dialogs from a
 * callback that returns the chosen path. Several tests read saved files back through ReadMapFile,
 * which overwrites the global state, so those reads come after the checks on the state in memory.
 */
#include "Colors.h"
#include "DataRow.h"
#include "Errors.h"
#include "FileDialog.h"
#include "Gauge.h"
#include "MapCommands.h"
#include "MapImage.h"
#include "MapState.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "SessionLog.h"
#include "Settings.h"
#include "Startup.h"
#include "TestProgramFolder.h"
#include "Unitabt.h"
#include "Unitmain.h"
#include "Unittabm.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
// The pictures differ in colour so that one pixel tells which one is on display: blue for
// world.bmp, green for other.bmp. Tests paint red over the picture to stand for an unsaved change.
const QColor WorldBlue(0, 0, 255);
const QColor OtherGreen(0, 128, 0);

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The main window and the Tabular Map dialog on a program folder of their own.
class TestMaps final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function, and once per row where a slot of
    // the same name ending in _data supplies rows.
    void init();
    void cleanup();
    void startShowsWorldMap();
    void tabularMap_data();
    void tabularMap();
    void mapBounds_data();
    void mapBounds();
    void failedBoundsKeepDialogOpen();
    void newWorldMap();
    void newWorldMapNoChangesNothing();
    void openMapAsksAndSavesOldMap();
    void openMapCancelAsksNothing();
    void openMapWithoutMapFolder();
    void failedOpenKeepsOldMapAndSaveGoesThere_data();
    void failedOpenKeepsOldMapAndSaveGoesThere();
    void saveMapAndSaveAs();
    void saveAsWithoutReadablePictureWritesNothing_data();
    void saveAsWithoutReadablePictureWritesNothing();
    void reloadKeepsModified();
    void missingFilesAtWorldMapAndReload();
    void fillCurrentMapFillsClientArea();
    void drawDigitalisedMapStopsOnBadLine();

private:
    QString programPath(const QString& relative) const { return programFolder->filePath(relative); }
    void setClientSize(int width, int height);
    void writeDatabase(const QByteArray& text);

    // Made in init and released in cleanup, because a single TestMaps object serves all the tests.
    std::unique_ptr<TestProgramFolder> programFolder;
    // Records each message box and hands out the queued answers; it has to exist before
    // CreateWindows, since starting up can already show messages.
    std::unique_ptr<ScriptedAnswerer> answerer;
};

// The order matters: the folder and its files come first because CreateWindows loads the world
// map, and the global state is reset before that so nothing carries over from the previous test.
void TestMaps::init()
{
    programFolder = std::make_unique<TestProgramFolder>();
    QVERIFY(programFolder->isValid());
    programFolder->writeEmptyLog();
    // 360 by 180 pixels for the whole world gives one pixel per degree, so the start scale is 1
    // and the caption shows 60 / 1 = 60.00 NM per pixel.
    programFolder->writeWorldMap(QSize(360, 180), WorldBlue);
    // Centre N50 W030 and scale 12, so the caption shows 60 / 12 = 5.00 NM per pixel once this map
    // is open.
    programFolder->writeMap(QStringLiteral("other.map"), 50, -30, 12, QSize(200, 100), OtherGreen);
    ResetMapState();
    ResetSettingsToDefaults();
    answerer = std::make_unique<ScriptedAnswerer>();
    CreateWindows();
    QVERIFY(mainform);
    BackColor = clNavy;
    // The layers count from 1. With the same yellow in each of them, a pixel check on a drawn line
    // does not depend on the layer it belongs to.
    for (int layer = 1; layer <= MapLayerCount; ++layer)
        MapColors[layer] = clYellow;
    // A window that is maximised or full screen would not take the sizes setClientSize asks for.
    mainform->setWindowState(Qt::WindowNoState);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    // Comes last, so the record counts in the tests start from zero after start-up.
    answerer->clear();
}

// Runs in the reverse order of init: the windows go before the answerer and the folder they work
// with.
void TestMaps::cleanup()
{
    // The callbacks capture locals of the test function by reference, and those are gone by now,
    // so the callback is dropped before anything else happens.
    SetFileDialogAnswerer({});
    DestroyWindows();
    answerer.reset();
    programFolder.reset();
}

// Brings the map area, not the window, to the given size, since new maps take their picture size
// and scale from the area.
void TestMaps::setClientSize(int width, int height)
{
    // Changing the window size can change the layout and with it the frame, so the step is
    // repeated up to three times. For an area of 800 by 500 in a window of 900 by 650 whose area
    // is 880 by 560, the frame is 20 by 90 and the window becomes 820 by 590.
    for (int attempt = 0; attempt < 3 && mainform->ClientArea->size() != QSize(width, height); ++attempt) {
        const QSize frame = mainform->size() - mainform->ClientArea->size();
        mainform->resize(QSize(width, height) + frame);
        // The layout settles only when its events are handled; without this the loop would measure
        // the old area.
        QCoreApplication::processEvents();
    }
    QCOMPARE(mainform->ClientArea->size(), QSize(width, height));
}

// Replaces the whole file on each call, so a test can swap a bad database for a good one. The file
// is opened without text translation, which keeps the CR LF line ends exactly as passed.
void TestMaps::writeDatabase(const QByteArray& text)
{
    QFile file(programPath(QStringLiteral("WORLD.wdb")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void TestMaps::startShowsWorldMap()
{
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/world.map")));
    QCOMPARE(mainform->Image1->picture().size(), QSize(360, 180));
    QCOMPARE(QSize(MapPictureWidth, MapPictureHeight), QSize(360, 180));
    QVERIFY(!MapModified);
    // A centre coordinate of zero is shown with a blank in place of its hemisphere letter, hence
    // the double spaces.
    QCOMPARE(mainform->windowTitle(),
             QStringLiteral("Kestro 1.11 | log1.log | world.map |  00 00.0  000 00.0 60.00NM/pixel"));
    QVERIFY(answerer->records().isEmpty());
}

void TestMaps::tabularMap_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("fixLongitudes");
    QTest::addColumn<double>("centerLat");
    QTest::addColumn<double>("centerLong");
    QTest::addColumn<double>("scale");
    // The map area is 800 by 500. With fixed latitudes the height decides the scale: 500 pixels /
    // 20 degrees = 25.
    DataRow("fixed latitudes", "N60 00.0", "N40 00.0", "W060 00.0", "W010 00.0", false, 50.0, -35.0, 25.0);
    // With fixed longitudes the width decides: 800 pixels / 50 degrees = 16.
    DataRow("fixed longitudes", "N60 00.0", "N40 00.0", "W060 00.0", "W010 00.0", true, 50.0, -35.0, 16.0);
    // A left edge east of the right edge is moved down by 360: 170 becomes -190, the span to -170
    // is 20 degrees, the centre is -180 and the scale 800 / 20 = 40.
    DataRow("across 180", "N60 00.0", "N40 00.0", "E170 00.0", "W170 00.0", true, 50.0, -180.0, 40.0);
    // Here left 10 becomes -350, and the centre is (-350 - 170) / 2 = -260. It is expected as it
    // stands, not brought back into the range from -180 to 180.
    DataRow("across 180, centre left unfolded", "N60 00.0", "N40 00.0", "E010 00.0", "W170 00.0", false, 50.0,
            -260.0, 25.0);
}

void TestMaps::tabularMap()
{
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, fixLongitudes);
    QFETCH(double, centerLat);
    QFETCH(double, centerLong);
    QFETCH(double, scale);
    setClientSize(800, 500);
    mainform->TabularMap1Click();
    QVERIFY(tabmForm && tabmForm->isVisible());
    QCOMPARE(tabmForm->windowTitle(), QStringLiteral("Kestro 1.11 - Tabular Map"));
    tabmForm->Edit1->setText(top);
    tabmForm->edit2->setText(bottom);
    tabmForm->Edit3->setText(left);
    tabmForm->Edit4->setText(right);
    (fixLongitudes ? tabmForm->RadioButton2 : tabmForm->RadioButton1)->setChecked(true);
    QTest::mouseClick(tabmForm->BitBtn1, Qt::LeftButton);

    QCOMPARE(double(MapCenterLat.toLongDouble()), centerLat);
    QCOMPARE(double(MapCenterLong.toLongDouble()), centerLong);
    QCOMPARE(double(MapScale.toLongDouble()), scale);
    QCOMPARE(mainform->Image1->picture().size(), QSize(800, 500));
    // The bottom right pixel shows that the background colour set in init fills the new picture to
    // its last row and column.
    QCOMPARE(mainform->Image1->picture().pixelColor(799, 499), ToQColor(clNavy));
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/map1.map")));
    QVERIFY(MapModified);
    QVERIFY(
        mainform->windowTitle().startsWith(QStringLiteral("Kestro 1.11 | log1.log | map1.map | N50 00.0")));
    QVERIFY(!tabmForm->isVisible());
    // Only the draw hint: the world map on display was not modified, so nothing is asked.
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->records().first().kind, MsgKind::Information);
    QCOMPARE(answerer->lastText(),
             QStringLiteral("To draw the map press 'Draw digitalised map'.\rTo draw the positions "
                            "press 'Draw Positions'. Both in the Draw menu."));
}

// The bounds are checked in the order top, bottom, left, right. An "x" fills the fields behind the
// one that fails; it is invalid itself, so a check that went on after the first failure would show
// a second message.
void TestMaps::mapBounds_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int warning = int(MsgKind::Warning);
    const int error = int(MsgKind::Error);
    DataRow("top equal to bottom", "N40 00.0", "N40 00.0", "W060 00.0", "W010 00.0", error,
            "Top Latitude must be higher than bottom Latitude");
    DataRow("right equal to left", "N60 00.0", "N40 00.0", "W060 00.0", "W060 00.0", error,
            "Right and Left Longitudes most be different");
    DataRow("latitude letter: a warning", "n60 00.0", "x", "x", "x", warning,
            "Bad Latitude specifying: it most have a N or a S in the first character");
    DataRow("latitude digits: a warning", "N60 00.0", "N4x 00.0", "x", "x", warning,
            "Bad Latitude specifying: the format most be N## ##.# (ex: N23 45.2)");
    // One tenth of a minute past the limit, the smallest step the format can express.
    DataRow("latitude range: an error", "N90 00.1", "x", "x", "x", error,
            "Latitude must be between N90 00.0 and S90 00.0");
    DataRow("longitude letter: an error", "N60 00.0", "N40 00.0", "X060 00.0", "x", error,
            "Bad Longitude specifying: it most have a E or a W in the first character");
    DataRow("longitude digits: an error", "N60 00.0", "N40 00.0", "W060 00.0", "W0   00.0", error,
            "Bad Logitude specifying: the format most be W### ##.# (ex: W056 12.7)");
    DataRow("longitude range: an error", "N60 00.0", "N40 00.0", "E180 00.1", "x", error,
            "Longitude must be between E180 00.0 and W180 00.0");
}

void TestMaps::mapBounds()
{
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, kind);
    QFETCH(QString, message);
    Real48 t, b, l, r;
    // CheckMapBounds returns true when the bounds are rejected, so true is the expected result in
    // each row.
    QVERIFY(CheckMapBounds(top, bottom, left, right, t, b, l, r));
    // Only the first failing check speaks.
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(int(answerer->records().first().kind), kind);
    QCOMPARE(answerer->records().first().buttons, MsgButtons(mbOK));
    QCOMPARE(answerer->lastText(), message);
}

// A rejected entry must leave everything as it was: the dialog stays open for correction, and the
// map name, the modified flag and the picture are still those of the world map.
void TestMaps::failedBoundsKeepDialogOpen()
{
    mainform->TabularMap1Click();
    tabmForm->Edit1->setText(QStringLiteral("N40 00.0"));
    tabmForm->edit2->setText(QStringLiteral("N40 00.0"));
    tabmForm->Edit3->setText(QStringLiteral("W060 00.0"));
    tabmForm->Edit4->setText(QStringLiteral("W010 00.0"));
    QTest::mouseClick(tabmForm->BitBtn1, Qt::LeftButton);
    QVERIFY(tabmForm->isVisible());
    QCOMPARE(answerer->lastText(), QStringLiteral("Top Latitude must be higher than bottom Latitude"));
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/world.map")));
    QVERIFY(!MapModified);
    QCOMPARE(mainform->Image1->picture().size(), QSize(360, 180));
}

void TestMaps::newWorldMap()
{
    // The equator from 90 W to 90 E.
    writeDatabase("1000 0 -90\r\n0 0 90\r\n");
    setClientSize(1024, 700);
    // Answers are used up in the order they are queued, so these two must match the order of the
    // questions.
    answerer->answer(mrYes); // continue
    answerer->answer(mrNo);  // do not save the map on display
    mainform->NewWorldMap1Click();

    QCOMPARE(answerer->records().size(), 2);
    QCOMPARE(answerer->records().at(0).kind, MsgKind::Information);
    QCOMPARE(answerer->records().at(0).buttons, MsgButtons(mbYes | mbNo));
    QCOMPARE(answerer->records().at(1).text,
             QStringLiteral("Do you wish to save changes in the currently \rused Map File (world.map) ?"));
    QCOMPARE(double(MapCenterLat.toLongDouble()), 0.0);
    QCOMPARE(double(MapCenterLong.toLongDouble()), 0.0);
    // 1024 / 360 has no exact binary form, so the expected value is rounded to Real48 as well and
    // the bytes are compared. A double would keep digits that Real48 drops.
    QCOMPARE(MapScale.bytes(), Real48(1024.0L / 360.0L).bytes());
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/world.map")));
    // 60 / (1024 / 360) = 21.09 NM per pixel.
    QVERIFY(
        mainform->windowTitle().endsWith(QStringLiteral("| world.map |  00 00.0  000 00.0 21.09NM/pixel")));
    QVERIFY(MapModified);
    QVERIFY(tabmForm->RadioButton2->isChecked());
    QVERIFY(!tabmForm->isVisible());
    // A cleared masked edit need not return an empty string, so the expected text comes from a
    // second edit with the same mask.
    TMaskEdit empty(QStringLiteral(">L00 00.0;1;_"));
    empty.setText(QString());
    QCOMPARE(tabmForm->Edit1->text(), empty.text());
    QVERIFY(mainform->BitBtn4->isVisibleTo(mainform) && !mainform->Gauge2->isVisibleTo(mainform));

    // Both files: the state, and the picture with the equator drawn across the middle of it.
    const Real48 scale(1024.0L / 360.0L);
    // A map file is three Real48 values of six bytes each: latitude, longitude, scale. The centre
    // 0, 0 gives the twelve zero bytes in front of the scale.
    QByteArray expected(12, '\0');
    expected += QByteArray(reinterpret_cast<const char*>(scale.bytes().data()), 6);
    QCOMPARE(FileBytes(programPath(QStringLiteral("map/world.map"))), expected);
    const QImage saved = LoadMapPicture(programPath(QStringLiteral("map/world.bmp")));
    QCOMPARE(saved.size(), QSize(1024, 700));
    // The centre of the 1024 by 700 picture, where the equator meets longitude 0.
    QCOMPARE(saved.pixelColor(512, 350), ToQColor(clYellow));
    // The world is 180 * 1024 / 360 = 512 pixels high, which leaves (700 - 512) / 2 = 94 blank
    // rows above it; row 40 is one of them.
    QCOMPARE(saved.pixelColor(512, 40), ToQColor(clNavy)); // the blank band above the world
}

void TestMaps::newWorldMapNoChangesNothing()
{
    // Set so that the test would notice the flag being cleared, and because the save question must
    // not follow once the first one is answered with No.
    MapModified = true;
    answerer->answer(mrNo);
    const QByteArray before = FileBytes(programPath(QStringLiteral("map/world.map")));
    mainform->NewWorldMap1Click();
    QCOMPARE(answerer->records().size(), 1);
    QVERIFY(MapModified);
    QCOMPARE(mainform->Image1->picture().size(), QSize(360, 180));
    QCOMPARE(FileBytes(programPath(QStringLiteral("map/world.map"))), before);
}

void TestMaps::openMapAsksAndSavesOldMap()
{
    // The world map on display has been changed: a new scale and a red picture.
    MapScale = 7.0L;
    MapModified = true;
    mainform->Image1->picture().fill(Qt::red);
    bool dialogShown = false;
    SetFileDialogAnswerer([&](QFileDialog*) {
        dialogShown = true;
        return programPath(QStringLiteral("map/other.map"));
    });
    answerer->answer(mrYes);
    mainform->Open1Click();

    QVERIFY(dialogShown);
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->records().first().kind, MsgKind::Confirmation);
    // The old map was saved under its old name before the new one was read.
    ReadMapFile(programPath(QStringLiteral("map/world.map")));
    QCOMPARE(double(MapScale.toLongDouble()), 7.0);
    QCOMPARE(LoadMapPicture(programPath(QStringLiteral("map/world.bmp"))).pixelColor(0, 0), QColor(Qt::red));
    // The read of world.map above replaced the global state, so the state of the map now open is
    // read again before it is checked.
    ReadMapFile(MapFileName);
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/other.map")));
    QCOMPARE(double(MapScale.toLongDouble()), 12.0);
    QCOMPARE(mainform->Image1->picture().pixelColor(0, 0), OtherGreen);
    QCOMPARE(QSize(MapPictureWidth, MapPictureHeight), QSize(200, 100));
    QVERIFY(!MapModified);
    QVERIFY(mainform->windowTitle().startsWith(
        QStringLiteral("Kestro 1.11 | log1.log | other.map | N50 00.0 W030 00.0 5.00")));
    // Opening makes the map folder the current directory. The canonical path is compared because
    // the temporary folder may be reached through a symbolic link.
    QCOMPARE(QDir::currentPath(), QDir(programPath(QStringLiteral("map"))).canonicalPath());
}

// The map is modified, yet cancelling brings no save question, which shows that the file dialog
// comes before the question. The current directory changes even so.
void TestMaps::openMapCancelAsksNothing()
{
    MapModified = true;
    const QString title = mainform->windowTitle();
    SetFileDialogAnswerer([](QFileDialog* dialog) {
        // An empty string means cancel. Under an unexpected title the callback returns a name that
        // does not exist, so the checks below would fail.
        return dialog->windowTitle() == QLatin1String("Open Map File") ? QString()
                                                                       : QStringLiteral("wrong dialog");
    });
    mainform->Open1Click();
    QVERIFY(answerer->records().isEmpty());
    QVERIFY(MapModified);
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/world.map")));
    QCOMPARE(mainform->windowTitle(), title);
    QCOMPARE(QDir::currentPath(), QDir(programPath(QStringLiteral("map"))).canonicalPath());
}

// Without the map folder both commands raise an error before the file dialog appears.
void TestMaps::openMapWithoutMapFolder()
{
    QVERIFY(QDir(programPath(QStringLiteral("map"))).removeRecursively());
    bool dialogShown = false;
    SetFileDialogAnswerer([&](QFileDialog*) {
        dialogShown = true;
        return QString();
    });
    QVERIFY_THROWS_EXCEPTION(EInOutError, mainform->Open1Click());
    QVERIFY_THROWS_EXCEPTION(EInOutError, mainform->SaveMapFileAs1Click());
    QVERIFY(!dialogShown);
}

void TestMaps::failedOpenKeepsOldMapAndSaveGoesThere_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("short map file") << QStringLiteral("short.map")
                                    << QStringLiteral("Read beyond end of file");
    QTest::newRow("map without its picture") << QStringLiteral("other.map") << QStringLiteral("other.bmp");
}

// A failed open must put back the state from memory, not from disk: the scale is set to 2 while
// world.map still holds 1, so reading the old file again would not pass.
void TestMaps::failedOpenKeepsOldMapAndSaveGoesThere()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Eight bytes: the centre's latitude and a part of its longitude.
    programFolder->writeFile(QStringLiteral("map/short.map"),
                             FileBytes(programPath(QStringLiteral("map/other.map"))).left(8));
    QVERIFY(QFile::remove(programPath(QStringLiteral("map/other.bmp"))));
    const QByteArray openedBefore = FileBytes(programPath(QStringLiteral("map/") + name));
    MapScale = 2.0L;
    MapModified = true;
    // Assigning MapScale does not touch the caption, so it is refreshed before the title is kept
    // for comparison.
    mainform->UpdateMainCaption();
    const QString title = mainform->windowTitle();
    SetFileDialogAnswerer([&](QFileDialog*) { return programPath(QStringLiteral("map/") + name); });
    answerer->answer(mrNo);
    try {
        mainform->Open1Click();
        QFAIL("no error raised");
    } catch (const KestroError& error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/world.map")));
    QCOMPARE(mainform->windowTitle(), title);
    // The short file still holds the complete latitude of 50, so a reader that stored each value
    // straight into the global state would leave 50 here.
    QCOMPARE(double(MapCenterLat.toLongDouble()), 0.0);
    QCOMPARE(double(MapScale.toLongDouble()), 2.0);
    QCOMPARE(mainform->Image1->picture().pixelColor(0, 0), WorldBlue);

    // Save Map writes where the caption says; the file that failed is untouched.
    mainform->SaveMapFile1Click();
    ReadMapFile(programPath(QStringLiteral("map/world.map")));
    QCOMPARE(double(MapScale.toLongDouble()), 2.0);
    QCOMPARE(FileBytes(programPath(QStringLiteral("map/") + name)), openedBefore);
}

void TestMaps::saveMapAndSaveAs()
{
    // Save Map right after World Map Show overwrites the world map without a question.
    mainform->Image1->picture().fill(Qt::red);
    MapModified = true;
    mainform->SaveMapFile1Click();
    QVERIFY(answerer->records().isEmpty());
    QVERIFY(!MapModified);
    QCOMPARE(LoadMapPicture(programPath(QStringLiteral("map/world.bmp"))).pixelColor(3, 3), QColor(Qt::red));

    MapModified = true;
    MapScale = 120.0L;
    SetFileDialogAnswerer([&](QFileDialog* dialog) {
        return dialog->windowTitle() == QLatin1String("Save Map File As")
                   ? programPath(QStringLiteral("map/mine.map"))
                   : QString();
    });
    mainform->SaveMapFileAs1Click();
    QVERIFY(!MapModified);
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/mine.map")));
    // Skips the twelve bytes of latitude and longitude; what remains is the scale of 120 set
    // above.
    QCOMPARE(FileBytes(MapFileName).mid(12).toHex(), QByteArray("870000000070"));
    QVERIFY(QFile::exists(programPath(QStringLiteral("map/mine.bmp"))));
    QVERIFY(mainform->windowTitle().contains(QStringLiteral("| mine.map |")));
    // 60 / 120 = 0.50 NM per pixel.
    QVERIFY(mainform->windowTitle().endsWith(QStringLiteral("0.50NM/pixel")));
}

void TestMaps::saveAsWithoutReadablePictureWritesNothing_data()
{
    QTest::addColumn<QByteArray>("picture"); // world.bmp's bytes; empty for none
    QTest::addColumn<QString>("startMessage");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("File not found");
    QTest::newRow("not a bitmap") << QByteArray("BM no bitmap")
                                  << QStringLiteral("Bitmap image is not valid");
}

// When the start could not read world.bmp, the picture in memory does not belong to the map, so
// both save commands must refuse before they write either file.
void TestMaps::saveAsWithoutReadablePictureWritesNothing()
{
    QFETCH(QByteArray, picture);
    QFETCH(QString, startMessage);
    // The windows are built a second time because the picture is read at start, and init has
    // already started once with a good one.
    DestroyWindows();
    QVERIFY(QFile::remove(programPath(QStringLiteral("map/world.bmp"))));
    if (!picture.isEmpty())
        programFolder->writeFile(QStringLiteral("map/world.bmp"), picture);
    CreateWindows();
    QVERIFY(mainform);
    // The start reports the bad picture in a message and still brings up the main window.
    QVERIFY(!answerer->records().isEmpty());
    QVERIFY2(answerer->records().first().text.contains(startMessage),
             qPrintable(answerer->records().first().text));

    SetFileDialogAnswerer([&](QFileDialog*) { return programPath(QStringLiteral("map/mine.map")); });
    MapModified = true;
    const QString title = mainform->windowTitle();
    try {
        mainform->SaveMapFileAs1Click();
        QFAIL("no error raised");
    } catch (const KestroError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("picture file could not be read")),
                 qPrintable(error.message()));
    }
    QVERIFY(!QFile::exists(programPath(QStringLiteral("map/mine.map"))));
    QVERIFY(!QFile::exists(programPath(QStringLiteral("map/mine.bmp"))));
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/world.map")));
    QCOMPARE(mainform->windowTitle(), title);
    QVERIFY(MapModified);
    // Save Map leaves the world map file as it was, too.
    const QByteArray world = FileBytes(programPath(QStringLiteral("map/world.map")));
    QVERIFY_THROWS_EXCEPTION(KestroError, mainform->SaveMapFile1Click());
    QCOMPARE(FileBytes(programPath(QStringLiteral("map/world.map"))), world);
}

// Reload brings back the picture and the scale from disk without asking, but leaves MapModified
// set; only the world map command that follows clears it.
void TestMaps::reloadKeepsModified()
{
    mainform->Image1->picture().fill(Qt::red);
    MapScale = 3.0L;
    MapModified = true;
    mainform->ReloadCurrentMap1Click();
    QCOMPARE(mainform->Image1->picture().pixelColor(0, 0), WorldBlue);
    QCOMPARE(double(MapScale.toLongDouble()), 1.0);
    QVERIFY(MapModified);
    QVERIFY(answerer->records().isEmpty());
    // So the next map command still asks.
    answerer->answer(mrNo);
    mainform->WorldMapClick();
    QCOMPARE(answerer->records().size(), 1);
    QVERIFY(!MapModified);
}

void TestMaps::missingFilesAtWorldMapAndReload()
{
    // A missing picture: the state and the caption are already the new ones, the picture
    // and MapModified are not.
    QVERIFY(QFile::remove(programPath(QStringLiteral("map/other.bmp"))));
    // Set directly, with no dialog, so that Reload reads other.map, whose state file exists while
    // its picture does not.
    MapFileName = programPath(QStringLiteral("map/other.map"));
    MapModified = true;
    QVERIFY_THROWS_EXCEPTION(EInOutError, mainform->ReloadCurrentMap1Click());
    QCOMPARE(double(MapScale.toLongDouble()), 12.0);
    QVERIFY(mainform->windowTitle().contains(QStringLiteral("| other.map |")));
    QCOMPARE(mainform->Image1->picture().pixelColor(0, 0), WorldBlue);
    QVERIFY(MapModified);

    // A missing world map file: the name is set, the state and the caption stay.
    QVERIFY(QFile::remove(programPath(QStringLiteral("map/world.map"))));
    const QString title = mainform->windowTitle();
    // MapModified is still set from the first half, so the world map command asks before it looks
    // for its file.
    answerer->answer(mrNo);
    QVERIFY_THROWS_EXCEPTION(EInOutError, mainform->WorldMapClick());
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/world.map")));
    QCOMPARE(mainform->windowTitle(), title);
    QVERIFY(MapModified);
}

void TestMaps::fillCurrentMapFillsClientArea()
{
    setClientSize(300, 150);
    // Larger than the 300 by 150 map area on both sides, so the fill has a border to stop at.
    QImage larger(400, 200, QImage::Format_RGB32);
    larger.fill(Qt::red);
    SetMapPicture(larger);
    mainform->submenu_repaintClick();
    // The last pixel inside the area; the next two checks take the first column and the first row
    // outside it, which keep their red.
    QCOMPARE(mainform->Image1->picture().pixelColor(299, 149), ToQColor(clNavy));
    QCOMPARE(mainform->Image1->picture().pixelColor(300, 10), QColor(Qt::red));
    QCOMPARE(mainform->Image1->picture().pixelColor(10, 150), QColor(Qt::red));
    QVERIFY(MapModified);
    QCOMPARE(MapFileName, programPath(QStringLiteral("map/world.map")));
}

void TestMaps::drawDigitalisedMapStopsOnBadLine()
{
    // The second and third words of a line are latitude and longitude. The third line has only two
    // words, so its longitude is read from an empty string, which explains the quotes with nothing
    // between them in the message.
    writeDatabase("1000 0 -90\r\n0 0 90\r\n0 10\r\n0 20 90\r\n");
    try {
        mainform->DrawDigitalisedMap1Click();
        QFAIL("the two-word line was accepted");
    } catch (const EConvertError& error) {
        QCOMPARE(error.message(), QStringLiteral("'' is not a valid floating point value"));
    }
    QVERIFY(MapModified);
    // At one pixel per degree the centre of the 360 by 180 picture is latitude 0, longitude 0, on
    // the line drawn from the first two points.
    QCOMPARE(mainform->Image1->picture().pixelColor(180, 90), ToQColor(clYellow)); // drawn before it
    // During a run the gauge takes the place of the buttons, and a run stopped by an error leaves
    // it that way.
    for (QToolButton* button : {mainform->BitBtn2, mainform->BitBtn3, mainform->BitBtn4})
        QVERIFY(!button->isVisibleTo(mainform));
    QVERIFY(mainform->Gauge2->isVisibleTo(mainform));

    // The next run that completes brings the buttons back.
    writeDatabase("1000 0 -90\r\n0 0 90\r\n");
    mainform->DrawDigitalisedMap1Click();
    for (QToolButton* button : {mainform->BitBtn2, mainform->BitBtn3, mainform->BitBtn4})
        QVERIFY(button->isVisibleTo(mainform));
    QVERIFY(!mainform->Gauge2->isVisibleTo(mainform));
}

// The class with Q_OBJECT is declared in a source file, so the moc output is included at the end,
// where the class is already known.
QTEST_MAIN(TestMaps)
#include "test_maps.moc"
