// The windows under the locales a user really has: the C library's locale and Qt's set, the
// program's locale settings filled from them as at start-up, the windows made afterwards.

#include "ClickModes.h"
#include "Clock.h"
#include "FakeTimeService.h"
#include "FlightSlots.h"
#include "LocaleSettings.h"
#include "MapImage.h"
#include "MapState.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "SetTimeDate.h"
#include "Settings.h"
#include "Startup.h"
#include "TestLocales.h"
#include "TestProgramFolder.h"
#include "TestTables.h"
#include "Unitdibe.h"
#include "Unitlogf.h"
#include "Unitmain.h"
#include "Unittime.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

void AddLocaleRows()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("longTime"); // 12:58:58 in the long time format
    QTest::addColumn<QString>("dateText"); // 5 February 2026 in the date window
    QTest::newRow("C") << "C"
                       << "."
                       << "12:58:58"
                       << "05/02/26";
    QTest::newRow("de_DE") << "de_DE.UTF-8"
                           << ","
                           << "12:58:58"
                           << "05.02.26";
    QTest::newRow("en_US") << "en_US.UTF-8"
                           << "."
                           << "12:58:58 PM"
                           << " 2/ 5/26";
}

QWidget* Focused()
{
    return QApplication::focusWidget();
}

// The pointer moved over a widget, as the window system reports it; from a point beside, as a
// move to where the pointer last was is no move.
void MovePointer(QWidget* widget, QPoint at)
{
    QWidget* window = widget->window();
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at + QPoint(1, 1)));
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at));
}

// The whole text of a label lies inside it.
bool ShowsWholeText(const QLabel* label)
{
    return label->fontMetrics().horizontalAdvance(label->text().trimmed()) <= label->width();
}

} // namespace

class TestLocaleWindows final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mapTextsAndDistanceWithMouse_data() { AddLocaleRows(); }
    void mapTextsAndDistanceWithMouse();
    void clocksShowTheirWholeText_data() { AddLocaleRows(); }
    void clocksShowTheirWholeText();
    void estimateTimesStoresA24HourTime_data() { AddLocaleRows(); }
    void estimateTimesStoresA24HourTime();
    void dateWindowSetsWhatItShows_data() { AddLocaleRows(); }
    void dateWindowSetsWhatItShows();

private:
    // The main window on a world map of 8 pixels per degree (2880 x 1440 would be the whole
    // world; 360 x 180 of it, centred on 0, 0): pixel (x, y) lies at latitude (90 - y) / 8
    // and longitude (x - 180) / 8.
    void showMainWindowOnMap();

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
};

void TestLocaleWindows::init()
{
    folder = std::make_unique<TestProgramFolder>();
    QVERIFY(folder->isValid());
    folder->writeEmptyLog();
    folder->writeReferenceTables();
    folder->writeDataTexts();
    folder->writeMap(QStringLiteral("world.map"), 0, 0, 8, QSize(360, 180), Qt::blue);
    ResetMapState();
    ResetClickModes();
    ResetSettingsToDefaults();
    ResetSlots();
    QDir::setCurrent(folder->path());
    answerer = std::make_unique<ScriptedAnswerer>();
}

void TestLocaleWindows::cleanup()
{
    DestroyWindows();
    answerer.reset();
    folder.reset();
}

void TestLocaleWindows::showMainWindowOnMap()
{
    CreateWindows();
    QVERIFY(mainform && dibeForm);
    mainform->setWindowState(Qt::WindowNoState);
    mainform->resize(640, 480);
    mainform->show();
    mainform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainform));
    QVERIFY2(answerer->records().isEmpty(), qPrintable(answerer->lastText()));
}

void TestLocaleWindows::mapTextsAndDistanceWithMouse()
{
    QFETCH(QString, locale);
    QFETCH(QString, decimal);
    KESTRO_UNDER_LOCALE(locale);
    showMainWindowOnMap();
    const auto withDecimal = [&decimal](const char* text) {
        return QString::fromLatin1(text).replace(QLatin1Char('.'), decimal);
    };
    QVERIFY(mainform->windowTitle().endsWith(withDecimal(" 00 00.0  000 00.0 7.50NM/pixel")));

    // The pointer read-out, minutes below 10 included.
    MovePointer(mainform->Image1, QPoint(13, 9));
    QCOMPARE(mainform->curlat->text(), withDecimal("N10 07.5"));
    QCOMPARE(mainform->curlong->text(), withDecimal("W020 52.5"));
    QVERIFY(ShowsWholeText(mainform->curlat));
    QVERIFY(ShowsWholeText(mainform->curlong));

    // Point Position with Mouse: the window's edits hold a point, as their masks do.
    dibeForm->show();
    dibeForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dibeForm));
    QTest::mouseClick(dibeForm->Button1, Qt::LeftButton);
    QVERIFY(dibeForm->isHidden());
    QTest::mousePress(mainform->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(13, 9));
    QTest::mousePress(mainform->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(93, 49));
    QVERIFY(dibeForm->isVisible());
    QCOMPARE(dibeForm->edit1->text(), QStringLiteral("N10 07.5"));
    QCOMPARE(dibeForm->edit6->text(), QStringLiteral("W020 52.5"));
    QCOMPARE(dibeForm->edit2->text(), QStringLiteral("N05 07.5"));
    QCOMPARE(dibeForm->edit7->text(), QStringLiteral("W010 52.5"));
    QCOMPARE(dibeForm->Edit3->text(), QStringLiteral("Distance: 666NM / Bearing: 116degrees"));
    // Only the two prompts: no box refused a coordinate.
    QCOMPARE(answerer->records().size(), 2);
    QCOMPARE(answerer->records().last().kind, MsgKind::Information);
}

void TestLocaleWindows::clocksShowTheirWholeText()
{
    QFETCH(QString, locale);
    QFETCH(QString, longTime);
    KESTRO_UNDER_LOCALE(locale);
    FakeClock clock(QDateTime(QDate(2026, 2, 5), QTime(12, 58, 58)));
    showMainWindowOnMap();
    // The clock timer's next tick.
    QTRY_COMPARE(mainform->utcLabel2->text(), longTime + QStringLiteral(" LOCAL"));
    QVERIFY(mainform->utclabel->text().endsWith(QStringLiteral(" UTC  ")));

    QWidget* panel = mainform->Panel3;
    for (const QLabel* label :
         {mainform->utclabel, mainform->utcLabel2, mainform->curlat, mainform->curlong}) {
        QVERIFY2(ShowsWholeText(label), qPrintable(label->text()));
        QVERIFY(panel->contentsRect().contains(label->geometry()));
    }
    const QLabel* utc = mainform->utclabel;
    QVERIFY(utc->x() + utc->fontMetrics().horizontalAdvance(utc->text().trimmed()) <
            mainform->utcLabel2->x());
    QVERIFY(mainform->curlat->x() >= mainform->Label1->geometry().right());
    // The panel keeps its place at the right of the window.
    QCOMPARE(panel->geometry().right() + 1, mainform->ClientArea->width() - 15);
}

void TestLocaleWindows::estimateTimesStoresA24HourTime()
{
    QFETCH(QString, locale);
    KESTRO_UNDER_LOCALE(locale);
    QFile sample(QStringLiteral(KESTRO_PROGRAM_DIR "/log/sample1.log"));
    QVERIFY2(sample.open(QIODevice::ReadOnly), "build kestro_data first");
    folder->writeFile(QStringLiteral("log/log1.log"), sample.readAll());
    showMainWindowOnMap();
    QVERIFY(logfform);

    // F2, then Ctrl+T in the manual-mode window: BAW117's last position, LOACH, gets its time.
    QTest::keyClick(Focused(), Qt::Key_F2);
    QVERIFY(QTest::qWaitForWindowActive(logfform));
    QCOMPARE(CurrentSlot, short(1));
    QCOMPARE(Slots[1].PosName[5].text(), QStringLiteral("LOACH"));
    QVERIFY(Slots[1].PosTime[5].text().isEmpty());
    QTest::keyClick(Focused(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(Slots[1].PosTime[5].text(), QStringLiteral("15:07:00"));
    QCOMPARE(logfform->Cells(2, 6), QStringLiteral("1507"));
}

void TestLocaleWindows::dateWindowSetsWhatItShows()
{
    QFETCH(QString, locale);
    QFETCH(QString, dateText);
    KESTRO_UNDER_LOCALE(locale);
    FakeClock clock(QDateTime(QDate(2026, 2, 5), QTime(21, 7, 3)));
    FakeTimeService service;
    Ttimeform form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.MaskEdit1->text(), dateText);
    QCOMPARE(form.MaskEdit2->text(), QStringLiteral("21:07:03"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QCOMPARE(service.dates, QList<QDate>{QDate(2026, 2, 5)});
    QCOMPARE(service.times, QList<QTime>{QTime(21, 7, 3)});
}

QTEST_MAIN(TestLocaleWindows)
#include "test_locale_windows.moc"
