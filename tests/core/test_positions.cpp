/*
 * Checks ParsePosition, which reads a text either as coordinates such as 50N30W or as a name to
 * look up in the position table. It hands back latitude, longitude, an error flag and a comment,
 * and reports on the shared info line by caption and colour. The table is written once in
 * initTestCase() and found through the program folder, which is global like the chooser, the info
 * line and the open query. init() resets the chooser and the info line before each row; a test
 * that changes the folder has to put it back itself.
 */
#include "AppPaths.h"
#include "DataRow.h"
#include "DbfTable.h"
#include "Errors.h"
#include "InfoLine.h"
#include "PositionResolution.h"
#include "Real48.h"
#include "SqlQuery.h"
#include "TestTables.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Starts with the full stop that closes the message it is appended to.
const QString Suffix = QStringLiteral(". Press F1 for HELP.");
// Red marks a refused text, dark green accepted coordinates, and navy the note that a name occurs
// more than once.
const QColor Red(255, 0, 0);
const QColor DarkGreen(0, 64, 0);
const QColor Navy(0, 0, 128);

// The starting values serve as markers. 123 and 456 are outside the ranges of latitude and
// longitude, so a test can tell whether the parser wrote its outputs or left them alone.
struct Outcome {
    long double latitude = 123;
    long double longitude = 456;
    bool errorFlag = false;
    QString comment = QStringLiteral("untouched");
};

// The error flag goes in as true, so a successful parse has to clear it.
Outcome Parse(const QString& text)
{
    Outcome outcome;
    outcome.errorFlag = !outcome.errorFlag; // the routine must set it either way
    ParsePosition(text, outcome.latitude, outcome.longitude, outcome.errorFlag, outcome.comment);
    return outcome;
}

} // namespace

class TestPositions final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void coordinates_data();
    void coordinates();
    void names_data();
    void names();
    void ambiguousNameAsksTheChooser_data();
    void ambiguousNameAsksTheChooser();
    void missingTableRaises();
    void damagedNumbersRaise_data();
    void damagedNumbersRaise();

private:
    // Must outlive all tests that read the table; the folder is deleted together with the test
    // object.
    QTemporaryDir dir;
};

void TestPositions::initTestCase()
{
    QVERIFY(dir.isValid());
    // Each row gives longitude before latitude, the reverse of ParsePosition's outputs: GANDR lies
    // at 57 N, 30 W.
    WritePositionTable(dir.path(),
                       {
                           {"GANDR", "Shanwick oceanic entry point", -30, 57}, // comment longer than 20
                           {"LIMRI", "first", -15, 52},
                           {"LIMRI", "second", -16, 53},
                           {"LIMRI", "third", -17, 54},
                           {"ABCDEFGHI", "nine letters", 1.5, 2.5},
                           {"ELSIT", "deleted twin", 0, 0},
                           {"ELSIT", "live", -70.1666667, 41.25},
                       });
    DbfTable table;
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("AIRDATA.DBF"));
    table.open();
    // Searches by comment because both ELSIT rows share their name. If the row is not found,
    // QVERIFY leaves the function before a wrong record is deleted.
    QVERIFY(table.locate(QStringLiteral("comment"), QStringLiteral("deleted twin")));
    table.deleteRecord();
    SetProgramFolder(dir.path());
}

void TestPositions::cleanupTestCase()
{
    SetPositionChooser(nullptr);
    // Closes the query a look-up may have left open, before the folder with its table is removed.
    PositionQuery().close();
    SetProgramFolder(QString());
}

void TestPositions::init()
{
    // Neither this caption nor this colour is used by a message, so finding them afterwards proves
    // that the info line was not touched.
    InfoLine().caption = QStringLiteral("before");
    InfoLine().background = QColor(1, 2, 3);
    SetPositionChooser(nullptr);
}

void TestPositions::coordinates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    // Values out of range are still written, with the error flag set; a text of the wrong shape
    // leaves the outputs alone.
    QTest::addColumn<double>("latitude"); // 123 and 456 when the outputs stay as they were
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("info");

    const QString ok = QStringLiteral("Info Label") + Suffix;
    QTest::newRow("two-digit longitude") << "50N30W" << false << 50.0 << -30.0 << ok;
    QTest::newRow("three-digit longitude") << "45N120W" << false << 45.0 << -120.0 << ok;
    QTest::newRow("south east") << "45S120E" << false << -45.0 << 120.0 << ok;
    QTest::newRow("zeros") << "00N000E" << false << 0.0 << 0.0 << ok;
    QTest::newRow("trailing characters ignored") << "50N30WXYZ" << false << 50.0 << -30.0 << ok;
    // An E or W in sixth place settles the two-digit form, so the W after it is ignored like other
    // trailing text.
    QTest::newRow("sixth character decides") << "50N30EW" << false << 50.0 << 30.0 << ok;
    // The limits are inclusive here, unlike in IsValidPoint, which refuses 90 and 180.
    QTest::newRow("limits accepted") << "90S180W" << false << -90.0 << -180.0 << ok;

    // Being static, it can be used in the lambda below without a capture.
    static const QString invalid = QStringLiteral("Invalid coordinates specification.");
    const QString latitude = invalid + QStringLiteral(" Latitude must be between 90S and 90N") + Suffix;
    const QString longitude = invalid + QStringLiteral(" Longitude must be between 180W and 180E") + Suffix;
    QTest::newRow("latitude out of range, values written") << "91N30W" << true << 91.0 << -30.0 << latitude;
    QTest::newRow("longitude out of range") << "12N181W" << true << 12.0 << -181.0 << longitude;
    // Only one message fits on the info line; the one about longitude wins.
    QTest::newRow("both out of range, longitude shown") << "99N999E" << true << 99.0 << 999.0 << longitude;

    // Builds the message for a text of the wrong shape, which starts with the text itself; the
    // range messages above do not.
    auto shape = [](const char* text, const char* reason) {
        return QString::fromLatin1(text) + QStringLiteral(" : ") + invalid + QLatin1String(reason) + Suffix;
    };
    QTest::newRow("one leading digit") << "5N30W" << true << 123.0 << 456.0
                                       << shape("5N30W", " The first and second character must be digits");
    QTest::newRow("bad hemisphere") << "50X30W" << true << 123.0 << 456.0
                                    << shape("50X30W", " It must be N or S in the third character");
    QTest::newRow("lower-case hemisphere")
        << "50n30w" << true << 123.0 << 456.0 << shape("50n30w", " It must be N or S in the third character");
    // Here the W is the fifth character, so places six and seven are empty and the hemisphere
    // check fails before the digits are looked at.
    QTest::newRow("too short for E or W") << "50N3W" << true << 123.0 << 456.0
                                          << shape("50N3W", " The sixth or seventh character must be E or W");
    // The W in sixth place selects the two-digit form, so only "3A" is checked for digits. In the
    // next row the E in seventh place selects the three-digit form and "1A0" is checked.
    QTest::newRow("two-digit form with a letter")
        << "50N3AW" << true << 123.0 << 456.0
        << shape("50N3AW", " The fourth and fifth character must be digits");
    QTest::newRow("three-digit form with a letter")
        << "50N1A0E" << true << 123.0 << 456.0
        << shape("50N1A0E", " The fourth, fifth and sixth character must be digits");
    // The text is cut to 50N30XXXX before checking, so the E in tenth place is never seen, and the
    // message shows the cut text.
    QTest::newRow("only nine characters count")
        << "50N30XXXXE" << true << 123.0 << 456.0
        << shape("50N30XXXX", " The sixth or seventh character must be E or W");
}

void TestPositions::coordinates()
{
    QFETCH(QString, text);
    QFETCH(bool, error);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, info);
    const Outcome outcome = Parse(text);
    QCOMPARE(outcome.errorFlag, error);
    QCOMPARE(double(outcome.latitude), latitude);
    QCOMPARE(double(outcome.longitude), longitude);
    // Whenever coordinates were written, even out of range, the comment is the fixed word.
    // Latitude 123 can serve as the test because no row has it as a real value.
    QCOMPARE(outcome.comment,
             latitude == 123.0 ? QStringLiteral("untouched") : QStringLiteral("Coordinates"));
    QCOMPARE(InfoLine().caption, info);
    QCOMPARE(InfoLine().background, error ? Red : DarkGreen);
}

// A name found once leaves the info line as it was. In the not-found message a name shorter than
// nine characters is followed by a blank, while a full nine-character name is not. The empty text
// therefore shows as a single blank.
void TestPositions::names_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("info"); // "before" when the info line is not touched

    auto notFound = [](const char* name) {
        return QString::fromLatin1(name) + QStringLiteral(": Position not found in the position data base.") +
               QStringLiteral("Please insert new position in the POSITION EXPLORER MENU") + Suffix;
    };
    DataRow("one row, comment cut to 20", "GANDR", false, 57.0, -30.0, "Shanwick oceanic ent", "before");
    // If the deleted row counted, the name would be ambiguous and the navy note would replace
    // "before".
    DataRow("deleted twin is not counted", "ELSIT", false, 41.25, -70.1666667, "live", "before");
    DataRow("nine characters", "ABCDEFGHI", false, 2.5, 1.5, "nine letters", "before");
    DataRow("only nine characters count", "ABCDEFGHIJK", false, 2.5, 1.5, "nine letters", "before");
    DataRow("not found, blank appended", "GANDX", true, 123.0, 456.0, "untouched", notFound("GANDX "));
    DataRow("not found, nine characters", "ABCDEFGHX", true, 123.0, 456.0, "untouched",
            notFound("ABCDEFGHX"));
    DataRow("empty text is a blank name", "", true, 123.0, 456.0, "untouched", notFound(" "));
    DataRow("names are case-sensitive", "gandr", true, 123.0, 456.0, "untouched", notFound("gandr "));
}

void TestPositions::names()
{
    QFETCH(QString, text);
    QFETCH(bool, error);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, comment);
    QFETCH(QString, info);
    const Outcome outcome = Parse(text);
    QCOMPARE(outcome.errorFlag, error);
    // What the table holds comes back as 6-byte reals.
    QCOMPARE(outcome.latitude, error ? latitude : RoundToReal48(latitude));
    QCOMPARE(outcome.longitude, error ? longitude : RoundToReal48(longitude));
    QCOMPARE(outcome.comment, comment);
    QCOMPARE(InfoLine().caption, info);
    if (error)
        QCOMPARE(InfoLine().background, Red);
}

void TestPositions::ambiguousNameAsksTheChooser_data()
{
    // Rows count from 0, so 2 is the third LIMRI row.
    QTest::addColumn<int>("chosenRow"); // -1: the chooser closes without a choice
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("comment");
    QTest::newRow("closed without choosing takes the first") << -1 << 52.0 << "first";
    QTest::newRow("third row chosen") << 2 << 54.0 << "third";
}

void TestPositions::ambiguousNameAsksTheChooser()
{
    QFETCH(int, chosenRow);
    QFETCH(double, latitude);
    QFETCH(QString, comment);
    int shown = 0;
    QStringList rowsShown;
    // The chooser answers by moving the query to a row; if it leaves the query alone, the first
    // row is taken. The lambda refers to locals of this function and must not be called after it
    // returns; init() removes it before the next row.
    SetPositionChooser([&](SqlQuery& query) {
        // Counted because the chooser must open exactly once per look-up. A failed QCOMPARE in
        // here leaves only the lambda, not the test.
        ++shown;
        // The note is already on the info line while the chooser is open.
        QCOMPARE(InfoLine().background, Navy);
        // Column 1 of the query is the comment, which is what tells rows of the same name apart.
        for (int row = 0; row < query.recordCount(); ++row)
            rowsShown.append(query.valueAt(row, 1));
        if (chosenRow >= 0)
            query.setRecNo(chosenRow);
    });
    const Outcome outcome = Parse(QStringLiteral("LIMRI"));
    QCOMPARE(shown, 1);
    QCOMPARE(rowsShown, (QStringList{"first", "second", "third"}));
    QVERIFY(!outcome.errorFlag);
    QCOMPARE(double(outcome.latitude), latitude);
    QCOMPARE(outcome.comment, comment);
    // The note stays after a choice has been made, although the look-up succeeded.
    QCOMPARE(InfoLine().caption, QStringLiteral("LIMRI : There are more than one position with this name.") +
                                     QStringLiteral("Please specify the one you are refering to ") + Suffix);
    QCOMPARE(InfoLine().background, Navy);
    QVERIFY(PositionQuery().active()); // stays open until the next look-up
}

void TestPositions::missingTableRaises()
{
    QTemporaryDir empty;
    SetProgramFolder(empty.path());
    Outcome outcome;
    // The result is kept in a flag and checked later, so the folder can be restored first.
    bool raised = false;
    try {
        ParsePosition(QStringLiteral("GANDR"), outcome.latitude, outcome.longitude, outcome.errorFlag,
                      outcome.comment);
    } catch (const EDatabaseError& error) {
        raised = error.message().contains(QStringLiteral("airdata.dbf"));
    }
    // Comes before the checks because a failing QVERIFY returns at once and would leave later
    // tests with the empty folder.
    SetProgramFolder(dir.path());
    QVERIFY(raised);
    QCOMPARE(outcome.comment, QStringLiteral("untouched"));
}

// "nan" and "-inf" are texts that common number parsers accept, yet here they must be refused.
// 1e300 is a valid double but far above the largest 6-byte real, about 1.7 * 10^38, so it fails
// one step later, with another message.
void TestPositions::damagedNumbersRaise_data()
{
    QTest::addColumn<QByteArray>("latitudeField");
    QTest::addColumn<QString>("error");
    QTest::newRow("not a number") << QByteArray("nan") << "'nan' is not a valid floating point value";
    QTest::newRow("infinity") << QByteArray("-inf") << "'-inf' is not a valid floating point value";
    QTest::newRow("beyond a 6-byte real") << QByteArray("1e300") << "Floating point overflow";
}

void TestPositions::damagedNumbersRaise()
{
    // A damaged table: the latitude field of the only row holds the text given, which the
    // table layer never writes itself.
    QFETCH(QByteArray, latitudeField);
    QFETCH(QString, error);
    QTemporaryDir damaged;
    WritePositionTable(damaged.path(), {{"BROKE", "damaged", -20, 11.25}});
    QFile file(damaged.filePath(QStringLiteral("AIRDATA.DBF")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The field as the table stores it: 19 characters, right-aligned, with 11 decimals. The search
    // finds the latitude because the longitude, -20, reads differently.
    const QByteArray written = QByteArray("11.25000000000").rightJustified(19, ' ');
    const qsizetype at = bytes.indexOf(written);
    QVERIFY(at > 0);
    // The replacement has the same width, so the record layout and the file size stay as they
    // were.
    bytes.replace(at, written.size(), latitudeField.rightJustified(19, ' '));
    // readAll() left the file position at the end; without going back, the bytes would be
    // appended.
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing writes out buffered data, so the look-up reads the damaged field.
    file.close();
    SetProgramFolder(damaged.path());
    // No query opened on the earlier folder may stay open when the damaged table is looked up.
    PositionQuery().close();

    Outcome outcome;
    QString raised;
    try {
        ParsePosition(QStringLiteral("BROKE"), outcome.latitude, outcome.longitude, outcome.errorFlag,
                      outcome.comment);
    } catch (const KestroError& e) {
        raised = e.message();
    }
    QCOMPARE(raised, error);
    // The look-up is abandoned: nothing reaches the caller.
    QCOMPARE(double(outcome.latitude), 123.0);
    // The longitude field is valid, so an unchanged 456 shows that neither value is handed over
    // until both have been converted.
    QCOMPARE(double(outcome.longitude), 456.0);
    QCOMPARE(outcome.comment, QStringLiteral("untouched"));
    // Closes the query before the temporary folder goes out of scope; some systems refuse to
    // delete a file that is still open.
    PositionQuery().close();
    SetProgramFolder(dir.path());
}

// QColor is a plain value and works without a GUI application object.
QTEST_GUILESS_MAIN(TestPositions)
#include "test_positions.moc"
