/*
 * Exercises the map modes that wait for a mouse press: centring, measuring a distance, adding a
 * position and dragging a band for a new map. A test arms a mode through its menu item or handler,
 * then sends presses and moves in picture pixels, mostly straight to the main window's mouse
 * handlers. Results are read from the shared mode flags and map state, the two dialogs that
 * receive coordinates, and the recorded message boxes. Several modes can be armed together, and
 * one press then serves them all.
 */
#include "MapToolsFixture.h"

#include "ClickModes.h"
#include "MapImage.h"
#include "MapState.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "Settings.h"
#include "Unitdibe.h"
#include "Unitmain.h"
#include "Unitposi.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {
const QString NotValid = QStringLiteral("Not a valid location. Please try again.");
const QString DrawHint =
    QStringLiteral("To draw the map press 'Draw digitalised map'.\rTo draw the positions press "
                   "'Draw Positions'. Both in the Draw menu.");
} // namespace

class TestClickModes final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void centreItemsSetTheScaleOfThePress_data();
    void centreItemsSetTheScaleOfThePress();
    void distanceTakesTwoValidPresses();
    void oneClickServesOriginAndAddPosition();
    void invalidPointKeepsAddPositionArmed();
    void onScreenMapFromBand();
    void bandWithoutWidthIgnoresThePress();
    void abortHidesBandInAnyState();
    void pressWithNothingArmedChangesNothing();
    void pointerReadOut();
    void mouseButtonsReachTheModes();

private:
    std::unique_ptr<MapToolsFolder> folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
};

void TestClickModes::init()
{
    folder = std::make_unique<MapToolsFolder>();
    answerer = std::make_unique<ScriptedAnswerer>();
    MapToolsFolder::ShowMainWindow();
    // The fixture creates only the main window, so the two dialogs that the presses fill are
    // created here. The answerer is cleared last, which lets tests count boxes from zero.
    dibeForm = new TdibeForm;
    posiform = new Tposiform;
    answerer->clear();
}

void TestClickModes::cleanup()
{
    // Dialogs and main window go before the answerer and the folder, the reverse of init.
    delete posiform;
    posiform = nullptr;
    delete dibeForm;
    dibeForm = nullptr;
    delete mainform;
    answerer.reset();
    folder.reset();
}

void TestClickModes::centreItemsSetTheScaleOfThePress_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("nmPerPixel");
    // The first item keeps the current scale of 1 pixel per degree, shown as 60 / 1 = 60 NM. The
    // others set 60 divided by their NM: 60 / 0.5 = 120.
    QTest::newRow("same zoom") << 0 << 1.0 << "60.00NM/pixel";
    QTest::newRow("0.5 NM") << 1 << 120.0 << "0.50NM/pixel";
    QTest::newRow("1 NM") << 2 << 60.0 << "1.00NM/pixel";
    QTest::newRow("10 NM") << 3 << 6.0 << "10.00NM/pixel";
    QTest::newRow("30 NM") << 4 << 2.0 << "30.00NM/pixel";
}

void TestClickModes::centreItemsSetTheScaleOfThePress()
{
    QFETCH(int, item);
    QFETCH(double, scale);
    QFETCH(QString, nmPerPixel);
    const QString mapName = MapFileName;
    const QSize pictureSize = mainform->Image1->picture().size();
    // A colour of its own lets the pixel checks tell the new blank picture from the world map.
    BackColor = clYellow;
    QVERIFY(!MapModified);
    // The item column of the test data indexes this array, so the order here must match the rows.
    QAction* const items[] = {mainform->Center111, mainform->Center211, mainform->Center311,
                              mainform->Center411, mainform->Center511};
    items[item]->trigger();
    // Choosing the item already marks the map modified, which is why the press brings up the save
    // question.
    QVERIFY(MapModified);
    QVERIFY(CenterOnClickPending);
    QVERIFY(answerer->records().isEmpty());
    QCOMPARE(MapScale, Real48(1.0L)); // nothing changes before the press

    // Queued before the press, because the question is asked while the press is handled.
    answerer->answer(mrNo);
    // With 1 pixel per degree, x 150 is longitude 150 - 180 = -30 and y 40 is latitude 90 - 40 =
    // 50.
    mainform->Image2MouseDown(Qt::LeftButton, 150, 40);
    QCOMPARE(static_cast<double>(MapCenterLat), 50.0);
    QCOMPARE(static_cast<double>(MapCenterLong), -30.0);
    QCOMPARE(static_cast<double>(MapScale), scale);
    QVERIFY(!CenterOnClickPending);
    QVERIFY(MapModified);
    QCOMPARE(MapFileName, mapName);
    QVERIFY(mainform->windowTitle().endsWith(QStringLiteral("N50 00.0 W030 00.0 ") + nmPerPixel));
    // The save question is asked although nothing else was changed, then the hint.
    QCOMPARE(answerer->records().size(), 2);
    QCOMPARE(answerer->records().at(0).kind, MsgKind::Confirmation);
    QCOMPARE(answerer->records().at(1).text, DrawHint);
    // Blank in the background colour; the picture keeps its size.
    const QImage& picture = mainform->Image1->picture();
    QCOMPARE(picture.size(), pictureSize);
    QCOMPARE(picture.pixel(10, 10), ToQColor(clYellow).rgb());
    // The last pixel of the 360 x 180 picture, so the blank reaches the far corner.
    QCOMPARE(picture.pixel(359, 179), ToQColor(clYellow).rgb());
}

void TestClickModes::distanceTakesTwoValidPresses()
{
    mainform->CalculateDistance1Click();
    QCOMPARE(answerer->lastText(), QStringLiteral("Click on the map location where the origin location is."));
    // Stage 1 waits for the origin, 2 for the destination, and 0 means that no distance is being
    // measured.
    QCOMPARE(DistanceClickStage, int16_t(1));

    mainform->Image2MouseDown(Qt::LeftButton, 150, 40);
    QCOMPARE(DistanceClickStage, int16_t(2));
    QCOMPARE(dibeForm->edit1->text(), QStringLiteral("N50 00.0"));
    QCOMPARE(dibeForm->edit6->text(), QStringLiteral("W030 00.0"));
    QCOMPARE(answerer->lastText(),
             QStringLiteral("Click on the map location where the destination location is."));
    // The origin is filled in already, but the dialog shows only after the second valid press.
    QVERIFY(dibeForm->isHidden());

    // The north pole's row is no valid point: the stage stays, no origin is taken instead.
    mainform->Image2MouseDown(Qt::LeftButton, 150, 0);
    QCOMPARE(answerer->lastText(), NotValid);
    QCOMPARE(answerer->records().last().kind, MsgKind::Warning);
    QCOMPARE(DistanceClickStage, int16_t(2));
    QCOMPARE(dibeForm->edit1->text(), QStringLiteral("N50 00.0"));

    // The count shows that the second press ends the measurement without also being handled as a
    // new origin, which would bring up another prompt.
    const int boxes = answerer->records().size();
    mainform->Image2MouseDown(Qt::LeftButton, 150, 50);
    QCOMPARE(DistanceClickStage, int16_t(0));
    QCOMPARE(answerer->records().size(), boxes); // not also an origin press
    QCOMPARE(dibeForm->edit2->text(), QStringLiteral("N40 00.0"));
    QCOMPARE(dibeForm->edit7->text(), QStringLiteral("W030 00.0"));
    QVERIFY(dibeForm->isVisible());
    // From 50 N to 40 N on one meridian is 10 degrees of 60 NM each, 600 NM, heading due south.
    QCOMPARE(dibeForm->Edit3->text(), QStringLiteral("Distance: 600NM / Bearing: 180degrees"));
}

void TestClickModes::oneClickServesOriginAndAddPosition()
{
    // Coordinates must keep their decimal point even when the locale uses a comma, as the "N45
    // 30.0" below shows.
    LocaleSettings::current().DecimalSeparator = QLatin1Char(',');
    // Both modes are armed before the single press.
    mainform->CalculateDistance1Click();
    mainform->AddPosition1Click();
    QCOMPARE(answerer->lastText(), QStringLiteral("Click on the map location you want to add the position."));
    answerer->clear();
    // 45.5 N, 20.25 E on a map of 4 pixels per degree.
    MapScale = 4.0L;
    // 20.25 x 4 = 81 pixels right of the centre and 45.5 x 4 = 182 above it. That makes y
    // negative, outside the picture, which works because the handler is called directly.
    mainform->Image2MouseDown(Qt::LeftButton, 180 + 81, 90 - 182);
    QCOMPARE(DistanceClickStage, int16_t(2));
    QVERIFY(!AddPositionPending);
    QCOMPARE(dibeForm->edit1->text(), QStringLiteral("N45 30.0"));
    QCOMPARE(dibeForm->edit6->text(), QStringLiteral("E020 15.0"));
    // Only the prompt for the destination; adding the position shows its dialog instead of a box.
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->lastText(),
             QStringLiteral("Click on the map location where the destination location is."));
    QCOMPARE(posiform->edit4->text(), QStringLiteral("N45 30.0"));
    QCOMPARE(posiform->Edit5->text(), QStringLiteral("E020 15.0"));
    QVERIFY(posiform->isVisible());
}

void TestClickModes::invalidPointKeepsAddPositionArmed()
{
    mainform->AddPosition1Click();
    // Longitude -180 lies on the limit and is refused, just as the pole is. The mode stays armed,
    // so the user can press again.
    mainform->Image2MouseDown(Qt::LeftButton, 0, 90); // longitude -180
    QCOMPARE(answerer->lastText(), NotValid);
    QVERIFY(AddPositionPending);
    QVERIFY(posiform->isHidden());
    mainform->Image2MouseDown(Qt::LeftButton, 200, 90);
    QVERIFY(!AddPositionPending);
    // On the equator a blank takes the place of the hemisphere letter.
    QCOMPARE(posiform->edit4->text(), QStringLiteral(" 00 00.0"));
    QCOMPARE(posiform->Edit5->text(), QStringLiteral("E020 00.0"));
}

void TestClickModes::onScreenMapFromBand()
{
    mainform->NewRectMap1Click();
    QVERIFY(answerer->records().isEmpty()); // nothing to save yet
    QVERIFY(OnScreenMapPending);
    // Arming marks the map modified, but the save question depends on the state before that, so
    // none was asked.
    QVERIFY(MapModified);
    QVERIFY(mainform->Bevelmap->isHidden());

    // The first press starts a band 5 pixels wide; 5 x 180 / 360 = 2.5 rounds to 2.
    mainform->Image2MouseDown(Qt::LeftButton, 100, 50);
    QVERIFY(!mainform->Bevelmap->isHidden());
    QCOMPARE(mainform->Bevelmap->geometry(), QRect(100, 50, 5, 2));
    mainform->Image2MouseMove(190, 60);
    // The width follows the pointer, 190 - 100 = 90, and the height follows the width, 90 x 180 /
    // 360 = 45. The pointer's y of 60 plays no part.
    QCOMPARE(mainform->Bevelmap->geometry(), QRect(100, 50, 90, 45));

    const int clientWidth = mainform->ClientArea->width();
    mainform->Image2MouseDown(Qt::LeftButton, 190, 95);
    QVERIFY(!OnScreenMapPending);
    QVERIFY(mainform->Bevelmap->isHidden());
    // The centre of the band 90 x 45 ending at (190, 95) is pixel (145, 72.5 -> 72).
    QCOMPARE(static_cast<double>(MapCenterLat), 18.0);
    // On the old map, pixel (145, 72) is latitude 90 - 72 = 18 and longitude 145 - 180 = -35.
    QCOMPARE(static_cast<double>(MapCenterLong), -35.0);
    // The band spans 90 degrees at 1 pixel per degree, and the new map stretches them over the
    // client width.
    QCOMPARE(MapScale, Real48(static_cast<long double>(clientWidth) / 90));
    // Unlike centring by a press, which keeps the picture's size, a map from a band takes the size
    // of the client area.
    QCOMPARE(mainform->Image1->picture().size(), mainform->ClientArea->size());
    QCOMPARE(MapFileName, folder->path(QStringLiteral("map1.map")));
    QVERIFY(mainform->windowTitle().contains(QStringLiteral("| map1.map |")));
    QVERIFY(MapModified);
    QCOMPARE(answerer->lastText(), DrawHint);
}

void TestClickModes::bandWithoutWidthIgnoresThePress()
{
    // Another menu handler that arms the same band mode.
    mainform->RectangularMap1Click();
    mainform->Image2MouseDown(Qt::LeftButton, 100, 50);
    mainform->Image2MouseMove(90, 50);
    // Left of its start the band shrinks to width 0 rather than turning negative. The new scale
    // divides by this width, so such a press must be ignored.
    QCOMPARE(mainform->Bevelmap->width(), 0);
    const Real48 scale = MapScale;
    mainform->Image2MouseDown(Qt::LeftButton, 90, 50);
    // The ignored press neither disarms the mode nor hides the band, so the user can go on
    // dragging.
    QVERIFY(OnScreenMapPending);
    QVERIFY(!mainform->Bevelmap->isHidden());
    QCOMPARE(MapScale, scale);
    QVERIFY(answerer->records().isEmpty());
    // Grown to the right again, the band selects.
    mainform->Image2MouseMove(110, 50);
    // The band is now 110 - 100 = 10 pixels wide and 5 high, enough for a scale.
    mainform->Image2MouseDown(Qt::LeftButton, 110, 55);
    QVERIFY(!OnScreenMapPending);
}

void TestClickModes::abortHidesBandInAnyState()
{
    // Aborting with nothing armed must leave the state as it is.
    mainform->AbortRectMapClick();
    QVERIFY(!MapModified);
    QVERIFY(mainform->Bevelmap->isHidden());

    mainform->NewRectMap1Click();
    mainform->Image2MouseDown(Qt::LeftButton, 100, 50);
    QVERIFY(!mainform->Bevelmap->isHidden());
    mainform->AbortRectMap->trigger();
    QVERIFY(!OnScreenMapPending);
    // Arming had set the flag, and aborting takes it back.
    QVERIFY(!MapModified);
    QVERIFY(mainform->Bevelmap->isHidden());
    // A press afterwards starts no band.
    mainform->Image2MouseDown(Qt::LeftButton, 100, 50);
    QVERIFY(mainform->Bevelmap->isHidden());
}

void TestClickModes::pressWithNothingArmedChangesNothing()
{
    // Copied so that it keeps the pixels from before the presses.
    const QImage before = mainform->Image1->picture();
    const QString caption = mainform->windowTitle();
    mainform->Image2MouseDown(Qt::LeftButton, 150, 40);
    mainform->Image2MouseDown(Qt::RightButton, 0, 0);
    QVERIFY(answerer->records().isEmpty());
    QCOMPARE(mainform->Image1->picture(), before);
    QCOMPARE(mainform->windowTitle(), caption);
    QCOMPARE(MapScale, Real48(1.0L));
    QVERIFY(!MapModified);
    QVERIFY(dibeForm->isHidden());
    QVERIFY(mainform->Bevelmap->isHidden());
}

void TestClickModes::pointerReadOut()
{
    mainform->Image2MouseMove(150, 40);
    QCOMPARE(mainform->curlat->text(), QStringLiteral("N50 00.0"));
    QCOMPARE(mainform->curlong->text(), QStringLiteral("W030 00.0"));
    // Beyond the pole on a map zoomed out to half a pixel per degree: labels stay.
    MapScale = 0.5L;
    // y 10 is 80 pixels above the centre, and 80 / 0.5 gives latitude 160, which is no position;
    // the labels keep the last valid one.
    mainform->Image2MouseMove(180, 10);
    QCOMPARE(mainform->curlat->text(), QStringLiteral("N50 00.0"));
    QCOMPARE(mainform->curlong->text(), QStringLiteral("W030 00.0"));
    // A damaged map file's tiny scale puts every pixel beyond what a position holds: moving
    // the pointer over the picture shows no box and leaves the read-out.
    const uint8_t tiny[6] = {0x01, 0x01, 0x00, 0x20, 0x31, 0x00};
    MapScale = Real48::fromBytes(tiny);
    // Sent as mouse events to the picture widget, so the route from the widget to the handler is
    // covered as well.
    QTest::mouseMove(mainform->Image1, QPoint(30, 20));
    QTest::mouseMove(mainform->Image1, QPoint(60, 30));
    QVERIFY(answerer->records().isEmpty());
    QCOMPARE(mainform->curlat->text(), QStringLiteral("N50 00.0"));
    QCOMPARE(mainform->curlong->text(), QStringLiteral("W030 00.0"));
}

void TestClickModes::mouseButtonsReachTheModes()
{
    // Pressed on the picture itself, with the right button too.
    mainform->Center311Click();
    // Answers the save question that the centring press will ask.
    answerer->answer(mrNo);
    QTest::mousePress(mainform->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(150, 40));
    QCOMPARE(static_cast<double>(MapScale), 60.0);
    mainform->AddPosition1Click();
    // The picture kept its size, so (180, 90) is still its middle and now stands for the new
    // centre, N50 W030, a valid point.
    QTest::mousePress(mainform->Image1, Qt::RightButton, Qt::NoModifier, QPoint(180, 90));
    QVERIFY(!AddPositionPending);
    QVERIFY(posiform->isVisible());
    // If the right press opened a popup menu, it is closed before cleanup deletes the main window.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

QTEST_MAIN(TestClickModes)
#include "test_clickmodes.moc"
