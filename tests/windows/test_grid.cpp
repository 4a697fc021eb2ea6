#include "MapToolsFixture.h"
#include "TestPictures.h"

#include "DbGrid.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "Gauge.h"
#include "GridMarks.h"
#include "KestroApplication.h"
#include "MapImage.h"
#include "MapState.h"
#include "MessageBox.h"
#include "Settings.h"
#include "TypeText.h"
#include "Unitcord.h"
#include "Unitmain.h"
#include "Unitoptz.h"
#include "Unitposi.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <set>

namespace {
// Pixels no longer in the world map's blue.
int DrawnPixels(const QImage& picture, const QRect& area)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. A 10 by 10
    // area at 148, 38 covers columns 148 to 157 and rows 38 to 47.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += picture.pixel(x, y) != qRgb(0, 0, 255);
    return count;
}

const QRgb Red = qRgb(255, 0, 0);
const QRgb Lime = qRgb(0, 255, 0);
} // namespace

class TestGrid final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void okDrawsMeridiansAndParallels();
    void typedSpacingsAreBroughtIntoBounds_data();
    void typedSpacingsAreBroughtIntoBounds();
    void cancelDrawsNothing();
    void colourChangeDrawsOverTheOldGrid();
    void drawPositionsMarksEveryRow();
    void drawPositionsOnAnEmptyTable();
    void drawPositionsPictureIsUnchanged();
    void drawPositionsGaugeMovesByWholePercents();
    void drawPositionsPostsAPendingCellEdit_data();
    void drawPositionsPostsAPendingCellEdit();
    void largestScaleKeepsPixelsInRange();

private:
    void start(const QList<PositionRow>& positions = {});

    std::unique_ptr<MapToolsFolder> folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
};

void TestGrid::init()
{
    answerer = std::make_unique<ScriptedAnswerer>();
}

// The folder must exist before the main window is shown, and the two forms are built after it.
// Called without arguments, it gives the test an empty list of positions.
void TestGrid::start(const QList<PositionRow>& positions)
{
    folder = std::make_unique<MapToolsFolder>(positions);
    MapToolsFolder::ShowMainWindow();
    cordForm = new TcordForm;
    posiform = new Tposiform;
    answerer->clear();
}

// Qt Test runs this after a failed test too, so a check that returns early still gets its windows
// removed. The colour chooser is reset because a test may have installed its own. The windows go
// before the folder they were started on.
void TestGrid::cleanup()
{
    SetColorChooser({});
    delete posiform;
    posiform = nullptr;
    delete cordForm;
    cordForm = nullptr;
    delete mainform;
    answerer.reset();
    folder.reset();
}

void TestGrid::okDrawsMeridiansAndParallels()
{
    start();
    mainform->ShowGeographicCoordinates1->trigger();
    QVERIFY(cordForm->isVisible());
    QCOMPARE(cordForm->windowTitle(), QStringLiteral("Kestro 1.11 - Coordinates"));
    QCOMPARE(cordForm->SpinEdit1->value(), 5);
    QCOMPARE(cordForm->Label3->palette().color(QPalette::Window), QColor(Qt::red));
    cordForm->SpinEdit1->setValue(90);
    cordForm->SpinEdit2->setValue(45);
    QTest::mouseClick(cordForm->BitBtn1, Qt::LeftButton);
    QVERIFY(cordForm->isHidden());
    QVERIFY(MapModified);
    // Column 300 lies between the meridians at 270 and 360, so red there comes from parallels
    // alone: latitudes 90, 45, 0 and -45 give rows 0, 45, 90 and 135.
    const QImage& picture = mainform->Image1->picture();
    // 360 x 180 at one pixel per degree: the south pole's row 180 lies just off the picture.
    QCOMPARE(RowsOfColour(picture, 300, Red), (std::set<int>{0, 45, 90, 135}));
    // Row 160 lies between two parallels. Longitudes -180, -90, 0 and 90 give these columns;
    // longitude 180 would be column 360, just past the right edge.
    QCOMPARE(ColumnsOfColour(picture, 160, Red), (std::set<int>{0, 90, 180, 270}));
}

void TestGrid::typedSpacingsAreBroughtIntoBounds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("spacing");
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("negative") << "-4" << 1;
    QTest::newRow("above the bound") << "500" << 180;
}

void TestGrid::typedSpacingsAreBroughtIntoBounds()
{
    QFETCH(QString, typed);
    QFETCH(int, spacing);
    start();
    mainform->ShowGeographicCoordinates1Click();
    cordForm->SpinEdit1->setValue(90);
    // Selecting the old text first makes the typed characters replace it instead of joining it.
    cordForm->SpinEdit2->selectAll();
    QTest::keyClicks(cordForm->SpinEdit2, typed);
    QTest::keyClick(cordForm->SpinEdit2, Qt::Key_Return);
    QVERIFY(cordForm->isHidden());
    QTEST(cordForm->ParallelSpacing(), "spacing");
    cordForm->BitBtn1Click();
    std::set<int> expected;
    // With a spacing of 180 the loop yields latitudes -90 and 90; the first is row 180, off the
    // picture, so row 0 alone is expected. With a spacing of 1 it yields rows 0 to 179.
    for (int latitude = -90; latitude <= 90; latitude += spacing)
        if (90 - latitude < 180)
            expected.insert(90 - latitude);
    // Enter pressed OK already; the second OK draws the same grid over it. Column 302 lies
    // between meridians.
    QCOMPARE(RowsOfColour(mainform->Image1->picture(), 302, Red), expected);
}

void TestGrid::cancelDrawsNothing()
{
    start();
    // Held by value, so the snapshot keeps its pixels even if the picture is drawn on later.
    const QImage before = mainform->Image1->picture();
    mainform->ShowGeographicCoordinates1Click();
    QTest::mouseClick(cordForm->BitBtn2, Qt::LeftButton);
    QVERIFY(cordForm->isHidden());
    QCOMPARE(mainform->Image1->picture(), before);
    QVERIFY(!MapModified);
}

void TestGrid::colourChangeDrawsOverTheOldGrid()
{
    start();
    // The first grid uses the dialog's starting spacing of 5 for the meridians and leaves red on
    // columns 0, 5, 10 and so on.
    cordForm->BitBtn1Click();
    // Cancel in the colour dialog changes nothing.
    SetColorChooser([](QWidget*, TColor&) { return false; });
    cordForm->Button3Click();
    QCOMPARE(GridColor, clRed);
    // The chooser hands the new colour back through its reference argument, and returning true
    // stands for OK.
    SetColorChooser([](QWidget*, TColor& color) {
        color = clLime;
        return true;
    });
    cordForm->Button3Click();
    QCOMPARE(GridColor, clLime);
    QCOMPARE(cordForm->Label3->palette().color(QPalette::Window), QColor(Qt::green));
    cordForm->SpinEdit1->setValue(10);
    cordForm->BitBtn1Click();
    const QImage& picture = mainform->Image1->picture();
    // Every tenth meridian in the new colour, the old ones between them still red (right of
    // the parallels' labels).
    QCOMPARE(ColumnsOfColour(picture, 162, Lime, 30), Every(30, 350, 10));
    // Columns 40, 50 and so on were drawn over, which leaves 35, 45 up to 355. Row 162 is latitude
    // -72, which no parallel at a multiple of five crosses.
    QCOMPARE(ColumnsOfColour(picture, 162, Red, 30), Every(35, 355, 10));
}

void TestGrid::drawPositionsMarksEveryRow()
{
    // The numbers are longitude, then latitude: -30, 50 is pixel (150, 40) and 60, -20 is pixel
    // (240, 110). The areas checked below start two pixels left of and above those points.
    start({{"GANDR", "SHANWICK", -30, 50}, {"ABCDEFGHIJKL", "", 60, -20}});
    PositionFont.Color = clYellow;
    posiform->Table1->first();
    mainform->DrawPositions1->trigger();
    const QImage& picture = mainform->Image1->picture();
    QVERIFY(DrawnPixels(picture, QRect(148, 38, 10, 10)) > 0);
    QVERIFY(DrawnPixels(picture, QRect(238, 108, 10, 10)) > 0);
    QCOMPARE(DrawnPixels(picture, QRect(0, 130, 120, 50)), 0);
    QVERIFY(MapModified);
    QCOMPARE(mainform->Gauge1->Progress(), 100);
    QVERIFY(mainform->Gauge1->isHidden());
    QVERIFY(!mainform->BitBtn2->isHidden() && !mainform->BitBtn3->isHidden() &&
            !mainform->BitBtn4->isHidden());
    // The explorer's table is left on its last row.
    QCOMPARE(posiform->Table1->recNo(), 1);
}

void TestGrid::drawPositionsOnAnEmptyTable()
{
    start();
    const QImage before = mainform->Image1->picture();
    mainform->DrawPositions1Click();
    QCOMPARE(mainform->Image1->picture(), before);
    // The command marks the map as modified even when there was no row to draw.
    QVERIFY(MapModified);
    QVERIFY(mainform->Gauge1->isHidden());
    QVERIFY(!mainform->BitBtn4->isHidden());
}

// The picture of a fixed set of marks, overlapping, cut, partly off the map, as the drawing
// has always given it (fonts-liberation's Arial substitute).
void TestGrid::drawPositionsPictureIsUnchanged()
{
    QList<PositionRow> rows{{"ABCDEFGHIJKL", "", 0, 0}, {"EDGE", "OFF THE PICTURE", 179.5, -89.5}};
    for (int k = 0; k < 300; ++k)
        rows.append({QStringLiteral("P%1").arg(k), QStringLiteral("COMMENT NUMBER %1 OF MANY").arg(k),
                     -170.0 + (k * 37) % 340, -80.0 + (k * 53) % 160});
    start(rows);
    PositionFont.Color = clYellow;
    mainform->DrawPositions1->trigger();
    const QImage picture = mainform->Image1->picture().convertToFormat(QImage::Format_RGB32);
    const QByteArray hash = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()),
        QCryptographicHash::Sha1);
    QVERIFY(DrawnPixels(picture, picture.rect()) > 5000);
    QCOMPARE(hash.toHex(), QByteArray("edeaff3e8fb30ad5bea559465ddcd24bd3e6bdf2"));
}

namespace {
struct PaintCounter final : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

// 1,000 rows: the gauge is repainted as its percentage changes, not for every row.
void TestGrid::drawPositionsGaugeMovesByWholePercents()
{
    QList<PositionRow> rows;
    for (int k = 0; k < 1000; ++k)
        rows.append({QStringLiteral("P%1").arg(k), QString(), 0, 0});
    start(rows);
    QList<int> shown;
    connect(mainform->Gauge1, &QProgressBar::valueChanged, this,
            [&shown](int value) { shown.append(value); });
    PaintCounter counter;
    mainform->Gauge1->installEventFilter(&counter);
    mainform->DrawPositions1->trigger();
    QCOMPARE(shown.size(), 100);
    QCOMPARE(shown.first(), 1);
    QCOMPARE(shown.last(), 100);
    QVERIFY2(counter.paints <= 102, qPrintable(QString::number(counter.paints)));
}

void TestGrid::drawPositionsPostsAPendingCellEdit_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the field of record 5 in the file afterwards
    QTest::addColumn<QString>("message"); // the start of the error box; empty: none
    QTest::addColumn<bool>("drawn");
    QTest::newRow("a comment") << 1 << "PENDING EDIT"
                               << "PENDING EDIT"
                               << "" << true;
    // The refusal stops the command; the typed text waits in the cell.
    QTest::newRow("a longitude that is no number")
        << 2 << "abc"
        << "-25.00000000000"
        << "'abc' is not a valid number for field longitude" << false;
}

// A command of the main window that walks the explorer's table while a cell editor is open
// (a shortcut reaches it without the explorer losing the focus) posts the typed text first.
void TestGrid::drawPositionsPostsAPendingCellEdit()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(bool, drawn);
    QList<PositionRow> rows;
    for (int k = 1; k <= 8; ++k)
        rows.append(
            {QStringLiteral("POINT%1").arg(k), QStringLiteral("COMMENT %1").arg(k), -30.0 + k, 40.0 + k});
    start(rows);
    posiform->ShowWindow();
    QVERIFY(QTest::qWaitForWindowActive(posiform));
    TDBGrid* grid = posiform->DBGrid1;
    const QPoint cell =
        (grid->visualRect(grid->tableModel()->index(4, column)) & grid->viewport()->rect()).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeText(editor, typed);
    // The main menu's shortcut typed into the open cell: the explorer stays active.
    QTest::keyClick(editor, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(MapModified, drawn);
    QCOMPARE(posiform->Table1->recNo(), drawn ? 7 : 4);

    const auto table = std::make_unique<DbfTable>();
    table->setDatabaseName(folder->path(QString()));
    table->setTableName(QStringLiteral("AIRDATA.DBF"));
    table->open();
    QCOMPARE(table->valueAt(4, column).trimmed(), stored);
    if (drawn)
        QCOMPARE(grid->tableModel()->data(grid->tableModel()->index(4, column)).toString(), stored);
    else
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), typed);
    if (message.isEmpty()) {
        QVERIFY(answerer->records().isEmpty());
    } else {
        QCOMPARE(answerer->records().size(), 1);
        QVERIFY2(answerer->lastText().startsWith(message), qPrintable(answerer->lastText()));
    }
}

void TestGrid::largestScaleKeepsPixelsInRange()
{
    // An 18-byte world map centred on 0, 0 with the largest scale a 6-byte real holds: every
    // point but the centre lies some 10^38 pixels off the picture.
    folder = std::make_unique<MapToolsFolder>(
        QList<PositionRow>{{"CENTR", "centre", 0, 0}, {"NEAR", "ne", 1, 1}, {"FAR", "sw", -1, -1}});
    {
        // The inner block closes the file, and so flushes it, before the main window is shown and
        // reads the map. That is why this test cannot use start().
        QFile map(folder->path(QStringLiteral("map/world.map")));
        QVERIFY(map.open(QIODevice::WriteOnly));
        map.write(QByteArray(12, '\0') + QByteArray::fromHex("ffffffffff7f"));
    }
    MapToolsFolder::ShowMainWindow();
    cordForm = new TcordForm;
    posiform = new Tposiform;
    // Shows that the scale came from the file just written; otherwise the pixel checks below would
    // prove nothing about huge values.
    QVERIFY(MapScale > 1.7e38L);

    PositionFont.Color = clYellow;
    mainform->DrawPositions1->trigger();
    const QImage& marked = mainform->Image1->picture();
    // Only the centre's mark, its asterisk on pixel (180, 90).
    const QRect centreMark(176, 84, 184, 40);
    QVERIFY(DrawnPixels(marked, centreMark) > 0);
    // Equal counts mean that nothing was drawn outside the centre's area, so the marks at 1, 1 and
    // -1, -1 left no stray pixels.
    QCOMPARE(DrawnPixels(marked, marked.rect()), DrawnPixels(marked, centreMark));

    mainform->ShowGeographicCoordinates1Click();
    cordForm->SpinEdit1->setValue(90);
    cordForm->SpinEdit2->setValue(90);
    QTest::mouseClick(cordForm->BitBtn1, Qt::LeftButton);
    const QImage& picture = mainform->Image1->picture();
    // The prime meridian and the equator cross the picture through its centre; the other lines
    // and their labels lie far off it.
    QCOMPARE(ColumnsOfColour(picture, 160, Red), (std::set<int>{180}));
    QCOMPARE(RowsOfColour(picture, 300, Red), (std::set<int>{90}));
    // Column 180 is the prime meridian itself, so it is red from top to bottom, rows 0 to 179.
    QCOMPARE(RowsOfColour(picture, 180, Red), Every(0, 179, 1));
}

// The application's own object, so an error a command raises reaches its error box.
int main(int argc, char** argv)
{
    KestroApplication app(argc, argv);
    TestGrid test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_grid.moc"
