#include "AppPaths.h"
#include "DirectoryListBox.h"
#include "Gauge.h"
#include "MessageBox.h"
#include "Setup.h"
#include "Unitback.h"
#include "Unitcopy.h"
#include "Unitdir.h"
#include "Unitfeat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// An SZDD file that expands to `length` blanks: every match reads the window's initial blanks.
QByteArray compressedBlanks(quint32 length)
{
    QByteArray file("SZDD\x88\xF0\x27\x33", 8);
    file += 'A';
    file += 't';
    for (int i = 0; i < 4; ++i)
        file += char((length >> (8 * i)) & 0xFF);
    quint32 left = length;
    while (left > 0) {
        file += '\0'; // eight matches follow
        for (int item = 0; item < 8 && left > 0; ++item) {
            quint32 run = qMin<quint32>(18, left);
            if (left - run > 0 && left - run < 3)
                run = left - 3;
            file += '\0';
            file += char(run - 3);
            left -= run;
        }
    }
    return file;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList texts(const ScriptedAnswerer& answerer)
{
    QStringList list;
    for (const MessageRecord& record : answerer.records())
        list.append(record.text);
    return list;
}

const QString Confirmation = QStringLiteral(
    "This program will install  \rKestro 1.11 onto your computer.\rPress the OK button to start the "
    "Installation.\rYou can press the Cancel button if you\rdo not want to install this software.");
const QString CopyQuestion = QStringLiteral("Click OK button to start copying program files.");
const QString FinalQuestion = QStringLiteral(
    "You have sucessfully installed Kestro 1.11\rClick OK to install BORLAND DATABASE ENGINE needed to run "
    "Kestro 1.11\rIf you have this database already installed click cancel.");
const QString Aborted = QStringLiteral("Installation aborted.");

} // namespace

// The installer's whole sequence, headless: its own windows, real files in a temporary tree,
// boxes answered by script, the modal windows worked by a driver as a user would.
class TestInstaller final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void installsEveryFile();
    void menuItemsQuoteTheTargetPath();
    void cancelAtTheFirstQuestionChangesNothing();
    void cancelInTheFolderDialogAborts();
    void tooLittleSpaceAborts();
    void checkDiskSpace_data();
    void checkDiskSpace();
    void missingFileStopsTheCopy();
    void gaugeFollowsTheWrittenSize_data();
    void gaugeFollowsTheWrittenSize();
    void menuFailuresAbortInOrder();
    void cancelAtTheFinalQuestionStartsNothing();
    void folderProposal_data();
    void folderProposal();
    void missingFeaturesTextKeepsDesignText();

private:
    void makeSource();
    void drive();

    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<ScriptedAnswerer> answerer;
    QString source;
    QString target;
    QString typedTarget;
    bool cancelFolderDialog = false;
    int featuresShown = 0;
    QStringList started;
    QTimer driver;
    QString previousCurrent;
};

void TestInstaller::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root->filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root->filePath("share")));
    QVERIFY(QDir().mkpath(root->filePath("config")));
    source = root->filePath("setup folder");
    target = root->filePath("my apps/kestro");
    QVERIFY(QDir().mkpath(root->filePath("my apps")));
    typedTarget = target;
    cancelFolderDialog = false;
    featuresShown = 0;
    started.clear();
    makeSource();
    SetProgramFolder(source);
    previousCurrent = QDir::currentPath();
    QDir::setCurrent(source);
    SetProgramStarter([this](const QString& program) { started.append(program); });
    SetDiskSpaceQuery({});
    answerer = std::make_unique<ScriptedAnswerer>();
    CreateInstallerWindows();
    QVERIFY(backform && featuresform && dirform && installform);
    connect(&driver, &QTimer::timeout, this, &TestInstaller::drive);
    driver.start(10);
}

void TestInstaller::cleanup()
{
    driver.stop();
    driver.disconnect(this);
    DestroyInstallerWindows();
    answerer.reset();
    SetProgramStarter({});
    SetDiskSpaceQuery({});
    SetProgramFolder(QString());
    QDir::setCurrent(previousCurrent);
    TargetDir.clear();
    InstallError = 0;
    root.reset();
}

// The installer's folder: every file of the table, small, one of them compressed.
void TestInstaller::makeSource()
{
    QVERIFY(QDir().mkpath(source));
    FillFileTable();
    for (int slot = 1; slot <= FileTableSize; ++slot)
        if (!FileTable[slot].isEmpty())
            writeFile(source + "/" + FileTable[slot], "contents of " + FileTable[slot].toLatin1());
    writeFile(source + "/freq1.dat", compressedBlanks(100));
    writeFile(source + "/kestro", "#!/bin/sh\n");
    QFile::setPermissions(source + "/kestro", QFile::permissions(source + "/kestro") | QFile::ExeOwner);
    // The program folder spells its tables in capitals.
    QVERIFY(QFile::rename(source + "/airdata.dbf", source + "/AIRDATA.DBF"));
}

// Works whichever modal window is up, as the user would.
void TestInstaller::drive()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == featuresform) {
        ++featuresShown;
        featuresform->BitBtn1->click();
    } else if (modal == dirform) {
        dirform->Edit1->setText(typedTarget);
        (cancelFolderDialog ? dirform->BitBtn2 : dirform->BitBtn1)->click();
    } else if (modal == installform && installform->BitBtn1->isVisible()) {
        installform->BitBtn1->click();
    }
}

void TestInstaller::installsEveryFile()
{
    writeFile(root->filePath("config/kestro.ini"), "[time]\nold=1\n");
    QVERIFY(QDir().mkpath(target + "/map"));
    writeFile(target + "/map/world.map", "an older map");
    backform->show();
    QTest::keyClick(backform, Qt::Key_Return);

    QCOMPARE(texts(*answerer), (QStringList{Confirmation, CopyQuestion, FinalQuestion}));
    QCOMPARE(answerer->records().first().buttons, MsgButtons(mbOK | mbCancel));
    QCOMPARE(featuresShown, 1);
    QCOMPARE(TargetDir, target);
    QCOMPARE(InstallError, 0);
    QCOMPARE(installform->BitBtn1->text(), QString("Continue"));
    QCOMPARE(installform->Label1->text(), QString("Copying file\nreadme.txt"));
    QVERIFY(!backform->isVisible());

    QCOMPARE(readFile(root->filePath("config/kestro.ini")), QByteArray("contents of kestro.ini"));
    QCOMPARE(readFile(target + "/data/freq1.dat"), QByteArray(100, ' '));
    QCOMPARE(readFile(target + "/data/freq4.dat"), QByteArray("contents of freq4.dat"));
    QCOMPARE(readFile(target + "/log/sample2.log"), QByteArray("contents of sample2.log"));
    QCOMPARE(readFile(target + "/map/world.map"), QByteArray("contents of world.map"));
    QCOMPARE(readFile(target + "/airdata.dbf"), QByteArray("contents of airdata.dbf"));
    QCOMPARE(readFile(target + "/readme.txt"), QByteArray("contents of readme.txt"));
    QVERIFY(QFileInfo(target + "/kestro").isExecutable());
    QCOMPARE(started, QStringList{source + "/bde"});
}

void TestInstaller::menuItemsQuoteTheTargetPath()
{
    backform->show();
    backform->Image2Click();
    const QString menu = QString::fromUtf8(readFile(root->filePath("config/menus/applications-merged/kestro-1-11.menu")));
    QVERIFY2(menu.contains("<Filename>kestro-1-11-kestro-1-11.desktop</Filename>"), qPrintable(menu));
    const QString item = QString::fromUtf8(readFile(root->filePath("share/applications/kestro-1-11-kestro-1-11.desktop")));
    QVERIFY2(item.contains("Exec=\"" + target + "/kestro\"\n"), qPrintable(item));
    const QString help = QString::fromUtf8(readFile(root->filePath("share/applications/kestro-1-11-kestro-1-11-help.desktop")));
    QVERIFY2(help.contains("Exec=xdg-open \"" + target + "/kestro.hlp\"\n"), qPrintable(help));
}

void TestInstaller::cancelAtTheFirstQuestionChangesNothing()
{
    answerer->answer(mrCancel);
    backform->show();
    QTest::mouseClick(backform->Image2, Qt::LeftButton);
    QCOMPARE(texts(*answerer), QStringList{Confirmation});
    QCOMPARE(featuresShown, 0);
    QVERIFY(!backform->isVisible());
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!QFileInfo::exists(root->filePath("share")));
    QVERIFY(!QFileInfo::exists(root->filePath("config/kestro.ini")));
}

void TestInstaller::cancelInTheFolderDialogAborts()
{
    cancelFolderDialog = true;
    backform->show();
    backform->Image2Click();
    QCOMPARE(texts(*answerer), (QStringList{Confirmation, Aborted}));
    QCOMPARE(answerer->records().last().kind, MsgKind::Error);
    QVERIFY(TargetDir.isEmpty());
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!backform->isVisible());
}

void TestInstaller::tooLittleSpaceAborts()
{
    SetDiskSpaceQuery([](const QString&) { return DiskSpace{RequiredBytes - 1, "/media/stick"}; });
    backform->show();
    backform->Image2Click();
    QCOMPARE(texts(*answerer),
             (QStringList{Confirmation,
                          "Insufficient disk space in drive /media/stick\rPlease free some disk space and run Kestro "
                          "1.11 setup again.\r(Kestro needs 8933426 bytes disk space)",
                          Aborted}));
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(started.isEmpty());
}

void TestInstaller::checkDiskSpace_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("realQuery");
    QTest::newRow("exactly enough") << "/x/kestro" << RequiredBytes << 0 << "" << false;
    QTest::newRow("one byte short") << "/x/kestro" << RequiredBytes - 1 << 1 << "/x" << false;
    QTest::newRow("more than 32 bits of space") << "/x/kestro" << qint64(5) * 1024 * 1024 * 1024 << 0 << "" << false;
    // The real query gives a path that is not absolute no file system.
    QTest::newRow("not an absolute path") << "q:\\kestro" << qint64(0) << 1 << "q:\\" << true;
}

void TestInstaller::checkDiskSpace()
{
    QFETCH(QString, folder);
    QFETCH(qint64, freeBytes);
    QFETCH(int, result);
    QFETCH(QString, named);
    QFETCH(bool, realQuery);
    if (!realQuery)
        SetDiskSpaceQuery([freeBytes](const QString&) { return DiskSpace{freeBytes, "/x"}; });
    TargetDir = folder;
    QCOMPARE(CheckDiskSpace(), result);
    if (result == 0) {
        QVERIFY(answerer->records().isEmpty());
    } else {
        QCOMPARE(answerer->records().size(), 1);
        QVERIFY(answerer->lastText().startsWith("Insufficient disk space in drive " + named + "\r"));
    }
}

void TestInstaller::missingFileStopsTheCopy()
{
    QVERIFY(QFile::remove(source + "/readme.txt"));
    backform->show();
    backform->Image2Click();
    QCOMPARE(texts(*answerer), (QStringList{Confirmation, CopyQuestion, "Couldn't copy file readme.txt", Aborted}));
    QCOMPARE(InstallError, 1);
    QCOMPARE(installform->BitBtn1->text(), QString("Cancel"));
    QCOMPARE(readFile(target + "/features.txt"), QByteArray("contents of features.txt"));
    QVERIFY(!QFileInfo::exists(target + "/readme.txt"));
    QVERIFY(!QFileInfo::exists(root->filePath("share/applications")));
    QVERIFY(started.isEmpty());
}

void TestInstaller::gaugeFollowsTheWrittenSize_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expandedSize");
    QTest::addColumn<int>("expected");
    QTest::newRow("44667 bytes move nothing") << 0 << 44667 << 0;
    QTest::newRow("44668 bytes move one") << 0 << 44668 << 1;
    QTest::newRow("sum past 100 keeps the gauge") << 99 << 134002 << 99;
    QTest::newRow("sum of exactly 100 is taken") << 98 << 134002 << 100;
}

void TestInstaller::gaugeFollowsTheWrittenSize()
{
    QFETCH(int, start);
    QFETCH(int, expandedSize);
    QFETCH(int, expected);
    // The last file is compressed: its share counts the expanded bytes.
    writeFile(source + "/readme.txt", compressedBlanks(quint32(expandedSize)));
    TargetDir = target;
    MakeFolders();
    installform->Gauge1->SetProgress(start);
    CopyAllFiles();
    QCOMPARE(InstallError, 0);
    QCOMPARE(QFileInfo(target + "/readme.txt").size(), qint64(expandedSize));
    QCOMPARE(installform->Gauge1->Progress(), expected);
}

void TestInstaller::menuFailuresAbortInOrder()
{
    // A file where the data folder should be: no menu item can be written.
    writeFile(root->filePath("blocked"), "x");
    qputenv("XDG_DATA_HOME", QFile::encodeName(root->filePath("blocked")));
    backform->show();
    backform->Image2Click();
    QCOMPARE(texts(*answerer), (QStringList{Confirmation, CopyQuestion, "Unable to create group.",
                                            "Unable to create item Kestro 1.11.",
                                            "Unable to create item Kestro 1.11 Help.", Aborted}));
    QCOMPARE(readFile(target + "/readme.txt"), QByteArray("contents of readme.txt"));
    QVERIFY(started.isEmpty());
}

void TestInstaller::cancelAtTheFinalQuestionStartsNothing()
{
    answerer->answer(mrOk);
    answerer->answer(mrOk);
    answerer->answer(mrCancel);
    backform->show();
    backform->Image2Click();
    QCOMPARE(texts(*answerer), (QStringList{Confirmation, CopyQuestion, FinalQuestion}));
    QVERIFY(started.isEmpty());
    QVERIFY(!backform->isVisible());
}

void TestInstaller::folderProposal_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("root takes no separator") << "/" << "/kestro";
    QTest::newRow("sub-folder takes one") << "SUB" << "SUB/kestro";
}

void TestInstaller::folderProposal()
{
    QFETCH(QString, folder);
    QFETCH(QString, proposed);
    const QString path = folder == "/" ? folder : root->filePath(folder);
    QVERIFY(QDir().mkpath(path));
    dirform->DirectoryListBox1->SetDirectory(path);
    QCOMPARE(dirform->Edit1->text(), folder == "/" ? proposed : root->filePath(proposed));

    // Whatever is typed is taken as it stands.
    dirform->Edit1->setText("not a path at all");
    dirform->BitBtn1Click();
    QCOMPARE(TargetDir, QString("not a path at all"));
}

void TestInstaller::missingFeaturesTextKeepsDesignText()
{
    DestroyInstallerWindows();
    answerer->clear();
    QVERIFY(QFile::remove(source + "/features.txt"));
    CreateInstallerWindows();
    QVERIFY(featuresform);
    QCOMPARE(answerer->records().size(), 1);
    QVERIFY2(answerer->lastText().startsWith("Cannot open file"), qPrintable(answerer->lastText()));
    QCOMPARE(featuresform->Memo1->toPlainText(), QString("Memo1"));
    QVERIFY(dirform && installform);
}

QTEST_MAIN(TestInstaller)
#include "test_installer.moc"
