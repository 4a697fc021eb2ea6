/*
 * Works the overview list and the slot-deleting dialog with simulated clicks and keys, then checks
 * the shared slot table, the lines shown and the current slot. The windows are built once, the
 * main window first, and each test starts from init(), which empties the slots and rebuilds the
 * list. The hook that shows a slot in manual mode is wrapped so that its calls are counted. A
 * scripted answerer takes the message boxes, and its records tell a test whether a box came up.
 * Slots count from 1 but list rows from 0, so slot 5 stands in row 4.
 */
#include "FlightSlots.h"
#include "MessageBox.h"
#include "SpinEdit.h"
#include "TestProgramFolder.h"
#include "Unitdelt.h"
#include "Unitlogf.h"
#include "Unitmain.h"
#include "Unitover.h"
#include "WorkstationHooks.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {
// Leaves the other positions of the slot as they were, so it relies on a slot emptied by
// ResetAllSlots(). The present index picks the time entry that counts as present, and the entry
// after it is the next one.
void UseSlot(int slot, const char* callsign, int present = 0, const char* presentTime = "",
             const char* nextTime = "")
{
    Slots[slot].Callsign = callsign;
    Slots[slot].Present = QString::number(present);
    Slots[slot].PosTime[present] = presentTime;
    // The last position has no entry after it, so nextTime is dropped there instead of being
    // written past the array. Slot 50 in slotLines() uses this with position 9.
    if (present < PositionsPerSlot - 1)
        Slots[slot].PosTime[present + 1] = nextTime;
}

void ResetAllSlots()
{
    ResetSlots();
    for (int slot = 1; slot <= SlotCount; ++slot)
        ClearSlot(slot);
    // The current slot is a global that earlier tests leave elsewhere, for example at 8 or 50.
    CurrentSlot = 1;
}

// A copy of the rows at this moment; it has to be taken again after a rebuild.
QStringList Lines()
{
    QStringList lines;
    for (int row = 0; row < overForm->ListBox1->count(); ++row)
        lines << overForm->ListBox1->item(row)->text();
    return lines;
}

// The item rectangle is in viewport coordinates, so the events go to the viewport and not to the
// list. The row must be scrolled into view.
void DoubleClickLine(int row)
{
    QListWidget* list = overForm->ListBox1;
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // A plain click comes first, as with a real mouse, so the row is already chosen when the
    // double-click arrives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}
} // namespace

// The overview and the Delete Slots dialog, created after the main window as at start-up.
class TestOverview final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase() once, init() before each test function and each of its data
    // rows, and cleanupTestCase() once at the end.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void allFreeSlots();
    void slotLines_data();
    void slotLines();
    void rebuildSelectsHighestUsedSlot();
    void openSelectedSlot_data();
    void openSelectedSlot();
    void deleteStandingBySlots();
    void deleteSlots_data();
    void deleteSlots();
    void deleteSlotsCancel();
    void mainWindowCommands();

private:
    TestProgramFolder folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
    // Calls of the manual-mode hook since the last init().
    int manualRefreshes = 0;
};

void TestOverview::initTestCase()
{
    QVERIFY(folder.isValid());
    answerer = std::make_unique<ScriptedAnswerer>(); // start-up errors of the bare program folder
    // The constructor sets the global mainform itself, which is why the result is not stored here
    // and the next line checks the global.
    new Tmainform;
    QVERIFY(mainform);
    // A timer firing between two steps could change what a test is about to compare.
    mainform->Timer1->stop();
    mainform->Timer3->stop();
    logfform = new Tlogfform;
    deltform = new Tdeltform;
    overForm = new ToverForm;
    // The wrapper needs its own copy of the old hook. If it looked the hook up when called, it
    // would find itself and never return.
    const std::function<void()> showSlot = Hooks().slotToManualForm;
    QVERIFY(showSlot);
    Hooks().slotToManualForm = [this, showSlot] {
        ++manualRefreshes;
        showSlot();
    };
}

void TestOverview::init()
{
    // Destroying the old answerer first keeps two from existing at once; a plain assignment would
    // build the new one before the old one went.
    answerer.reset();
    answerer = std::make_unique<ScriptedAnswerer>();
    ResetAllSlots();
    overForm->RefreshOverviewList();
    // Zeroed last, so nothing done by the set-up above is counted.
    manualRefreshes = 0;
}

void TestOverview::cleanupTestCase()
{
    // The hooks go before the windows: one holds a pointer to this test object, and the other
    // leads to the overview about to be deleted.
    Hooks().slotToManualForm = nullptr;
    Hooks().refreshOverviewList = nullptr;
    delete overForm;
    delete deltform;
    delete logfform;
    delete mainform;
    answerer.reset();
}

void TestOverview::allFreeSlots()
{
    const QStringList lines = Lines();
    QCOMPARE(lines.size(), SlotCount);
    for (const QString& line : lines)
        QVERIFY2(line.endsWith(QStringLiteral("........FRE")), qPrintable(line));
    // With no slot in use there is no row to select.
    QCOMPARE(overForm->ItemIndex(), -1);
    QCOMPARE(overForm->windowTitle(), QStringLiteral("Kestro 1.11 - OverView"));

    overForm->show();
    QTest::mouseDClick(overForm->ListBox1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->lastText(), QStringLiteral("No slot is selected."));
    QCOMPARE(answerer->records().constFirst().kind, MsgKind::Warning);
    QCOMPARE(answerer->records().constFirst().buttons, MsgButtons(mbOK));
    // The cast gives QCOMPARE the same type on both sides.
    QCOMPARE(CurrentSlot, short(1));
    QCOMPARE(manualRefreshes, 0);
    overForm->hide();
}

// A line is the two-digit slot number, the callsign, eight dots and a status. A present time alone
// gives SBY, a present and a next time give TRK with the next time, a next time alone gives ERR,
// and an empty slot gives FRE.
void TestOverview::slotLines_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("line");
    QTest::newRow("slot 9 is written 09") << 9 << QStringLiteral("   09 ->  BAW9........SBY");
    QTest::newRow("slot 10 is written 10") << 10 << QStringLiteral("   10 ->  DLH400........TRK...15:30");
    QTest::newRow("next time without present") << 11 << QStringLiteral("   11 ->  AFR6........ERR");
    QTest::newRow("free slot") << 12 << QStringLiteral("   12 ->  ........FRE");
    QTest::newRow("last position standing by") << 50 << QStringLiteral("   50 ->  LAST........SBY");
}

void TestOverview::slotLines()
{
    QFETCH(int, slot);
    QFETCH(QString, line);
    // The same four slots are filled for each row of data, and the row only picks the line to look
    // at. Slot 12 stays free on purpose.
    UseSlot(9, "BAW9", 0, "14:05");
    UseSlot(10, "DLH400", 2, "14:05", "15:30");
    UseSlot(11, "AFR6", 0, "", "15:30");
    UseSlot(50, "LAST", 9, "18:00");
    RefreshOverviewList(); // through the hook the overview set
    QCOMPARE(Lines().at(slot - 1), line);
}

void TestOverview::rebuildSelectsHighestUsedSlot()
{
    UseSlot(3, "BAW3");
    UseSlot(17, "BAW17");
    RefreshOverviewList();
    // Slots 3 and 17 are in use, and the higher one, 17, stands in row 16.
    QCOMPARE(overForm->ItemIndex(), 16);

    overForm->show();
    overForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(overForm));
    // Moves the selection away from row 16, so that finding it there again proves a rebuild.
    overForm->ListBox1->setCurrentRow(2);
    QCOMPARE(overForm->ItemIndex(), 2);
    // Back from the main window, the list is rebuilt.
    mainform->show();
    mainform->activateWindow();
    // Activation arrives later as an event; without the wait, the return to the overview might not
    // count as one.
    QVERIFY(QTest::qWaitForWindowActive(mainform));
    overForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(overForm));
    QCOMPARE(overForm->ItemIndex(), 16);
    overForm->hide();
}

void TestOverview::openSelectedSlot_data()
{
    // The numbers are the cases of the switch in openSelectedSlot(), where 2 falls under default.
    QTest::addColumn<int>("way");
    QTest::newRow("double-click") << 0;
    QTest::newRow("Enter in the list") << 1;
    QTest::newRow("Manual Mode button") << 2;
}

void TestOverview::openSelectedSlot()
{
    QFETCH(int, way);
    // Slot 20 is the one a rebuild selects, so ending at slot 5 shows that the chosen row decides.
    UseSlot(5, "BAW5");
    UseSlot(20, "BAW20");
    RefreshOverviewList();
    overForm->show();
    QListWidget* list = overForm->ListBox1;
    switch (way) {
    case 0:
        DoubleClickLine(4);
        break;
    case 1:
        list->setCurrentRow(4);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        break;
    default:
        list->setCurrentRow(4);
        QTest::mouseClick(overForm->BitBtn3, Qt::LeftButton);
        break;
    }
    QVERIFY(answerer->records().isEmpty());
    QCOMPARE(CurrentSlot, short(5));
    QCOMPARE(manualRefreshes, 1);
    QVERIFY(logfform->isVisible());
    QCOMPARE(logfform->vnumber->text(), QStringLiteral("BAW5"));
    // The windows are shared by all tests and must not stay open for the next one.
    logfform->hide();
    overForm->hide();
}

// Only a slot with a present time and no next time goes: 2 and 8 here. Slot 5 has both times, 11
// has none and 14 has only the next one.
void TestOverview::deleteStandingBySlots()
{
    UseSlot(2, "SBY2", 0, "14:05");
    UseSlot(5, "TRK5", 1, "14:05", "15:00");
    UseSlot(8, "LAST8", 9, "16:00");
    UseSlot(11, "FRE11");
    UseSlot(14, "ERR14", 0, "", "15:00");
    CurrentSlot = 30;
    QTest::mouseClick(overForm->Button1, Qt::LeftButton);

    QVERIFY(answerer->records().isEmpty());
    QVERIFY(!IsNotBlank(Slots[2].Callsign));
    QVERIFY(!IsNotBlank(Slots[8].Callsign));
    for (int kept : {5, 11, 14})
        QVERIFY2(IsNotBlank(Slots[kept].Callsign), qPrintable(QString::number(kept)));
    // The last slot cleared becomes the current one, so 30 gives way to 8.
    QCOMPARE(CurrentSlot, short(8));
    QCOMPARE(manualRefreshes, 0);
    QCOMPARE(Lines().at(1), QStringLiteral("   02 ->  ........FRE"));
    // Slot 14 is now the highest in use, hence row 13.
    QCOMPARE(overForm->ItemIndex(), 13);

    QTest::mouseClick(overForm->Button1, Qt::LeftButton); // nothing standing by now
    QCOMPARE(CurrentSlot, short(8));
}

// Typed numbers are held to 1 to 50, so 0 acts as 1 and 75 as 50. The current slot ends on the
// last one cleared, except that clearing all slots ends on 1.
void TestOverview::deleteSlots_data()
{
    QTest::addColumn<int>("spin");      // 1, 2 or 3: the spin edit typed into; 0: All slots
    QTest::addColumn<QString>("typed"); // text typed, then Enter
    QTest::addColumn<int>("otherEnd");  // the range's other spin edit, set before typing
    QTest::addColumn<QList<int>>("cleared");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("only this slot 12") << 1 << "12" << 1 << QList<int>{12} << 12 << false;
    QTest::newRow("only this slot typed 0 is slot 1") << 1 << "0" << 1 << QList<int>{1} << 1 << false;
    QTest::newRow("only this slot typed 75 is slot 50") << 1 << "75" << 1 << QList<int>{50} << 50 << false;
    QTest::newRow("range 5 to 7") << 3 << "7" << 5 << QList<int>{5, 6, 7} << 7 << false;
    // A range whose start lies above its end leaves the slots and current slot 40 alone and keeps
    // the dialog open.
    QTest::newRow("reversed range 5 to 3 clears nothing") << 2 << "5" << 3 << QList<int>{} << 40 << true;
    QTest::newRow("range to 75 ends at 50") << 3 << "75" << 49 << QList<int>{49, 50} << 50 << false;
    QTest::newRow("all slots") << 0 << "" << 1 << QList<int>{} << 1 << false;
}

void TestOverview::deleteSlots()
{
    QFETCH(int, spin);
    QFETCH(QString, typed);
    QFETCH(int, otherEnd);
    QFETCH(QList<int>, cleared);
    QFETCH(int, current);
    QFETCH(bool, staysOpen);
    // With every slot filled, one cleared by mistake shows up in the check below.
    for (int slot = 1; slot <= SlotCount; ++slot)
        UseSlot(slot, qPrintable(QStringLiteral("FLT%1").arg(slot)), 0, "14:05", "15:00");
    CurrentSlot = 40;
    // The row for all slots carries an empty list, which is filled here with 1 to SlotCount.
    if (spin == 0)
        for (int slot = 1; slot <= SlotCount; ++slot)
            cleared << slot;

    mainform->DeleteslotsClick();
    QVERIFY(deltform->isVisible());
    QVERIFY(!deltform->isModal());
    QVERIFY(QTest::qWaitForWindowActive(deltform));
    // SpinEdit2 is the start of the range and SpinEdit3 its end. For the row 5 to 7, the start is
    // set to 5 and 7 is typed over the 50.
    deltform->SpinEdit2->SetValue(spin == 2 ? 1 : otherEnd);
    deltform->SpinEdit3->SetValue(spin == 2 ? otherEnd : 50);
    // Set after the values, so the dialog starts from All slots and the check after typing proves
    // that typing itself changed the choice.
    deltform->RadioButton3->setChecked(true);
    // The empty first entry lets the spin number serve as the index.
    TSpinEdit* edits[] = {nullptr, deltform->SpinEdit1, deltform->SpinEdit2, deltform->SpinEdit3};
    QWidget* target = deltform->BitBtn1;
    if (spin != 0) {
        auto* edit = edits[spin]->findChild<QLineEdit*>();
        edits[spin]->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(spin == 1 ? deltform->RadioButton1->isChecked() : deltform->RadioButton2->isChecked(), true);
        target = edit;
    }
    if (target == deltform->BitBtn1)
        QTest::mouseClick(deltform->BitBtn1, Qt::LeftButton);
    else
        QTest::keyClick(target, Qt::Key_Return); // Enter in the spin edit presses the OK button

    for (int slot = 1; slot <= SlotCount; ++slot)
        QCOMPARE(IsNotBlank(Slots[slot].Callsign), !cleared.contains(slot));
    QCOMPARE(CurrentSlot, short(current));
    QCOMPARE(deltform->isVisible(), staysOpen);
    QVERIFY(answerer->records().isEmpty());
    if (staysOpen) {
        QCOMPARE(manualRefreshes, 0);
        // The number was typed into SpinEdit2, so the refused range has moved the focus to its
        // end.
        QVERIFY(deltform->SpinEdit3->hasFocus());
        deltform->hide();
    } else {
        QCOMPARE(manualRefreshes, 1);
        QCOMPARE(logfform->vnumber->text(), QString()); // the manual-mode window shows the cleared slot
        for (int slot : cleared)
            QVERIFY(Lines().at(slot - 1).endsWith(QStringLiteral("........FRE")));
    }
}

void TestOverview::deleteSlotsCancel()
{
    UseSlot(7, "BAW7", 0, "14:05");
    mainform->DeleteslotsClick();
    QCOMPARE(deltform->windowTitle(), QStringLiteral("Kestro 1.11 - Delete Slot"));
    // All slots is chosen so that Cancel has something to prevent.
    deltform->RadioButton3->setChecked(true);
    QTest::mouseClick(deltform->BitBtn2, Qt::LeftButton);
    QVERIFY(!deltform->isVisible());
    QVERIFY(IsNotBlank(Slots[7].Callsign));
    QCOMPARE(manualRefreshes, 0);
}

void TestOverview::mainWindowCommands()
{
    QAction* item = mainform->OverallView1;
    // The tick outlives a closed window, so the test sets its own starting point.
    item->setChecked(false);
    item->trigger();
    QVERIFY(overForm->isVisible());
    QVERIFY(item->isChecked());
    item->trigger();
    QVERIFY(!overForm->isVisible());
    QVERIFY(!item->isChecked());

    mainform->BitBtn3->click(); // the bottom button leaves the tick alone
    QVERIFY(overForm->isVisible());
    QVERIFY(!item->isChecked());
    // Whether the window is visible decides, not the tick: the item was unticked, yet it closes
    // the window.
    item->trigger(); // visible: closes and clears the tick
    QVERIFY(!overForm->isVisible());

    item->trigger();
    QTest::mouseClick(overForm->BitBtn1, Qt::LeftButton); // its own Close keeps the tick
    QVERIFY(!overForm->isVisible());
    QVERIFY(item->isChecked());
    // The tick is still set from before, and the button opens the window all the same.
    mainform->BitBtn3->click();
    QVERIFY(overForm->isVisible());
    mainform->BitBtn3->click();
    QVERIFY(!overForm->isVisible());
}

QTEST_MAIN(TestOverview)
#include "test_overview.moc"
