/*
 * Starts the whole program once in a test folder and drives its real windows through menu actions,
 * clicks and keys, checking which window is in front, which is active and where the focus lies.
 * The windows are globals shared by the tests, so init() brings them back to one starting
 * arrangement before each test or data row. Commands that open modal boxes go through
 * BoxesOpenedBy, which records each box from a timer while the command is still blocked and then
 * rejects it. The waiting helpers ask Qt first and, on xcb, also poll the window manager through
 * xprop.
 */
#include "FlightSlots.h"
#include "KestroApplication.h"
#include "MessageBox.h"
#include "Settings.h"
#include "Startup.h"
#include "TestProgramFolder.h"
#include "TestTables.h"
#include "TypeText.h"
#include "Unitabt.h"
#include "Unitcord.h"
#include "Unitdelt.h"
#include "Unitdibe.h"
#include "Unitfreq.h"
#include "Unitlogf.h"
#include "Unitmain.h"
#include "Unitoptz.h"
#include "Unitover.h"
#include "Unitposi.h"
#include "Unitrota.h"
#include "Unitselc.h"
#include "Unittab2.h"
#include "Unittabm.h"
#include "Unittime.h"
#include "Unitvari.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// Under a window manager (the xcb platform with one running) the test also reads what the
// window manager itself says: which window is on top of the stack and which one is active.
bool UnderWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Reads the window ids out of xprop's printed line for a root window property, in the order
// printed. Matching the 0x prefix keeps other text on the line out of the result. The list is
// empty if xprop can't be started, takes longer than five seconds or prints no id.
QList<quint64> RootWindows(const char* property)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(property)});
    if (!xprop.waitForFinished(5000))
        return {};
    QList<quint64> ids;
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto match = id.globalMatch(text); match.hasNext();)
        ids.append(match.next().captured().toULongLong(nullptr, 16));
    return ids;
}

// Gives 0 when nothing could be read, which matches no real window id, so the callers simply go on
// polling.
quint64 ActiveXWindow()
{
    const QList<quint64> ids = RootWindows("_NET_ACTIVE_WINDOW");
    return ids.isEmpty() ? 0 : ids.constFirst();
}

// The window manager lists its client windows from bottom to top, so the last id is the topmost
// window.
quint64 TopXWindow()
{
    const QList<quint64> ids = RootWindows("_NET_CLIENT_LIST_STACKING");
    return ids.isEmpty() ? 0 : ids.constLast();
}

// Waits until the window manager has the window on top of every other and active.
bool WaitInFrontAndActive(QWidget* window)
{
    if (!UnderWindowManager())
        return true;
    const quint64 id = window->winId();
    // The pauses add up to 250 x 20 ms = 5 s, plus the time xprop takes. QTest::qWait runs the
    // event loop, so the window can still handle its activation and paint events between two
    // readings.
    for (int tries = 0; tries < 250; ++tries) {
        if (TopXWindow() == id && ActiveXWindow() == id)
            return true;
        QTest::qWait(20);
    }
    return false;
}

// Waits for activation alone and doesn't ask for the top place: the main window can be active
// while the stay-on-top windows still lie over it, and WaitInFrontAndActive would then time out.
bool WaitActive(QWidget* window)
{
    if (!QTest::qWaitForWindowActive(window))
        return false;
    if (!UnderWindowManager())
        return true;
    const quint64 id = window->winId();
    for (int tries = 0; tries < 250; ++tries) {
        if (ActiveXWindow() == id)
            return true;
        QTest::qWait(20);
    }
    return false;
}

// What a box showed of where it stood.
struct BoxSeen {
    QString caption;
    // Stays null when the box has no native window handle or its handle has no transient parent.
    QWindow* transientParent = nullptr;
    bool staysOnTop = false;
    bool inFrontAndActive = false;
};

// Runs a command and, while it runs, reads and closes every box it opens (rejecting it, as
// Escape or the close button would).
QList<BoxSeen> BoxesOpenedBy(const std::function<void()>& command)
{
    QList<BoxSeen> seen;
    // A rejected box can still be the active modal widget at a later tick, so it is remembered to
    // be counted once. QPointer turns null when the box is deleted, so a later box created at the
    // same address isn't mistaken for it.
    QList<QPointer<QWidget>> handled;
    bool busy = false;
    QTimer watcher;
    watcher.setInterval(10);
    // The command blocks inside the box's own event loop, and this timer goes on firing there.
    // That is how a box can be read and closed before command() returns.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (busy || !box || !box->isVisible() || handled.contains(box))
            return;
        // The waits below run the event loop, so the timer fires again while a box is still being
        // examined; the flag makes those nested calls return at once.
        busy = true;
        handled.append(box);
        BoxSeen record;
        record.caption = box->windowTitle();
        record.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        record.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        record.inFrontAndActive = QTest::qWaitForWindowActive(box) && WaitInFrontAndActive(box);
        // Recorded before the box is rejected, because a closed box no longer shows its place in
        // the stack.
        seen.append(record);
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->reject();
        busy = false;
    });
    watcher.start();
    command();
    watcher.stop();
    return seen;
}

} // namespace

// With the overview and the manual-mode window open (both stay on top), every box, chooser
// and dialog belongs to the window it comes from and stands above them all, active; when it
// closes, that window is active again with its focus where it was.
class TestWindowOrder final : public QObject {
    Q_OBJECT
    TestProgramFolder folder;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void boxesStandAboveTheStayOnTopWindows_data();
    void boxesStandAboveTheStayOnTopWindows();
    void nonModalDialogsStandAboveToo();
    void focusComesBackAfterTheNewLogQuestion();
    void manualModeSaveChooserGivesTheWindowBack();
    void closingTheManualWindowActivatesTheMainWindow();
    void mainMenuShortcutsActFromToolWindows();
    void windowCommandRestoresMinimisedWindow();
    void dialogStyleWindowsAskForNoMinimiseOrMaximise();
};

void TestWindowOrder::initTestCase()
{
    QVERIFY(folder.isValid());
    folder.writeDataTexts();
    folder.writeEmptyLog();
    folder.writeWorldMap();
    folder.writeReferenceTables();
    // Two positions of one name: the look-up asks which one is meant.
    WritePositionTable(folder.path(), {{QStringLiteral("DOGAL"), QStringLiteral("OCEANIC ENTRY"), -15, 54},
                                       {QStringLiteral("DOGAL"), QStringLiteral("OTHER DOGAL"), -16, 55}});
    // Route R1 starts at the doubled name DOGAL, so verifying it has to ask which position is
    // meant. Blank fields fill the row up to 31 values.
    QStringList route{QStringLiteral("R1"), QStringLiteral("DOGAL")};
    while (route.size() < 31)
        route.append(QString());
    WriteTable(folder.path(), QStringLiteral("ROUTES.DBF"), RouteFields(), {route});
    ResetSettingsToDefaults();
    ResetSlots();
    InstallWidgetMessagePresenter();
    {
        ScriptedAnswerer startErrors; // anything the bare folder lacks at start
        StartProgram();
    }
    // The tests use these window pointers without further checks, so a window not created stops
    // the run here.
    QVERIFY(mainform && logfform && overForm && optzform && rotaform && deltform && timeform);
    // The tests spend much time in the event loop, where the timers' periodic work would otherwise
    // run in the middle of a check.
    mainform->Timer1->stop();
    mainform->Timer3->stop();
}

// The main window active with the overview and the manual-mode window open over it.
void TestWindowOrder::init()
{
    // Clears away windows left open by the previous test or row, such as the Route Explorer. The
    // two tool windows are reopened below if a test closed them; an open one isn't triggered
    // again, since its command may close it.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != mainform && window != overForm && window != logfform && window->isVisible())
            window->close();
    if (!overForm->isVisible()) {
        mainform->OverallView1->trigger();
        QVERIFY(WaitActive(overForm));
    }
    if (!logfform->isVisible()) {
        mainform->menu_manual_mode->trigger();
        QVERIFY(WaitActive(logfform));
    }
    // Comes last because opening a tool window makes that window active.
    mainform->activateWindow();
    QVERIFY(WaitActive(mainform));
    mainform->termedit->setFocus();
}

void TestWindowOrder::cleanupTestCase()
{
    DestroyWindows();
}

void TestWindowOrder::boxesStandAboveTheStayOnTopWindows_data()
{
    // The window comes from a function, not a pointer, because the rows are built before init()
    // runs: a window opened here would be closed again by init() before its row is tested.
    QTest::addColumn<std::function<QWidget*()>>("from");
    QTest::addColumn<std::function<void()>>("command");
    QTest::addColumn<QStringList>("captions");

    const std::function<QWidget*()> main = [] { return static_cast<QWidget*>(mainform); };
    // The lambda is wrapped explicitly because a row's value must have exactly the column's type,
    // and a bare lambda has a type of its own.
    QTest::newRow("New Log question")
        << main << std::function<void()>([] { mainform->NewLogFile1->trigger(); })
        << QStringList{QStringLiteral("Confirm")};
    QTest::newRow("Open Log file dialog")
        << main << std::function<void()>([] { mainform->OpenLogFile1->trigger(); })
        << QStringList{QStringLiteral("Open Log File")};
    QTest::newRow("Position Specify chooser of the terminal line") << main << std::function<void()>([] {
        // Selecting first lets the typed line replace whatever an earlier test left in the edit.
        mainform->termedit->selectAll();
        TypeText(mainform->termedit, QStringLiteral("EIN1 DOGAL/1000"));
        QTest::keyClick(mainform->termedit, Qt::Key_Return);
    }) << QStringList{QStringLiteral("Kestro 1.11 - Position Specify")};
    QTest::newRow("date window") << main
                                 << std::function<void()>([] { mainform->SetSystemTimeandDate1->trigger(); })
                                 << QStringList{QStringLiteral("System Date and Time")};
    const std::function<QWidget*()> routes = [] {
        mainform->RouteExplorer1->trigger();
        return static_cast<QWidget*>(rotaform);
    };
    // Rejecting the chooser doesn't end the command: an information box follows, so two captions
    // are expected, in this order.
    QTest::newRow("Route Explorer's Verify: chooser, then its box")
        << routes << std::function<void()>([] { rotaform->BitBtn3->click(); })
        << QStringList{QStringLiteral("Kestro 1.11 - Position Specify"), QStringLiteral("Information")};
    const std::function<QWidget*()> configuration = [] {
        mainform->submenu_Optimize->trigger();
        return static_cast<QWidget*>(optzform);
    };
    QTest::newRow("font dialog") << configuration << std::function<void()>([] { optzform->Button1->click(); })
                                 << QStringList{QStringLiteral("Font")};
    QTest::newRow("colour dialog") << configuration
                                   << std::function<void()>([] { optzform->Button2->click(); })
                                   << QStringList{QStringLiteral("Select Color")};
}

void TestWindowOrder::boxesStandAboveTheStayOnTopWindows()
{
    QFETCH(std::function<QWidget*()>, from);
    QFETCH(std::function<void()>, command);
    QFETCH(QStringList, captions);
    QWidget* window = from();
    QVERIFY(WaitActive(window));
    const QList<BoxSeen> boxes = BoxesOpenedBy(command);
    // Checked before the loop, so that captions[i] exists for each box.
    QCOMPARE(boxes.size(), captions.size());
    for (int i = 0; i < boxes.size(); ++i) {
        QVERIFY2(boxes[i].caption.contains(captions[i]), qPrintable(boxes[i].caption));
        QCOMPARE(boxes[i].transientParent, window->windowHandle());
        // Needed besides the transient parent: without the hint the box could lie under the
        // overview and the manual-mode window, which both stay on top.
        QVERIFY(boxes[i].staysOnTop);
        QVERIFY2(boxes[i].inFrontAndActive, qPrintable(captions[i]));
    }
    QVERIFY(WaitActive(window));
}

void TestWindowOrder::nonModalDialogsStandAboveToo()
{
    // This dialog isn't modal, so BoxesOpenedBy would not see it; the command returns at once and
    // the open window is examined directly.
    mainform->Deleteslots->trigger();
    QVERIFY(WaitActive(deltform));
    QCOMPARE(deltform->windowHandle()->transientParent(), mainform->windowHandle());
    QVERIFY(deltform->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(WaitInFrontAndActive(deltform));
    deltform->close();
}

void TestWindowOrder::focusComesBackAfterTheNewLogQuestion()
{
    mainform->termedit->clear();
    TypeText(mainform->termedit, QStringLiteral("BAW1"));
    const QList<BoxSeen> boxes = BoxesOpenedBy([] { mainform->NewLogFile1->trigger(); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY(WaitActive(mainform));
    QCOMPARE(QApplication::focusWidget(), mainform->termedit);
    // Typed without a click or a selection, so BAW12 shows that the caret came back too. Had the
    // returning focus selected the text, the 2 would have replaced BAW1.
    TypeText(QApplication::focusWidget(), QStringLiteral("2"));
    QCOMPARE(mainform->termedit->text(), QStringLiteral("BAW12"));
}

void TestWindowOrder::manualModeSaveChooserGivesTheWindowBack()
{
    ResetSlots();
    CurrentSlot = 3;
    logfform->activateWindow();
    QVERIFY(WaitActive(logfform));
    logfform->vnumber->setText(QStringLiteral("EIN1"));
    // The doubled name makes the save ask for a position, which opens the one box expected below.
    logfform->SetCells(1, 1, QStringLiteral("DOGAL"));
    const QList<BoxSeen> boxes = BoxesOpenedBy([] { logfform->SaveSlot1->trigger(); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].transientParent, logfform->windowHandle());
    QVERIFY(boxes[0].inFrontAndActive);
    QVERIFY(WaitActive(logfform));
    QTRY_COMPARE(QApplication::activeWindow(), logfform);
    ResetSlots();
}

void TestWindowOrder::closingTheManualWindowActivatesTheMainWindow()
{
    logfform->activateWindow();
    QVERIFY(WaitActive(logfform));
    // The overview is still open and on top at this point, yet activation has to go to the main
    // window.
    logfform->BitBtn2->click(); // Close
    QVERIFY(!logfform->isVisible());
    QVERIFY(WaitActive(mainform));
    QTRY_COMPARE(QApplication::activeWindow(), mainform);
}

// F2, F4 and the rest reach the main menu from the overview and the manual-mode window.
void TestWindowOrder::mainMenuShortcutsActFromToolWindows()
{
    overForm->activateWindow();
    QVERIFY(WaitActive(overForm));
    QTest::keyClick(overForm->ListBox1, Qt::Key_F2); // the manual-mode window closes ...
    QVERIFY(!logfform->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), overForm);
    QTest::keyClick(overForm->ListBox1, Qt::Key_F2); // ... and opens again, in front and active
    QVERIFY(logfform->isVisible());
    QVERIFY(WaitActive(logfform));
    QVERIFY(WaitInFrontAndActive(logfform));
    // The key goes to whichever widget has the focus, here in the reopened manual-mode window, so
    // the shortcut is tried from both tool windows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); // the overview closes
    QVERIFY(!overForm->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); // and opens, active
    QVERIFY(overForm->isVisible());
    QVERIFY(WaitActive(overForm));
    QVERIFY(WaitInFrontAndActive(overForm));
}

void TestWindowOrder::windowCommandRestoresMinimisedWindow()
{
    overForm->showMinimized();
    QTRY_VERIFY(overForm->isMinimized());
    mainform->activateWindow();
    QVERIFY(WaitActive(mainform));
    QTest::keyClick(mainform->termedit, Qt::Key_F4);
    // Qt counts a minimised window as visible, so this line shows that F4 didn't close it; the
    // next one shows that it was restored.
    QVERIFY(overForm->isVisible());
    QTRY_VERIFY(!overForm->isMinimized());
    QVERIFY(WaitActive(overForm));
}

void TestWindowOrder::dialogStyleWindowsAskForNoMinimiseOrMaximise()
{
    const QList<QWidget*> windows{overForm, logfform, deltform, abtform,  optzform, tab2form, tabmForm,
                                  cordForm, posiform, selcform, rotaform, freqform, variform, dibeForm};
    for (QWidget* window : windows) {
        QVERIFY(window);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY2(!flags.testFlag(Qt::WindowMinimizeButtonHint), qPrintable(window->objectName()));
        QVERIFY2(!flags.testFlag(Qt::WindowMaximizeButtonHint), qPrintable(window->objectName()));
        // Hidden windows get the flag checks alone. The overview and the manual-mode window are
        // left open by init(), so on xcb at least these two are also checked with the window
        // manager.
        if (UnderWindowManager() && window->isVisible()) {
            // A window manager may keep its minimise button anyway (openbox does), but it has
            // nothing to maximise: the windows' size is fixed.
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                                  QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
            QVERIFY(xprop.waitForFinished(5000));
            const QString actions = QString::fromLatin1(xprop.readAllStandardOutput());
            // Finding the close action proves that the property was really read; with empty output
            // the check for a missing maximise action would pass without meaning anything.
            QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE")), qPrintable(actions));
            QVERIFY2(!actions.contains(QLatin1String("MAXIMIZE")), qPrintable(actions));
        }
    }
}

QTEST_MAIN(TestWindowOrder)
#include "test_windoworder.moc"
