/*
 * Exercises the manual-mode window on the program's own start-up: typing and moving in its grid,
 * choosing a slot, saving, clearing, estimating, and opening and closing it. Data goes both ways
 * between the window and the slot that CurrentSlot names: SlotToManualForm() fills the fields and
 * the grid, and SaveSlot1Click() checks them and writes them back. Grid columns 1, 2 and 3 hold
 * waypoint, time and comment, and row r shows position r - 1 of the slot. Tests therefore set
 * CurrentSlot before they fill or show the window. init() writes the tables before creating the
 * windows and then puts its own counter into the overview hook; cleanup() takes both down again.
 */
#include "DataRow.h"
#include "Errors.h"
#include "FlightSlots.h"
#include "InfoLine.h"
#include "LocaleSettings.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "Settings.h"
#include "SpinEdit.h"
#include "Startup.h"
#include "TestFlights.h"
#include "TestProgramFolder.h"
#include "TestTables.h"
#include "Unitlogf.h"
#include "Unitmain.h"
#include "WorkstationHooks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The manual-mode window on the real start-up, with small position and aircraft tables.
class TestManual final : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> programFolder;
    // Takes the place of the user at message boxes and keeps a record of them.
    std::unique_ptr<ScriptedAnswerer> answerer;
    // Counts calls of the overview hook. A Save that passes adds one; a refused Save or a cleared
    // slot adds none.
    int overviewRefreshes = 0;

    // Reads the global pointer on each call, because one test deletes the window and makes
    // another.
    static Tlogfform* form() { return logfform; }
    // Puts text straight into the grid without an editor, so nothing is checked or turned into
    // upper case on the way. Leaving out the time blanks that cell.
    static void setRow(int row, const QString& name, const QString& time = QString())
    {
        // Cells() and SetCells() take the column first and then the row, the reverse of the click
        // helpers in this class.
        form()->SetCells(1, row, name);
        form()->SetCells(2, row, time);
    }
    static QString info() { return InfoLine().caption; }

    // The window as a user has it: shown, active, its grid's editor open and focused.
    [[nodiscard]] static bool showWindow()
    {
        // Returns true only if the window became active and a mask edit has the focus, which shows
        // that a cell editor is open.
        form()->show();
        form()->activateWindow();
        return QTest::qWaitForWindowActive(form()) && qobject_cast<TMaskEdit*>(QApplication::focusWidget());
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QPoint cellCentre(int row, int col)
    {
        QTableWidget* grid = form()->StringGrid1;
        // visualRect() is in viewport coordinates, so the click has to be sent to the viewport and
        // not to the grid.
        return grid->visualRect(grid->model()->index(row, col)).center();
    }
    static void clickCell(int row, int col)
    {
        QTest::mouseClick(form()->StringGrid1->viewport(), Qt::LeftButton, {}, cellCentre(row, col));
    }
    // A click on a cell, then the keys typed into whatever has the focus.
    static void typeIntoCell(int row, int col, const QString& keys)
    {
        // With empty keys this just moves to the cell and opens its editor, which several tests
        // use for their starting position.
        clickCell(row, col);
        QCOMPARE(form()->StringGrid1->currentRow(), row);
        QCOMPARE(form()->StringGrid1->currentColumn(), col);
        QTest::keyClicks(focused(), keys);
    }
    static void clickElsewhere()
    {
        // Taking the focus out of the grid ends the editing, so the typed text reaches the cell
        // without a Save.
        QTest::mouseClick(form()->vregist, Qt::LeftButton);
        QCOMPARE(focused(), form()->vregist);
    }
    // The flight on the route, shown in the window.
    static void fillRouteSlot(int k)
    {
        FillRouteSlot(k);
        // CurrentSlot is a short, hence the cast here and in the comparisons.
        CurrentSlot = short(k);
    }

private slots:
    void init()
    {
        programFolder = std::make_unique<TestProgramFolder>();
        QVERIFY(programFolder->isValid());
        const QString folder = programFolder->path();
        // Each row is name, comment, longitude, latitude: a look-up of BRAVO gives longitude -21
        // and latitude 41. TWIN has the same coordinates under another name, for the check on
        // consecutive positions.
        WritePositionTable(folder, {{"ALFA", "first point", -20, 40},
                                    {"BRAVO", "second point", -21, 41},
                                    {"TWIN", "same as bravo", -21, 41},
                                    {"CHARLIE", "third point", -22, 42},
                                    {"DELTA", "fourth point", -23, 43},
                                    {"SAMAD", "an airway point", -24, 44}});
        // One route through four of the positions, so that the waypoint estimate has something to
        // continue along.
        WriteTable(folder, QStringLiteral("ROUTES.DBF"), RouteFields(4),
                   {{"R1", "ALFA", "BRAVO", "CHARLIE", "DELTA"}});
        // Links the SELCAL code ABCD to type A340-300, which a Save looks up when the type is
        // blank.
        WriteTable(folder, QStringLiteral("SELCAL.DBF"), AircraftFields(),
                   {{"ABCD", "CS-TOA", "A340-300", "TAP"}});
        ResetSettingsToDefaults();
        LocaleSettings::current().resetToDefaults();
        // Slots, settings and locale are globals, so values from an earlier test have to be
        // cleared before the windows read them.
        ResetSlots();
        answerer = std::make_unique<ScriptedAnswerer>();

        CreateWindows();
        QVERIFY(mainform && logfform);
        overviewRefreshes = 0;
        // Set after CreateWindows(), so that nothing done to the hook during start-up replaces the
        // counter or adds to it.
        Hooks().refreshOverviewList = [this] { ++overviewRefreshes; };
        // Drops anything reported during start-up, so tests count only their own messages.
        answerer->clear();
    }

    void cleanup()
    {
        // The hook holds a pointer to this object; it is emptied first so that closing the windows
        // no longer calls it.
        Hooks().refreshOverviewList = nullptr;
        DestroyWindows();
        answerer.reset();
        programFolder.reset();
    }

    void createdOnSlotOne()
    {
        QCOMPARE(form()->windowTitle(), QStringLiteral("Kestro 1.11 - Manual Mode"));
        QCOMPARE(CurrentSlot, short(1));
        QCOMPARE(form()->Cells(1, 0), QStringLiteral("Waypoint"));
        // The label in column 0 is one less than the grid row, like the index of the position in
        // the slot: row 10 is labelled 9.
        QCOMPARE(form()->Cells(0, 10), QStringLiteral("  9"));
        QCOMPARE(form()->StringGrid1GetEditMask(2, 4), QStringLiteral("c000"));
        QVERIFY(!form()->isVisible());
    }

    void slotToManualFormShowsTheSlot()
    {
        TFlightSlot& s = Slots[7];
        s.Callsign = "TAP123";
        s.FlightLevel = "350";
        s.Mach = "082";
        s.Selcal = "ABCD";
        s.Registration = "CSTOA";
        s.AircraftType = "A340";
        s.PosName[0] = "ALFA";
        s.PosTime[0] = "12:30";
        s.PosComment[0] = "first point";
        s.PosName[1] = "BRAVO";
        s.PosTime[1] = "13:05:40"; // estimated: seconds are not shown
        s.Present = "1";
        CurrentSlot = 7;
        // Calls the free function and not the window's own method, so the test also shows that the
        // window has connected itself.
        SlotToManualForm(); // through the hook the window sets

        QCOMPARE(form()->vnumber->text(), QStringLiteral("TAP123"));
        QCOMPARE(form()->vfl->currentText(), QStringLiteral("350"));
        QCOMPARE(form()->vmach->currentText(), QStringLiteral("082"));
        QCOMPARE(form()->VSELCAL->text(), QStringLiteral("ABCD"));
        QCOMPARE(form()->vregist->text(), QStringLiteral("CSTOA"));
        QCOMPARE(form()->vairtype->text(), QStringLiteral("A340"));
        QCOMPARE(form()->Cells(1, 1), QStringLiteral("ALFA"));
        QCOMPARE(form()->Cells(2, 1), QStringLiteral("1230"));
        QCOMPARE(form()->Cells(3, 1), QStringLiteral("first point"));
        // The stored 13:05:40 appears as 1305, without separator or seconds.
        QCOMPARE(form()->Cells(2, 2), QStringLiteral("1305"));
        QCOMPARE(form()->Cells(2, 3), QString());
        QCOMPARE(form()->nvooactivo->Value(), 7);
        // The Present text selects the button with the same index.
        QVERIFY(form()->RadioButton[1]->isChecked());

        // The next Save brings the estimated time back without its seconds.
        form()->SaveSlot1Click();
        // The grid holds just the four digits, so the round trip is 13:05:40 to 1305 to 13:05.
        QCOMPARE(s.PosTime[1].text(), QStringLiteral("13:05"));
        QCOMPARE(info(), QStringLiteral(
                             "TAP123: Flight data correctly inserted via MANUAL MODE. Press F1 for HELP."));
        QCOMPARE(overviewRefreshes, 1);
    }

    void menuShortcutsWorkFromTheCellEditor_data()
    {
        QTest::addColumn<int>("key");
        // Rows count from 1 here, while the slot's arrays count from 0; the test subtracts one
        // when it looks into the slot.
        QTest::addColumn<int>("row"); // the grid row that shows the command's work
        QTest::addColumn<QString>("name");
        // Tells whether that row must have a time afterwards. Ctrl+W fills in DELTA without one,
        // and Ctrl+A fills in the same name with one.
        QTest::addColumn<bool>("timed");
        QTest::addColumn<QString>("callsign");
        DataRow("Ctrl+C clears the slot", int(Qt::Key_C), 1, "", false, "");
        DataRow("Ctrl+D deletes the first position", int(Qt::Key_D), 1, "BRAVO", true, "TAP123");
        DataRow("Ctrl+F makes the present position the first", int(Qt::Key_F), 1, "BRAVO", true, "TAP123");
        DataRow("Ctrl+T estimates the times", int(Qt::Key_T), 3, "CHARLIE", true, "TAP123");
        DataRow("Ctrl+W estimates the waypoints", int(Qt::Key_W), 4, "DELTA", false, "TAP123");
        DataRow("Ctrl+A estimates waypoints, then times", int(Qt::Key_A), 4, "DELTA", true, "TAP123");
    }
    void menuShortcutsWorkFromTheCellEditor()
    {
        QFETCH(int, key);
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(bool, timed);
        QFETCH(QString, callsign);
        fillRouteSlot(9);
        QVERIFY(showWindow());
        QWidget* editor = focused();
        // Makes sure that the key really starts from inside the grid, which is the point of the
        // test.
        QVERIFY(form()->StringGrid1->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key(key), Qt::ControlModifier);

        const TFlightSlot& s = Slots[9];
        QCOMPARE(s.Callsign.text(), callsign);
        QCOMPARE(s.PosName[row - 1].text(), name);
        QCOMPARE(IsNotBlank(s.PosTime[row - 1]), timed);
        // The command must show its result in the window as well as in the slot, without a further
        // refresh by the test.
        QCOMPARE(form()->Cells(1, row), name);
        QCOMPARE(form()->Cells(2, row).isEmpty(), !timed);
        // The slot's time may carry seconds, so just its first five characters are compared: 1020
        // in the grid becomes 10:20 and matches 10:20:00.
        if (timed)
            QCOMPARE(InsertTimeSeparator(form()->Cells(2, row)), s.PosTime[row - 1].text().left(5));
    }

    void menuShortcutsComeFirstInEveryControl_data()
    {
        // An index into the controls array of the test, so both have to keep the same order.
        QTest::addColumn<int>("control");
        DataRow("callsign edit", 0);
        DataRow("flight level list", 1);
        DataRow("type edit", 2);
        DataRow("slot spin edit", 3);
    }
    void menuShortcutsComeFirstInEveryControl()
    {
        QFETCH(int, control);
        fillRouteSlot(9);
        QVERIFY(showWindow());
        QWidget* const controls[] = {form()->vnumber, form()->vfl, form()->vairtype, form()->nvooactivo};
        QWidget* widget = controls[control];
        // Clicks close to the left edge, on the text part and away from the arrows at the right of
        // the list and the spin edit.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
        // A combo box or spin edit may hand the focus to an inner line edit, so a focused child
        // counts as well.
        QVERIFY(widget == focused() || widget->isAncestorOf(focused()));
        // Ctrl+C must clear the slot here as it does from the grid, instead of copying text from
        // the control.
        QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!IsNotBlank(Slots[9].Callsign));
        QVERIFY(form()->vnumber->text().isEmpty());
        QCOMPARE(form()->Cells(1, 1), QString());
    }

    void incompleteEntriesStayInTheGridAndSaveReportsThem()
    {
        CurrentSlot = 5;
        QVERIFY(showWindow());
        typeIntoCell(1, 1, QStringLiteral("alfa"));
        // Two digits are not a complete time, yet leaving the cell must neither refuse nor erase
        // them.
        typeIntoCell(1, 2, QStringLiteral("93"));
        clickElsewhere();
        QCOMPARE(form()->Cells(2, 1), QStringLiteral("93"));

        typeIntoCell(1, 3, QStringLiteral("abc"));
        // Only the start is compared, because a masked edit may show blanks after the typed
        // characters.
        QVERIFY(static_cast<QLineEdit*>(focused())->displayText().startsWith(QStringLiteral("ABC")));
        clickElsewhere();
        QCOMPARE(form()->Cells(1, 1), QStringLiteral("ALFA"));
        QCOMPARE(form()->Cells(3, 1), QStringLiteral("ABC"));

        QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
        // The message is compared letter by letter, so it has to change together with the
        // program's own text.
        QCOMPARE(info(), QStringLiteral("93: This is not a valid time.It most have four digits.Error in 93. "
                                        "Press F1 for HELP."));
        const TFlightSlot& s = Slots[5];
        QCOMPARE(s.PosName[0].text(), QStringLiteral("ALFA"));
        // The name and the typed comment are stored although the time in the same row is refused.
        QCOMPARE(s.PosComment[0].text(), QStringLiteral("ABC"));
        QVERIFY(s.PosTime[0].text().isEmpty());
        // What the Save refused is still there to be put right.
        QCOMPARE(form()->Cells(2, 1), QStringLiteral("93"));
    }

    void savedCommentIsTheTypedOneOnlyWhenTyped()
    {
        fillRouteSlot(9);
        // Lower case on purpose: if the editor's upper-case display were written back, the final
        // comparison would fail.
        Slots[9].PosComment[1] = "kept as stored";
        QVERIFY(showWindow());
        // Passing through a comment leaves it as stored, although its editor shows upper case.
        typeIntoCell(2, 3, QString());
        // Leaves the comment cell without typing, which must not count as a change.
        QTest::keyClick(focused(), Qt::Key_Down);
        // Changes the waypoint of row 1 but not its comment, so Save has to take the new comment
        // from the position table.
        typeIntoCell(1, 1, QStringLiteral("delta"));
        QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Slots[9].PosComment[0].text(), QStringLiteral("fourth point"));
        QCOMPARE(Slots[9].PosComment[1].text(), QStringLiteral("kept as stored"));
    }

    void keysMoveBetweenTheEditableCells_data()
    {
        // Starting cell, key, and the cell where the key must lead. Only columns 1 to 3 and the
        // rows below the headings can be reached, so Tab goes from column 3 to column 1 of the
        // next row.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        DataRow("Tab along a row", 1, 1, int(Qt::Key_Tab), 1, 2);
        DataRow("Tab from Comment to the next row's Waypoint", 1, 3, int(Qt::Key_Tab), 2, 1);
        DataRow("Shift+Tab from Waypoint to the row above's Comment", 4, 1, int(Qt::Key_Backtab), 3, 3);
        DataRow("Down to the next row", 2, 2, int(Qt::Key_Down), 3, 2);
        DataRow("Up from the first row stays off the headings", 1, 2, int(Qt::Key_Up), 1, 2);
    }
    void keysMoveBetweenTheEditableCells()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        CurrentSlot = 5;
        QVERIFY(showWindow());
        // Clicks the starting cell and types nothing, which leaves its editor open for the key.
        typeIntoCell(row, col, QString());
        QTest::keyClick(focused(), Qt::Key(key));
        QCOMPARE(form()->StringGrid1->currentRow(), toRow);
        QCOMPARE(form()->StringGrid1->currentColumn(), toCol);
        // Its editor is open and takes what is typed next.
        QVERIFY(form()->StringGrid1->isAncestorOf(focused()));
        // An x that ends up as X in the target cell shows that the editor there was open and not
        // just the cell selected.
        QTest::keyClicks(focused(), QStringLiteral("x"));
        clickElsewhere();
        QCOMPARE(form()->Cells(toCol, toRow), QStringLiteral("X"));
    }

    void clickIntoAnOpenEmptyEditorTypesFromItsStart()
    {
        CurrentSlot = 5;
        QVERIFY(showWindow());
        clickCell(3, 1);
        QWidget* editor = focused();
        QVERIFY(form()->StringGrid1->isAncestorOf(editor));
        // Clicks at the far right of the empty editor, where a masked edit could place the cursor
        // behind its blanks; the typed name must still begin at the first place.
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 6, editor->height() / 2));
        QTest::keyClicks(focused(), QStringLiteral("samad"));
        QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(form()->Cells(1, 3), QStringLiteral("SAMAD"));
        QCOMPARE(Slots[5].PosName[2].text(), QStringLiteral("SAMAD"));
        // The coordinates come from the table, so the name was stored without stray blanks and the
        // look-up found it.
        QCOMPARE(double(Slots[5].PosLong[2]), -24.0);
    }

    void gridTextsFitTheirColumns()
    {
        QVERIFY(showWindow());
        QTableWidget* grid = form()->StringGrid1;
        const QFontMetrics metrics(grid->font());
        // The text of a cell is drawn inside the grid line and a margin on either side.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        // Pixel widths of the four columns, 206 in all; the headings and row labels have to fit
        // into these.
        const int widths[] = {20, 60, 40, 86};
        for (int col = 0; col < 4; ++col) {
            QCOMPARE(grid->columnWidth(col), widths[col]);
            for (int row = 0; row < 11; ++row) {
                QCOMPARE(grid->rowHeight(row), 20);
                // Row 0 and column 0 hold the fixed texts. Each needs its own width plus a margin
                // on both sides, and one pixel goes to the grid line, so the 60-pixel Waypoint
                // column has 59 to offer.
                if (row == 0 || col == 0)
                    QVERIFY2(metrics.horizontalAdvance(form()->Cells(col, row)) + 2 * margin <=
                                 widths[col] - 1,
                             qPrintable(form()->Cells(col, row)));
            }
        }
        QCOMPARE(form()->Cells(0, 0), QString());
        QCOMPARE(form()->Cells(1, 0), QStringLiteral("Waypoint"));
        QCOMPARE(form()->Cells(3, 0), QStringLiteral("Comment"));
    }

    void openEditorsShowTheirTextFromTheLeft_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        DataRow("position name", 1, "N45W020");
        DataRow("time", 2, "1230");
        DataRow("comment", 3, "Coordinates");
    }
    void openEditorsShowTheirTextFromTheLeft()
    {
        QFETCH(int, col);
        QFETCH(QString, text);
        TFlightSlot& s = Slots[5];
        s.PosName[0] = "ALFA";
        // The text goes into the column under test of the second position, and the others get
        // harmless values. The time is stored as 12:30 because the grid drops the separator and
        // shows 1230.
        s.PosName[1] = col == 1 ? text : QStringLiteral("BRAVO");
        s.PosTime[1] = col == 2 ? QStringLiteral("12:30") : QString();
        s.PosComment[1] = col == 3 ? text : QString();
        CurrentSlot = 5;
        QVERIFY(showWindow());
        // Reached by Tab, as the grid opens an editor with its text selected.
        typeIntoCell(1, 3, QString());
        // The start is the last cell of row 1, so the first Tab leads to column 1 of row 2 and a
        // further one is needed for each column after that: three for the comment.
        for (int step = 0; step < col; ++step)
            QTest::keyClick(focused(), Qt::Key_Tab);
        auto* editor = qobject_cast<QLineEdit*>(focused());
        QVERIFY(editor);
        // Blanks that the mask adds are trimmed, and the editor shows letters in upper case.
        QCOMPARE(editor->displayText().trimmed(), text.toUpper());
        editor->grab(); // lays the text out as it is drawn
        const QFontMetrics metrics(editor->font());
        // Confirms that the text can fit at all; a longer one would scroll and make the next two
        // checks pointless.
        QVERIFY(metrics.horizontalAdvance(text.toUpper()) < editor->width() - 4);
        // The first character stands at the editor's left edge and the last one inside it.
        const int middle = editor->height() / 2;
        // Two pixels from the left edge the cursor position must be 0, so the text has not been
        // scrolled to the left.
        QCOMPARE(editor->cursorPositionAt(QPoint(2, middle)), 0);
        QVERIFY(editor->cursorPositionAt(QPoint(editor->width() - 2, middle)) >= text.size());
    }

    void unreadableTimeFailsAfterFillingTheWindowSoFar()
    {
        Slots[2].Callsign = "BAD";
        Slots[2].PosName[0] = "ALFA";
        Slots[2].PosTime[0] = "XX";
        CurrentSlot = 2;
        // The error leaves the method only after the callsign and the first name were set, so the
        // window is partly filled.
        QVERIFY_THROWS_EXCEPTION(EConvertError, form()->SlotToManualForm());
        QCOMPARE(form()->vnumber->text(), QStringLiteral("BAD"));
        QCOMPARE(form()->Cells(1, 1), QStringLiteral("ALFA"));

        // The slot choice swallows it.
        CurrentSlot = 1;
        // Selects the old number so that the typed 2 replaces it instead of being added to it.
        form()->nvooactivo->selectAll();
        QTest::keyClicks(form()->nvooactivo, QStringLiteral("2"));
        // The choice stands although slot 2 cannot be shown, and the exception does not escape
        // from the key handling.
        QCOMPARE(CurrentSlot, short(2));
    }

    void unreadableSlotAtCreationStillGivesTheWindow()
    {
        // The log loaded at start-up holds a time the window cannot read.
        delete logfform;
        // CurrentSlot is still 1 from the start, so this is the slot that the new window tries to
        // show.
        Slots[1].Callsign = "BAD";
        Slots[1].PosTime[0] = "XX";
        Slots[2].Callsign = "GOOD";
        // The pointer is stale between the delete and this assignment, so form() must not be used
        // before it.
        logfform = new Tlogfform;
        // The constructor reports the bad time in a message and completes, instead of throwing.
        QCOMPARE(answerer->records().size(), 1);
        QCOMPARE(answerer->records().first().kind, MsgKind::Error);
        QCOMPARE(form()->windowTitle(), QStringLiteral("Kestro 1.11 - Manual Mode"));
        QCOMPARE(form()->vnumber->text(), QStringLiteral("BAD"));
        CurrentSlot = 2;
        // The new window has to be connected like the first one, and a readable slot fills it
        // normally.
        SlotToManualForm();
        QCOMPARE(form()->vnumber->text(), QStringLiteral("GOOD"));
    }

    void slotChoiceKeepsWithinTheSlots_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("slot");
        // The text left in the spin edit. A number out of range is corrected there, 75 to 50 for
        // example, while a text that is not a number stays as typed and chooses slot 1.
        QTest::addColumn<QString>("shown");
        DataRow("a slot number", "12", 12, "12");
        DataRow("zero gives the first", "0", 1, "1");
        DataRow("beyond the last gives the last", "75", 50, "50");
        DataRow("a minus sign", "-", 1, "-");
        DataRow("a letter", "A", 1, "A");
        DataRow("an emptied text", "", 1, "");
    }
    void slotChoiceKeepsWithinTheSlots()
    {
        QFETCH(QString, typed);
        QFETCH(int, slot);
        QFETCH(QString, shown);
        // Gives a callsign to the slots that the data rows can end on and to the starting slot 5,
        // so the window's callsign tells which slot is shown.
        for (int k : {1, 5, 12, 50})
            Slots[k].Callsign = QStringLiteral("FLT%1").arg(k);
        // Starting at 5 makes a result of 1 a real change and not a leftover of the start.
        form()->nvooactivo->SetValue(5);
        QCOMPARE(CurrentSlot, short(5));
        form()->nvooactivo->selectAll();
        // No keys can be typed for an empty text, so Backspace deletes the selected number
        // instead.
        if (typed.isEmpty())
            QTest::keyClick(form()->nvooactivo, Qt::Key_Backspace);
        else
            QTest::keyClicks(form()->nvooactivo, typed);
        // The slot follows each key: 12 passes through slot 1 first, and 75 passes through 7
        // before it is held at 50.
        QCOMPARE(CurrentSlot, short(slot));
        QCOMPARE(form()->vnumber->text(), QStringLiteral("FLT%1").arg(slot));
        QCOMPARE(form()->nvooactivo->text(), shown);
    }

    void saveStopsAtTheFirstFailingCheck_data()
    {
        // The first five columns are what is entered and the message it must bring; the last three
        // are what the slot must hold after the Save was refused.
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("selcal");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedCallsign");
        QTest::addColumn<QStringList>("storedNames");
        QTest::addColumn<QStringList>("storedTimes");

        // Three blank cells, used both for times not entered and for texts not stored.
        const QStringList none{"", "", ""};
        // The length of the callsign is checked before anything is stored, so the slot stays
        // blank.
        DataRow("callsign of 10 characters stores nothing", "ABCDEFGHIJ", "ABCD", QStringList{"ALFA", "", ""},
                none, "Flight Callsign must have up to 9 characters", "", none, none);
        DataRow("SELCAL with a digit: the callsign is already stored", "TAP123", "AB1D",
                QStringList{"ALFA", "", ""}, none, "SELCAL data must have only characters (or a -)", "TAP123",
                none, none);
        DataRow("unknown position in row 3: rows 1 and 2 stored", "TAP123", "ABCD",
                QStringList{"ALFA", "BRAVO", "NOWHERE"}, QStringList{"1000", "1030", "1100"},
                "NOWHERE : Position not found in the position data base.Please insert new position in the "
                "POSITION EXPLORER MENU",
                "TAP123", QStringList{"ALFA", "BRAVO", ""}, QStringList{"10:00", "10:30", ""});
        // A row's name is stored before its time is checked, so BRAVO remains and 2400 does not;
        // row 1 was finished earlier and keeps 09:30.
        DataRow("time 2400: the row's name stored, its time not", "TAP123", "ABCD",
                QStringList{"ALFA", "BRAVO", ""}, QStringList{"0930", "2400", ""},
                "2400: This is not a valid time.It most be between 0000 and 2359", "TAP123",
                QStringList{"ALFA", "BRAVO", ""}, QStringList{"09:30", "", ""});
        // The comparison goes by place and not by name: TWIN is a known position but lies where
        // BRAVO does.
        DataRow("two consecutive positions at the same place", "TAP123", "ABCD",
                QStringList{"BRAVO", "TWIN", ""}, none, "Cannot insert two consecutive positions", "TAP123",
                QStringList{"BRAVO", "", ""}, none);
    }
    void saveStopsAtTheFirstFailingCheck()
    {
        QFETCH(QString, callsign);
        QFETCH(QString, selcal);
        QFETCH(QStringList, names);
        QFETCH(QStringList, times);
        QFETCH(QString, message);
        QFETCH(QString, storedCallsign);
        QFETCH(QStringList, storedNames);
        QFETCH(QStringList, storedTimes);

        CurrentSlot = 3;
        form()->vnumber->setText(callsign);
        form()->VSELCAL->setText(selcal);
        // These flight values are valid in every row of the data, so a refusal comes from the
        // callsign, the SELCAL or the grid.
        form()->vfl->setEditText(QStringLiteral("350"));
        form()->vmach->setEditText(QStringLiteral("082"));
        form()->vairtype->setText(QStringLiteral("A340"));
        for (int row = 1; row <= 3; ++row)
            setRow(row, names[row - 1], times[row - 1]);
        form()->RadioButton[2]->setChecked(true);
        form()->SaveSlot1Click();

        const TFlightSlot& s = Slots[3];
        // The program adds the hint about F1 to each of these messages, so the data rows leave it
        // out.
        QCOMPARE(info(), message + QStringLiteral(". Press F1 for HELP."));
        QCOMPARE(InfoLine().background, QColor(255, 0, 0));
        QCOMPARE(s.Callsign.text(), storedCallsign);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s.PosName[i].text(), storedNames[i]);
            QCOMPARE(s.PosTime[i].text(), storedTimes[i]);
        }
        // Where a second name was stored it is BRAVO, and its latitude of 41 must have come along
        // from the table.
        if (!storedNames[1].isEmpty())
            QCOMPARE(double(s.PosLat[1]), 41.0);
        // Flight values and the present position wait for a Save that passes.
        QVERIFY(s.FlightLevel.text().isEmpty());
        QVERIFY(s.Selcal.text().isEmpty());
        QVERIFY(s.AircraftType.text().isEmpty());
        QVERIFY(s.Present.text() != QStringLiteral("2"));
        // The overview is not refreshed, although part of the slot may have changed.
        QCOMPARE(overviewRefreshes, 0);
    }

    void savePassesAndStoresTheWholeSlot()
    {
        TFlightSlot& s = Slots[4];
        s.PosName[0] = "Alfa"; // not in the table: a look-up would fail
        // Differs from the 40 that the table gives for ALFA, so it shows later whether the
        // coordinates were looked up again.
        s.PosLat[0] = 1.5;
        s.PosComment[0] = "kept";
        // Position 3 has coordinates but will be saved without a name; they must survive that.
        s.PosLat[2] = 7;
        CurrentSlot = 4;
        form()->vnumber->setText(QStringLiteral("TAP123"));
        form()->VSELCAL->setText(QStringLiteral("ABCD"));
        form()->vmach->setEditText(QStringLiteral("082*X")); // checked up to the "*", stored whole
        // Left blank so that the type is taken from the aircraft table by way of the SELCAL code.
        form()->vairtype->clear();
        setRow(1, QStringLiteral("ALFA"), QStringLiteral("0930"));
        setRow(2, QStringLiteral("BRAVO"), QStringLiteral("1000"));
        // A time without a waypoint is accepted and stored.
        setRow(3, QString(), QStringLiteral("1100"));
        form()->RadioButton[1]->setChecked(true);
        form()->SaveSlot1Click();

        QCOMPARE(info(), QStringLiteral(
                             "TAP123: Flight data correctly inserted via MANUAL MODE. Press F1 for HELP."));
        QCOMPARE(s.PosName[0].text(), QStringLiteral("ALFA"));
        // ALFA differs from the stored Alfa only in case, so the position counts as unchanged: the
        // new spelling is stored, but the coordinates and comment stay.
        QCOMPARE(double(s.PosLat[0]), 1.5);
        QCOMPARE(s.PosComment[0].text(), QStringLiteral("kept"));
        QCOMPARE(s.PosTime[0].text(), QStringLiteral("09:30"));
        // BRAVO is new in this slot, so its comment and coordinates are taken from the table.
        QCOMPARE(s.PosComment[1].text(), QStringLiteral("second point"));
        QCOMPARE(double(s.PosLong[1]), -21.0);
        QVERIFY(s.PosName[2].text().isEmpty());
        QCOMPARE(s.PosTime[2].text(), QStringLiteral("11:00"));
        QCOMPARE(double(s.PosLat[2]), 7.0);
        QCOMPARE(s.Present.text(), QStringLiteral("1"));
        QCOMPARE(s.Mach.text(), QStringLiteral("082*X"));
        // Search for Aircraft Type is on and the type was blank.
        QCOMPARE(s.AircraftType.text(), QStringLiteral("A340-300"));
        // The type that was found is shown in the window too, not just stored.
        QCOMPARE(form()->vairtype->text(), QStringLiteral("A340-300"));
        QCOMPARE(overviewRefreshes, 1);
    }

    void saveTakesTheCellBeingTyped()
    {
        CurrentSlot = 9;
        form()->show();
        form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form()));
        // Reaches the cell from code and without a click; its editor has to open all the same.
        form()->StringGrid1->setCurrentCell(1, 1);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClicks(editor, QStringLiteral("alfa"));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier); // the cell editor still open
        // The Save must first take over the text of the open editor, or the cell would still be
        // blank when it is read.
        QCOMPARE(Slots[9].PosName[0].text(), QStringLiteral("ALFA"));
        QCOMPARE(Slots[9].PosComment[0].text(), QStringLiteral("first point"));
        QCOMPARE(form()->Cells(1, 1), QStringLiteral("ALFA"));
    }

    void saveOfAnEmptyWindowFreesTheSlot()
    {
        Slots[6].Callsign = "OLD";
        Slots[6].PosName[0] = "ALFA";
        CurrentSlot = 6;
        form()->SlotToManualForm();
        form()->vnumber->clear();
        // Blanks the time as well, through the default argument.
        setRow(1, QString());
        form()->RadioButton[4]->setChecked(true);
        // A window without callsign and positions is not refused; its blanks overwrite the old
        // flight.
        form()->SaveSlot1Click();
        QVERIFY(!IsNotBlank(Slots[6].Callsign));
        QVERIFY(!IsNotBlank(Slots[6].PosName[0]));
        // The chosen button is stored even though the slot is now empty.
        QCOMPARE(Slots[6].Present.text(), QStringLiteral("4"));
    }

    void clearSlotBlanksTextsAndKeepsCoordinates()
    {
        TFlightSlot& s = Slots[8];
        s.Callsign = "TAP123";
        s.PosName[3] = "ALFA";
        s.PosTime[3] = "10:00";
        s.PosLat[3] = 40;
        s.Present = "3";
        CurrentSlot = 8;
        form()->SlotToManualForm();
        // Puts a known note on the info line, to show afterwards that clearing a slot writes none
        // of its own.
        ShowInfoNote(QStringLiteral("before"));
        form()->ClearSlot1Click();
        QVERIFY(s.Callsign.text().isEmpty());
        QVERIFY(s.PosName[3].text().isEmpty() && s.PosTime[3].text().isEmpty());
        // The coordinates stay behind the blanked name, so a blank name is what marks a position
        // as unused, not zero coordinates.
        QCOMPARE(double(s.PosLat[3]), 40.0);
        // Present goes back to 0 and is not left blank, and the first button follows it.
        QCOMPARE(s.Present.text(), QStringLiteral("0"));
        QVERIFY(form()->RadioButton[0]->isChecked());
        QVERIFY(form()->vnumber->text().isEmpty());
        QVERIFY(info().startsWith(QStringLiteral("before")));
        QCOMPARE(overviewRefreshes, 0);
    }

    void estimationsShowTheirResult()
    {
        TFlightSlot& s = Slots[9];
        // Three positions one degree of longitude apart. A to B takes 10 minutes, so at the same
        // speed C is due 10 minutes after B, at 10:20.
        const struct {
            const char* name;
            double longitude;
            const char* time;
        } positions[] = {{"A", 0, "10:00"}, {"B", 1, "10:10"}, {"C", 2, ""}};
        for (int i = 0; i < 3; ++i) {
            s.PosName[i] = positions[i].name;
            s.PosLong[i] = positions[i].longitude;
            s.PosTime[i] = positions[i].time;
        }
        CurrentSlot = 9;
        form()->SlotToManualForm();
        form()->EstimateTime1->trigger();
        // An estimated time is stored with seconds, unlike an entered one; the grid shows just
        // 1020.
        QCOMPARE(s.PosTime[2].text(), QStringLiteral("10:20:00"));
        QCOMPARE(form()->Cells(2, 3), QStringLiteral("1020"));

        form()->DeletePosition1->trigger();
        // The later positions move up by one, so B takes the first row.
        QCOMPARE(form()->Cells(1, 1), QStringLiteral("B"));
    }

    void manualModeOpensAndClosesWithItsCheckMark()
    {
        QAction* item = mainform->menu_manual_mode;
        item->trigger(); // F2
        QVERIFY(form()->isVisible());
        QVERIFY(item->isChecked());
        item->trigger();
        QVERIFY(!form()->isVisible());
        QVERIFY(!item->isChecked());

        // The Manual button leaves the mark alone, and so does the window's own Close.
        mainform->BitBtn2Click();
        QVERIFY(form()->isVisible());
        QVERIFY(!item->isChecked());
        // Sets the mark alone: setChecked() does not emit triggered(), so the window is not
        // affected.
        item->setChecked(true);
        QTest::mouseClick(form()->BitBtn2, Qt::LeftButton);
        QVERIFY(!form()->isVisible());
        QVERIFY(item->isChecked());
        // The window is hidden while the mark is set. The command goes by the window, so it shows
        // it again and leaves the mark on.
        item->trigger(); // the next F2 shows it again and sets the mark
        QVERIFY(form()->isVisible());
        QVERIFY(item->isChecked());
    }
};

QTEST_MAIN(TestManual)
#include "test_manual.moc"
