#include "AircraftLookup.h"
#include "AppPaths.h"
#include "DbGrid.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "Help.h"
#include "MessageBox.h"
#include "PositionResolution.h"
#include "SqlQuery.h"
#include "TestTables.h"
#include "Unitspc2.h"
#include "Unitspec.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

enum class Closing { CloseBox, OkButton };

// Acts on the chooser once it is shown modally: picks a grid row by mouse (none for -1) and
// closes it.
void WhenChooserShows(int row, Closing closing, QString* caption, QStringList* headers, int* rows,
                      QDialog** shown)
{
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        *shown = dialog;
        if (!dialog)
            return;
        *caption = dialog->windowTitle();
        auto* grid = dialog->findChild<TDBGrid*>();
        DbTableModel* model = grid->tableModel();
        *rows = model->rowCount();
        for (int column = 0; column < model->columnCount(); ++column)
            headers->append(model->headerData(column, Qt::Horizontal).toString());
        if (row >= 0)
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(model->index(row, 1)).center());
        if (closing == Closing::CloseBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->findChildren<QPushButton*>().first(), Qt::LeftButton);
    });
    // Never hang the run when the chooser fails to close.
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

} // namespace

class TestChoosers final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void positionChooser_data();
    void positionChooser();
    void aircraftChooser_data();
    void aircraftChooser();
    void chooserColumnsShowTheirTexts_data();
    void chooserColumnsShowTheirTexts();
    void missingTableAtStart_data();
    void missingTableAtStart();

private:
    QTemporaryDir dir;
};

void TestChoosers::initTestCase()
{
    QVERIFY(dir.isValid());
    WriteTable(dir.path(), QStringLiteral("AIRDATA.DBF"),
               {{QStringLiteral("name"), 'C', 9, 0},
                {QStringLiteral("comment"), 'C', 30, 0},
                {QStringLiteral("longitude"), 'N', 19, 11},
                {QStringLiteral("latitude"), 'N', 19, 11}},
               {{"GANDR", "entry", "-30", "57"},
                {"LIMRI", "first", "-15", "52"},
                {"LIMRI", "second", "-16", "53"},
                {"LIMRI", "third", "-17", "54"},
                {"ALBAN", "ALBANY INTERNATIONAL", "-73.8", "42.7"},
                {"ALBAN", "ALBANY WEST BEACON 2", "-73.9", "42.6"}});
    WriteTable(dir.path(), QStringLiteral("SELCAL.DBF"),
               {{QStringLiteral("selcal"), 'C', 4, 0},
                {QStringLiteral("regist"), 'C', 9, 0},
                {QStringLiteral("type"), 'C', 20, 0},
                {QStringLiteral("company"), 'C', 3, 0}},
               {{"EFGH", "CS-TOB", "A330-200", "TAP"},
                {"EFGH", "CS-TOC", "A319-100", "TAP"},
                {"EFGH", "CS-TOD", "A320-200", "TAP"},
                {"WXYZ", "N123UP", "B747-400 FREIGHTER 1", "UPS"},
                {"WXYZ", "N124UP", "B747-400 FREIGHTER 2", "UPS"}});
    SetProgramFolder(dir.path());
    specform = new Tspecform;
    spc2form = new Tspc2form;
    QCOMPARE(specform->windowTitle(), QStringLiteral("Kestro 1.11 - Position Specify"));
    QCOMPARE(spc2form->windowTitle(), QStringLiteral("Kestro 1.11 - Aircraft Specify"));
    QVERIFY(specform->Table1->active() && spc2form->Table1->active());
    QCOMPARE(HelpContextOf(specform->DBGrid1), 70);
    QCOMPARE(HelpContextOf(spc2form->BitBtn2), 71);
}

void TestChoosers::cleanupTestCase()
{
    delete specform;
    delete spc2form;
    SetProgramFolder(QString());
}

void TestChoosers::positionChooser_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("closing");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("comment");
    QTest::newRow("close box, nothing selected: first row")
        << -1 << int(Closing::CloseBox) << 52.0 << "first";
    QTest::newRow("close box after selecting the third row")
        << 2 << int(Closing::CloseBox) << 54.0 << "third";
    QTest::newRow("OK after selecting the second row") << 1 << int(Closing::OkButton) << 53.0 << "second";
}

void TestChoosers::positionChooser()
{
    QFETCH(int, row);
    QFETCH(int, closing);
    QFETCH(double, latitude);
    QFETCH(QString, comment);
    QString caption;
    QStringList headers;
    int rows = 0;
    QDialog* shown = nullptr;
    WhenChooserShows(row, Closing(closing), &caption, &headers, &rows, &shown);
    long double lat = 0;
    long double lon = 0;
    bool error = true;
    QString text;
    ParsePosition(QStringLiteral("LIMRI"), lat, lon, error, text);
    QCOMPARE(shown, specform);
    QCOMPARE(caption, QStringLiteral("Kestro 1.11 - Position Specify"));
    QCOMPARE(headers, (QStringList{"name", "comment", "latitude", "longitude"}));
    QCOMPARE(rows, 3);
    QVERIFY(!error);
    QCOMPARE(double(lat), latitude);
    QCOMPARE(text, comment);
}

void TestChoosers::aircraftChooser_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("registration");
    QTest::newRow("close box, nothing selected: first row") << -1 << "CS-TOB";
    QTest::newRow("close box after selecting the last row") << 2 << "CS-TOD";
}

void TestChoosers::aircraftChooser()
{
    QFETCH(int, row);
    QFETCH(QString, registration);
    QString caption;
    QStringList headers;
    int rows = 0;
    QDialog* shown = nullptr;
    WhenChooserShows(row, Closing::CloseBox, &caption, &headers, &rows, &shown);
    ShortString<20> type;
    ShortString<9> selcal;
    selcal = QStringLiteral("EFGH");
    ShortString<9> regist;
    LookupSelcal(QStringLiteral("TAP123"), type, selcal, regist);
    QCOMPARE(shown, spc2form);
    QCOMPARE(headers, (QStringList{"selcal", "regist", "type", "company"}));
    QCOMPARE(rows, 3);
    QCOMPARE(regist.text(), registration);
    QVERIFY(!type.text().isEmpty());
}

void TestChoosers::chooserColumnsShowTheirTexts_data()
{
    QTest::addColumn<bool>("positions");
    QTest::newRow("position chooser") << true;
    QTest::newRow("aircraft chooser") << false;
}

// Rows of one name told apart by their longest texts: every cell shows its text whole, in the
// grid's own font.
void TestChoosers::chooserColumnsShowTheirTexts()
{
    QFETCH(bool, positions);
    QStringList cut;
    int rows = 0;
    QTimer::singleShot(0, [&cut, &rows] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* grid = dialog->findChild<TDBGrid*>();
        const DbTableModel* model = grid->tableModel();
        rows = model->rowCount();
        // The room the cell leaves its text: the focus frame's margin and a pixel each side.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (int column = 0; column < model->columnCount(); ++column)
            for (int row = 0; row < rows; ++row) {
                const QString text = model->data(model->index(row, column)).toString();
                if (grid->fontMetrics().horizontalAdvance(text) + margins > grid->columnWidth(column))
                    cut.append(text);
            }
        dialog->close();
    });
    if (positions) {
        long double lat = 0;
        long double lon = 0;
        bool error = true;
        QString text;
        ParsePosition(QStringLiteral("ALBAN"), lat, lon, error, text);
    } else {
        ShortString<20> type;
        ShortString<9> selcal;
        selcal = QStringLiteral("WXYZ");
        ShortString<9> regist;
        LookupSelcal(QStringLiteral("UPS123"), type, selcal, regist);
    }
    QCOMPARE(rows, 2);
    QCOMPARE(cut, QStringList());
}

void TestChoosers::missingTableAtStart_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("position chooser without its table") << "AIRDATA.DBF";
    QTest::newRow("aircraft chooser without its table") << "SELCAL.DBF";
}

// The chooser is created as at start-up in a program folder that lacks its table: one error
// box, and a chooser that the look-up shows once the table is there.
void TestChoosers::missingTableAtStart()
{
    QFETCH(QString, table);
    const bool positions = table == QLatin1String("AIRDATA.DBF");
    QTemporaryDir bare;
    QVERIFY(bare.isValid());
    SetProgramFolder(bare.path());
    TChooserForm* chooser = nullptr;
    {
        ScriptedAnswerer answerer;
        if (positions) {
            delete specform;
            chooser = specform = new Tspecform;
        } else {
            delete spc2form;
            chooser = spc2form = new Tspc2form;
        }
        QCOMPARE(answerer.records().size(), 1);
        QCOMPARE(answerer.records().first().kind, MsgKind::Error);
        QVERIFY2(answerer.lastText().contains(table, Qt::CaseInsensitive), qPrintable(answerer.lastText()));
    }
    QVERIFY(!chooser->Table1->active());

    QVERIFY(QFile::copy(dir.filePath(table), bare.filePath(table)));
    QString caption;
    QStringList headers;
    int rows = 0;
    QDialog* shown = nullptr;
    WhenChooserShows(1, Closing::OkButton, &caption, &headers, &rows, &shown);
    if (positions) {
        long double lat = 0;
        long double lon = 0;
        bool error = true;
        QString comment;
        ParsePosition(QStringLiteral("LIMRI"), lat, lon, error, comment);
        QCOMPARE(comment, QStringLiteral("second"));
    } else {
        ShortString<20> type;
        ShortString<9> selcal;
        selcal = QStringLiteral("EFGH");
        ShortString<9> regist;
        LookupSelcal(QStringLiteral("TAP123"), type, selcal, regist);
        QCOMPARE(regist.text(), QStringLiteral("CS-TOC"));
    }
    QCOMPARE(shown, chooser);
    QCOMPARE(caption, chooser->windowTitle());
    SetProgramFolder(dir.path());
}

QTEST_MAIN(TestChoosers)
#include "test_choosers.moc"
