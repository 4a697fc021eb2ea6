#include "AppPaths.h"
#include "ClickModes.h"
#include "Colors.h"
#include "FlightSlots.h"
#include "Help.h"
#include "HelpViewer.h"
#include "MapImage.h"
#include "MapState.h"
#include "MessageBox.h"
#include "SessionLog.h"
#include "Settings.h"
#include "Startup.h"
#include "TestFlights.h"
#include "TestProgramFolder.h"
#include "TestTables.h"
#include "Unitmain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

ScriptedAnswerer* Answers = nullptr;

enum class Tick { None, Off, On }; // not checkable; checkable, unticked or ticked at start

// One item of the main window's menus, as the user meets it, and what choosing it shows.
struct MenuItem {
    const char* menu; // the caption of the menu it stands in; "" for the menu bar, or "Pop-up menu"
    bool separatorBefore;
    QAction* Tmainform::*item;
    const char* caption;
    const char* shortcut;
    int helpContext;
    Tick tick;
    const char* window; // title of the window it shows
    const char* box;    // start of the text of the box it asks
    void (*prepare)() = nullptr;
    void (*check)() = nullptr; // any further effect that shows
};

QString Plain(const char* caption)
{
    return QString::fromLatin1(caption).remove(QLatin1Char('&'));
}

QImage& Picture()
{
    return mainform->Image1->picture();
}

void FlightOnRoute()
{
    FillRouteSlot(1);
}

QString Name(int index)
{
    return Slots[1].PosName[index].text();
}
bool Timed(int index)
{
    return !Slots[1].PosTime[index].text().isEmpty();
}

// The armed centring is carried out by the next press on the map, at the item's scale.
void PressMapAndSeeScale(const char* scale)
{
    Answers->answer(mrNo); // the map on display is not saved first
    QTest::mouseClick(mainform->Image1, Qt::LeftButton, {}, QPoint(200, 40));
    QVERIFY2(mainform->windowTitle().endsWith(QLatin1String(scale)), qPrintable(mainform->windowTitle()));
    QVERIFY(Answers->lastText().startsWith(QStringLiteral("To draw the map press")));
}

// The armed on-screen map shows its band at the next press on the map.
void PressMapAndSeeBand()
{
    QTest::mouseClick(mainform->Image1, Qt::LeftButton, {}, QPoint(100, 50));
    QVERIFY(mainform->Bevelmap->isVisible());
}

const char* const SaveLogQuestion =
    "Do you wish to save changes in the currently \rused Log File (log1.log) ?";
const char* const NewWorldMapQuestion = "This procedure will draw a new world map";
const char* const AddPositionNote = "Click on the map location you want to add the position.";
const char* const DistanceNote = "Click on the map location where the origin location is.";

const QList<MenuItem>& MenuItems()
{
    using T = Tmainform;
    const Tick N = Tick::None;
    static const QList<MenuItem> items = {
        {"", false, &T::menu_file, "&File", "", 1, N, "", ""},
        {"&File", false, &T::NewLogFile1, "&New Log", "", 10, N, "", SaveLogQuestion,
         [] { Slots[1].Callsign = "TAP123"; }, [] { QVERIFY(!IsNotBlank(Slots[1].Callsign)); }},
        {"&File", false, &T::OpenLogFile1, "&Open Log...", "", 11, N, "Open Log File", ""},
        {"&File", false, &T::Savelogfile1, "&Save Log", "", 12, N, "", "",
         [] { QVERIFY(QFile::remove(ProgramFile("log/log1.log"))); },
         [] { QCOMPARE(QFileInfo(ProgramFile("log/log1.log")).size(), qint64(LogFileSize)); }},
        {"&File", false, &T::SaveLogFileas1, "&Save Log &As...", "", 13, N, "Save Log File As", ""},
        {"&File", true, &T::ExportLogtoTXT1, "Export Log to TXT...", "", 15, N, "Export Log to TXT", ""},
        {"&File", true, &T::Exit1, "&Exit Program", "", 14, N, "", "",
         [] { QFile::remove(ConfigFolder() + QStringLiteral("/kestro.ini")); },
         [] {
             QVERIFY(QFileInfo::exists(ConfigFolder() + QStringLiteral("/kestro.ini")));
             QVERIFY(!mainform->isVisible());
         }},

        {"", false, &T::MapChnage1, "&Maps", "", 2, N, "", ""},
        {"&Maps", false, &T::NewMapFile1, "&New Map", "", 20, N, "", ""},
        {"&New Map", false, &T::TabularMap1, "&Tabular Map...", "", 21, N, "Kestro 1.11 - Tabular Map", ""},
        {"&New Map", false, &T::NewBlankMap1, "&Centered Map...", "", 22, N, "Kestro 1.11 - Centered Map",
         ""},
        {"&New Map", false, &T::RectangularMap1, "&OnScreen Map", "", 23, N, "", "", nullptr,
         PressMapAndSeeBand},
        {"&Maps", false, &T::Open1, "&Open Map...", "", 24, N, "Open Map File", ""},
        {"&Maps", false, &T::SaveMapFile1, "&Save Map", "", 25, N, "", "",
         [] {
             QVERIFY(QFile::remove(ProgramFile("map/world.map")));
             QVERIFY(QFile::remove(ProgramFile("map/world.bmp")));
         },
         [] {
             QVERIFY(QFileInfo::exists(ProgramFile("map/world.map")));
             QCOMPARE(LoadMapPicture(ProgramFile("map/world.bmp")).size(), QSize(360, 180));
         }},
        {"&Maps", false, &T::SaveMapFileAs1, "&Save Map As...", "", 26, N, "Save Map File As", ""},
        {"&Maps", true, &T::ReloadCurrentMap1, "&Reload Current Map", "", 28, N, "", "",
         [] { MapFileName = ProgramFile("map/other.map"); },
         [] { QCOMPARE(Picture().pixelColor(0, 0), QColor(Qt::green)); }},
        {"&Maps", false, &T::NewWorldMap1, "&New World Map", "", 29, N, "", NewWorldMapQuestion,
         [] { Answers->answer(mrNo); }, [] { QCOMPARE(Picture().size(), QSize(360, 180)); }},
        {"&Maps", true, &T::WorldMap, "&World Map Show", "", 27, N, "", "",
         [] {
             MapFileName = ProgramFile("map/other.map");
             Picture().fill(Qt::red);
         },
         [] {
             QCOMPARE(Picture().pixelColor(0, 0), QColor(Qt::blue));
             QVERIFY(mainform->windowTitle().contains(QStringLiteral("| world.map |")));
         }},

        {"", false, &T::Tracking1, "&Track", "", 3, N, "", ""},
        {"&Track", false, &T::menu_manual_mode, "&Manual Mode...", "F2", 30, Tick::Off,
         "Kestro 1.11 - Manual Mode", ""},
        {"&Track", false, &T::TerminalMode1, "&Terminal Mode", "F3", 31, Tick::On, "", "", nullptr,
         [] { QVERIFY(!mainform->Panel2->isVisible()); }},
        {"&Track", false, &T::OverallView1, "&Overview...", "F4", 32, Tick::Off, "Kestro 1.11 - OverView",
         ""},
        {"&Track", true, &T::Deleteslots, "&Delete Slots...", "", 34, N, "Kestro 1.11 - Delete Slot", ""},
        {"&Track", true, &T::EstimateALLTimes1, "Estimate ALL T&imes", "", 36, N, "", "", FlightOnRoute,
         [] { QVERIFY(Timed(2) && Name(3).isEmpty()); }},
        {"&Track", false, &T::EstimateALLWaypoints1, "Estimate ALL &Waypoints", "", 36, N, "", "",
         FlightOnRoute, [] { QVERIFY(Name(3) == QStringLiteral("DELTA") && !Timed(2)); }},
        {"&Track", false, &T::EstimateALLTimesandWaypoints1, "Estimate &ALL (Times and Waypoints)", "", 36, N,
         "", "", FlightOnRoute, [] { QVERIFY(Name(3) == QStringLiteral("DELTA") && Timed(3)); }},
        {"&Track", false, &T::PresenttoFirstALL1, "&Present to First ALL", "", 36, N, "", "", FlightOnRoute,
         [] {
             QVERIFY(Name(0) == QStringLiteral("BRAVO") && Slots[1].Present.text() == QStringLiteral("0"));
         }},
        {"&Track", false, &T::UpdateALL1, "&Update ALL", "", 36, N, "", "", FlightOnRoute,
         [] { QVERIFY(Name(0) == QStringLiteral("BRAVO") && Name(2) == QStringLiteral("DELTA")); }},
        {"&Track", true, &T::StartTracking1, "&Tracking", "F12", 35, Tick::Off, "", ""},

        {"", false, &T::Display1, "&Draw", "", 4, N, "", ""},
        {"&Draw", false, &T::ShowGeographicCoordinates1, "Draw &Geographic Coordinates...", "Ctrl+G", 40, N,
         "Kestro 1.11 - Coordinates", ""},
        {"&Draw", false, &T::DrawPositions1, "Draw &Positions", "Ctrl+P", 41, N, "", "", nullptr,
         [] { QVERIFY(Picture().pixelColor(160, 50) != QColor(Qt::blue)); }},
        {"&Draw", false, &T::DrawDigitalisedMap1, "Draw &Digitalized Map", "Ctrl+D", 42, N, "", "", nullptr,
         [] { QVERIFY(Picture().pixelColor(180, 90) != QColor(Qt::blue)); }},
        {"&Draw", true, &T::submenu_repaint, "&Fill Current Map", "", 43, N, "", "", nullptr,
         [] { QCOMPARE(Picture().pixelColor(0, 0), ToQColor(BackColor)); }},

        {"", false, &T::Tools1, "&Utilities", "", 5, N, "", ""},
        {"&Utilities", false, &T::PositionExplorer1, "&Position Explorer...", "F5", 50, N,
         "Kestro 1.11 - Position Explorer", ""},
        {"&Utilities", false, &T::SELCALRegistrationExplorer1, "&SELCAL / Registration Explorer...", "F6", 51,
         N, "Kestro 1.11 - SELCAL/Registration Explorer", ""},
        {"&Utilities", false, &T::RouteExplorer1, "&Route Explorer...", "", 58, N,
         "Kestro 1.11 - Route Explorer", ""},
        {"&Utilities", true, &T::FrequencyInformation1, "&Frequency Information", "", 52, N,
         "Kestro 1.11 - Frequency Information", ""},
        {"&Utilities", false, &T::TwoLetterCodeInforamation1, "&Two Letter Code Information", "F7", 53, N,
         "Kestro 1.11 - Two Letter Code Information", ""},
        {"&Utilities", false, &T::ThreeLetterCodeInformation1, "T&hree Letter Code Information", "F8", 54, N,
         "Kestro 1.11 - Three Letter Code Information", ""},
        {"&Utilities", false, &T::AirportsInformation1, "&Airport Information...", "", 56, N,
         "Kestro 1.11 - Airport Database", ""},
        {"&Utilities", true, &T::Distanceandbearing1, "&Distance and Bearing...", "", 55, N,
         "Kestro 1.11 - Distance & Bearing", ""},
        {"&Utilities", true, &T::SetSystemTimeandDate1, "&Set System Time and Date...", "", 57, N,
         "System Date and Time", ""},

        {"", false, &T::menu_options, "&Options", "", 6, N, "", ""},
        {"&Options", false, &T::submenu_Optimize, "&Configuration...", "", 60, N,
         "Kestro 1.11 - Configuration", ""},
        {"&Options", true, &T::FlightNumber, "Show &Callsign", "Ctrl+C", 61, Tick::On, "", ""},
        {"&Options", false, &T::FlightLevel1, "Show Flight &Level", "Ctrl+F", 61, Tick::On, "", ""},
        {"&Options", false, &T::MachNumber1, "Show &Mach Number", "Ctrl+M", 61, Tick::Off, "", ""},
        {"&Options", false, &T::AircraftType1, "Show &Aircraft Type", "Ctrl+T", 61, Tick::Off, "", ""},
        {"&Options", true, &T::Sound1, "&Sound", "", 61, Tick::On, "", ""},
        {"&Options", true, &T::SearchbySELCAL1, "Search for Aircraft &Type", "", 61, Tick::On, "", ""},

        {"", false, &T::menu_help, "&Help", "", 0, N, "", ""},
        {"&Help", false, &T::Contents1, "&Contents", "", 0, N, "Kestro 1.11 Help - Contents", "", nullptr,
         [] { QCOMPARE(HelpWindow()->currentTopic(), 0); }},
        {"&Help", false, &T::TopicSearch1, "&Topic Search", "", 0, N, "Kestro 1.11 Help - Contents", "",
         nullptr, [] { QCOMPARE(HelpWindow()->tabs()->currentIndex(), 1); }},
        {"&Help", false, &T::GettingStarted1, "&Getting Started", "", 0, N,
         "Kestro 1.11 Help - Getting Started", "", nullptr,
         [] { QCOMPARE(HelpWindow()->currentTopic(), 80); }},
        {"&Help", true, &T::submenu_about, "&About...", "", 0, N, "Kestro 1.11 - About", ""},

        {"Pop-up menu", false, &T::Center111, "Center (same zoom)", "", 0, N, "", "", nullptr,
         [] { PressMapAndSeeScale(" 60.00NM/pixel"); }},
        {"Pop-up menu", false, &T::Center211, "Center (0.5NM/pixel)", "", 0, N, "", "", nullptr,
         [] { PressMapAndSeeScale(" 0.50NM/pixel"); }},
        {"Pop-up menu", false, &T::Center311, "Center (1NM/pixel)", "", 0, N, "", "", nullptr,
         [] { PressMapAndSeeScale(" 1.00NM/pixel"); }},
        {"Pop-up menu", false, &T::Center411, "Center (10NM/pixel)", "", 0, N, "", "", nullptr,
         [] { PressMapAndSeeScale(" 10.00NM/pixel"); }},
        {"Pop-up menu", false, &T::Center511, "Center (30NM/pixel)", "", 0, N, "", "", nullptr,
         [] { PressMapAndSeeScale(" 30.00NM/pixel"); }},
        {"Pop-up menu", true, &T::AddPosition1, "Add Position (with mouse)", "", 0, N, "", AddPositionNote},
        {"Pop-up menu", false, &T::CalculateDistance1, "Distance and Bearing (with mouse)", "", 0, N, "",
         DistanceNote},
        {"Pop-up menu", true, &T::NewRectMap1, "New OnScreen  Map", "", 0, N, "", "", nullptr,
         PressMapAndSeeBand},
        {"Pop-up menu", false, &T::AbortRectMap, "Abort OnScreen Map", "", 0, N, "", "",
         [] {
             OnScreenMapPending = true;
             PressMapAndSeeBand();
         },
         [] { QVERIFY(!mainform->Bevelmap->isVisible()); }},
    };
    return items;
}

// The windows on screen besides the main window and the menus.
QList<QWidget*> OtherWindows()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != mainform && window->isVisible() && !qobject_cast<QMenu*>(window))
            windows << window;
    return windows;
}

// The menu or the menu bar an item stands in.
QWidget* Holder(const QAction* item)
{
    for (QObject* object : item->associatedObjects())
        if (qobject_cast<QMenu*>(object) || qobject_cast<QMenuBar*>(object))
            return static_cast<QWidget*>(object);
    return nullptr;
}

// The pop-up menu opens on a right click over the main window; this spot lies beside the
// map picture, so the press itself carries out no armed mode.
void OpenPopupMenu()
{
    const QPoint spot = mainform->ClientArea->mapTo(mainform, QPoint(600, 300));
    QVERIFY(!mainform->Image1->geometry().contains(mainform->ClientArea->mapFrom(mainform, spot)));
    QTest::mouseClick(mainform->windowHandle(), Qt::RightButton, {}, spot);
}

// Clicks the item where it stands, opening the menus it lies in first.
void ClickItem(QAction* item)
{
    QWidget* holder = Holder(item);
    QVERIFY(holder);
    if (auto* bar = qobject_cast<QMenuBar*>(holder)) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
        return;
    }
    auto* menu = static_cast<QMenu*>(holder);
    if (menu == mainform->Popupmain)
        OpenPopupMenu();
    else
        ClickItem(menu->menuAction());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

} // namespace

// Every item of the main window's two menus on the window the start-up builds: its caption,
// shortcut, help context and tick, and that choosing it as a user does reaches its command.
class TestMenus final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void menusHoldTheirItemsInOrder_data();
    void menusHoldTheirItemsInOrder();
    void everyItem_data();
    void everyItem();

private:
    void start();

    TestProgramFolder folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
    QList<bool> ticksAtStart; // one for each item
    QTimer modalCloser;
    QWidget* modalSeen = nullptr;
    QStringList modalTitles;
};

void TestMenus::initTestCase()
{
    QVERIFY(folder.isValid());
    folder.writeEmptyLog();
    folder.writeWorldMap();
    folder.writeMap(QStringLiteral("other.map"), 50, -30, 12, QSize(200, 100), Qt::green);
    folder.writeDataTexts();
    folder.writeReferenceTables();
    WritePositionTable(
        folder.path(),
        {{"ALFA", "", -20, 40}, {"BRAVO", "", -21, 41}, {"CHARLIE", "", -22, 42}, {"DELTA", "", -23, 43}});
    WriteTable(folder.path(), QStringLiteral("ROUTES.DBF"), RouteFields(),
               {{"R1", "ALFA", "BRAVO", "CHARLIE", "DELTA"}});
    folder.writeFile(QStringLiteral("WORLD.wdb"), "1000 0 -90\r\n0 0 90\r\n");
    QVERIFY(QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR "/data/program/kestro.hlp"),
                        folder.filePath(QStringLiteral("kestro.hlp"))));
    ResetSettingsToDefaults();
    ResetMapState();
    ResetSlots();

    // A modal window opened by an item is closed with Esc, as a user closes it.
    modalCloser.setInterval(10);
    connect(&modalCloser, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal == modalSeen) {
            modal->close();
            return;
        }
        modalSeen = modal;
        modalTitles << modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Escape);
    });

    start();
    for (const MenuItem& item : MenuItems())
        ticksAtStart << (mainform->*item.item)->isChecked();
}

void TestMenus::start()
{
    answerer.reset(); // before the next one, which installs itself over the current presenter
    answerer = std::make_unique<ScriptedAnswerer>();
    Answers = answerer.get();
    StartProgram();
    QVERIFY(mainform);
    QVERIFY2(answerer->records().isEmpty(), qPrintable(answerer->lastText()));
    mainform->Timer1->stop();
    mainform->Timer3->stop();
    QVERIFY(QTest::qWaitForWindowActive(mainform));
}

// Puts back what an item changed, so that the next one meets the window as it was at start.
void TestMenus::cleanup()
{
    modalCloser.stop();
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (!mainform->isVisible()) { // File|Exit Program ran: start again
        DestroyWindows();
        start();
        return;
    }
    for (int i = 0; i < MenuItems().size(); ++i) {
        QAction* item = mainform->*MenuItems()[i].item;
        if (item->isChecked() != ticksAtStart[i])
            item->trigger();
    }
    for (QWidget* window : OtherWindows())
        window->hide();
    ResetClickModes();
    mainform->Bevelmap->hide();
    MapModified = false;
    mainform->WorldMapClick();
    ResetSlots();
    answerer.reset(); // before the next one, which installs itself over the current presenter
    answerer = std::make_unique<ScriptedAnswerer>();
    Answers = answerer.get();
    // A menu that closed stays the active window for a moment.
    mainform->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), mainform);
    mainform->termedit->setFocus();
}

void TestMenus::cleanupTestCase()
{
    DestroyWindows();
    Answers = nullptr;
    answerer.reset();
}

void TestMenus::menusHoldTheirItemsInOrder_data()
{
    QTest::addColumn<QString>("menu");
    QStringList menus;
    for (const MenuItem& item : MenuItems())
        if (!menus.contains(QString::fromLatin1(item.menu)))
            menus << QString::fromLatin1(item.menu);
    for (const QString& menu : menus)
        QTest::newRow(menu.isEmpty() ? "menu bar" : qPrintable(QString(menu).remove(QLatin1Char('&'))))
            << menu;
}

// The items in menu order, with the separators between them.
void TestMenus::menusHoldTheirItemsInOrder()
{
    QFETCH(QString, menu);
    QStringList expected;
    QList<QAction*> actions;
    if (menu.isEmpty())
        actions = mainform->MainMenu1->actions();
    else if (menu == QStringLiteral("Pop-up menu"))
        actions = mainform->Popupmain->actions();
    for (const MenuItem& item : MenuItems()) {
        if (QString::fromLatin1(item.caption) == menu)
            actions = (mainform->*item.item)->menu()->actions();
        if (QString::fromLatin1(item.menu) != menu)
            continue;
        if (item.separatorBefore)
            expected << QStringLiteral("-");
        expected << QString::fromLatin1(item.caption);
    }
    QStringList shown;
    for (const QAction* action : actions)
        shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(shown, expected);
}

void TestMenus::everyItem_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < MenuItems().size(); ++i) {
        const MenuItem& item = MenuItems()[i];
        const QString menu = Plain(item.menu);
        const QString name = (menu.isEmpty() ? QString() : menu + QStringLiteral(": ")) + Plain(item.caption);
        QTest::newRow(qPrintable(name)) << i;
    }
}

void TestMenus::everyItem()
{
    QFETCH(int, index);
    const MenuItem& row = MenuItems()[index];
    QAction* item = mainform->*row.item;
    QVERIFY(item);

    QCOMPARE(item->text(), QString::fromLatin1(row.caption));
    QCOMPARE(item->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut)));
    QCOMPARE(mainform->HelpContextOfAction(item), row.helpContext);
    QCOMPARE(item->isCheckable(), row.tick != Tick::None);
    QCOMPARE(ticksAtStart[index], row.tick == Tick::On);

    if (row.prepare)
        row.prepare();
    if (QTest::currentTestFailed())
        return;
    answerer->clear();
    const QList<QWidget*> before = OtherWindows();
    const bool tickBefore = item->isChecked();
    modalSeen = nullptr;
    modalTitles.clear();
    modalCloser.start();
    if (*row.shortcut)
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : mainform,
                           QKeySequence(QString::fromLatin1(row.shortcut)));
    else
        ClickItem(item);
    QCoreApplication::processEvents();
    modalCloser.stop();

    QStringList shown = modalTitles;
    for (const QWidget* window : OtherWindows())
        if (!before.contains(window))
            shown << window->windowTitle();
    QCOMPARE(shown, *row.window ? QStringList(QString::fromLatin1(row.window)) : QStringList());
    if (*row.box) {
        QCOMPARE(answerer->records().size(), 1);
        QVERIFY2(answerer->lastText().startsWith(QString::fromLatin1(row.box)),
                 qPrintable(answerer->lastText()));
    } else {
        QVERIFY2(answerer->records().isEmpty(), qPrintable(answerer->lastText()));
    }
    if (row.tick != Tick::None)
        QCOMPARE(item->isChecked(), !tickBefore);
    if (item->menu())
        QTRY_VERIFY(item->menu()->isVisible());
    if (row.check)
        row.check();
}

QTEST_MAIN(TestMenus)
#include "test_menus.moc"
