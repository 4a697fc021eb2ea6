/*
 * Fills in and confirms the centred-map dialog over a real main window, and also parses its zoom
 * text directly. Every test starts from a new program folder, main window and dialog, with
 * scripted answers standing in for the user at message boxes. The dialog is opened through the
 * main window's menu action, then OK is pressed. The outcome is read from the shared map state
 * (scale, centre, modified flag, file name), the picture and the recorded boxes.
 */
#include "MapToolsFixture.h"

#include "MapImage.h"
#include "MapState.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "Settings.h"
#include "Unitmain.h"
#include "Unittab2.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

namespace {
const QString DrawHint =
    QStringLiteral("To draw the map press 'Draw digitalised map'.\rTo draw the positions press "
                   "'Draw Positions'. Both in the Draw menu.");
}

class TestCentredMap final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void zoomText_data();
    void zoomText();
    void okBuildsTheMap();
    void badZoomClosesWithoutAMap_data();
    void badZoomClosesWithoutAMap();
    void badCoordinateKeepsTheDialogOpen();
    void modifiedMapIsOfferedForSaving();

private:
    void fillDialog(const QString& lat, const QString& lon, const QString& zoom);

    std::unique_ptr<MapToolsFolder> folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
};

void TestCentredMap::init()
{
    // The folder comes first because the main window is created on it. The answerer must exist
    // before the windows so that it catches their boxes, and it is cleared at the end so that
    // tests count only their own.
    folder = std::make_unique<MapToolsFolder>();
    answerer = std::make_unique<ScriptedAnswerer>();
    MapToolsFolder::ShowMainWindow();
    tab2form = new Ttab2form;
    answerer->clear();
}

void TestCentredMap::cleanup()
{
    // The windows are deleted while the answerer and the folder still exist, the reverse of their
    // creation.
    delete tab2form;
    tab2form = nullptr;
    delete mainform;
    answerer.reset();
    folder.reset();
}

void TestCentredMap::fillDialog(const QString& lat, const QString& lon, const QString& zoom)
{
    mainform->NewBlankMap1->trigger();
    QVERIFY(tab2form->isVisible());
    QCOMPARE(tab2form->windowTitle(), QStringLiteral("Kestro 1.11 - Centered Map"));
    tab2form->edit1->setText(lat);
    tab2form->Edit2->setText(lon);
    // Callers pass bare digits, and the edit mask adds the point and the unit: "0150" reads back
    // as "01.50 NM per pixel".
    tab2form->MaskEdit1->setText(zoom);
}

void TestCentredMap::zoomText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("scale"); // 0 for none
    // The scale is in pixels per degree and a degree of latitude is 60 NM, so 1.5 NM per pixel
    // gives 60 / 1.5 = 40.
    QTest::newRow("01.50") << "01.50 NM per pixel" << 40.0;
    QTest::newRow("1.5 between blanks") << " 1.5  NM per pixel" << 40.0;
    QTest::newRow("99.99") << "99.99 NM per pixel" << 60.0 / 99.99;
    QTest::newRow("00.01") << "00.01 NM per pixel" << 6000.0;
    QTest::newRow("zero") << "00.00 NM per pixel" << 0.0;
    QTest::newRow("empty") << "  .   NM per pixel" << 0.0;
    // Blanks around the number are accepted, as in the second row, but a blank inside it leaves no
    // number.
    QTest::newRow("blank before the point") << "1 .5  NM per pixel" << 0.0;
}

void TestCentredMap::zoomText()
{
    QFETCH(QString, text);
    QFETCH(double, scale);
    const auto result = CenteredMapScale(text);
    // An expected scale of 0 stands for an empty result, so presence is compared before the value
    // is read.
    QCOMPARE(result.has_value(), scale != 0.0);
    if (result)
        QCOMPARE(static_cast<double>(*result), scale);
    // The locale's separator stands between the digits, whatever the field shows.
    LocaleSettings::current().DecimalSeparator = QLatin1Char(',');
    // The comma does not leak into the next row, because init builds a new folder object that
    // resets the locale settings.
    QCOMPARE(CenteredMapScale(text).has_value(), scale != 0.0);
}

void TestCentredMap::okBuildsTheMap()
{
    // A colour set before the map is built lets the bottom right pixel show that the new picture
    // is filled right to its edge.
    BackColor = clTeal;
    fillDialog(QStringLiteral("N50 00.0"), QStringLiteral("W030 00.0"), QStringLiteral("0150"));
    QCOMPARE(tab2form->MaskEdit1->text(), QStringLiteral("01.50 NM per pixel"));
    QTest::mouseClick(tab2form->BitBtn1, Qt::LeftButton);
    QVERIFY(tab2form->isHidden());
    QCOMPARE(static_cast<double>(MapScale), 40.0);
    QCOMPARE(static_cast<double>(MapCenterLat), 50.0);
    QCOMPARE(static_cast<double>(MapCenterLong), -30.0);
    QVERIFY(MapModified);
    QCOMPARE(MapFileName, folder->path(QStringLiteral("map1.map")));
    QVERIFY(mainform->windowTitle().endsWith(QStringLiteral("| map1.map | N50 00.0 W030 00.0 1.50NM/pixel")));
    const QImage& picture = mainform->Image1->picture();
    QCOMPARE(picture.size(), mainform->ClientArea->size());
    QCOMPARE(picture.pixel(picture.width() - 1, picture.height() - 1), ToQColor(clTeal).rgb());
    // No save question for an unmodified map, only the hint.
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->lastText(), DrawHint);
    // The fields keep what was typed.
    mainform->NewBlankMap1Click();
    QCOMPARE(tab2form->edit1->text(), QStringLiteral("N50 00.0"));
}

void TestCentredMap::badZoomClosesWithoutAMap_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::newRow("zero") << "0000";
    QTest::newRow("empty") << "";
}

void TestCentredMap::badZoomClosesWithoutAMap()
{
    QFETCH(QString, zoom);
    // A copy, not a reference, so it still holds the old picture if the handler replaces it.
    const QImage before = mainform->Image1->picture();
    const QString mapName = MapFileName;
    fillDialog(QStringLiteral("N50 00.0"), QStringLiteral("W030 00.0"), zoom);
    tab2form->BitBtn1Click();
    QVERIFY(tab2form->isHidden());
    QVERIFY(answerer->records().isEmpty());
    // OK marks the map modified even though the zoom then yields no map; scale, file name and
    // picture stay as they were.
    QVERIFY(MapModified);
    QCOMPARE(static_cast<double>(MapScale), 1.0);
    QCOMPARE(MapFileName, mapName);
    QCOMPARE(mainform->Image1->picture(), before);
}

void TestCentredMap::badCoordinateKeepsTheDialogOpen()
{
    // X is no hemisphere letter, so the longitude is refused. Unlike a bad zoom, this leaves the
    // dialog open and the modified flag unset.
    fillDialog(QStringLiteral("N50 00.0"), QStringLiteral("X030 00.0"), QStringLiteral("0150"));
    tab2form->BitBtn1Click();
    QVERIFY(tab2form->isVisible());
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->records().first().kind, MsgKind::Error);
    QVERIFY(!MapModified);
    QCOMPARE(static_cast<double>(MapScale), 1.0);
    QCOMPARE(tab2form->Edit2->text(), QStringLiteral("X030 00.0"));
}

void TestCentredMap::modifiedMapIsOfferedForSaving()
{
    // Set by hand because the fixture starts with an unmodified map, for which no save question
    // comes.
    MapModified = true;
    fillDialog(QStringLiteral("S10 30.0"), QStringLiteral("E100 00.0"), QStringLiteral("1000"));
    // The answer is queued before OK, since the question is asked inside the handler. After "No"
    // the new map is still built, so the second box is the hint.
    answerer->answer(mrNo);
    tab2form->BitBtn1Click();
    QCOMPARE(answerer->records().size(), 2);
    QCOMPARE(answerer->records().first().kind, MsgKind::Confirmation);
    // "1000" reads as 10.00 NM per pixel: 60 / 10 = 6. The southern latitude is negative: -(10 +
    // 30 / 60) = -10.5.
    QCOMPARE(static_cast<double>(MapScale), 6.0);
    QCOMPARE(static_cast<double>(MapCenterLat), -10.5);
}

QTEST_MAIN(TestCentredMap)
#include "test_centredmap.moc"
