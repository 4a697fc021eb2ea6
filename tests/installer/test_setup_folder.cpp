#include "FileTableNames.h"
#include "Unitback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

QStringList tableNames()
{
    FillFileTable();
    QStringList names;
    for (int slot = 1; slot <= FileTableSize; ++slot)
        if (!FileTable[slot].isEmpty())
            names.append(FileTable[slot]);
    return names;
}

} // namespace

// The installer's folder as the build lays it out, and the programs it ships.
class TestSetupFolder final : public QObject {
    Q_OBJECT
private slots:
    void setupFolderHoldsTheFileTable();
    void programsLinkWhatTheyUse_data();
    void programsLinkWhatTheyUse();
    void readmeNamesTheInstalledFiles();
};

// Beside setup lies every file of its table under the table's name, and nothing else.
void TestSetupFolder::setupFolderHoldsTheFileTable()
{
    QStringList expected = tableNames();
    QCOMPARE(expected.size(), 35);
    expected.append("setup");
    expected.sort();
    const QStringList present = QDir(KESTRO_SETUP_DIR).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(present, expected);
}

void TestSetupFolder::programsLinkWhatTheyUse_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("usesTablesAndSound");
    QTest::newRow("setup") << KESTRO_SETUP_DIR "/setup" << false;
    QTest::newRow("kestrohelp") << KESTRO_PROGRAM_DIR "/kestrohelp" << false;
    QTest::newRow("kestro") << KESTRO_PROGRAM_DIR "/kestro" << true;
}

// The installer and the help program start on a machine without the table library or Qt
// Multimedia: they do not need them.
void TestSetupFolder::programsLinkWhatTheyUse()
{
    QFETCH(QString, program);
    QFETCH(bool, usesTablesAndSound);
    const QString readelf = QStandardPaths::findExecutable("readelf");
    QVERIFY2(!readelf.isEmpty(), "readelf (binutils) is part of the build tools");
    QProcess process;
    process.start(readelf, {"-d", program});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
    const QString dynamic = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(dynamic.contains("[libQt6Widgets.so"), qPrintable(dynamic));
    QCOMPARE(dynamic.contains("[libshp.so"), usesTablesAndSound);
    QCOMPARE(dynamic.contains("[libQt6Multimedia.so"), usesTablesAndSound);
}

// The list of folders and files in readme.txt names them as they lie in an installation.
void TestSetupFolder::readmeNamesTheInstalledFiles()
{
    QFile readme(KESTRO_SOURCE_DIR "/data/program/readme.txt");
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(readme.readAll());
    QVERIFY2(!text.contains('\\'), "paths are written with /");
    const qsizetype start = text.indexOf("Folders and files\n");
    QVERIFY(start >= 0);
    const qsizetype end = text.indexOf("\n\n", start);
    const QStringList lines = text.mid(start, end - start).split('\n').mid(1);
    const QStringList installed = tableNames() + QStringList{"data/", "log/", "map/"};
    static const QRegularExpression entry("^  (\\S+)\\s");
    int named = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = entry.match(line);
        if (!match.hasMatch())
            continue;
        ++named;
        QVERIFY2(installed.contains(match.captured(1)), qPrintable(line));
    }
    QVERIFY(named >= 10);
    QVERIFY2(text.contains("~/.config/kestro.ini"), "the settings file where it is installed");
}

QTEST_MAIN(TestSetupFolder)
#include "test_setup_folder.moc"
