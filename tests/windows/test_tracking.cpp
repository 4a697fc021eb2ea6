#include "AppPaths.h"
#include "Clock.h"
#include "FlightLabel.h"
#include "FlightSlots.h"
#include "LocaleSettings.h"
#include "MapImage.h"
#include "MapState.h"
#include "MediaPlayer.h"
#include "MessageBox.h"
#include "SessionLog.h"
#include "Settings.h"
#include "TestProgramFolder.h"
#include "TrackingClock.h"
#include "Unitmain.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
QDateTime PcTime(const char* hhmmss)
{
    return QDateTime(QDate(2024, 3, 1), QTime::fromString(hhmmss, "hh:mm:ss"));
}

// A short burst of silence as an 8-bit mono wave file.
void WriteWave(const QString& fileName)
{
    const QByteArray samples(800, char(0x80));
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1)
        << quint16(8);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), int(samples.size()));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Slot k on a leg from 50N 30W at t1 to 50N 20W at t2, then a third position at t3.
void SetFlight(int k, const char* callsign, const char* t1, const char* t2, const char* t3 = "14:00")
{
    ClearSlot(k);
    TFlightSlot& s = Slots[k];
    s.Callsign = callsign;
    s.FlightLevel = "350";
    s.Mach = "M082";
    s.AircraftType = "B744";
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
    const char* times[] = {t1, t2, t3};
    const long double longs[] = {-30, -20, -10};
    for (int i = 0; i < 3; ++i) {
        s.PosName[i] = names[i];
        s.PosTime[i] = times[i];
        s.PosLat[i] = 50.0L;
        s.PosLong[i] = longs[i];
    }
}
} // namespace

class TestTracking final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void labelPlacedWithCaptionHintAndSymbol();
    void showItemsShapeTheCaption();
    void pictureEdges_data();
    void pictureEdges();
    void alertColourAndSoundOncePerAlert();
    void noSoundWithSoundOff();
    void missingSoundFileReportedOnce();
    void clockLabelsAndMinuteAdvance();
    void trackingOffHidesLabels();
    void logLoadAndSaveHideLabelsAndRestartTimers();

private:
    void startTracking();
    TFlightLabel* label(int k) { return FlightLabels[k].data(); }

    TestProgramFolder folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
    std::unique_ptr<FakeClock> clock;
    Tmainform* form = nullptr;
};

void TestTracking::initTestCase()
{
    QVERIFY(folder.isValid());
}

void TestTracking::init()
{
    LocaleSettings::current().resetToDefaults();
    ResetSettingsToDefaults();
    ResetSlots();
    for (int k = 1; k <= SlotCount; ++k)
        ClearSlot(k);
    WriteWave(ProgramFolder() + "/alert.wav");
    // A world map of one pixel per degree, 360 x 120, centred on 0, 0.
    ResetMapState();
    MapScale = 1.0L;
    QImage picture(360, 120, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    WriteMapFile(ProgramFolder() + "/map/world.map");
    SaveMapPicture(picture, ProgramFolder() + "/map/world.bmp");
    LogFileName = ProgramFolder() + "/log/log1.log";
    SaveLogFile();

    answerer = std::make_unique<ScriptedAnswerer>();
    clock = std::make_unique<FakeClock>(PcTime("12:30:00"));
    form = new Tmainform;
    form->show();
    form->Timer1->stop();
    form->Timer3->stop();
    MapCenterLat = 0.0L;
    MapCenterLong = 0.0L;
    MapScale = 1.0L;
    SetMapPictureSize(360, 120);
    form->Image1->setPicture(picture);
    answerer->clear();
    TMediaPlayer::ClearRequestLog();
}

void TestTracking::cleanup()
{
    delete form;
    form = nullptr;
    clock.reset();
    answerer.reset();
}

void TestTracking::startTracking()
{
    QVERIFY(!form->StartTracking1->isChecked());
    form->StartTracking1->trigger();
    QVERIFY(form->StartTracking1->isChecked());
}

void TestTracking::labelPlacedWithCaptionHintAndSymbol()
{
    for (int k = 1; k <= SlotCount; ++k) {
        QVERIFY(label(k));
        QVERIFY(label(k)->isHidden());
    }
    SetFlight(1, "BAW123", "12:00", "13:00");
    startTracking();
    // Nothing shows before the first estimation pass.
    QVERIFY(label(1)->isHidden());
    form->Timer1Timer();

    TFlightLabel* l = label(1);
    QVERIFY(l->isVisible());
    QVERIFY(label(2)->isHidden());
    // Half way at 50N 25W: column 155, row 10, and pixel (5, 5) of the label lies on it.
    QCOMPARE(l->pos(), form->Image1->pos() + QPoint(155 - 5, 10 - 5));
    QCOMPARE(l->parentWidget(), form->ClientArea);
    QCOMPARE(l->caption(), QStringLiteral("\r  |\r  BAW123\r  350"));
    QCOMPARE(l->hint(), QStringLiteral("BAW123: ToNext(00:30:00) N50 00.0 W025 00.0\r"
                                       "ALPHA (12:00:00) ->BRAVO (13:00:00) \r"
                                       "B744 FL350 385NM 86deg 385Knt"));
    QVERIFY(l->toolTip().contains(QLatin1Char('\n')));
    QCOMPARE(l->fontColor(), FlightFont.Color);
    QCOMPARE(l->headingSector(), 4);

    // The eastbound symbol is in the label's own painting, in the pen colour.
    const QImage painted = l->grab().toImage();
    QCOMPARE(QColor(painted.pixel(5, 4)), ToQColor(FlightFont.Color));
    // The wing and tailplane tips are segment end points, left unpainted.
    QVERIFY(QColor(painted.pixel(0, 6)) != ToQColor(FlightFont.Color));
    QVERIFY(QColor(painted.pixel(0, 2)) != ToQColor(FlightFont.Color));
}

void TestTracking::showItemsShapeTheCaption()
{
    SetFlight(1, "BAW123", "12:00", "13:00");
    startTracking();
    form->FlightNumber->setChecked(false);
    form->FlightLevel1->setChecked(true);
    form->MachNumber1->setChecked(false);
    form->AircraftType1->setChecked(true);
    form->Timer1Timer();
    QCOMPARE(label(1)->caption(), QStringLiteral("\r  |\r  350  B744"));
    const int oneLineHeight = label(1)->height();
    form->FlightNumber->setChecked(true);
    form->MachNumber1->setChecked(true);
    form->Timer1Timer();
    QCOMPARE(label(1)->caption(), QStringLiteral("\r  |\r  BAW123\r  350  M082\r  B744"));
    // The label follows its caption.
    QVERIFY(label(1)->height() > oneLineHeight);
}

void TestTracking::pictureEdges_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<bool>("shown");
    // The picture is 120 rows high: row 120 is latitude -60.
    QTest::newRow("on the bottom edge") << -60.0 << true;
    QTest::newRow("one row below it") << -61.0 << false;
    QTest::newRow("above the top edge") << 70.0 << true;
}

void TestTracking::pictureEdges()
{
    QFETCH(double, latitude);
    QFETCH(bool, shown);
    SetFlight(1, "BAW123", "12:00", "13:00");
    startTracking();
    form->Timer1Timer();
    const QString caption = label(1)->caption();
    const QPoint place = label(1)->pos();
    Slots[1].PosLat[0] = latitude;
    Slots[1].PosLat[1] = latitude;
    Slots[1].FlightLevel = "390";
    form->Timer1Timer();
    QCOMPARE(label(1)->isVisible(), shown);
    if (!shown) {
        // Hidden, the label keeps what it showed.
        QCOMPARE(label(1)->caption(), caption);
        QCOMPARE(label(1)->pos(), place);
    } else {
        QCOMPARE(label(1)->y(), form->Image1->y() + int(60 - latitude) - 5);
    }
}

void TestTracking::alertColourAndSoundOncePerAlert()
{
    AlertColor = clYellow;
    SetFlight(1, "BAW123", "12:00", "12:31");
    SetFlight(2, "DLH400", "12:00", "13:00");
    startTracking();
    clock->set(PcTime("12:30:00")); // 60 s to go, one more than the alert time: normal
    form->Timer1Timer();
    QCOMPARE(label(1)->fontColor(), FlightFont.Color);
    QVERIFY(TMediaPlayer::RequestLog().isEmpty());

    clock->set(PcTime("12:30:01")); // 59 s: alert
    form->Timer1Timer();
    QCOMPARE(label(1)->fontColor(), AlertColor);
    QCOMPARE(label(1)->penColor(), AlertColor);
    QCOMPARE(label(2)->fontColor(), FlightFont.Color);
    QCOMPARE(TMediaPlayer::RequestLog(), QStringList{ProgramFolder() + "/alert.wav"});
    form->Timer1Timer();
    clock->set(PcTime("12:30:30"));
    form->Timer1Timer();
    QCOMPARE(TMediaPlayer::RequestLog().size(), 1);

    // Past its next time the flight is nearly a day away from it: normal again.
    clock->set(PcTime("12:31:01"));
    form->Timer1Timer();
    QCOMPARE(label(1)->fontColor(), FlightFont.Color);

    // With the alert colour equal to the normal one, the sound comes at every alert pass.
    AlertColor = FlightFont.Color;
    clock->set(PcTime("12:30:10"));
    form->Timer1Timer();
    form->Timer1Timer();
    QCOMPARE(TMediaPlayer::RequestLog().size(), 3);
}

void TestTracking::noSoundWithSoundOff()
{
    AlertColor = clYellow;
    SetFlight(1, "BAW123", "12:00", "12:30:30");
    form->Sound1->setChecked(false);
    startTracking();
    form->Timer1Timer();
    QCOMPARE(label(1)->fontColor(), AlertColor);
    // Sound switched on during an alert already begun: nothing for that alert.
    form->Sound1->setChecked(true);
    form->Timer1Timer();
    QVERIFY(TMediaPlayer::RequestLog().isEmpty());
    // A label never shown before whose first pass is in alert sounds.
    SetFlight(3, "AFR001", "12:00", "12:30:40");
    form->Timer1Timer();
    QCOMPARE(TMediaPlayer::RequestLog().size(), 1);
}

void TestTracking::missingSoundFileReportedOnce()
{
    AlertColor = clYellow;
    QVERIFY(QFile::remove(ProgramFolder() + "/alert.wav"));
    SetFlight(1, "BAW123", "12:00", "12:30:30");
    SetFlight(2, "DLH400", "12:00", "13:00");
    startTracking();
    QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, form->Timer1Timer());
    // The pass stopped before the label took the alert colour or the next slot was placed.
    QCOMPARE(label(1)->fontColor(), FlightFont.Color);
    QVERIFY(label(2)->isHidden());
    // The same failure is not raised again: the pass goes on without the sound.
    form->Timer1Timer();
    QCOMPARE(label(1)->fontColor(), AlertColor);
    QVERIFY(label(2)->isVisible());
    QVERIFY(TMediaPlayer::RequestLog().isEmpty());
}

void TestTracking::clockLabelsAndMinuteAdvance()
{
    UtcOffset = 5;
    clock->set(PcTime("21:00:05"));
    form->Timer3Timer();
    QCOMPARE(form->utclabel->text(), QStringLiteral("02:00:05 UTC  "));
    QCOMPARE(form->utcLabel2->text(), QStringLiteral("21:00:05 LOCAL"));

    UtcOffset = 0;
    SetFlight(1, "BAW123", "12:00", "12:35", "12:36");
    clock->set(PcTime("12:34:27"));
    startTracking();
    clock->set(PcTime("12:35:00"));
    form->Timer3Timer();
    QCOMPARE(Slots[1].Present.text(), QStringLiteral("1"));
    // The label follows at the next estimation pass: BRAVO to CHARLIE.
    form->Timer1Timer();
    QVERIFY(label(1)->hint().contains(QStringLiteral("BRAVO (12:35:00) ->CHARLIE (12:36:00) ")));
    // No tick at 12:36:00; at 12:37:00 the missed minute is processed too.
    clock->set(PcTime("12:37:00"));
    form->Timer3Timer();
    QCOMPARE(Slots[1].Present.text(), QStringLiteral("2"));
    form->Timer1Timer();
    QVERIFY(label(1)->isHidden());
}

void TestTracking::trackingOffHidesLabels()
{
    SetFlight(1, "BAW123", "12:00", "13:00");
    SetFlight(2, "DLH400", "12:00", "13:00");
    startTracking();
    form->Timer1Timer();
    QVERIFY(label(1)->isVisible() && label(2)->isVisible());
    form->StartTracking1->trigger();
    QVERIFY(!form->StartTracking1->isChecked());
    QVERIFY(label(1)->isHidden() && label(2)->isHidden());
    const QString present = Slots[1].Present.text();
    form->Timer1Timer();
    QVERIFY(label(1)->isHidden());
    QCOMPARE(Slots[1].Present.text(), present);
}

void TestTracking::logLoadAndSaveHideLabelsAndRestartTimers()
{
    SetFlight(1, "BAW123", "12:00", "13:00");
    startTracking();
    form->Timer1Timer();
    QVERIFY(label(1)->isVisible());
    SaveLogFile();
    QVERIFY(form->Timer1->isActive() && form->Timer3->isActive());
    QVERIFY(label(1)->isVisible());

    form->Timer1->stop();
    form->Timer3->stop();
    LoadLogFile();
    QVERIFY(label(1)->isHidden());
    QVERIFY(form->Timer1->isActive() && form->Timer3->isActive());
    // The loaded flight comes back at the next pass.
    form->Timer1Timer();
    QVERIFY(label(1)->isVisible());
}

QTEST_MAIN(TestTracking)
#include "test_tracking.moc"
