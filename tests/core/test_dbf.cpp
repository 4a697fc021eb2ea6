#include "Clock.h"
#include "DataRow.h"
#include "DbfTable.h"
#include "Errors.h"
#include "SqlQuery.h"

#include "OwnerPermissionsOnly.h"
#include <QDir>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// KESTRO_SHARED_DIR has to be a string literal, because it is joined to the rest of the path at
// compile time. The tests that read this folder skip themselves when airdata.dbf is not in it.
const QString SharedTables = QStringLiteral(KESTRO_SHARED_DIR "/fixtures/dbf");

// Runs the action and hands back the message of the EDatabaseError it throws. No error gives an
// empty string, so a caller looking for some text in the message fails then too. Exceptions of
// other types pass through.
QString DatabaseErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EDatabaseError& error) {
        return error.message();
    }
    return QString();
}

// A file that cannot be opened gives an empty array, the same as a file of zero bytes.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// WriteOnly truncates, so the file ends up with exactly these bytes even if it was longer before.
// A failing QVERIFY returns from this helper alone; the calling test records the failure but goes
// on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Name, type, width and decimals in file order, so index 0 is name, 1 comment, 2 longitude and 3
// latitude. A record takes 1 + 9 + 30 + 12 + 12 = 64 bytes, the first one being the deletion flag.
const QList<DbfFieldDef> PositionFields = {
    {QStringLiteral("name"), 'C', 9, 0},
    {QStringLiteral("comment"), 'C', 30, 0},
    {QStringLiteral("longitude"), 'N', 12, 6},
    {QStringLiteral("latitude"), 'N', 12, 6},
};

// The table must be open. After post the cursor stays on the new record, which
// queryMatchesAfterPost relies on to delete it without a search.
void AppendPosition(DbfTable& table, const QString& name, const QString& comment, double longitude,
                    double latitude)
{
    table.append();
    table.setFieldAsString(QStringLiteral("name"), name);
    table.setFieldAsString(QStringLiteral("comment"), comment);
    table.setFieldAsFloat(QStringLiteral("longitude"), longitude);
    table.setFieldAsFloat(QStringLiteral("latitude"), latitude);
    table.post();
}

// Walks the whole set and gathers one field per row; an empty set gives an empty list. The cursor
// ends at eof, so a caller that wants the first row afterwards has to call first() again. Tables
// and queries both fit through their common base.
QStringList Column(DbfDataSet& set, int field)
{
    QStringList values;
    for (set.first(); !set.eof(); set.next())
        values.append(set.fieldAsString(field));
    return values;
}

} // namespace

class TestDbf final : public QObject {
    Q_OBJECT

private slots:
    void sharedPositionTableReads();
    void sharedTablesServeTheirQueries_data();
    void sharedTablesServeTheirQueries();
    void createdTableRoundTrip();
    void writtenFileIsValidDbase();
    void queryMatchesAfterPost();
    void twoTablesAppendToOneFile();
    void comparisonsIgnoreOnlyTrailingBlanks_data();
    void comparisonsIgnoreOnlyTrailingBlanks();
    void parametersStayValues();
    void unsupportedSql_data();
    void unsupportedSql();
    void damagedOrMissingTable_data();
    void damagedOrMissingTable();
    void readOnlyFileRefusesEdits();
    void emptyTableNavigation();
    void tableRewrittenInPlaceReadsItsNewLayout();
    void numbersOfAnyRowReadAsTheCurrentRecords_data();
    void numbersOfAnyRowReadAsTheCurrentRecords();

private:
    // Lives as long as the test object and is removed with it. File names are reused between tests
    // and data rows, so the expected counts depend on CreateTable starting an existing file again
    // without its old records.
    QTemporaryDir dir;
    QString makePositions(const QString& fileName = QStringLiteral("AIRDATA.DBF"));
    void WriteTableFile(const QString& fileName, const QList<DbfFieldDef>& fields, const QStringList& row);
};

// Creates a table with a single record, row[i] going into field i, so row must not be longer than
// fields. The local table is destroyed on return, before the caller reads the file.
void TestDbf::WriteTableFile(const QString& fileName, const QList<DbfFieldDef>& fields,
                             const QStringList& row)
{
    DbfTable::CreateTable(dir.path(), fileName, fields);
    DbfTable table;
    // The folder is given with a trailing slash here and without one in other tests; both forms
    // must lead to the same file.
    table.setDatabaseName(dir.path() + QLatin1Char('/'));
    table.setTableName(fileName);
    table.open();
    table.append();
    for (int i = 0; i < row.size(); ++i)
        table.setFieldAsString(i, row[i]);
    table.post();
}

// Builds the four rows that many tests count on. Two share the name LIMRI, so a query by name can
// find more than one, and the last name holds both kinds of quote mark for the parameter test.
QString TestDbf::makePositions(const QString& fileName)
{
    DbfTable::CreateTable(dir.path(), fileName, PositionFields);
    DbfTable table;
    table.setDatabaseName(dir.path() + QLatin1Char('/'));
    table.setTableName(fileName);
    table.open();
    // Longitude comes before latitude in these calls: GANDR lies at longitude -30, latitude 57.
    AppendPosition(table, QStringLiteral("GANDR"), QStringLiteral("Oceanic entry"), -30, 57);
    AppendPosition(table, QStringLiteral("LIMRI"), QStringLiteral("first"), -15, 52);
    AppendPosition(table, QStringLiteral("LIMRI"), QStringLiteral("second"), -16, 53);
    AppendPosition(table, QStringLiteral("O'HARE\""), QStringLiteral("quoted"), -87.9, 41.97);
    return table.filePath();
}

// A deleted row has to stay out of sight in three ways: OLDPT must be missing from the count, from
// the walk through the rows and from locate.
void TestDbf::sharedPositionTableReads()
{
    if (!QFileInfo::exists(SharedTables + QStringLiteral("/airdata.dbf")))
        QSKIP("shared fixtures absent");
    DbfTable table;
    table.setDatabaseName(SharedTables);
    table.setTableName(QStringLiteral("AIRDATA.DBF")); // found whatever its letter case
    table.open();
    QCOMPARE(table.recordCount(), 6);
    QCOMPARE(table.fieldName(0), QStringLiteral("name"));
    QCOMPARE(table.fieldName(3), QStringLiteral("latitude"));
    const QStringList names = Column(table, 0);
    QCOMPARE(names, (QStringList{"GANDR", "LIMRI", "LIMRI", "LIMRI", "BEL", "ELSIT"}));
    QVERIFY(!names.contains(QStringLiteral("OLDPT")));

    // A successful locate moves the cursor, so both reads below come from the ELSIT row. The
    // second gives the field name in capitals, which must still find latitude.
    QVERIFY(table.locate(QStringLiteral("name"), QStringLiteral("ELSIT")));
    QCOMPARE(table.fieldAsFloat(2), -70.1666667);
    QCOMPARE(table.fieldAsFloat(QStringLiteral("LATITUDE")), 41.25);
    QVERIFY(!table.locate(QStringLiteral("name"), QStringLiteral("OLDPT")));
}

// Each row holds a statement as a list of lines, its parameters as a flat list of names and
// values, and the first column expected. An empty secondField means that this value is not
// checked.
void TestDbf::sharedTablesServeTheirQueries_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("params"); // name, value, name, value ...
    QTest::addColumn<QStringList>("firstColumn");
    QTest::addColumn<QString>("secondField"); // of the first row

    // The step from one list entry to the next must count as white space: in the selcal query,
    // company ends one entry and from begins the next. Latitude is field 2 of this result although
    // it is field 3 of the table.
    const QStringList positions{"select name,comment,latitude,longitude ", "from \"airdata.dbf\"",
                                "where  name = :benfica"};
    QTest::newRow("positions by name, latitude is field 2")
        << positions << QStringList{"benfica", "LIMRI"} << QStringList{"LIMRI", "LIMRI", "LIMRI"}
        << QString();
    QTest::newRow("deleted row is never found")
        << positions << QStringList{"benfica", "OLDPT"} << QStringList{} << QString();
    QTest::newRow("aircraft by selcal and company")
        << QStringList{"select selcal,regist,type,company", "from \"selcal.dbf\"",
                       "where  selcal = :procselc and company= :proccomp"}
        << QStringList{"procselc", "EFGH", "proccomp", "TAP"} << QStringList{"EFGH", "EFGH", "EFGH"}
        << QString();
    // The parameter is Unicode while the table holds one byte per character, so both have to be
    // brought to one encoding before they are compared.
    QTest::newRow("airport name holds Latin-1")
        << QStringList{"select icao,iata,name,country", "from \"airport.dbf\"", "where name= :procura"}
        << QStringList{"procura", QString::fromUtf8("SÃO PAULO GUARULHOS")} << QStringList{"SBGR"}
        << QStringLiteral("GRU");
    QTest::newRow("all fields of routes") << QStringList{"select * from \"ROUTES.DBF\" where route = :r"}
                                          << QStringList{"r", "SHORT"} << QStringList{"SHORT"} << QString();
}

void TestDbf::sharedTablesServeTheirQueries()
{
    QFETCH(QStringList, sql);
    QFETCH(QStringList, params);
    QFETCH(QStringList, firstColumn);
    QFETCH(QString, secondField);
    if (!QFileInfo::exists(SharedTables + QStringLiteral("/airdata.dbf")))
        QSKIP("shared fixtures absent");
    SqlQuery query;
    query.setDatabaseName(SharedTables + QLatin1Char('/'));
    query.setSql(sql);
    // Takes the list in pairs; testing i + 1 keeps a list of odd length from being read past its
    // end.
    for (int i = 0; i + 1 < params.size(); i += 2)
        query.setParamByName(params[i], params[i + 1]);
    query.open();
    // Column leaves the query at eof, which is why the checks below begin with first().
    QCOMPARE(Column(query, 0), firstColumn);
    if (!secondField.isEmpty()) {
        query.first();
        QCOMPARE(query.fieldAsString(1), secondField);
    }
    // These checks hang on the tag of one data row. Renaming that row would drop them without any
    // failure.
    if (QTest::currentDataTag() == QLatin1String("positions by name, latitude is field 2")) {
        query.first();
        QCOMPARE(query.fieldAsFloat(2), 52.0);
        QCOMPARE(query.fieldAsFloat(3), -15.0);
    }
    if (QTest::currentDataTag() == QLatin1String("all fields of routes")) {
        QCOMPARE(query.fieldCount(), 31);
        query.first();
        QVERIFY(!query.fieldAsString(2).isEmpty());
        // A blank field must read as empty text, not as a run of spaces.
        QCOMPARE(query.fieldAsString(3), QString());
    }
}

// Edits, deletes and cancels through one table object, then opens the file with another to see
// what reached the disk.
void TestDbf::createdTableRoundTrip()
{
    // Created in capitals and opened below in small letters, so the file must be found whatever
    // its letter case, even on a file system that tells the two apart.
    const QString path = makePositions(QStringLiteral("ROUND.DBF"));
    {
        DbfTable table;
        table.setDatabaseName(dir.path());
        table.setTableName(QStringLiteral("round.dbf"));
        table.open();
        QCOMPARE(table.recordCount(), 4);
        QVERIFY(table.locate(QStringLiteral("comment"), QStringLiteral("first")));
        table.edit();
        table.setFieldAsString(QStringLiteral("name"), QStringLiteral("LIMRIXXXXXXXX")); // cut to the width
        table.setFieldAsFloat(QStringLiteral("latitude"), -52.5);
        table.post();
        QVERIFY(table.locate(QStringLiteral("name"), QStringLiteral("GANDR")));
        // The rows are now GANDR, LIMRIXXXX, LIMRI and O'HARE". Removing the first brings the
        // count from 4 to 3 and moves the cursor on to LIMRIXXXX.
        table.deleteRecord();
        QCOMPARE(table.recordCount(), 3);
        QCOMPARE(table.fieldAsString(0), QStringLiteral("LIMRIXXXX")); // the row after the deleted one
        // Cancelling an edit must keep the stored comment, which is still "first" after reopening.
        // Cancelling an append must drop the new row, so the count stays 3.
        table.edit();
        table.setFieldAsString(1, QStringLiteral("never stored"));
        table.cancel();
        table.append();
        table.setFieldAsString(0, QStringLiteral("DROPPED"));
        table.cancel();
        QCOMPARE(table.recordCount(), 3);
    }
    // The first table ended with its block, so the values below come from the file and not from
    // anything that table still held.
    DbfTable again;
    again.setDatabaseName(dir.path());
    again.setTableName(QStringLiteral("ROUND.DBF"));
    again.open();
    QCOMPARE(again.recordCount(), 3);
    QCOMPARE(Column(again, 0), (QStringList{"LIMRIXXXX", "LIMRI", "O'HARE\""}));
    again.first();
    QCOMPARE(again.fieldAsString(1), QStringLiteral("first"));
    QCOMPARE(again.fieldAsFloat(3), -52.5);
    QCOMPARE(again.fieldAsFloat(2), -15.0);
    QVERIFY(QFile::exists(path));
}

void TestDbf::writtenFileIsValidDbase()
{
    // Has to exist before CreateTable, since the date bytes checked below are expected to hold
    // this day and not today's.
    FakeClock clock(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
    DbfTable::CreateTable(dir.path(), QStringLiteral("KINDS.DBF"),
                          {{QStringLiteral("text"), 'C', 5, 0},
                           {QStringLiteral("number"), 'N', 6, 2},
                           {QStringLiteral("real"), 'F', 10, 3},
                           {QStringLiteral("flag"), 'L', 1, 0},
                           {QStringLiteral("day"), 'D', 8, 0}});
    const QString path = dir.filePath(QStringLiteral("KINDS.DBF"));
    QByteArray bytes = FileBytes(path);
    // A 16-bit number with its low byte first. The casts matter: 193 is stored as C1 00, and C1
    // taken as a signed char would be negative and spoil the result.
    const int headerLength = uint8_t(bytes[8]) | uint8_t(bytes[9]) << 8;
    // 32 bytes of general header, 32 for each of the five fields and one terminator make 193.
    QCOMPARE(headerLength, 32 + 5 * 32 + 1);
    QCOMPARE(bytes.size(), headerLength + 1); // an empty table still ends in the EOF marker
    QCOMPARE(bytes.back(), '\x1a');
    // The year is stored as an offset from 1900, so 2026 becomes 126, or 7e.
    QCOMPARE(bytes.mid(1, 3), QByteArray("\x7e\x03\x09")); // last update: 2026-03-09

    DbfTable table;
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("kinds.dbf"));
    table.open();
    // The second pass shows that a new record takes the place of the EOF marker and that a new
    // marker follows it. The file grows from 193 + 31 + 1 = 225 bytes to 256.
    for (int row = 0; row < 2; ++row) {
        table.append();
        // Must become the two Latin-1 bytes C3 E9. In UTF-8 the same text would take four of the
        // five bytes.
        table.setFieldAsString(0, QString::fromUtf8("Ãé"));
        table.setFieldAsFloat(1, 123.456); // rounded to two decimals
        table.setFieldAsFloat(2, -1.5);
        table.setFieldAsString(3, QStringLiteral("y"));
        table.setFieldAsString(4, QStringLiteral("19960131"));
        table.post();
        // Valid after every post, before the table is closed.
        bytes = FileBytes(path);
        QCOMPARE(bytes[0], '\x03');
        QCOMPARE(bytes[headerLength - 1], '\r');
        const int recordLength = uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8;
        QCOMPARE(recordLength, 1 + 5 + 6 + 10 + 1 + 8);
        // The record count starts at offset 4 with its low byte, which is enough for two rows.
        QCOMPARE(int(uint8_t(bytes[4])), row + 1);
        QCOMPARE(bytes.size(), headerLength + (row + 1) * recordLength + 1);
        QCOMPARE(bytes.back(), '\x1a');
        // Reads as a blank deletion flag, text padded on the right to 5, numbers padded on the
        // left to 6 and 10, then T for the y given above, and the date. Nothing separates the
        // fields.
        QCOMPARE(bytes.mid(headerLength + row * recordLength, recordLength),
                 QByteArray(" \xc3\xe9   123.46    -1.500T19960131"));
    }

    // With two decimals, 12345.00 would need 8 characters in a field of 6. The decimals are given
    // up and the number is stored right-aligned.
    table.edit();
    table.setFieldAsFloat(1, 12345.0); // fits only without decimals
    table.post();
    QCOMPARE(table.fieldAsString(1), QStringLiteral(" 12345"));
    table.edit();
    // Seven digits do not fit in six columns even without decimals. The setter takes the value and
    // post is what reports it, so cancel is needed to drop the refused edit.
    table.setFieldAsFloat(1, 1234567.0);
    QVERIFY(DatabaseErrorOf([&] { table.post(); }).contains(QStringLiteral("out of range")));
    table.cancel();
    table.edit();
    table.setFieldAsString(1, QStringLiteral("abc"));
    QVERIFY(DatabaseErrorOf([&] { table.post(); }).contains(QStringLiteral("not a valid number")));
    table.cancel();
    // Neither refused value may have replaced the stored one.
    QCOMPARE(table.fieldAsFloat(1), 12345.0);
}

// The query is closed and opened again after each change and must then see it, although the table
// that made the change is still open.
void TestDbf::queryMatchesAfterPost()
{
    makePositions();
    SqlQuery query;
    query.setDatabaseName(dir.path());
    query.setSql({QStringLiteral("select name,comment from \"airdata.dbf\" where name = :n")});
    query.setParamByName(QStringLiteral("n"), QStringLiteral("NEWPT"));
    query.open();
    QCOMPARE(query.recordCount(), 0);
    // A result without rows is at its beginning and its end at once.
    QVERIFY(query.eof() && query.bof());

    DbfTable table;
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("AIRDATA.DBF"));
    table.open();
    AppendPosition(table, QStringLiteral("NEWPT"), QStringLiteral("added"), 1, 2);
    query.close();
    query.open();
    QCOMPARE(query.recordCount(), 1);
    QCOMPARE(query.fieldAsString(1), QStringLiteral("added"));

    // The cursor is still on NEWPT after its post, so that is the row deleted.
    table.deleteRecord();
    query.close();
    query.open();
    QCOMPARE(query.recordCount(), 0);
}

// Both tables are opened while the file has four rows. The second must notice the row added
// through the first: working from its old count of 4, it would write FROMB over FROMA. The right
// outcome is 4 + 1 + 1 = 6 rows.
void TestDbf::twoTablesAppendToOneFile()
{
    // The explorer and the chooser each hold a table on the same file.
    makePositions(QStringLiteral("SHARED.DBF"));
    DbfTable first;
    DbfTable second;
    for (DbfTable* table : {&first, &second}) {
        table->setDatabaseName(dir.path());
        table->setTableName(QStringLiteral("SHARED.DBF"));
        table->open();
    }
    AppendPosition(first, QStringLiteral("FROMA"), QString(), 1, 1);
    AppendPosition(second, QStringLiteral("FROMB"), QString(), 2, 2);
    QCOMPARE(second.recordCount(), 6);
    QCOMPARE(second.fieldAsString(0), QStringLiteral("FROMB"));

    DbfTable again;
    again.setDatabaseName(dir.path());
    again.setTableName(QStringLiteral("SHARED.DBF"));
    again.open();
    // Skips the four rows that makePositions wrote.
    QCOMPARE(Column(again, 0).mid(4), (QStringList{"FROMA", "FROMB"}));
}

void TestDbf::comparisonsIgnoreOnlyTrailingBlanks_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("exact") << "LIMRI" << 2;
    QTest::newRow("trailing blanks") << "LIMRI   " << 2;
    QTest::newRow("leading blank") << " LIMRI" << 0;
    QTest::newRow("other case") << "limri" << 0;
    QTest::newRow("prefix") << "LIM" << 0;
    // Without its trailing blank the value is empty, and no row has an empty name.
    QTest::newRow("one blank, no empty name") << " " << 0;
    // The euro sign has no Latin-1 code. If conversion simply dropped it, the value would become
    // LIMRI and match two rows.
    QTest::newRow("beyond Latin-1") << QString::fromUtf8("LIMRI\u20ac") << 0;
}

void TestDbf::comparisonsIgnoreOnlyTrailingBlanks()
{
    QFETCH(QString, value);
    QFETCH(int, rows);
    makePositions();
    SqlQuery query;
    query.setDatabaseName(dir.path());
    query.setSql(
        {QStringLiteral("select name from \"AIRDATA.DBF\""), QStringLiteral("where  name = :benfica")});
    query.setParamByName(QStringLiteral("benfica"), value);
    query.open();
    QCOMPARE(query.recordCount(), rows);
}

// Quote marks and keywords inside a parameter must be compared as plain text and never read as
// part of the statement, so the first pair of values matches no row.
void TestDbf::parametersStayValues()
{
    makePositions();
    SqlQuery query;
    query.setDatabaseName(dir.path());
    query.setSql(
        {QStringLiteral("select name,comment from \"AIRDATA.DBF\" where name = :n and comment = :c")});
    query.setParamByName(QStringLiteral("n"), QStringLiteral("x' or '1'='1"));
    query.setParamByName(QStringLiteral("c"), QStringLiteral("\" or name = \"GANDR"));
    query.open();
    QCOMPARE(query.recordCount(), 0);

    query.close();
    // Parameters may change between close and open while the SQL stays. This name really contains
    // both quote marks and has to be found.
    query.setParamByName(QStringLiteral("n"), QStringLiteral("O'HARE\""));
    query.setParamByName(QStringLiteral("c"), QStringLiteral("quoted"));
    query.open();
    QCOMPARE(query.recordCount(), 1);
    QCOMPARE(query.fieldAsString(0), QStringLiteral("O'HARE\""));

    query.close();
    // A parameter without a value is reported by open, with its name in the message.
    query.setSql({QStringLiteral("select name from \"AIRDATA.DBF\" where name = :missing")});
    QVERIFY(DatabaseErrorOf([&] { query.open(); }).contains(QStringLiteral("missing")));
}

void TestDbf::unsupportedSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("named");
    DataRow("or", "select name from \"airdata.dbf\" where name = :a or name = :b", "'or'");
    DataRow("order by", "select name from \"airdata.dbf\" order by name", "'order'");
    DataRow("literal value", "select name from \"airdata.dbf\" where name = 'GANDR'", "'''");
    DataRow("like", "select name from \"airdata.dbf\" where name like :a", "'like'");
    DataRow("unquoted table", "select name from airdata", "'airdata'");
    DataRow("update", "update \"airdata.dbf\" set name = :a", "'update'");
    DataRow("no select list", "select from \"airdata.dbf\"", "'from'");
    DataRow("unknown field", "select height from \"airdata.dbf\"", "'height'");
    DataRow("empty text", "", "the end");
}

void TestDbf::unsupportedSql()
{
    QFETCH(QString, sql);
    QFETCH(QString, named);
    makePositions();
    SqlQuery query;
    query.setDatabaseName(dir.path());
    query.setSql({sql});
    // Both values are set even for statements that use neither, so a missing value cannot be the
    // cause of the error. The refusal is expected from open, not from setSql or these calls.
    query.setParamByName(QStringLiteral("a"), QStringLiteral("GANDR"));
    query.setParamByName(QStringLiteral("b"), QStringLiteral("LIMRI"));
    const QString message = DatabaseErrorOf([&] { query.open(); });
    QVERIFY2(message.contains(named), qPrintable(message));
    QVERIFY(!query.active());
}

// Counts the bytes kept from the start of a good file, with -1 and -2 as codes for special cases.
// The good file has 418 bytes: a header of 32 + 4 * 32 + 1 = 161, four records of 64 and the EOF
// marker.
void TestDbf::damagedOrMissingTable_data()
{
    QTest::addColumn<int>("keptBytes"); // -1: no file at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << -1 << "does not exist";
    QTest::newRow("empty file") << 0 << "header is incomplete";
    QTest::newRow("cut inside the first 32 bytes") << 20 << "header is incomplete";
    // 70 bytes hold the first 32, one whole field entry of 32 and 6 bytes of the next.
    QTest::newRow("cut inside the field list") << 70 << "header is incomplete";
    // Ten bytes less take away the EOF marker and 9 bytes of the last record, leaving 408 where
    // header and records need 417.
    QTest::newRow("last record cut short") << -2 << "records are missing";
}

void TestDbf::damagedOrMissingTable()
{
    QFETCH(int, keptBytes);
    QFETCH(QString, reason);
    // Built again for each data row, since the row before left the file cut short or removed.
    const QString path = makePositions(QStringLiteral("BROKEN.DBF"));
    const QByteArray bytes = FileBytes(path);
    if (keptBytes == -1)
        QFile::remove(path);
    else
        WriteBytes(path, keptBytes == -2 ? bytes.left(bytes.size() - 10) : bytes.left(keptBytes));

    DbfTable table;
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("BROKEN.DBF"));
    QString message = DatabaseErrorOf([&] { table.open(); });
    QVERIFY2(message.contains(QStringLiteral("BROKEN.DBF")) && message.contains(reason), qPrintable(message));
    QVERIFY(!table.active());

    // A query on the same file, named in small letters, must fail for the same reason and not pass
    // for an empty result.
    SqlQuery query;
    query.setDatabaseName(dir.path());
    query.setSql({QStringLiteral("select * from \"broken.dbf\"")});
    message = DatabaseErrorOf([&] { query.open(); });
    QVERIFY2(message.contains(reason), qPrintable(message));
}

void TestDbf::readOnlyFileRefusesEdits()
{
    const QString path = makePositions(QStringLiteral("LOCKED.DBF"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    DbfTable table;
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("LOCKED.DBF"));
    QVERIFY2(RunWithOwnerPermissionsOnly([&] { table.open(); }), "cannot give up root's file rights");
    QCOMPARE(table.recordCount(), 4);
    QVERIFY(!table.canModify());
    QVERIFY(DatabaseErrorOf([&] { table.append(); }).contains(QStringLiteral("read-only")));
    QCOMPARE(table.state(), DataSetState::Browse);
}

// With no rows, moving about and reading fields must do no harm, while deleting is an error. One
// row is then added to check both ends of a table with a single record.
void TestDbf::emptyTableNavigation()
{
    DbfTable::CreateTable(dir.path(), QStringLiteral("EMPTY.DBF"), PositionFields);
    DbfTable table;
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("EMPTY.DBF"));
    table.open();
    QVERIFY(table.eof() && table.bof());
    QCOMPARE(table.recNo(), -1);
    table.next();
    table.last();
    QCOMPARE(table.fieldAsString(0), QString());
    // Fields read as empty text here, yet a search for empty text must fail, because there is no
    // row to stop at.
    QVERIFY(!table.locate(QStringLiteral("name"), QString()));
    QVERIFY(DatabaseErrorOf([&] { table.deleteRecord(); }).contains(QStringLiteral("empty")));
    AppendPosition(table, QStringLiteral("ONLY"), QString(), 0, 0);
    table.first();
    QVERIFY(table.bof() && !table.eof());
    // Stepping past the last row sets eof but keeps that row current, so its name can still be
    // read.
    table.next();
    QVERIFY(table.eof());
    QCOMPARE(table.fieldAsString(0), QStringLiteral("ONLY"));
}

// Another program may rewrite a table in place with a file of the same size but another layout,
// faster than the file system's time stamps move: every open reads the file as it now is.
void TestDbf::tableRewrittenInPlaceReadsItsNewLayout()
{
    // Both 119 bytes: one 52-character field, or two of 10 with the header that longer takes.
    const auto build = [this](const QString& name, const QList<DbfFieldDef>& fields, const QStringList& row) {
        WriteTableFile(name, fields, row);
        return FileBytes(dir.filePath(name));
    };
    const QByteArray wide =
        build(QStringLiteral("wide.dbf"), {{QStringLiteral("text"), 'C', 52, 0}}, {QStringLiteral("WIDE")});
    const QByteArray narrow =
        build(QStringLiteral("narrow.dbf"),
              {{QStringLiteral("first"), 'C', 10, 0}, {QStringLiteral("second"), 'C', 10, 0}},
              {QStringLiteral("NARROW"), QStringLiteral("TWO")});
    // Header, record and EOF marker add up to 65 + 53 + 1 and 97 + 21 + 1. With unequal sizes the
    // size alone would give the change away.
    QCOMPARE(wide.size(), narrow.size());

    const QString path = dir.filePath(QStringLiteral("REWRITTEN.DBF"));
    // The layout changes every round, so one remembered from the previous open would be wrong from
    // the second round on.
    for (int round = 0; round < 200; ++round) {
        const bool isWide = round % 2 == 0;
        {
            QFile file(path);
            // ReadWrite creates the file in the first round and does not truncate it later, so
            // writing from the start replaces every byte. The block closes the file before the
            // table opens it.
            QVERIFY(file.open(QIODevice::ReadWrite)); // in place: same file, same size
            file.write(isWide ? wide : narrow);
        }
        DbfTable table;
        table.setDatabaseName(dir.path() + QLatin1Char('/'));
        table.setTableName(QStringLiteral("REWRITTEN.DBF"));
        table.open();
        QCOMPARE(table.fieldCount(), isWide ? 1 : 2);
        QCOMPARE(table.fieldAsString(0), isWide ? QStringLiteral("WIDE") : QStringLiteral("NARROW"));
        if (!isWide)
            QCOMPARE(table.fieldAsString(1), QStringLiteral("TWO"));
    }
}

void TestDbf::numbersOfAnyRowReadAsTheCurrentRecords_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : {"1.5", "  -42.25", "", "1e3", "+2.5", "-0", "abc", "nan", "inf", "1,5", "12 34"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

// A walk over every row reads its numbers in place; what it reads, or the error it raises, is
// what the row read as the current record gives.
void TestDbf::numbersOfAnyRowReadAsTheCurrentRecords()
{
    QFETCH(QString, text);
    WriteTableFile(QStringLiteral("NUMBERS.DBF"), {{QStringLiteral("value"), 'C', 10, 0}}, {text});
    DbfTable table;
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("NUMBERS.DBF"));
    table.open();
    const auto read = [](const std::function<double()>& reading) {
        try {
            return QString::number(reading(), 'g', 17);
        } catch (const EConvertError& error) {
            return QString::fromStdString(error.what());
        }
    };
    QCOMPARE(read([&] { return table.floatAt(0, 0); }), read([&] { return table.fieldAsFloat(0); }));
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDbf)
#include "test_dbf.moc"
