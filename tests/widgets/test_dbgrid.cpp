/*
 * Drives a grid and its navigator with simulated mouse and keys, and checks that the grid, the
 * table object and the file on disk agree afterwards. Every test starts from a fresh six-record
 * file. Edits pass from a cell editor to the table's current record, and reach the file only when
 * that record is posted. To tell the two apart, the tests reopen the file through a second table
 * object. Scripted answers replace the message boxes, and their records show whether any appeared.
 */
#include "DataRow.h"
#include "DbGrid.h"
#include "DbNavigator.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "MessageBox.h"
#include "SqlQuery.h"
#include "TestTables.h"
#include "TypeText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// These are field positions in the table that init writes, and serve both as model columns and as
// field numbers.
constexpr int RouteColumn = 0;
constexpr int FirstPositionColumn = 1;
constexpr int SecondPositionColumn = 2;
constexpr int LevelColumn = 3;

// What the user sees of the grid's cursor.
struct Cursor {
    int row;
    int column;
};

} // namespace

// A grid and its navigator on a route table of six records, shown and active, driven by
// mouse and keyboard as a user drives them.
class TestDbGrid final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function, and around each data row of it, so
    // no row sees another's edits.
    void init();
    void cleanup();

    void gridFollowsTheCurrentRecord();
    void typedCellReachesItsRecord_data();
    void typedCellReachesItsRecord();
    void tabAndArrowsMoveBetweenCells();
    void refusedValueIsShownAndUndone_data();
    void refusedValueIsShownAndUndone();
    void cellEditorTakesWhatTheFieldHolds();
    void navigatorInsertKeepsTheUserPlace();
    void navigatorDeleteKeepsTheUserPlace();
    void navigatorEditsTheTable();
    void queryGridIsReadOnly();

private:
    DbfTable* openTable(QObject* parent) const;
    // The table as another reader of the file sees it now.
    QString stored(int row, int column) const;
    int storedCount() const;
    QPoint cellCentre(int row, int column) const;
    void doubleClick(int row, int column);
    QLineEdit* editor() const;
    Cursor cursor() const;

    // The folder stays until the next init replaces it. By then cleanup has destroyed the window,
    // and with it the table that had the file open.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<QWidget> window;
    // These three belong to the window and are valid only between init and cleanup.
    DbfTable* table = nullptr;
    TDBGrid* grid = nullptr;
    TDBNavigator* navigator = nullptr;
};

void TestDbGrid::init()
{
    // Each of these once meant an editor the view had already lost to a model reset.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData|closeEditor|editor")));
    dir = std::make_unique<QTemporaryDir>();
    // Level is five characters wide with one decimal, so "350" reads back as "350.0". The p1
    // values come in pairs, which gives the query test two matches for GANDR; p2 starts empty
    // throughout.
    WriteTable(dir->path(), QStringLiteral("ROUTES.DBF"),
               {{QStringLiteral("route"), 'C', 10, 0},
                {QStringLiteral("p1"), 'C', 9, 0},
                {QStringLiteral("p2"), 'C', 9, 0},
                {QStringLiteral("level"), 'N', 5, 1}},
               {{"NATA", "GANDR", "", "350"},
                {"NATB", "GANDR", "", "360"},
                {"NATC", "DOGAL", "", "370"},
                {"NATD", "DOGAL", "", "380"},
                {"NATE", "SUNOT", "", "390"},
                {"NATF", "SUNOT", "", "400"}});
    // The answerer is in place before any widget exists, and cleanup removes it after the window,
    // so a message at either end is caught.
    answers = std::make_unique<ScriptedAnswerer>();
    window = std::make_unique<QWidget>();
    table = openTable(window.get());
    grid = new TDBGrid(window.get());
    grid->setDataSet(table);
    navigator = new TDBNavigator(window.get());
    navigator->setDataSet(table);
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(grid);
    layout->addWidget(navigator);
    window->resize(480, 320);
    window->show();
    // The tests find the cell editor through the focus widget, and that needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestDbGrid::cleanup()
{
    window.reset();
    answers.reset();
}

DbfTable* TestDbGrid::openTable(QObject* parent) const
{
    auto* opened = new DbfTable(parent);
    opened->setDatabaseName(dir->path());
    // The file was created as ROUTES.DBF; opening it in lower case relies on the table layer
    // matching names regardless of case.
    opened->setTableName(QStringLiteral("routes.dbf"));
    opened->open();
    return opened;
}

// A new table object reads the file afresh, so edits not yet posted by the grid's table don't
// show. Trimming removes the padding of the fixed-width fields.
QString TestDbGrid::stored(int row, int column) const
{
    std::unique_ptr<DbfTable> again(openTable(nullptr));
    return again->valueAt(row, column).trimmed();
}

int TestDbGrid::storedCount() const
{
    std::unique_ptr<DbfTable> again(openTable(nullptr));
    return again->recordCount();
}

// The point is in viewport coordinates, which is why clicks are sent to grid->viewport() and not
// to the grid.
QPoint TestDbGrid::cellCentre(int row, int column) const
{
    return grid->visualRect(grid->tableModel()->index(row, column)).center();
}

void TestDbGrid::doubleClick(int row, int column)
{
    // The single click makes the cell current before the double click opens its editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(row, column));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(row, column));
}

// Null when the focus is not in a line edit, so this tells both that an editor is open and that it
// takes the keys. Ask again after each move: Tab closes one editor and opens another.
QLineEdit* TestDbGrid::editor() const
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

Cursor TestDbGrid::cursor() const
{
    return {grid->currentIndex().row(), grid->currentIndex().column()};
}

void TestDbGrid::gridFollowsTheCurrentRecord()
{
    QCOMPARE(grid->tableModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("p1"));
    QCOMPARE(grid->currentIndex().row(), 0);

    // Another part of the program moves the shared table: the grid follows.
    QVERIFY(table->locate(QStringLiteral("route"), QStringLiteral("NATC")));
    // NATC is the third record, hence row 2; rows and record numbers both count from 0.
    QCOMPARE(grid->currentIndex().row(), 2);

    // A click in the grid moves the table.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    QCOMPARE(table->recNo(), 1);
    QCOMPARE(table->fieldAsString(0), QStringLiteral("NATB"));
}

void TestDbGrid::typedCellReachesItsRecord_data()
{
    QTest::addColumn<bool>("editPressedFirst");
    QTest::addColumn<QString>("ending"); // how the user ends the edit
    QTest::addColumn<QString>("stored"); // what the file then holds
    QTest::addColumn<int>("cursorRow");
    // The edit is made in row 3, so 3 means the cursor stayed. Only the click on another row ends
    // elsewhere.
    DataRow("Enter posts", false, "enter", "LIMRI", 3);
    DataRow("Enter posts after the navigator's Edit", true, "enter", "LIMRI", 3);
    DataRow("another row posts", false, "click row 1", "LIMRI", 1);
    DataRow("navigator Post posts", false, "post", "LIMRI", 3);
    DataRow("closing the window posts", false, "hide", "LIMRI", 3);
    DataRow("Escape cancels", false, "escape", "", 3);
    DataRow("navigator Cancel cancels", false, "cancel", "", 3);
}

void TestDbGrid::typedCellReachesItsRecord()
{
    QFETCH(bool, editPressedFirst);
    QFETCH(QString, ending);
    QFETCH(QString, stored);
    QFETCH(int, cursorRow);
    // The navigator's Edit works on the current record, so record 3 has to be current before the
    // button is pressed.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(3, RouteColumn));
    if (editPressedFirst)
        QTest::mouseClick(navigator->nbEdit, Qt::LeftButton);
    doubleClick(3, SecondPositionColumn);
    QVERIFY(editor());
    QTest::keyClicks(editor(), QStringLiteral("LIMRI"));
    // Typing alone puts the record into edit mode; nothing is in the file yet.
    QCOMPARE(table->state(), DataSetState::Edit);
    QVERIFY(navigator->nbPost->isEnabled() && navigator->nbCancel->isEnabled());
    // The fetched value named stored hides the method of that name, hence this->.
    QCOMPARE(this->stored(3, SecondPositionColumn), QString());

    if (ending == QLatin1String("enter"))
        QTest::keyClick(editor(), Qt::Key_Return);
    else if (ending == QLatin1String("escape"))
        QTest::keyClick(editor(), Qt::Key_Escape);
    else if (ending == QLatin1String("click row 1"))
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, RouteColumn));
    else if (ending == QLatin1String("post"))
        QTest::mouseClick(navigator->nbPost, Qt::LeftButton);
    else if (ending == QLatin1String("cancel"))
        QTest::mouseClick(navigator->nbCancel, Qt::LeftButton);
    else
        window->hide();
    // Waits with the event loop running, so an ending that takes effect through a queued event is
    // seen too.
    QTRY_COMPARE(table->state(), DataSetState::Browse);

    // The file, the grid's model and both cursors are checked separately, since each could be out
    // of step with the others.
    QCOMPARE(this->stored(3, SecondPositionColumn), stored);
    QCOMPARE(grid->tableModel()->data(grid->tableModel()->index(3, SecondPositionColumn)).toString(), stored);
    QCOMPARE(table->recNo(), cursorRow);
    QCOMPARE(grid->currentIndex().row(), cursorRow);
    QVERIFY(answers->records().isEmpty());
}

void TestDbGrid::tabAndArrowsMoveBetweenCells()
{
    doubleClick(4, FirstPositionColumn);
    // The cell held SUNOT. The file later holds LIMRI alone, so typing into a freshly opened
    // editor replaces the old text.
    QTest::keyClicks(editor(), QStringLiteral("LIMRI"));
    QTest::keyClick(editor(), Qt::Key_Tab);
    // Tab hands the value to the record and opens the next cell of the same record.
    QCOMPARE(cursor().row, 4);
    QCOMPARE(cursor().column, SecondPositionColumn);
    QVERIFY(editor());
    // Tab doesn't post: the record stays in edit mode, and both cells go to the file together with
    // the Return below.
    QCOMPARE(table->state(), DataSetState::Edit);
    QTest::keyClicks(editor(), QStringLiteral("ETIKI"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_COMPARE(table->state(), DataSetState::Browse);
    QCOMPARE(stored(4, FirstPositionColumn), QStringLiteral("LIMRI"));
    QCOMPARE(stored(4, SecondPositionColumn), QStringLiteral("ETIKI"));

    // With no editor open the keys walk the grid, and the table walks with them.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(cursor().row, 3);
    QCOMPARE(table->recNo(), 3);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(cursor().column, FirstPositionColumn);
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(cursor().column, SecondPositionColumn);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(cursor().row, 4);
    QCOMPARE(table->recNo(), 4);

    // An arrow out of an open editor leaves the record, posting it.
    doubleClick(1, SecondPositionColumn);
    QTest::keyClicks(editor(), QStringLiteral("BALIX"));
    QTest::keyClick(editor(), Qt::Key_Down);
    // No waiting here: the record must be posted by the time the key press returns.
    QCOMPARE(table->state(), DataSetState::Browse);
    QCOMPARE(stored(1, SecondPositionColumn), QStringLiteral("BALIX"));
    QCOMPARE(cursor().row, 2);
    QCOMPARE(cursor().column, SecondPositionColumn);
    QCOMPARE(table->recNo(), 2);
    QVERIFY(answers->records().isEmpty());
}

void TestDbGrid::refusedValueIsShownAndUndone_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The first text fails as a number; the second is one, but its six digits do not fit a field
    // five wide.
    DataRow("not a number", "abc", "'abc' is not a valid number for field level");
    DataRow("too wide", "123456", "Value 123456 out of range for field level");
}

void TestDbGrid::refusedValueIsShownAndUndone()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    doubleClick(2, FirstPositionColumn);
    QTest::keyClicks(editor(), QStringLiteral("LIMRI"));
    // Two Tabs lead from p1 over p2 to level, all within record 2, so the good value and the
    // refused one belong to the same edit.
    QTest::keyClick(editor(), Qt::Key_Tab);
    QTest::keyClick(editor(), Qt::Key_Tab);
    QCOMPARE(cursor().column, LevelColumn);
    QTest::keyClicks(editor(), typed);
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_COMPARE(table->state(), DataSetState::Browse);

    // Exactly one message: the refusal must not be reported again when the editor closes or the
    // record is posted.
    QCOMPARE(answers->records().size(), 1);
    QCOMPARE(answers->records().first().kind, MsgKind::Error);
    // Only the beginning is compared; the message may go on after it.
    QVERIFY2(answers->lastText().startsWith(message), qPrintable(answers->lastText()));
    // The refused value is gone, from the grid and from the file; the record's other edit
    // went in with the Enter.
    QCOMPARE(grid->tableModel()->data(grid->tableModel()->index(2, LevelColumn)).toString().trimmed(),
             QStringLiteral("370.0"));
    QCOMPARE(stored(2, LevelColumn), QStringLiteral("370.0"));
    QCOMPARE(stored(2, FirstPositionColumn), QStringLiteral("LIMRI"));
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(table->recNo(), 2);
}

void TestDbGrid::cellEditorTakesWhatTheFieldHolds()
{
    doubleClick(1, SecondPositionColumn);
    // A Cyrillic letter is refused as it is typed, a Latin-1 one taken; the field holds 9.
    TypeText(editor(), QString::fromUtf8("ЖZürich-Kloten"));
    // Of the 14 characters typed, the first is refused and the next nine fill the field, ending at
    // "Kl". The limit counts characters: ü takes one place.
    QCOMPARE(editor()->text(), QString::fromUtf8("Zürich-Kl"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_COMPARE(table->state(), DataSetState::Browse);
    QCOMPARE(stored(1, SecondPositionColumn), QString::fromUtf8("Zürich-Kl"));
}

void TestDbGrid::navigatorInsertKeepsTheUserPlace()
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, FirstPositionColumn));
    // The six records are rows 0 to 5, so the inserted one shows as row 6 and the row count
    // becomes 7 before anything is stored.
    QTest::mouseClick(navigator->nbInsert, Qt::LeftButton);
    // The new record is the last row and the cursor is on it, in the column it was in.
    QCOMPARE(grid->tableModel()->rowCount(), 7);
    QCOMPARE(cursor().row, 6);
    QCOMPARE(cursor().column, FirstPositionColumn);

    // Nothing typed: leaving it drops it, and the cursor is where the user clicked.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(4, RouteColumn));
    QCOMPARE(table->state(), DataSetState::Browse);
    QCOMPARE(grid->tableModel()->rowCount(), 6);
    // The count comes from the file, so it would also reveal a blank record that the grid had
    // merely stopped showing.
    QCOMPARE(storedCount(), 6);
    QCOMPARE(table->recNo(), 4);
    QCOMPARE(cursor().row, 4);

    // Cancel goes back to the record the user was on.
    QTest::mouseClick(navigator->nbInsert, Qt::LeftButton);
    QTest::mouseClick(navigator->nbCancel, Qt::LeftButton);
    QCOMPARE(grid->tableModel()->rowCount(), 6);
    QCOMPARE(table->recNo(), 4);
    QCOMPARE(cursor().row, 4);

    // Enter in a cell of it with nothing typed stores no blank record either.
    QTest::mouseClick(navigator->nbInsert, Qt::LeftButton);
    doubleClick(6, RouteColumn);
    // Return on an untouched editor ends the insert like a cancel: the row disappears and the
    // cursor goes back to 4.
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_COMPARE(table->state(), DataSetState::Browse);
    QCOMPARE(grid->tableModel()->rowCount(), 6);
    QCOMPARE(storedCount(), 6);
    QCOMPARE(cursor().row, 4);

    // Typed into: Enter stores it, and the cursor stays on it.
    QTest::mouseClick(navigator->nbInsert, Qt::LeftButton);
    doubleClick(6, RouteColumn);
    QTest::keyClicks(editor(), QStringLiteral("NATG"));
    // Tab keeps the insert open, so NATG and LIMRI end up in one new record.
    QTest::keyClick(editor(), Qt::Key_Tab);
    QTest::keyClicks(editor(), QStringLiteral("LIMRI"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_COMPARE(table->state(), DataSetState::Browse);
    QCOMPARE(storedCount(), 7);
    QCOMPARE(stored(6, RouteColumn), QStringLiteral("NATG"));
    QCOMPARE(stored(6, FirstPositionColumn), QStringLiteral("LIMRI"));
    QCOMPARE(table->recNo(), 6);
    QCOMPARE(cursor().row, 6);
    QVERIFY(answers->records().isEmpty());
}

void TestDbGrid::navigatorDeleteKeepsTheUserPlace()
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, SecondPositionColumn));
    // The reply is scripted before the click, because the question is asked while the click is
    // still being handled.
    answers->answer(mrCancel);
    QTest::mouseClick(navigator->nbDelete, Qt::LeftButton);
    QCOMPARE(answers->lastText(), QStringLiteral("Delete record?"));
    QCOMPARE(storedCount(), 6);
    QCOMPARE(cursor().row, 2);

    answers->answer(mrOk);
    QTest::mouseClick(navigator->nbDelete, Qt::LeftButton);
    // The same click with OK takes the file from six records to five.
    QCOMPARE(storedCount(), 5);
    QCOMPARE(grid->tableModel()->rowCount(), 5);
    // The record after the deleted one takes its place under the cursor.
    QCOMPARE(table->fieldAsString(RouteColumn), QStringLiteral("NATD"));
    QCOMPARE(cursor().row, 2);
    QCOMPARE(cursor().column, SecondPositionColumn);
    QCOMPARE(grid->tableModel()->data(grid->tableModel()->index(2, RouteColumn)).toString(),
             QStringLiteral("NATD"));

    // The last record deleted: the cursor goes to the one before it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(4, RouteColumn));
    // The records left are NATA, NATB, NATD, NATE and NATF. Row 4 is therefore the last, and
    // deleting it leaves row 3, NATE, as the new end.
    answers->answer(mrOk);
    QTest::mouseClick(navigator->nbDelete, Qt::LeftButton);
    QCOMPARE(storedCount(), 4);
    QCOMPARE(cursor().row, 3);
    QCOMPARE(table->recNo(), 3);
}

// Presses the buttons directly and writes fields through the table, with no cell editor involved,
// so this covers the navigator and table alone.
void TestDbGrid::navigatorEditsTheTable()
{
    // The table opens on its first record: there is nothing before it to go to, and no edit to
    // post.
    QVERIFY(!navigator->nbPrior->isEnabled() && navigator->nbNext->isEnabled() &&
            !navigator->nbPost->isEnabled());

    navigator->nbLast->click();
    QCOMPARE(table->recNo(), 5);
    QCOMPARE(grid->currentIndex().row(), 5);
    QVERIFY(!navigator->nbNext->isEnabled());

    navigator->nbInsert->click();
    QCOMPARE(table->state(), DataSetState::Insert);
    // While a record is being inserted, Post is offered and moving to the first record is not.
    QVERIFY(navigator->nbPost->isEnabled() && !navigator->nbFirst->isEnabled());
    table->setFieldAsString(0, QStringLiteral("NEW"));
    navigator->nbPost->click();
    QCOMPARE(table->recordCount(), 7);

    // The changed name is dropped by Cancel. Refresh must then keep both the seven records and the
    // place, row 6, where NEW was posted.
    navigator->nbEdit->click();
    table->setFieldAsString(0, QStringLiteral("DROPPED"));
    navigator->nbCancel->click();
    navigator->nbRefresh->click();
    QCOMPARE(table->recordCount(), 7);
    QCOMPARE(table->fieldAsString(0), QStringLiteral("NEW"));
    QCOMPARE(grid->currentIndex().row(), 6);
    navigator->nbFirst->click();
    QCOMPARE(grid->currentIndex().row(), 0);
}

void TestDbGrid::queryGridIsReadOnly()
{
    // Declared before the grid and the navigator, so the query outlives both when the function
    // ends.
    SqlQuery query;
    query.setDatabaseName(dir->path());
    query.setSql({QStringLiteral("select route from \"routes.dbf\" where p1 = :p")});
    query.setParamByName(QStringLiteral("p"), QStringLiteral("GANDR"));
    query.open();
    TDBGrid queryGrid;
    queryGrid.setDataSet(&query);
    // NATA and NATB have GANDR in p1, which makes two rows; the one selected field makes one
    // column.
    QCOMPARE(queryGrid.tableModel()->rowCount(), 2);
    QCOMPARE(queryGrid.tableModel()->columnCount(), 1);
    QVERIFY(!(queryGrid.tableModel()->flags(queryGrid.tableModel()->index(0, 0)) & Qt::ItemIsEditable));
    TDBNavigator queryNavigator;
    queryNavigator.setDataSet(&query);
    // A query result takes no inserts or deletes, but it can be read again, so Refresh stays
    // enabled.
    QVERIFY(!queryNavigator.nbInsert->isEnabled() && !queryNavigator.nbDelete->isEnabled() &&
            queryNavigator.nbRefresh->isEnabled());
    query.close();
    // Closing the data set empties the grid, though the grid is still attached to it.
    QCOMPARE(queryGrid.tableModel()->rowCount(), 0);
}

QTEST_MAIN(TestDbGrid)
#include "test_dbgrid.moc"
