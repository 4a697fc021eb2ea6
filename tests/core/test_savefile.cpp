/*
 * Checks that savers replace their file only as a whole. The data-driven test plants a leftover
 * under the fixed temporary name, runs one saver passed in as a function object and expects the
 * target alone in the folder, with other content. The second test uses SaveFile directly: without
 * a commit the old content stays, and with one it is replaced.
 */
#include "DataTexts.h"
#include "DbfTable.h"
#include "FlightSlots.h"
#include "LogReport.h"
#include "MapState.h"
#include "SaveFile.h"
#include "SessionLog.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// Every saver of the program writes through one temporary file of a fixed name beside its
// file, so a copy that a killed save left behind goes with the next save of that file.
class TestSaveFile final : public QObject {
    Q_OBJECT
private slots:
    void leftoverOfKilledSaveGoes_data();
    void leftoverOfKilledSaveGoes();
    void uncommittedWriteLeavesTargetAlone();
};

using Saver = std::function<void(const QString& path)>;
// Test data columns are carried in a QVariant, which needs Saver as a metatype. The macro has to
// stand outside any function and before the first use.
Q_DECLARE_METATYPE(Saver)

void TestSaveFile::leftoverOfKilledSaveGoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Saver>("save");
    QTest::newRow("session log") << QStringLiteral("log1.log") << Saver([](const QString& path) {
        ResetSlots();
        LogFileName = path;
        SaveLogFile();
    });
    // SaveSettings() takes no path, so the environment variable leads it to the test folder and
    // the row's name must be the one it writes. The variable is set before the first FreeIniFile()
    // and cleared after the second, so that no ini file is carried over from or to another folder.
    QTest::newRow("settings") << QStringLiteral("kestro.ini") << Saver([](const QString& path) {
        qputenv("XDG_CONFIG_HOME", QFileInfo(path).absolutePath().toLocal8Bit());
        FreeIniFile();
        ResetSettingsToDefaults();
        SaveSettings();
        FreeIniFile();
        qunsetenv("XDG_CONFIG_HOME");
    });
    QTest::newRow("map file") << QStringLiteral("map1.map")
                              << Saver([](const QString& path) { WriteMapFile(path); });
    QTest::newRow("map picture") << QStringLiteral("map1.bmp") << Saver([](const QString& path) {
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        SaveMapPicture(picture, path);
    });
    QTest::newRow("code list") << QStringLiteral("3code.dat") << Saver([](const QString& path) {
        SaveTextLines(path, {QStringLiteral("ZZZ  Zurich")});
    });
    QTest::newRow("text report") << QStringLiteral("report.txt") << Saver([](const QString& path) {
        ResetSlots();
        WriteLogReport(path);
    });
    QTest::newRow("new table") << QStringLiteral("NEW.DBF") << Saver([](const QString& path) {
        DbfTable::CreateTable(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(),
                              {DbfFieldDef{QStringLiteral("NAME"), 'C', 10, 0}});
    });
}

// The fixed name does the cleaning: the save reuses the planted file's name and renames it onto
// the target. With a new name for each save, the old copy would stay and the folder would list two
// entries.
void TestSaveFile::leftoverOfKilledSaveGoes()
{
    QFETCH(QString, name);
    QFETCH(Saver, save);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    // What a save killed before its rename leaves: a whole copy under the fixed name.
    QFile leftover(SaveFile::TemporaryName(path));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.write("copy of a killed save");
    leftover.close();

    save(path);
    // Hidden is in the filter so that a temporary file with a leading dot would be listed too.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{name});
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() != "copy of a killed save");
}

void TestSaveFile::uncommittedWriteLeavesTargetAlone()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("kestro.ini"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Under the common umask 022 a new file would be readable by others as well, so the last check
    // can tell kept permissions from default ones.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    {
        // Leaving the block destroys the object without a commit, which must discard "half".
        SaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half");
    }
    {
        SaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("new");
        file.cancelWriting();
        QVERIFY(!file.commit());
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("kestro.ini")});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    // The same QFile object is opened again after the commit, and open() fails on one that is
    // still open.
    old.close();

    // A commit replaces the file and keeps its permissions.
    SaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("new");
    QVERIFY(file.commit());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("new"));
    // QFile::permissions() can also report flags for the current user; the mask leaves owner,
    // group and other bits to compare.
    const QFile::Permissions bits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(path) & bits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

QTEST_GUILESS_MAIN(TestSaveFile)
#include "test_savefile.moc"
