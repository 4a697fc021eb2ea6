/*
 * Runs the real main window through start-up, layout, option switches, the notes line, help, exit
 * and error cases. Before a test, init() writes a program folder and resets the global state; the
 * test then creates the windows, mostly through startWindows(), and works them with simulated
 * keys, clicks and menu actions. Results are read from the widgets behind the global window
 * pointers, from globals such as Slots and Switches, and from the files left in the folder.
 * Message boxes go to a ScriptedAnswerer, whose records show what was reported. Settings and data
 * files have to be in place before the windows are created, because start-up is what reads them.
 */
#include "FileDialog.h"
#include "FlightSlots.h"
#include "Gauge.h"
#include "Help.h"
#include "KestroApplication.h"
#include "MapState.h"
#include "MessageBox.h"
#include "SessionLog.h"
#include "Settings.h"
#include "Startup.h"
#include "TestProgramFolder.h"
#include "TestTables.h"
#include "TypeText.h"
#include "Unitabt.h"
#include "Unitlogf.h"
#include "Unitmain.h"
#include "Unitover.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The main window, created the way the program creates it, on a program folder and a
// configuration folder of its own for every test.
class TestMainWindow final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function, and around each row of a test
    // that has a _data function, so no row inherits windows or files from the one before.
    void init();
    void cleanup();

    void bottomStripFollowsClientWidth_data();
    void bottomStripFollowsClientWidth();
    void terminalLineHasFocusAtFirstShow();
    void firstReportTypedAtStartIsStored();
    void editsSelectTheirTextWhenEnteredByKeyboard();
    void defaultSettingsTickTheirOptions();
    void terminalModeSwitchHidesBothPanels();
    void notesButtons();
    void notesAreCutAt255();
    void optionSwitchesReverseTickAndValue_data();
    void optionSwitchesReverseTickAndValue();
    void menuShortcutWinsOverEditKeys();
    void helpCommands();
    void exitWritesSettingsCloseBoxDoesNot();
    void closeBoxEndsProgramWithToolWindowOpen();
    void failedSettingsWriteStopsExit();
    void aboutBoxIsModalAndClosesWithOk();
    void startupErrorIsShownAndStartGoesOn_data();
    void startupErrorIsShownAndStartGoesOn();
    void damagedLogIsReportedAndCommandsGoOn();
    void missingWindowIsMadeWhenNeeded();

private:
    // Has to be called before startWindows(); a test that skips it starts without a settings file.
    void writeSettings(const QByteArray& text);
    void startWindows();
    QString settingsPath() const { return programFolder->configPath(QStringLiteral("kestro.ini")); }

    // Made first in init() and released last in cleanup(), so the folder exists for as long as the
    // windows do.
    std::unique_ptr<TestProgramFolder> programFolder;
    // In place before a test creates windows, so messages raised during start-up are recorded as
    // well.
    std::unique_ptr<ScriptedAnswerer> answerer;
};

void TestMainWindow::init()
{
    programFolder = std::make_unique<TestProgramFolder>();
    // If this check fails, Qt Test skips the test function itself but still calls cleanup().
    QVERIFY(programFolder->isValid());
    // What the start opens: an empty default session log, a small world map, empty tables and texts.
    programFolder->writeDataTexts();
    // This is the log/log1.log that start-up opens; one row of startupErrorIsShownAndStartGoesOn
    // removes it again to provoke an error.
    programFolder->writeEmptyLog();
    programFolder->writeReferenceTables();
    programFolder->writeWorldMap();
    // The map state and settings are globals shared by all tests in this process, so changes made
    // by an earlier test would otherwise carry over.
    ResetMapState();
    ResetSettingsToDefaults();
    answerer = std::make_unique<ScriptedAnswerer>();
}

void TestMainWindow::cleanup()
{
    // The windows go first, while the answerer and the folder they may still use exist.
    DestroyWindows();
    answerer.reset();
    programFolder.reset();
}

void TestMainWindow::writeSettings(const QByteArray& text)
{
    // The file is closed when this object goes out of scope, so the text is on disk before the
    // caller starts the windows.
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void TestMainWindow::startWindows()
{
    // Creates the windows without StartProgram(), so showing the main window is left to this
    // helper.
    CreateWindows();
    QVERIFY(mainform);
    mainform->showMaximized();
    // Focus and simulated keys depend on an active window, so the tests wait here before sending
    // any.
    QVERIFY(QTest::qWaitForWindowActive(mainform));
}

void TestMainWindow::bottomStripFollowsClientWidth_data()
{
    // Apart from clientWidth, the columns hold expected positions and widths in pixels. All of
    // them grow with the client area: from 800 to 1024 is 224 more, and so termWidth goes from 404
    // to 628 and clockLeft from 509 to 733.
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("termWidth");
    QTest::addColumn<int>("addLeft");
    QTest::addColumn<int>("manualLeft");
    QTest::addColumn<int>("overviewLeft");
    QTest::addColumn<int>("gaugeLeft");
    QTest::addColumn<int>("infoWidth");
    QTest::addColumn<int>("clockLeft");
    QTest::addColumn<int>("notesWidth");
    QTest::newRow("800 pixels") << 800 << 404 << 674 << 716 << 758 << 678 << 619 << 509 << 497;
    QTest::newRow("1024 pixels") << 1024 << 628 << 898 << 940 << 982 << 902 << 843 << 733 << 721;
}

void TestMainWindow::bottomStripFollowsClientWidth()
{
    QFETCH(int, clientWidth);
    CreateWindows();
    QVERIFY(mainform);
    // The client area's width decides, whatever the screen: the window is sized to it.
    mainform->setWindowState(Qt::WindowNoState);
    // Must follow the reset to the normal state, since a maximized window would take its size from
    // the screen.
    mainform->resize(clientWidth, 600);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowActive(mainform));
    // Confirms that the client area really got the requested width; the expected positions below
    // mean nothing otherwise.
    QCOMPARE(mainform->ClientArea->width(), clientWidth);

    QCOMPARE(mainform->termedit->x(), 265);
    // QTEST compares with the column of that name in the current data row, so these columns need
    // no QFETCH. At 800 pixels the line ends at 265 + 404 = 669, five pixels before the button at
    // 674.
    QTEST(mainform->termedit->width(), "termWidth");
    QTEST(mainform->BitBtn4->x(), "addLeft");
    QTEST(mainform->BitBtn2->x(), "manualLeft");
    QTEST(mainform->BitBtn3->x(), "overviewLeft");
    QTEST(mainform->Gauge1->x(), "gaugeLeft");
    QTEST(mainform->Gauge2->x(), "gaugeLeft");
    QCOMPARE(mainform->infolabel->x(), 50);
    QTEST(mainform->infolabel->width(), "infoWidth");
    QTEST(mainform->Panel3->x(), "clockLeft");
    QTEST(mainform->noteedit->width(), "notesWidth");

    // The terminal panel runs along the foot of the client area.
    const QRect panel = mainform->Panel2->geometry();
    // QRect::bottom() is top + height - 1, so a panel that touches the foot of the area has its
    // bottom at height() - 1.
    QCOMPARE(panel.bottom(), mainform->ClientArea->height() - 1);
    QCOMPARE(panel.width(), clientWidth);
    QCOMPARE(panel.height(), 49);
}

void TestMainWindow::terminalLineHasFocusAtFirstShow()
{
    startWindows();
    // Nothing has been clicked yet, so the focus can come only from the start itself.
    QCOMPARE(QApplication::focusWidget(), mainform->termedit);
    QCOMPARE(mainform->termedit->text(), QStringLiteral("TERMINAL MODE"));
    QCOMPARE(mainform->infolabel->text(), QStringLiteral("Info Label"));
}

// The prompt is typed over: no click, no clearing of the line first.
void TestMainWindow::firstReportTypedAtStartIsStored()
{
    // The report names RESNO, so the position has to be in the table before the program starts.
    // The numbers are longitude, then latitude.
    WritePositionTable(programFolder->path(), {{QStringLiteral("RESNO"), QStringLiteral("entry"), -15, 55}});
    // StartProgram() is used instead of startWindows() because the test has to see the window as
    // the program itself shows it.
    StartProgram();
    QVERIFY(mainform);
    QVERIFY(QTest::qWaitForWindowActive(mainform));
    // The keys go to whatever widget holds the focus, as they would for a user; the next check
    // makes sure that this is the terminal line.
    QWidget* typedInto = QApplication::focusWidget();
    QCOMPARE(typedInto, mainform->termedit);
    // With the whole prompt selected, the first typed character replaces it.
    QCOMPARE(mainform->termedit->selectedText(), QStringLiteral("TERMINAL MODE"));
    TypeText(typedInto, QStringLiteral("BAW117 RESNO/1152 F350"));
    QTest::keyClick(typedInto, Qt::Key_Return);
    // No message box may have appeared; if one did, its text becomes the failure message.
    QVERIFY2(answerer->records().isEmpty(), qPrintable(answerer->lastText()));
    // Slots are counted from 1 and the positions in a slot from 0. The report gives callsign
    // BAW117, RESNO as the first position, and F350 stored as 350 without its letter.
    QCOMPARE(Slots[1].Callsign.text(), QStringLiteral("BAW117"));
    QCOMPARE(Slots[1].PosName[0].text(), QStringLiteral("RESNO"));
    QCOMPARE(Slots[1].FlightLevel.text(), QStringLiteral("350"));
}

// Tab, F3 or the program moving the focus select the edit's text; a click places the cursor.
void TestMainWindow::editsSelectTheirTextWhenEnteredByKeyboard()
{
    startWindows();
    mainform->BitBtn7Click(); // the notes line
    QLineEdit* notes = mainform->noteedit;
    // The reason is passed on because the edit has to tell keyboard entry from a mouse click.
    notes->setFocus(Qt::TabFocusReason);
    QCOMPARE(notes->selectedText(), QStringLiteral("NOTES"));
    // Removes the selection left from the start, so that one found after the click could only come
    // from the click.
    mainform->termedit->deselect();
    QTest::mouseClick(mainform->termedit, Qt::LeftButton, {}, QPoint(4, 8));
    QCOMPARE(QApplication::focusWidget(), mainform->termedit);
    QVERIFY(!mainform->termedit->hasSelectedText());
    QTest::keyClick(mainform->termedit, Qt::Key_F3); // terminal mode off
    // The terminal line is hidden after the first F3, so the second key is sent to the window
    // instead.
    QTest::keyClick(mainform, Qt::Key_F3);           // and on again: the line has the focus
    QCOMPARE(QApplication::focusWidget(), mainform->termedit);
    QCOMPARE(mainform->termedit->selectedText(), mainform->termedit->text());
}

void TestMainWindow::defaultSettingsTickTheirOptions()
{
    // The section is empty, so the file exists but gives no value and the options must fall back
    // to their defaults.
    writeSettings("[show]\n");
    startWindows();
    QVERIFY2(answerer->records().isEmpty(), qPrintable(answerer->lastText()));
    QVERIFY(mainform->FlightNumber->isChecked());
    QVERIFY(mainform->FlightLevel1->isChecked());
    QVERIFY(!mainform->MachNumber1->isChecked());
    QVERIFY(!mainform->AircraftType1->isChecked());
    QVERIFY(mainform->Sound1->isChecked());
    QVERIFY(mainform->SearchbySELCAL1->isChecked());
    QVERIFY(mainform->TerminalMode1->isChecked());
    QVERIFY(!mainform->StartTracking1->isChecked());
    // QTimer counts in milliseconds and CalcInterval in seconds, hence the factor of 1000.
    QCOMPARE(mainform->Timer1->interval(), CalcInterval * 1000);
}

void TestMainWindow::terminalModeSwitchHidesBothPanels()
{
    startWindows();
    QVERIFY(mainform->Panel2->isVisible());
    QVERIFY(!mainform->Panel4->isVisible());

    QTest::mouseClick(mainform->BitBtn7, Qt::LeftButton);
    QVERIFY(mainform->Panel4->isVisible());
    // The notes panel sits directly on top of the terminal panel: same left edge, same width, and
    // its y plus its height equals the y of the panel below.
    QCOMPARE(mainform->Panel4->x(), mainform->Panel2->x());
    QCOMPARE(mainform->Panel4->width(), mainform->Panel2->width());
    QCOMPARE(mainform->Panel4->y() + mainform->Panel4->height(), mainform->Panel2->y());

    // Switching terminal mode off hides the notes panel too, although it was opened separately.
    mainform->TerminalMode1->trigger();
    QVERIFY(!mainform->TerminalMode1->isChecked());
    QVERIFY(!mainform->Panel2->isVisible());
    QVERIFY(!mainform->Panel4->isVisible());

    mainform->TerminalMode1->trigger();
    QVERIFY(mainform->TerminalMode1->isChecked());
    QVERIFY(mainform->Panel2->isVisible());
    // Terminal mode brings back its own panel only; the notes panel stays closed until its button
    // is used again.
    QVERIFY(!mainform->Panel4->isVisible());
    // The focus may arrive only after pending events have run, so the comparison is retried for a
    // while.
    QTRY_COMPARE(QApplication::focusWidget(), mainform->termedit);

    // The notes panel closes again with its own button.
    QTest::mouseClick(mainform->BitBtn7, Qt::LeftButton);
    QTest::mouseClick(mainform->BitBtn7, Qt::LeftButton);
    QVERIFY(!mainform->Panel4->isVisible());
}

void TestMainWindow::notesButtons()
{
    startWindows();
    QTest::mouseClick(mainform->BitBtn7, Qt::LeftButton);
    // Empties the prompt first; setting the text from code does not depend on a selection as
    // typing does.
    mainform->termedit->clear();
    // Typed lower case arrives as upper case, so abc is read back as ABC.
    QTest::keyClicks(mainform->termedit, QStringLiteral("abc"));
    QCOMPARE(mainform->termedit->text(), QStringLiteral("ABC"));

    QTest::mouseClick(mainform->BitBtn8, Qt::LeftButton);
    QCOMPARE(mainform->noteedit->text(), QString());
    // Each click appends the terminal line to the notes and leaves that line as it was, so two
    // clicks turn ABC into ABCABC.
    QTest::mouseClick(mainform->BitBtn10, Qt::LeftButton);
    QTest::mouseClick(mainform->BitBtn10, Qt::LeftButton);
    QCOMPARE(mainform->noteedit->text(), QStringLiteral("ABCABC"));
    QCOMPARE(mainform->termedit->text(), QStringLiteral("ABC"));

    mainform->termedit->setText(QStringLiteral("KL123"));
    // Exchanges the two lines: the first click puts ABCABC in the terminal line and KL123 in the
    // notes, and the second puts both back.
    QTest::mouseClick(mainform->BitBtn9, Qt::LeftButton);
    QCOMPARE(mainform->termedit->text(), QStringLiteral("ABCABC"));
    QCOMPARE(mainform->noteedit->text(), QStringLiteral("KL123"));
    QTest::mouseClick(mainform->BitBtn9, Qt::LeftButton);
    QCOMPARE(mainform->termedit->text(), QStringLiteral("KL123"));
    QCOMPARE(mainform->noteedit->text(), QStringLiteral("ABCABC"));

    // Copies the notes into the terminal line, replacing KL123, while the notes keep their text.
    QTest::mouseClick(mainform->BitBtn11, Qt::LeftButton);
    QCOMPARE(mainform->termedit->text(), QStringLiteral("ABCABC"));
    QCOMPARE(mainform->noteedit->text(), QStringLiteral("ABCABC"));
}

void TestMainWindow::notesAreCutAt255()
{
    startWindows();
    // 250 characters leave room for 5 more, so of the ten letters added next only ABCDE fits.
    mainform->noteedit->setText(QString(250, QLatin1Char('N')));
    mainform->termedit->setText(QStringLiteral("ABCDEFGHIJ"));
    mainform->BitBtn10Click();
    QCOMPARE(mainform->noteedit->text(), QString(250, QLatin1Char('N')) + QStringLiteral("ABCDE"));
    // The notes are full now, and a further append must change nothing.
    mainform->BitBtn10Click();
    QCOMPARE(mainform->noteedit->text().size(), 255);
}

void TestMainWindow::optionSwitchesReverseTickAndValue_data()
{
    QTest::addColumn<QString>("item");
    // An index into the members array of the test function, so the numbers here and the order
    // there must change together.
    QTest::addColumn<int>("switchIndex");
    QTest::newRow("Show Callsign") << QStringLiteral("FlightNumber") << 0;
    QTest::newRow("Show Flight Level") << QStringLiteral("FlightLevel1") << 1;
    QTest::newRow("Show Mach Number") << QStringLiteral("MachNumber1") << 2;
    QTest::newRow("Show Aircraft Type") << QStringLiteral("AircraftType1") << 3;
    QTest::newRow("Sound") << QStringLiteral("Sound1") << 4;
    QTest::newRow("Search for Aircraft Type") << QStringLiteral("SearchbySELCAL1") << 5;
}

void TestMainWindow::optionSwitchesReverseTickAndValue()
{
    QFETCH(QString, item);
    QFETCH(int, switchIndex);
    // Must come before the table of actions, which copies pointers out of the main window.
    startWindows();
    const QHash<QString, QAction*> actions{{QStringLiteral("FlightNumber"), mainform->FlightNumber},
                                           {QStringLiteral("FlightLevel1"), mainform->FlightLevel1},
                                           {QStringLiteral("MachNumber1"), mainform->MachNumber1},
                                           {QStringLiteral("AircraftType1"), mainform->AircraftType1},
                                           {QStringLiteral("Sound1"), mainform->Sound1},
                                           {QStringLiteral("SearchbySELCAL1"), mainform->SearchbySELCAL1}};
    // Pointers to members let one test body reach any of the switches; the order is that of
    // switchIndex in the data rows.
    bool TOptionSwitches::*const members[] = {
        &TOptionSwitches::ShowCallsign,   &TOptionSwitches::ShowFlightLevel,
        &TOptionSwitches::ShowMachNumber, &TOptionSwitches::ShowAircraftType,
        &TOptionSwitches::Sound,          &TOptionSwitches::SearchForAircraftType};
    // QHash::value() gives a null pointer for an unknown key, so a name in the data rows has to
    // match a key above exactly.
    QAction* action = actions.value(item);
    bool TOptionSwitches::*member = members[switchIndex];

    const bool before = action->isChecked();
    // Tick and value must agree before the switch as well, or reversing both would prove little.
    QCOMPARE(Switches.*member, before);
    const TOptionSwitches others = Switches;

    action->trigger();
    QCOMPARE(action->isChecked(), !before);
    QCOMPARE(Switches.*member, !before);
    TOptionSwitches expected = others;
    expected.*member = !before;
    // Checks the listed switches one by one, so an action wired to a second switch by mistake is
    // noticed.
    for (bool TOptionSwitches::*m : members)
        QCOMPARE(Switches.*m, expected.*m);

    // A second trigger must restore both the tick and the value.
    action->trigger();
    QCOMPARE(action->isChecked(), before);
    QCOMPARE(Switches.*member, before);
}

void TestMainWindow::menuShortcutWinsOverEditKeys()
{
    startWindows();
    mainform->termedit->setFocus();
    const bool before = mainform->FlightNumber->isChecked();
    // In a line edit Ctrl+C normally copies; here the menu's callsign switch has to receive it
    // even though the edit has the focus.
    QTest::keyClick(mainform->termedit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(mainform->FlightNumber->isChecked(), !before);
    QCOMPARE(Switches.ShowCallsign, !before);
}

void TestMainWindow::helpCommands()
{
    startWindows();
    // Reads the latest request at the moment of the call, so it has to be used right after the
    // action it checks.
    const auto lastIs = [](HelpCommandKind command, int data) {
        const HelpRequest request = LastHelpRequest();
        return request.command == command && request.data == data;
    };
    mainform->GettingStarted1->trigger();
    QVERIFY(lastIs(HELP_CONTEXT, 80));
    mainform->Contents1->trigger();
    QVERIFY(lastIs(HELP_CONTENTS, 0));
    mainform->TopicSearch1->trigger();
    QVERIFY(lastIs(HELP_PARTIALKEY, 0));
    // The button asks for context 31, the number that HelpContextOfAction() gives for the terminal
    // mode item further down.
    QTest::mouseClick(mainform->BitBtn1, Qt::LeftButton);
    QVERIFY(lastIs(HELP_CONTEXT, 31));

    // The help menu and its items have no help context of their own, which is reported as 0.
    for (QAction* item : {mainform->menu_help, mainform->Contents1, mainform->TopicSearch1,
                          mainform->GettingStarted1, mainform->submenu_about})
        QCOMPARE(mainform->HelpContextOfAction(item), 0);
    QCOMPARE(mainform->HelpContextOfAction(mainform->TerminalMode1), 31);
    // Closes the other top-level windows, so that nothing opened by the help requests stays on
    // screen. The list is a copy, so closing windows does not disturb the loop.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != mainform && window != abtform)
            window->close();
    }
}

void TestMainWindow::exitWritesSettingsCloseBoxDoesNot()
{
    startWindows();
    mainform->close();
    QVERIFY(!QFileInfo::exists(settingsPath()));
    // cleanup() runs only after the whole test, so the second start within this one needs its own
    // teardown.
    DestroyWindows();
    FreeIniFile();

    startWindows();
    // The start writes no settings file either, so a file found after Exit1Click() was written by
    // the exit.
    QVERIFY(!QFileInfo::exists(settingsPath()));
    mainform->Exit1Click();
    QVERIFY(QFileInfo::exists(settingsPath()));
    QVERIFY(!mainform->isVisible());
    QVERIFY(!mainform->Timer1->isActive());
    QVERIFY(!mainform->Timer3->isActive());
    QVERIFY2(answerer->records().isEmpty(), qPrintable(answerer->lastText()));
}

void TestMainWindow::closeBoxEndsProgramWithToolWindowOpen()
{
    startWindows();
    QWidget toolWindow;
    // Qt by itself quits when the last window closes. With this one still open, the event loop
    // ends only if closing the main window ends the program.
    toolWindow.show();
    // Queued with zero delay so that the close happens inside exec() and not before it.
    QTimer::singleShot(0, mainform, [] { mainform->close(); });
    // A way out if the program does not end: after five seconds the exit code is 1 and the
    // comparison fails instead of the test hanging. The timer is tied to toolWindow and dies with
    // it.
    QTimer::singleShot(5000, &toolWindow, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!QFileInfo::exists(settingsPath()));
}

void TestMainWindow::failedSettingsWriteStopsExit()
{
    // A folder in the settings file's place cannot be written over.
    QVERIFY(QDir(programFolder->configPath()).mkdir(QStringLiteral("kestro.ini")));
    startWindows();
    // Discards whatever start-up reported, so that the count below covers the exit alone.
    answerer->clear();
    mainform->Exit1Click();
    QVERIFY2(answerer->records().size() == 1, qPrintable(answerer->lastText()));
    QCOMPARE(answerer->records().first().kind, MsgKind::Error);
    // After the failed write the program goes on as before, with its window shown and both timers
    // running.
    QVERIFY(mainform->isVisible());
    QVERIFY(mainform->Timer1->isActive());
    QVERIFY(mainform->Timer3->isActive());
}

void TestMainWindow::aboutBoxIsModalAndClosesWithOk()
{
    startWindows();
    QVERIFY(abtform);
    bool wasModal = false;
    // Triggering the about item does not return until the box is closed, so the click on its
    // button has to be queued beforehand and runs while the box is open.
    QTimer::singleShot(0, this, [&wasModal] {
        wasModal = QApplication::activeModalWidget() == abtform;
        QTest::mouseClick(abtform->SpeedButton1, Qt::LeftButton);
    });
    mainform->submenu_about->trigger();
    QVERIFY(wasModal);
    QVERIFY(!abtform->isVisible());
    // The button has to close the box as accepted; a box that was merely hidden or rejected would
    // give another result.
    QCOMPARE(abtform->result(), int(QDialog::Accepted));
    QCOMPARE(abtform->windowTitle(), QStringLiteral("Kestro 1.11 - About"));
}

void TestMainWindow::startupErrorIsShownAndStartGoesOn_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("missingFile");
    // A fragment that the message must contain; the full wording is left open.
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("unreadable colour")
        << QByteArray("[map_colors]\nmapcolor1=nocolour\n") << QString() << QStringLiteral("nocolour");
    QTest::newRow("no default session log")
        << QByteArray() << QStringLiteral("log/log1.log") << QStringLiteral("File not found");
}

void TestMainWindow::startupErrorIsShownAndStartGoesOn()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, missingFile);
    QFETCH(QString, messagePart);
    // An empty text means that no settings file is written at all.
    if (!settings.isEmpty())
        writeSettings(settings);
    // Removes a file that init() wrote; the check fails if the name in the data row does not match
    // one.
    if (!missingFile.isEmpty())
        QVERIFY(QFile::remove(programFolder->filePath(missingFile)));

    startWindows();
    // Exactly one message: a start that reports nothing fails here, and so does one that reports
    // the same fault twice.
    QVERIFY2(answerer->records().size() == 1, qPrintable(answerer->lastText()));
    QCOMPARE(answerer->records().first().kind, MsgKind::Error);
    QVERIFY2(answerer->records().first().text.contains(messagePart), qPrintable(answerer->lastText()));
    // The later steps and windows were still made.
    QVERIFY(abtform);
    // The log's name is set even when the file itself is missing.
    QCOMPARE(LogFileName, programFolder->filePath(QStringLiteral("log/log1.log")));
    QVERIFY(mainform->Timer1->isActive());
    QVERIFY(mainform->Timer3->isActive());
    QCOMPARE(mainform->Timer1->interval(), CalcInterval * 1000);
    QVERIFY(mainform->FlightNumber->isChecked());
}

// Slot 1's Present digit of the shipped sample turned into a letter: each window that shows
// the slots reports it, and the commands that rebuild them afterwards work on.
void TestMainWindow::damagedLogIsReportedAndCommandsGoOn()
{
    // The macro is a string literal that the compiler joins with the path after it, so it has to
    // be defined with its quotes.
    QFile sample(QStringLiteral(KESTRO_PROGRAM_DIR "/log/sample1.log"));
    if (!sample.open(QIODevice::ReadOnly))
        QSKIP("the shipped sample log is not built");
    QByteArray damaged = sample.readAll();
    // Guards the fixed offset: if the sample's layout changes, the test stops here instead of
    // damaging some other byte.
    QCOMPARE(damaged.at(586), '1');
    damaged[586] = 'X';
    // Replaces the empty log from init(), so the start loads the damaged one.
    programFolder->writeFile(QStringLiteral("log/log1.log"), damaged);
    QVERIFY(QFile::copy(sample.fileName(), programFolder->filePath(QStringLiteral("log/good.log"))));

    startWindows();
    QVERIFY(!answerer->records().isEmpty());
    // The number of messages is left open, since more than one window reads the slots, but each
    // must name the same bad value.
    for (const MessageRecord& record : answerer->records())
        QCOMPARE(record.text, QStringLiteral("'X' is not a valid integer value"));
    // Every window was made, if not filled.
    QVERIFY(logfform && overForm);
    answerer->clear();

    // File|New Log, not saving the damaged one.
    answerer->answer(mrNo);
    // The answer No has to be queued before the trigger, because the question comes up while the
    // command runs.
    mainform->NewLogFile1->trigger();
    QVERIFY(!IsNotBlank(Slots[1].Callsign));

    // Damaged again, then File|Open Log of a good log.
    QFile::remove(programFolder->filePath(QStringLiteral("log/log1.log")));
    programFolder->writeFile(QStringLiteral("log/log1.log"), damaged);
    // Brings the damaged values back into the slots, so that opening the good log starts from the
    // bad state again.
    LoadLogFile();
    // Stands in for the user in the file dialog by returning the path of the good log.
    SetFileDialogAnswerer(
        [this](QFileDialog*) { return programFolder->filePath(QStringLiteral("log/good.log")); });
    answerer->answer(mrNo);
    mainform->OpenLogFile1->trigger();
    // Removes the callback, which holds a pointer to this test object and would otherwise answer
    // later dialogs too.
    SetFileDialogAnswerer({});
    // The digit that was X in the damaged log is read as 1 again from the good one.
    QCOMPARE(PresentValue(Slots[1]), 1);

    // The overview and the manual-mode window show the good log.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QVERIFY(QTest::qWaitForWindowExposed(overForm));
    QCOMPARE(overForm->ListBox1->count(), SlotCount);
    // List rows count from 0 and slots from 1, so item 0 shows slot 1.
    QCOMPARE(overForm->ListBox1->item(0)->text(), ToverForm::SlotLine(1));
    // The overview may have taken the activation, and F2 has to reach the main window.
    mainform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainform));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QVERIFY(QTest::qWaitForWindowExposed(logfform));
    // Only the two questions whether to save were asked since the start.
    QCOMPARE(answerer->records().size(), 2);
    for (const MessageRecord& record : answerer->records())
        QCOMPARE(record.kind, MsgKind::Confirmation);
}

// Every window command treats a window that start-up failed to make alike: it is made then.
void TestMainWindow::missingWindowIsMadeWhenNeeded()
{
    startWindows();
    // Imitates a start that failed to make these windows. The checks further down rely on the
    // pointers being null after this.
    DestroyWindow(overForm);
    DestroyWindow(logfform);
    DestroyWindow(abtform);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QVERIFY(overForm);
    QVERIFY(QTest::qWaitForWindowExposed(overForm));
    mainform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainform));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QVERIFY(logfform);
    QVERIFY(QTest::qWaitForWindowExposed(logfform));
    bool aboutShown = false;
    QTimer::singleShot(0, this, [&aboutShown] {
        // The pointer is tested first because the about box may still be missing when this runs.
        aboutShown = abtform && QApplication::activeModalWidget() == abtform;
        if (abtform)
            QTest::mouseClick(abtform->SpeedButton1, Qt::LeftButton);
    });
    mainform->submenu_about->trigger();
    QVERIFY(aboutShown);
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
