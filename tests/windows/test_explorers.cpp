#include "AppPaths.h"
#include "DataRow.h"
#include "DbGrid.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "FlightSlots.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "PositionResolution.h"
#include "SqlQuery.h"
#include "TestProgramFolder.h"
#include "TestTables.h"
#include "TypeText.h"
#include "Unitairp.h"
#include "Unitmain.h"
#include "Unitposi.h"
#include "Unitrota.h"
#include "Unitselc.h"
#include "UpperCaseEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// A route record: its name, then position names in the fields given.
QStringList Route(const QString& name, const QMap<int, QString>& positions)
{
    QStringList row(31);
    row[0] = name;
    for (auto it = positions.begin(); it != positions.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// The table as another reader of the file sees it now.
std::unique_ptr<DbfTable> Reopen(const QString& name)
{
    auto table = std::make_unique<DbfTable>();
    table->setDatabaseName(ProgramFolder());
    table->setTableName(name);
    table->open();
    return table;
}

QStringList Column(const TDBGrid* grid, int column)
{
    QStringList values;
    const DbTableModel* model = grid->tableModel();
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->data(model->index(row, column)).toString());
    return values;
}

// An explorer window with its table and the grid on it: 0 positions, 1 SELCAL, 2 routes,
// 3 airports.
struct Explorer {
    TReferenceWindow* form;
    DbfTable* table;
    TDBGrid* grid;
};

Explorer CreateExplorer(int window)
{
    switch (window) {
    case 0:
        posiform = new Tposiform;
        return {posiform, posiform->PositionTable(), posiform->DBGrid1};
    case 1:
        selcform = new Tselcform;
        return {selcform, selcform->Table1, selcform->DBGrid1};
    case 2:
        rotaform = new Trotaform;
        return {rotaform, rotaform->RouteTable(), rotaform->DBGrid1};
    default:
        airpform = new Tairpform;
        return {airpform, airpform->Table1, airpform->DBGrid1};
    }
}

} // namespace

class TestExplorers final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void explorersOpenTheirTables_data();
    void explorersOpenTheirTables();
    void missingTableStillGivesTheWindow();
    void gridEditOfAMiddleRecord_data();
    void gridEditOfAMiddleRecord();
    void positionSearch_data();
    void positionSearch();
    void insertPosition_data();
    void insertPosition();
    void clickedPositionFillsTheEntry();
    void selcalSearch_data();
    void selcalSearch();
    void selcalSearchTextIsUpperCase();
    void airportSearchKeepsCase_data();
    void airportSearchKeepsCase();
    void verifyRoute_data();
    void verifyRoute();
    void estimateAllWaypointsPostsAPendingCellEdit();
    void gridColumnsFillTheGrid();
    void positionGridKeepsTheNamesInView_data();
    void positionGridKeepsTheNamesInView();
    void refusedKeysBeep_data();
    void refusedKeysBeep();

private:
    std::unique_ptr<TestProgramFolder> programFolder;
    std::unique_ptr<ScriptedAnswerer> answerer;
};

void TestExplorers::init()
{
    programFolder = std::make_unique<TestProgramFolder>();
    QVERIFY(programFolder->isValid());
    const QString folder = programFolder->path();
    WriteTable(
        folder, QStringLiteral("airdata.dbf"),
        {{QStringLiteral("name"), 'C', 9, 0},
         {QStringLiteral("comment"), 'C', 30, 0},
         {QStringLiteral("longitude"), 'N', 11, 6},
         {QStringLiteral("latitude"), 'N', 11, 6}},
        {{QStringLiteral("GANDR"), QStringLiteral("OCEANIC ENTRY"), QStringLiteral("-15"),
          QStringLiteral("56")},
         {QStringLiteral("DOGAL"), QStringLiteral("OCEANIC ENTRY"), QStringLiteral("-15"),
          QStringLiteral("54")},
         {QStringLiteral("GANDER"), QStringLiteral("VOR"), QStringLiteral("-54.6"), QStringLiteral("48.9")}});
    WriteTable(
        folder, QStringLiteral("SELCAL.DBF"), AircraftFields(),
        {{QStringLiteral("ABCD"), QStringLiteral("G-BNLA"), QStringLiteral("B744"), QStringLiteral("BAW")},
         {QStringLiteral("EFGH"), QStringLiteral("G-BNLB"), QStringLiteral("B744"), QStringLiteral("BAW")},
         {QStringLiteral("JKLM"), QStringLiteral("G-BNLA"), QStringLiteral("B744"), QStringLiteral("BAW")}});
    WriteTable(
        folder, QStringLiteral("ROUTES.DBF"), RouteFields(),
        {Route(QStringLiteral("NATA"), {{1, QStringLiteral("GANDR")}, {2, QStringLiteral("56N020W")}})});
    WriteTable(folder, QStringLiteral("airport.dbf"), AirportFields(),
               {{QStringLiteral("EGLL"), QStringLiteral("LHR"), QStringLiteral("Heathrow"),
                 QStringLiteral("United Kingdom")},
                {QStringLiteral("LPPT"), QStringLiteral("LIS"), QStringLiteral("Lisboa"),
                 QStringLiteral("Portugal")}});
    PositionQuery().close();
    PositionQuery().setDatabaseName(folder + QLatin1Char('/'));
    ResetSlots();
    answerer = std::make_unique<ScriptedAnswerer>();
}

void TestExplorers::cleanup()
{
    delete posiform;
    delete selcform;
    delete rotaform;
    delete airpform;
    delete mainform;
    PositionQuery().close();
    answerer.reset();
    programFolder.reset();
}

void TestExplorers::explorersOpenTheirTables_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("rows");
    QTest::newRow("position explorer") << 0 << "Kestro 1.11 - Position Explorer" << 3;
    QTest::newRow("selcal explorer") << 1 << "Kestro 1.11 - SELCAL/Registration Explorer" << 3;
    QTest::newRow("route explorer") << 2 << "Kestro 1.11 - Route Explorer" << 1;
    QTest::newRow("airport explorer") << 3 << "Kestro 1.11 - Airport Database" << 2;
}

void TestExplorers::explorersOpenTheirTables()
{
    QFETCH(int, window);
    QFETCH(QString, caption);
    QFETCH(int, rows);
    const auto [form, table, grid] = CreateExplorer(window);
    QVERIFY(answerer->records().isEmpty());
    QCOMPARE(form->windowTitle(), caption);
    QVERIFY(table->active());
    QCOMPARE(QFileInfo(table->filePath()).absolutePath(), QFileInfo(ProgramFolder()).absoluteFilePath());
    QCOMPARE(grid->tableModel()->rowCount(), rows);
    QCOMPARE(form->isVisible(), false);
}

// A table that cannot be opened is reported; the window is still there to be shown.
void TestExplorers::missingTableStillGivesTheWindow()
{
    QVERIFY(QFile::remove(ProgramFolder() + QStringLiteral("/ROUTES.DBF")));
    rotaform = new Trotaform;
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->records().first().kind, MsgKind::Error);
    QVERIFY(answerer->lastText().contains(QStringLiteral("ROUTES.DBF"), Qt::CaseInsensitive));
    QCOMPARE(rotaform->windowTitle(), QStringLiteral("Kestro 1.11 - Route Explorer"));
    QVERIFY(!rotaform->Table1->active());
}

void TestExplorers::gridEditOfAMiddleRecord_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the field in the file afterwards
    QTest::addColumn<QString>("message"); // the start of the error box; empty: none
    DataRow("position explorer, comment of record 3", 0, 2, 1, "SHANWICK ENTRY", "SHANWICK ENTRY", "");
    DataRow("position explorer, longitude that is no number", 0, 2, 2, "abc", "-3.000000",
            "'abc' is not a valid number for field longitude");
    DataRow("selcal explorer, type of record 4", 1, 3, 2, "B77W", "B77W", "");
    DataRow("route explorer, third position of record 3", 2, 2, 3, "LIMRI", "LIMRI", "");
    DataRow("airport explorer, name of record 5", 3, 4, 2, QString::fromUtf8("Zürich"),
            QString::fromUtf8("Zürich"), "");
}

// Double-click into a cell of a middle record, type, Enter: the value is in the file, and the
// cursor is still on that record, ready for Tab to the next cell.
void TestExplorers::gridEditOfAMiddleRecord()
{
    QFETCH(int, window);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData|closeEditor")));
    const QString folder = ProgramFolder();
    QList<QStringList> rows;
    for (int k = 1; k <= 6; ++k) {
        const QString n = QString::number(k);
        switch (window) {
        case 0:
            rows.append({"POINT" + n, "COMMENT " + n, "-" + n, QString::number(49 + k)});
            break;
        case 1:
            rows.append({"ABC" + QString(QChar('A' + k)), "G-BNL" + n, "B744", "BAW"});
            break;
        case 2:
            rows.append(Route("NAT" + n, {{1, "GANDR"}, {2, "SUNOT"}, {3, "DOGAL"}}));
            break;
        default:
            rows.append({"XX0" + n, "X0" + n, "Airport " + n, "Country " + n});
            break;
        }
    }
    const char* names[] = {"airdata.dbf", "SELCAL.DBF", "ROUTES.DBF", "airport.dbf"};
    const QString tableName = QString::fromLatin1(names[window]);
    auto fieldsOf = [&] {
        const auto table = Reopen(tableName);
        QList<DbfFieldDef> fields;
        for (int field = 0; field < table->fieldCount(); ++field)
            fields.append(table->fieldDef(field));
        return fields;
    };
    WriteTable(folder, tableName, fieldsOf(), rows);

    const auto [form, table, grid] = CreateExplorer(window);
    form->ShowWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    answerer->clear();

    // Into the part of the cell that the grid shows; the first click may scroll it whole.
    const auto cell = [grid, row, column] {
        return (grid->visualRect(grid->tableModel()->index(row, column)) & grid->viewport()->rect()).center();
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell());
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    TypeText(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(table->state(), DataSetState::Browse);

    QCOMPARE(Reopen(tableName)->valueAt(row, column).trimmed(), stored);
    if (message.isEmpty()) {
        QVERIFY(answerer->records().isEmpty());
    } else {
        QCOMPARE(answerer->records().size(), 1);
        QVERIFY2(answerer->lastText().startsWith(message), qPrintable(answerer->lastText()));
    }
    QCOMPARE(grid->tableModel()->data(grid->tableModel()->index(row, column)).toString().trimmed(), stored);
    QCOMPARE(table->recNo(), row);
    QCOMPARE(grid->currentIndex().row(), row);

    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(grid->currentIndex().row(), row);
    QCOMPARE(grid->currentIndex().column(), column + 1);
}

void TestExplorers::positionSearch_data()
{
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("names");
    DataRow("by name", true, "GANDR", "Found 1 positions.", QStringList{"GANDR"});
    DataRow("by comment", false, "OCEANIC ENTRY", "Found 2 positions.", QStringList{"GANDR", "DOGAL"});
    DataRow("unknown name", true, "XXXXX", "Found 0 positions.", QStringList{});
    DataRow("part of a name is no match", true, "GAND", "Found 0 positions.", QStringList{});
}

void TestExplorers::positionSearch()
{
    QFETCH(bool, byName);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(QStringList, names);
    posiform = new Tposiform;
    (byName ? posiform->RadioButton1 : posiform->RadioButton2)->setChecked(true);
    QTest::keyClicks(posiform->Edit1, text.toLower());
    QCOMPARE(posiform->Edit1->text(), text);
    QTest::mouseClick(posiform->Button1, Qt::LeftButton);
    QCOMPARE(posiform->Label5->text(), label);
    QCOMPARE(posiform->DBGrid2->dataSet(), byName ? posiform->Query1 : posiform->Query2);
    QCOMPARE(Column(posiform->DBGrid2, 0), names);
    // The queries give latitude before longitude.
    QCOMPARE(posiform->DBGrid2->tableModel()->headerData(2, Qt::Horizontal).toString().toLower(),
             QStringLiteral("latitude"));
}

void TestExplorers::insertPosition_data()
{
    QTest::addColumn<QString>("latitudeText");
    QTest::addColumn<QString>("longitudeText");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("countLabel"); // empty: left as it was
    QTest::addColumn<double>("latitude");    // NaN: nothing stored
    QTest::addColumn<double>("longitude");
    const double none = qQNaN();
    const QString stored = QStringLiteral("3 positions\nstored in the DATABASE.");
    DataRow("north west", "N23 45.2", "W056 12.7", QStringList{}, "4 positions\nin the DATABASE.", 23.753333,
            -56.211667);
    DataRow("south east", "S05 30.0", "E120 06.0", QStringList{}, "4 positions\nin the DATABASE.", -5.5,
            120.1);
    DataRow("minutes above 59 are kept", "N23 75.0", "E000 00.0", QStringList{},
            "4 positions\nin the DATABASE.", 24.25, 0.0);
    DataRow("latitude above 90 is kept", "N95 00.0", "W001 00.0", QStringList{},
            "4 positions\nin the DATABASE.", 95.0, -1.0);
    DataRow("empty latitude", "", "W056 12.7",
            QStringList{"Bad Latitude specifying: it most have a N or a S in the first character"}, "", none,
            none);
    DataRow("no longitude letter", "N23 45.2", "",
            QStringList{"Bad Longitude specifying: it most have a E or a W in the first character"}, stored,
            none, none);
    DataRow("latitude minutes missing", "N23", "W056 12.7",
            QStringList{"Bad Latitude specifying: the format most be N## ##.# (ex: N23 45.2)"}, stored, none,
            none);
    DataRow("longitude degrees missing", "N23 45.2", "W",
            QStringList{"Bad Logitude specifying: the format most be W### ##.# (ex: W056 12.7)"}, stored,
            none, none);
}

void TestExplorers::insertPosition()
{
    QFETCH(QString, latitudeText);
    QFETCH(QString, longitudeText);
    QFETCH(QStringList, warnings);
    QFETCH(QString, countLabel);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    posiform = new Tposiform;
    posiform->Label6->setText(QStringLiteral("before"));
    QTest::keyClicks(posiform->edit2, QStringLiteral("tango"));
    QTest::keyClicks(posiform->Edit3, QStringLiteral("new fix"));
    QTest::keyClicks(posiform->edit4, latitudeText.toLower());
    QTest::keyClicks(posiform->Edit5, longitudeText.toLower());
    posiform->Button2Click();

    QStringList shown;
    for (const MessageRecord& record : answerer->records()) {
        QCOMPARE(record.kind, MsgKind::Warning);
        shown.append(record.text);
    }
    QCOMPARE(shown, warnings);
    QCOMPARE(posiform->Label6->text(), countLabel.isEmpty() ? QStringLiteral("before") : countLabel);

    auto table = Reopen(QStringLiteral("AIRDATA.DBF"));
    if (qIsNaN(latitude)) {
        QCOMPARE(table->recordCount(), 3);
        return;
    }
    QCOMPARE(table->recordCount(), 4);
    table->last();
    QCOMPARE(table->fieldAsString(QStringLiteral("name")), QStringLiteral("TANGO"));
    QCOMPARE(table->fieldAsString(QStringLiteral("comment")), QStringLiteral("NEW FIX"));
    QVERIFY(qAbs(table->fieldAsFloat(QStringLiteral("latitude")) - latitude) < 1e-6);
    QVERIFY(qAbs(table->fieldAsFloat(QStringLiteral("longitude")) - longitude) < 1e-6);
    // The explorer's own grid shows the new record too.
    QCOMPARE(posiform->DBGrid1->tableModel()->rowCount(), 4);
}

void TestExplorers::clickedPositionFillsTheEntry()
{
    posiform = new Tposiform;
    posiform->ShowClickedPosition(QStringLiteral("N50 12.5"), QStringLiteral("W030 00.0"));
    QVERIFY(QTest::qWaitForWindowExposed(posiform));
    QCOMPARE(posiform->edit4->text(), QStringLiteral("N50 12.5"));
    QCOMPARE(posiform->Edit5->text(), QStringLiteral("W030 00.0"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(posiform->edit2));
    QVERIFY(posiform->windowFlags() & Qt::WindowStaysOnTopHint);
    // Enter after the name presses no button: the position waits for INSERT.
    QTest::keyClicks(posiform->edit2, QStringLiteral("tango"));
    QTest::keyClick(posiform->edit2, Qt::Key_Return);
    QVERIFY(answerer->records().isEmpty());
    QCOMPARE(Reopen(QStringLiteral("AIRDATA.DBF"))->recordCount(), 3);
    QVERIFY(posiform->isVisible());
}

void TestExplorers::selcalSearch_data()
{
    QTest::addColumn<int>("by");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("selcals");
    DataRow("by selcal", 0, "EFGH", "Found 1 positions.", QStringList{"EFGH"});
    DataRow("by registration", 1, "G-BNLA", "Found 2 positions.", QStringList{"ABCD", "JKLM"});
    DataRow("by type", 2, "B744", "Found 3 positions.", QStringList{"ABCD", "EFGH", "JKLM"});
    DataRow("by company, no match", 3, "AFR", "Found 0 positions.", QStringList{});
}

void TestExplorers::selcalSearch()
{
    QFETCH(int, by);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(QStringList, selcals);
    selcform = new Tselcform;
    selcform->FormActivate();
    QCOMPARE(selcform->Label6->text(), QStringLiteral("3 aircrafts\nstored in the DATABASE."));
    QRadioButton* radios[] = {selcform->RadioButton1, selcform->RadioButton2, selcform->RadioButton3,
                              selcform->RadioButton4};
    radios[by]->setChecked(true);
    selcform->Edit5->setText(text);
    QTest::mouseClick(selcform->Button1, Qt::LeftButton);
    QCOMPARE(selcform->Label5->text(), label);
    QCOMPARE(Column(selcform->DBGrid2, 0), selcals);
}

void TestExplorers::selcalSearchTextIsUpperCase()
{
    selcform = new Tselcform;
    QTest::keyClicks(selcform->Edit5, QStringLiteral("g-bnla"));
    QTest::mouseClick(selcform->Button1, Qt::LeftButton);
    QCOMPARE(selcform->Edit5->text(), QStringLiteral("G-BNLA"));
    selcform->RadioButton2->setChecked(true);
    QTest::mouseClick(selcform->Button1, Qt::LeftButton);
    QCOMPARE(selcform->Label5->text(), QStringLiteral("Found 2 positions."));
}

void TestExplorers::airportSearchKeepsCase_data()
{
    QTest::addColumn<int>("by");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text"); // what the edit shows and searches for
    QTest::addColumn<QString>("label");
    DataRow("by icao", 0, "LPPT", "LPPT", "Found 1 airports.");
    DataRow("by iata", 1, "LHR", "LHR", "Found 1 airports.");
    DataRow("by name as stored", 2, "Lisboa", "Lisboa", "Found 1 airports.");
    DataRow("by name, other case", 2, "LISBOA", "LISBOA", "Found 0 airports.");
    DataRow("by country", 3, "Portugal", "Portugal", "Found 1 airports.");
    DataRow("by country, part", 3, "Port", "Port", "Found 0 airports.");
    DataRow("a Cyrillic letter is refused as typed", 0, QString::fromUtf8("LPP\u0422"), "LPP",
            "Found 0 airports.");
}

void TestExplorers::airportSearchKeepsCase()
{
    QFETCH(int, by);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, label);
    airpform = new Tairpform;
    QRadioButton* radios[] = {airpform->RadioButton1, airpform->RadioButton2, airpform->RadioButton3,
                              airpform->RadioButton4};
    radios[by]->setChecked(true);
    TypeText(airpform->Edit1, typed);
    QCOMPARE(airpform->Edit1->text(), text);
    QTest::mouseClick(airpform->BitBtn3, Qt::LeftButton);
    QCOMPARE(airpform->Label1->text(), label);
    QCOMPARE(airpform->DBGrid2->tableModel()->rowCount(),
             label == QLatin1String("Found 0 airports.") ? 0 : 1);
    QCOMPARE(airpform->DBGrid2->tableModel()->headerData(0, Qt::Horizontal).toString().toLower(),
             QStringLiteral("icao"));
}

void TestExplorers::verifyRoute_data()
{
    QTest::addColumn<QList<QStringList>>("routes");
    QTest::addColumn<MsgKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("terminal"); // the terminal line afterwards
    const QString all = QStringLiteral("All Positions inserted in the Position Database");
    const QString insert =
        QStringLiteral("Please insert these positions in the position database via the position explorer:\r");
    QTest::newRow("known names and coordinates")
        << QList<QStringList>{Route(
               QStringLiteral("R1"),
               {{1, QStringLiteral("GANDR")}, {2, QStringLiteral("56N020W")}, {30, QStringLiteral("DOGAL")}})}
        << MsgKind::Information << all << "TERMINAL MODE";
    QTest::newRow("all fields blank") << QList<QStringList>{Route(QStringLiteral("R1"), {})}
                                      << MsgKind::Information << all << "TERMINAL MODE";
    QTest::newRow("empty route table")
        << QList<QStringList>{} << MsgKind::Information << all << "TERMINAL MODE";
    QTest::newRow("two unknown names")
        << QList<QStringList>{Route(
               QStringLiteral("R1"),
               {{1, QStringLiteral("GANDR")}, {3, QStringLiteral("ALPHA")}, {7, QStringLiteral("BRAVO")}})}
        << MsgKind::Warning << insert + QStringLiteral("ALPHA - BRAVO")
        << "Positions to be inserted: ALPHA - BRAVO";
    QTest::newRow("invalid coordinates are unknown")
        << QList<QStringList>{Route(QStringLiteral("R1"), {{2, QStringLiteral("91N020W")}})}
        << MsgKind::Warning << insert + QStringLiteral("91N020W") << "Positions to be inserted: 91N020W";
}

void TestExplorers::verifyRoute()
{
    QFETCH(QList<QStringList>, routes);
    QFETCH(MsgKind, kind);
    QFETCH(QString, text);
    QFETCH(QString, terminal);
    WriteTable(ProgramFolder(), QStringLiteral("ROUTES.DBF"), RouteFields(), routes);
    new Tmainform;
    QVERIFY(mainform);
    mainform->termedit->setText(QStringLiteral("TERMINAL MODE"));
    rotaform = new Trotaform;
    answerer->clear();

    QTest::mouseClick(rotaform->BitBtn3, Qt::LeftButton);
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->records().first().kind, kind);
    QCOMPARE(answerer->lastText(), text);
    // The terminal line shows everything in capitals.
    QCOMPARE(mainform->termedit->text(), terminal.toUpper());
    QCOMPARE(rotaform->cursor().shape(), Qt::ArrowCursor);
}

// Track|Estimate ALL Waypoints walks the route explorer's table while a cell editor is open
// in it (chosen from the main window's menu under a window manager that leaves the explorer
// active): the typed text is posted first, and the estimate reads it.
void TestExplorers::estimateAllWaypointsPostsAPendingCellEdit()
{
    WriteTable(ProgramFolder(), QStringLiteral("ROUTES.DBF"), RouteFields(),
               {Route(QStringLiteral("NATA"), {{1, QStringLiteral("DOGAL")}, {2, QStringLiteral("55N030W")}}),
                Route(QStringLiteral("NATB"), {{1, QStringLiteral("GANDR")},
                                               {2, QStringLiteral("56N020W")},
                                               {3, QStringLiteral("57N030W")}})});
    Slots[1].Callsign = "TAP123";
    Slots[1].PosName[0] = "GANDR";
    Slots[1].PosName[1] = "56N020W";
    new Tmainform;
    QVERIFY(mainform);
    rotaform = new Trotaform;
    rotaform->ShowWindow();
    QVERIFY(QTest::qWaitForWindowActive(rotaform));
    answerer->clear();
    TDBGrid* grid = rotaform->DBGrid1;
    const QModelIndex index = grid->tableModel()->index(1, 3);
    grid->scrollTo(index);
    const QPoint cell = (grid->visualRect(index) & grid->viewport()->rect()).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeText(editor, QStringLiteral("58N040W"));

    mainform->EstimateALLWaypoints1->trigger();
    QCOMPARE(QApplication::activeWindow(), rotaform);
    QVERIFY(answerer->records().isEmpty());
    QCOMPARE(Reopen(QStringLiteral("ROUTES.DBF"))->valueAt(1, 3), QStringLiteral("58N040W"));
    QCOMPARE(Slots[1].PosName[2].text(), QStringLiteral("58N040W"));
}

// A grown window gives its room to the grid's last text column, so no column ends short of
// the grid's edge and none runs past it.
void TestExplorers::gridColumnsFillTheGrid()
{
    for (int window = 0; window < 4; ++window) {
        const auto [form, table, grid] = CreateExplorer(window);
        form->ShowWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const auto columnsEnd = [grid = grid] {
            int end = 0;
            for (int column = 0; column < grid->tableModel()->columnCount(); ++column)
                end += grid->columnWidth(column);
            return end;
        };
        if (window != 2) // the route table's 31 columns cannot fit
            QCOMPARE(columnsEnd(), grid->viewport()->width());
        if (window == 3) { // the airport's name, its widest text, takes the room
            const int name = grid->columnWidth(2);
            const int country = grid->columnWidth(3);
            form->resize(form->width() + 200, form->height());
            QTRY_COMPARE(columnsEnd(), grid->viewport()->width());
            QCOMPARE(grid->columnWidth(2), name + 200);
            QCOMPARE(grid->columnWidth(3), country);
        }
    }
}

void TestExplorers::positionGridKeepsTheNamesInView_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+End") << int(Qt::Key_End);
    QTest::newRow("Tab into the latitude") << int(Qt::Key_Tab);
}

// Moving into the last column leaves the names in view: the columns fit the grid.
void TestExplorers::positionGridKeepsTheNamesInView()
{
    QFETCH(int, key);
    posiform = new Tposiform;
    posiform->ShowWindow();
    QVERIFY(QTest::qWaitForWindowActive(posiform));
    TDBGrid* grid = posiform->DBGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->tableModel()->index(0, 0)).center());
    if (key == Qt::Key_End) {
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid->currentIndex(), grid->tableModel()->index(2, 3));
    } else {
        for (int column = 1; column <= 3; ++column)
            QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->currentIndex().column(), 3);
    }
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    QCOMPARE(grid->visualRect(grid->tableModel()->index(0, 0)).left(), 0);
    QVERIFY(grid->visualRect(grid->currentIndex()).right() < grid->viewport()->width());
}

void TestExplorers::refusedKeysBeep_data()
{
    QTest::addColumn<int>("control"); // 0 the name edit, 1 a grid cell, 2 the latitude edit
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Cyrillic into the upper-case edit") << 0 << QString::fromUtf8("aЖb") << 1 << "AB";
    QTest::newRow("Latin-1 into the upper-case edit")
        << 0 << QString::fromUtf8("zü") << 0 << QString::fromUtf8("ZÜ");
    QTest::newRow("Cyrillic into a grid cell") << 1 << QString::fromUtf8("XЖ") << 1 << "X";
    QTest::newRow("Cyrillic into the masked edit") << 2 << QString::fromUtf8("Ж") << 1 << "___ __._";
    QTest::newRow("a digit where the mask wants a letter") << 2 << "5" << 1 << "___ __._";
    QTest::newRow("a masked latitude") << 2 << "n50125" << 0 << "N50 12.5";
}

// A key an edit refuses beeps, so the user knows it was seen.
void TestExplorers::refusedKeysBeep()
{
    QFETCH(int, control);
    QFETCH(QString, typed);
    QFETCH(int, beeps);
    QFETCH(QString, shown);
    int refused = 0;
    SetKeyRefusal([&refused] { ++refused; });
    posiform = new Tposiform;
    posiform->ShowWindow();
    QVERIFY(QTest::qWaitForWindowActive(posiform));
    if (control == 1) {
        TDBGrid* grid = posiform->DBGrid1;
        const QPoint cell = grid->visualRect(grid->tableModel()->index(0, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    } else {
        QLineEdit* edit = control == 0 ? posiform->edit2 : posiform->edit4;
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
    }
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(edit);
    TypeText(edit, typed);
    SetKeyRefusal({});
    QCOMPARE(refused, beeps);
    QCOMPARE(edit->displayText(), shown);
}

QTEST_MAIN(TestExplorers)
#include "test_explorers.moc"
