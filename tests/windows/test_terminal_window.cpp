#include "DataRow.h"
#include "FlightSlots.h"
#include "Help.h"
#include "HelpViewer.h"
#include "InfoLine.h"
#include "MessageBox.h"
#include "Settings.h"
#include "Startup.h"
#include "TestProgramFolder.h"
#include "TestTables.h"
#include "TypeText.h"
#include "Unitabt.h"
#include "Unitmain.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Reports typed into the real terminal line of the main window.
class TestTerminalWindow final : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> programFolder;
    std::unique_ptr<ScriptedAnswerer> answerer;

    void typeLine(const QString& text, bool pressEnter = true)
    {
        QLineEdit* edit = mainform->termedit;
        edit->clear();
        QTest::keyClicks(edit, text);
        if (pressEnter)
            QTest::keyClick(edit, Qt::Key_Return);
    }
    QColor infoBackground() const { return mainform->infolabel->palette().color(QPalette::Window); }

private slots:
    void init()
    {
        programFolder = std::make_unique<TestProgramFolder>();
        QVERIFY(programFolder->isValid());
        const QString folder = programFolder->path();
        WriteTable(folder, QStringLiteral("AIRDATA.DBF"), PositionFields(), {});
        WriteTable(folder, QStringLiteral("SELCAL.DBF"), AircraftFields(), {});
        QVERIFY(QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR "/data/program/kestro.hlp"),
                            folder + QStringLiteral("/kestro.hlp")));
        ResetSettingsToDefaults();
        ResetSlots();
        answerer = std::make_unique<ScriptedAnswerer>();

        CreateWindows();
        QVERIFY(mainform);
        SetHelpFile(QStringLiteral("kestro.hlp"));
        InstallHelpKey();
        mainform->show();
        QVERIFY(QTest::qWaitForWindowActive(mainform));
        answerer->clear(); // start-up boxes for the files this folder lacks
    }

    void cleanup()
    {
        DestroyWindows();
        answerer.reset();
        programFolder.reset();
    }

    void enterStoresTheTypedReport()
    {
        typeLine(QStringLiteral("tap123 50n30w/1230 f350"));
        QCOMPARE(mainform->termedit->text(), QStringLiteral("TAP123 50N30W/1230 F350"));
        QCOMPARE(Slots[1].Callsign.text(), QStringLiteral("TAP123"));
        QCOMPARE(Slots[1].PosName[0].text(), QStringLiteral("50N30W"));
        QCOMPARE(double(Slots[1].PosLong[0]), -30.0);
        QCOMPARE(Slots[1].FlightLevel.text(), QStringLiteral("350"));
        QCOMPARE(CurrentSlot, short(1));
        QCOMPARE(
            mainform->infolabel->text(),
            QStringLiteral("TAP123: Flight data correctly inserted via TERMINAL MODE. Press F1 for HELP."));
        QCOMPARE(infoBackground(), QColor(0, 64, 0));
        QVERIFY(answerer->records().isEmpty());
    }

    void addButtonReportsAFailingLine()
    {
        typeLine(QStringLiteral("TAP123 M80"), false);
        QVERIFY(!IsNotBlank(Slots[1].Callsign)); // typing alone interprets nothing
        QTest::mouseClick(mainform->BitBtn4, Qt::LeftButton);
        QCOMPARE(mainform->infolabel->text(),
                 QStringLiteral("MACH NUMBER data must have 4 digits (or a -). Press F1 for HELP."));
        QCOMPARE(infoBackground(), QColor(255, 0, 0));
        QVERIFY(!IsNotBlank(Slots[1].Callsign));
        QCOMPARE(mainform->termedit->text(), QStringLiteral("TAP123 M80"));

        // The corrected line goes in with ADD as with Enter.
        mainform->termedit->setText(QStringLiteral("TAP123 M080"));
        QTest::mouseClick(mainform->BitBtn4, Qt::LeftButton);
        QCOMPARE(Slots[1].Mach.text(), QStringLiteral("080"));
    }

    void twoLineMessageShowsOnTheOneLineStrip()
    {
        for (int slot = 1; slot <= SlotCount; ++slot)
            Slots[slot].Callsign = QStringLiteral("BUSY%1").arg(slot);
        typeLine(QStringLiteral("NEW1 F350"));
        QCOMPARE(
            mainform->infolabel->text(),
            QStringLiteral("No slots available. Please free one slot using Track|Delete Slots menu comand"
                           ". Press F1 for HELP."));
        QVERIFY(InfoLine().caption.contains(QLatin1Char('\r')));
    }

    void clickShowsTheFormatAndF1ItsTopic()
    {
        QTest::mouseClick(mainform->termedit, Qt::LeftButton);
        QCOMPARE(
            mainform->infolabel->text(),
            QStringLiteral("Callsign Position/Time Mmach Sselcal Rregistration Flevel Ttype (Callsign First) "
                           ". Press F1 for HELP."));
        QCOMPARE(infoBackground(), QColor(0, 0, 128));

        mainform->termedit->setFocus();
        QTest::keyClick(mainform->termedit, Qt::Key_F1);
        QCOMPARE(LastHelpRequest().command, HELP_CONTEXT);
        QCOMPARE(LastHelpRequest().data, 31);
        QVERIFY(HelpWindow() && HelpWindow()->isVisible());
        QCOMPARE(HelpWindow()->currentTopic(), 31);
        QVERIFY(Slots[1].Callsign.size() == 0); // F1 is not Enter
        HelpWindow()->close();
    }

    void typedLettersStayInLatin1_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        DataRow("ASCII letters become capitals", "tap123 f350", "TAP123 F350");
        DataRow("accented letters become their capitals", QString::fromUtf8("àéîõüçñ"),
                QString::fromUtf8("ÀÉÎÕÜÇÑ"));
        DataRow("y with diaeresis has no capital in Latin-1", QString::fromUtf8("ÿ"), QString::fromUtf8("ÿ"));
        DataRow("micro sign has no capital in Latin-1", QString::fromUtf8("µ"), QString::fromUtf8("µ"));
        DataRow("sharp s stays one letter", QString::fromUtf8("ß"), QString::fromUtf8("ß"));
        DataRow("a Cyrillic letter is refused", QString::fromUtf8("\u0415IN118 RESNO/1000"),
                "IN118 RESNO/1000");
        DataRow("Greek and Cyrillic callsigns leave nothing",
                QString::fromUtf8("\u03a9\u03a3 \u0416\u0410\u041a"), " ");
    }

    // Each letter typed reaches the line as the slots and the log files can hold it.
    void typedLettersStayInLatin1()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit* edit = mainform->termedit;
        edit->clear();
        edit->setFocus();
        TypeText(edit, typed);
        QCOMPARE(edit->text(), shown);
    }
};

QTEST_MAIN(TestTerminalWindow)
#include "test_terminal_window.moc"
