#include "DbGrid.h"
#include "DbNavigator.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "MessageBox.h"
#include "SqlQuery.h"

#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TestDbGrid final : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void gridFollowsTheCurrentRecord();
    void editedCellIsPosted();
    void navigatorEditsTheTable();
    void queryGridIsReadOnly();

  private:
    std::unique_ptr<QTemporaryDir> dir;
    DbfTable* openTable(QObject* parent);
};

void TestDbGrid::init() {
    dir = std::make_unique<QTemporaryDir>();
    DbfTable::CreateTable(dir->path(), QStringLiteral("ROUTES.DBF"),
                          {{QStringLiteral("route"), 'C', 10, 0},
                           {QStringLiteral("p1"), 'C', 9, 0},
                           {QStringLiteral("p2"), 'C', 9, 0}});
    DbfTable table;
    table.setDatabaseName(dir->path());
    table.setTableName(QStringLiteral("ROUTES.DBF"));
    table.open();
    for (const char* route : {"NATA", "NATB", "NATC"}) {
        table.append();
        table.setFieldAsString(0, QString::fromLatin1(route));
        table.setFieldAsString(1, QStringLiteral("GANDR"));
        table.post();
    }
}

DbfTable* TestDbGrid::openTable(QObject* parent) {
    auto* table = new DbfTable(parent);
    table->setDatabaseName(dir->path());
    table->setTableName(QStringLiteral("routes.dbf"));
    table->open();
    return table;
}

void TestDbGrid::gridFollowsTheCurrentRecord() {
    QWidget window;
    DbfTable* table = openTable(&window);
    auto* grid = new TDBGrid(&window);
    grid->setDataSet(table);
    window.resize(400, 300);
    grid->resize(400, 300);
    window.show();
    QCOMPARE(grid->tableModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("p1"));
    QCOMPARE(grid->currentIndex().row(), 0);

    // Another part of the program moves the shared table: the grid follows.
    QVERIFY(table->locate(QStringLiteral("route"), QStringLiteral("NATC")));
    QCOMPARE(grid->currentIndex().row(), 2);

    // A click in the grid moves the table.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->tableModel()->index(1, 0)).center());
    QCOMPARE(table->recNo(), 1);
    QCOMPARE(table->fieldAsString(0), QStringLiteral("NATB"));
}

void TestDbGrid::editedCellIsPosted() {
    DbfTable* table = openTable(this);
    DbTableModel model(table);
    QVERIFY(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    QVERIFY(model.setData(model.index(1, 2), QStringLiteral("LIMRI")));
    QCOMPARE(table->state(), DataSetState::Browse);
    delete table;

    std::unique_ptr<DbfTable> again(openTable(nullptr));
    again->setRecNo(1);
    QCOMPARE(again->fieldAsString(QStringLiteral("p2")), QStringLiteral("LIMRI"));
}

void TestDbGrid::navigatorEditsTheTable() {
    ScriptedAnswerer answers;
    DbfTable* table = openTable(this);
    TDBNavigator navigator;
    navigator.setDataSet(table);
    QVERIFY(!navigator.nbPrior->isEnabled() && navigator.nbNext->isEnabled() &&
            !navigator.nbPost->isEnabled());

    navigator.nbLast->click();
    QCOMPARE(table->recNo(), 2);
    QVERIFY(!navigator.nbNext->isEnabled());

    navigator.nbInsert->click();
    QCOMPARE(table->state(), DataSetState::Insert);
    QVERIFY(navigator.nbPost->isEnabled() && !navigator.nbFirst->isEnabled());
    table->setFieldAsString(0, QStringLiteral("NEW"));
    navigator.nbPost->click();
    QCOMPARE(table->recordCount(), 4);

    navigator.nbFirst->click();
    answers.answer(mrCancel);
    navigator.nbDelete->click();
    QCOMPARE(table->recordCount(), 4);
    QCOMPARE(answers.lastText(), QStringLiteral("Delete record?"));
    answers.answer(mrOk);
    navigator.nbDelete->click();
    QCOMPARE(table->recordCount(), 3);

    navigator.nbEdit->click();
    table->setFieldAsString(0, QStringLiteral("DROPPED"));
    navigator.nbCancel->click();
    navigator.nbRefresh->click();
    QCOMPARE(table->recordCount(), 3);
    QCOMPARE(table->fieldAsString(0), QStringLiteral("NATB"));
    table->last();
    QCOMPARE(table->fieldAsString(0), QStringLiteral("NEW"));
}

void TestDbGrid::queryGridIsReadOnly() {
    SqlQuery query;
    query.setDatabaseName(dir->path());
    query.setSql({QStringLiteral("select route from \"routes.dbf\" where p1 = :p")});
    query.setParamByName(QStringLiteral("p"), QStringLiteral("GANDR"));
    query.open();
    TDBGrid grid;
    grid.setDataSet(&query);
    QCOMPARE(grid.tableModel()->rowCount(), 3);
    QCOMPARE(grid.tableModel()->columnCount(), 1);
    QVERIFY(!(grid.tableModel()->flags(grid.tableModel()->index(0, 0)) & Qt::ItemIsEditable));
    TDBNavigator navigator;
    navigator.setDataSet(&query);
    QVERIFY(!navigator.nbInsert->isEnabled() && !navigator.nbDelete->isEnabled() &&
            navigator.nbRefresh->isEnabled());
    query.close();
    QCOMPARE(grid.tableModel()->rowCount(), 0);
}

QTEST_MAIN(TestDbGrid)
#include "test_dbgrid.moc"
