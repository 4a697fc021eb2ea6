#include "AppPaths.h"
#include "DataRow.h"
#include "DirectoryListBox.h"
#include "Gauge.h"
#include "Help.h"
#include "HelpProgram.h"
#include "HelpViewer.h"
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
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

#include <sys/mount.h>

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

void writeProgram(const QString& path, const QByteArray& script)
{
    writeFile(path, script);
    QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner));
}

// An absolute path of exactly `length` characters below `base`, in folders of at most 200.
QString pathOfLength(const QString& base, qsizetype length)
{
    QString path = base;
    while (path.size() < length) {
        path += '/';
        path += QString(qMin<qsizetype>(200, length - path.size()), 'a');
    }
    return path;
}

// The bytes the installation should ask for on a file system of 4096-byte blocks: every file
// as it lands, each in whole blocks, and a block for each folder still to be made.
constexpr qint64 Block = 4096;
qint64 requiredOnBlocks(int folders)
{
    qint64 blocks = folders;
    for (int slot = 1; slot <= FileTableSize; ++slot)
        if (!FileTable[slot].isEmpty()) {
            // freq1.dat is compressed: it lands at its expanded length.
            const qint64 size = FileTable[slot] == "freq1.dat" ? 100 : QFileInfo(SourceOf(slot)).size();
            blocks += (size + Block - 1) / Block;
        }
    return blocks * Block;
}

QString desktopEntry(const QString& dataHome, const QString& item)
{
    return QString::fromUtf8(readFile(dataHome + "/applications/kestro-1-11-" + item + ".desktop"));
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
const QByteArray HelpDocumentText = "<kestrohelp title=\"Kestro Help\"><contents title=\"Contents\">"
                                    "<![CDATA[<p>Welcome to the help.</p>]]></contents></kestrohelp>";

} // namespace

// The installer's whole sequence, headless: its own windows, real files in a temporary tree,
// boxes answered by script, the modal windows worked by a driver as a user would.
class TestInstaller final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void installsEveryFile();
    void menuItemsWork_data();
    void menuItemsWork();
    void helpItemOpensTheContents();
    void cancelAtTheFirstQuestionChangesNothing();
    void cancelInTheFolderDialogAborts();
    void spaceIsCountedInBlocks_data();
    void spaceIsCountedInBlocks();
    void checkDiskSpace_data();
    void checkDiskSpace();
    void failedCopyStopsTheCopy_data();
    void failedCopyStopsTheCopy();
    void gaugeReaches100AtTheLastFile();
    void menuFailuresAbortInOrder();
    void cancelAtTheFinalQuestionStartsNothing();
    void folderProposal_data();
    void folderProposal();
    void proposalBesideTheProgramInstalls();
    void refusedTargets_data();
    void refusedTargets();
    void missingFeaturesTextKeepsDesignText();

private:
    void makeSource();
    void drive();

    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<ScriptedAnswerer> answerer;
    QString source;
    QString target;
    QString typedTarget;
    QStringList folderEntries; // typed into the folder dialog in turn, Enter after each
    QString firstProposal;     // what the folder dialog proposed when it came up
    bool cancelFolderDialog = false;
    QString mounted;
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
    qputenv("HOME", QFile::encodeName(root->filePath("home")));
    QVERIFY(QDir().mkpath(root->filePath("config")));
    QVERIFY(QDir().mkpath(root->filePath("home")));
    source = root->filePath("setup folder");
    target = root->filePath("my apps/kestro");
    QVERIFY(QDir().mkpath(root->filePath("my apps")));
    typedTarget = target;
    folderEntries.clear();
    firstProposal.clear();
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
    if (!mounted.isEmpty())
        ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
    mounted.clear();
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
    writeFile(source + "/kestro.hlp", HelpDocumentText);
    // Each program leaves a note in its working folder, so a test can see a menu item start it.
    writeProgram(source + "/kestro", "#!/bin/sh\necho \"$0\" > kestro-started\n");
    writeProgram(source + "/kestrohelp", "#!/bin/sh\necho \"$0\" > kestrohelp-started\n");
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
        if (firstProposal.isEmpty())
            firstProposal = dirform->Edit1->text();
        if (!folderEntries.isEmpty()) {
            // Typed over the proposal (or the proposal kept), then Enter, as a user does.
            const QString entry = folderEntries.takeFirst();
            if (!entry.isNull()) {
                dirform->Edit1->setFocus();
                dirform->Edit1->selectAll();
                QTest::keyClicks(dirform->Edit1, entry);
            }
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : dirform, Qt::Key_Return);
            return;
        }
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
    QCOMPARE(installform->Label1->text(), QString("Copying file\nkestrohelp"));
    QVERIFY(!backform->isVisible());

    QCOMPARE(readFile(root->filePath("config/kestro.ini")), QByteArray("contents of kestro.ini"));
    QCOMPARE(readFile(target + "/data/freq1.dat"), QByteArray(100, ' '));
    QCOMPARE(readFile(target + "/data/freq4.dat"), QByteArray("contents of freq4.dat"));
    QCOMPARE(readFile(target + "/log/sample2.log"), QByteArray("contents of sample2.log"));
    QCOMPARE(readFile(target + "/map/world.map"), QByteArray("contents of world.map"));
    QCOMPARE(readFile(target + "/airdata.dbf"), QByteArray("contents of airdata.dbf"));
    QCOMPARE(readFile(target + "/readme.txt"), QByteArray("contents of readme.txt"));
    QVERIFY(QFileInfo(target + "/kestro").isExecutable());
    QVERIFY(QFileInfo(target + "/kestrohelp").isExecutable());
    QCOMPARE(started, QStringList{source + "/bde"});
}

void TestInstaller::menuItemsWork_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("blank") << "my apps/kestro";
    QTest::newRow("comma") << "a,b/kestro";
    QTest::newRow("comma, blank and dollar") << "a,b c$HOME/kestro";
    QTest::newRow("brackets, parentheses and quotes") << "x[1] (it's \"new\")/kestro";
    QTest::newRow("backslash, equals, tilde, hash, semicolon and stars") << "back\\slash=~x #1; *?/kestro";
    QTest::newRow("letters beyond ASCII") << QString::fromUtf8("Flüge Übersee/kestro");
    // The longest whose menu commands fit in their 255 characters.
    QTest::newRow("211 characters") << "211";
}

// The menu items name their programs whole, pass the validator, and start them when launched.
void TestInstaller::menuItemsWork()
{
    QFETCH(QString, folder);
    typedTarget = folder == "211" ? pathOfLength(root->path(), 211) : root->filePath(folder);
    QVERIFY(QDir().mkpath(QFileInfo(typedTarget).absolutePath()));
    backform->show();
    backform->Image2Click();
    QCOMPARE(texts(*answerer), (QStringList{Confirmation, CopyQuestion, FinalQuestion}));

    const QString menu =
        QString::fromUtf8(readFile(root->filePath("config/menus/applications-merged/kestro-1-11.menu")));
    QVERIFY2(menu.contains("<Filename>kestro-1-11-kestro-1-11.desktop</Filename>"), qPrintable(menu));
    QVERIFY2(menu.contains("<Filename>kestro-1-11-kestro-1-11-help.desktop</Filename>"), qPrintable(menu));
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    const QString launcher = QStandardPaths::findExecutable("gio");
    const struct {
        const char* item;
        const char* title;
        const char* program;
    } items[] = {{"kestro-1-11", "Kestro 1.11", "kestro"},
                 {"kestro-1-11-help", "Kestro 1.11 Help", "kestrohelp"}};
    for (const auto& item : items) {
        const QString file =
            root->filePath(QString("share/applications/kestro-1-11-") + item.item + ".desktop");
        const QString entry = QString::fromUtf8(readFile(file));
        QVERIFY2(entry.contains(QString("\nName=") + item.title + "\n"), qPrintable(entry));
        if (!validator.isEmpty()) {
            QProcess validate;
            validate.start(validator, {file});
            QVERIFY(validate.waitForFinished());
            QVERIFY2(validate.exitCode() == 0 && validate.readAll().isEmpty(), qPrintable(entry));
        }
        if (!launcher.isEmpty()) {
            QProcess launch;
            launch.start(launcher, {"launch", file});
            QVERIFY(launch.waitForFinished());
            const QString note = typedTarget + "/" + item.program + "-started";
            QTRY_VERIFY2(QFileInfo::exists(note), qPrintable(entry));
            QTRY_COMPARE(readFile(note), (typedTarget + "/" + item.program + "\n").toUtf8());
        }
    }
    if (validator.isEmpty() || launcher.isEmpty())
        qInfo("desktop-file-validate or gio is not installed: the items were not validated or launched");
}

// The help item starts the help program, which opens the help file beside it on its contents.
void TestInstaller::helpItemOpensTheContents()
{
    backform->show();
    backform->Image2Click();
    const QString help = desktopEntry(root->filePath("share"), "kestro-1-11-help");
    QVERIFY2(help.contains("\nExec=\"" + target + "/kestrohelp\"\n"), qPrintable(help));

    SetProgramFolder(target);
    QVERIFY(ShowHelpContents());
    HelpViewer* viewer = HelpWindow();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->currentTopic(), 0);
    QCOMPARE(viewer->document().title(), QString("Kestro Help"));
    QVERIFY(viewer->browser()->toPlainText().contains("Welcome to the help."));
    viewer->close();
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

void TestInstaller::spaceIsCountedInBlocks_data()
{
    QTest::addColumn<qint64>("spareBlocks");
    QTest::addColumn<bool>("installs");
    QTest::newRow("one block too few") << qint64(-1) << false;
    QTest::newRow("exactly enough") << qint64(0) << true;
}

// Small files, each in a block of its own: the free space is measured in blocks, and one
// block too few is refused before any file, folder or the settings file changes. A real small
// file system where the test may mount one, otherwise a free-space query that says the same.
void TestInstaller::spaceIsCountedInBlocks()
{
    QFETCH(qint64, spareBlocks);
    QFETCH(bool, installs);
    writeFile(root->filePath("config/kestro.ini"), "[time]\nold=1\n");
    FillFileTable();
    // The target and its data, log and map folders are still to be made.
    const qint64 needed = requiredOnBlocks(4);
    const qint64 size = needed + spareBlocks * Block;
    const QString disk = root->filePath("disk");
    QVERIFY(QDir().mkpath(disk));
    const QByteArray options = "size=" + QByteArray::number(size);
    QString named;
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, options.constData()) == 0) {
        mounted = disk;
        named = disk;
    } else {
        named = "/media/stick";
        SetDiskSpaceQuery([size, named](const QString&) { return DiskSpace{size, named, Block}; });
    }
    typedTarget = disk + "/kestro";
    backform->show();
    backform->Image2Click();
    if (installs) {
        QCOMPARE(texts(*answerer), (QStringList{Confirmation, CopyQuestion, FinalQuestion}));
        QCOMPARE(readFile(typedTarget + "/kestrohelp").left(9), QByteArray("#!/bin/sh"));
        QCOMPARE(readFile(root->filePath("config/kestro.ini")), QByteArray("contents of kestro.ini"));
        return;
    }
    QCOMPARE(
        texts(*answerer),
        (QStringList{Confirmation,
                     "Insufficient disk space in drive " + named +
                         "\rPlease free some disk space and run Kestro 1.11 setup again.\r(Kestro needs " +
                         QString::number(needed) + " bytes disk space)",
                     Aborted}));
    QVERIFY(!QFileInfo::exists(typedTarget));
    QCOMPARE(readFile(root->filePath("config/kestro.ini")), QByteArray("[time]\nold=1\n"));
    QVERIFY(!QFileInfo::exists(root->filePath("share")));
    QVERIFY(started.isEmpty());
}

void TestInstaller::checkDiskSpace_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<qint64>("spare"); // free bytes beyond those needed
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("realQuery");
    QTest::newRow("exactly enough") << "my apps/kestro" << qint64(0) << 0 << "" << false;
    QTest::newRow("one byte short") << "my apps/kestro" << qint64(-1) << 1 << "/x" << false;
    QTest::newRow("one block short") << "my apps/kestro" << -Block << 1 << "/x" << false;
    QTest::newRow("more than 32 bits of space")
        << "my apps/kestro" << qint64(5) * 1024 * 1024 * 1024 << 0 << "" << false;
    // The real query gives a path that is not absolute no file system.
    QTest::newRow("not an absolute path") << "q:\\kestro" << qint64(0) << 1 << "q:\\" << true;
}

void TestInstaller::checkDiskSpace()
{
    QFETCH(QString, folder);
    QFETCH(qint64, spare);
    QFETCH(int, result);
    QFETCH(QString, named);
    QFETCH(bool, realQuery);
    FillFileTable();
    // A folder of the target that does not exist: it and its three sub-folders are to be made.
    const qint64 freeBytes = requiredOnBlocks(4) + spare;
    if (!realQuery)
        SetDiskSpaceQuery([freeBytes](const QString&) { return DiskSpace{freeBytes, "/x", Block}; });
    TargetDir = realQuery ? folder : root->filePath(folder);
    QCOMPARE(CheckDiskSpace(), result);
    if (result == 0) {
        QVERIFY(answerer->records().isEmpty());
    } else {
        QCOMPARE(answerer->records().size(), 1);
        QVERIFY(answerer->lastText().startsWith("Insufficient disk space in drive " + named + "\r"));
    }
}

void TestInstaller::failedCopyStopsTheCopy_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder"); // where it goes in the target folder
    DataRow("missing readme.txt", "readme.txt", "");
    DataRow("compressed freq1.dat cut short", "freq1.dat", "data");
}

// A failed copy stops the installation there and leaves no part of its file; what was
// copied before stays.
void TestInstaller::failedCopyStopsTheCopy()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    if (file == "freq1.dat")
        writeFile(source + "/freq1.dat", compressedBlanks(100).chopped(1));
    else
        QVERIFY(QFile::remove(source + "/" + file));
    backform->show();
    backform->Image2Click();
    QCOMPARE(texts(*answerer),
             (QStringList{Confirmation, CopyQuestion, "Couldn't copy file " + file, Aborted}));
    QCOMPARE(InstallError, 1);
    QCOMPARE(installform->BitBtn1->text(), QString("Cancel"));
    QCOMPARE(QDir(target + "/" + folder).entryList({file + "*"}, QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!QFileInfo::exists(target + "/kestrohelp"));
    QCOMPARE(readFile(root->filePath("config/kestro.ini")), QByteArray("contents of kestro.ini"));
    if (file == "readme.txt")
        QCOMPARE(readFile(target + "/features.txt"), QByteArray("contents of features.txt"));
    QVERIFY(!QFileInfo::exists(root->filePath("share/applications")));
    QVERIFY(started.isEmpty());
}

// Each file's share is of the whole installation, a compressed file at its expanded length,
// so the gauge grows with the files and stands at 100 when the last one is in.
void TestInstaller::gaugeReaches100AtTheLastFile()
{
    writeFile(source + "/world.wdb", compressedBlanks(200000));
    writeProgram(source + "/kestro", QByteArray(300000, 'k'));
    writeProgram(source + "/kestrohelp", QByteArray(100000, 'h'));
    QList<QPair<QString, int>> steps;
    connect(installform->Gauge1, &QProgressBar::valueChanged, this, [&steps](int value) {
        steps.append({installform->Label1->text(), value});
    });
    backform->show();
    backform->Image2Click();
    QCOMPARE(InstallError, 0);
    QCOMPARE(QFileInfo(target + "/world.wdb").size(), qint64(200000));
    QVERIFY(!steps.isEmpty());
    for (qsizetype i = 1; i < steps.size(); ++i)
        QVERIFY(steps.at(i).second > steps.at(i - 1).second);
    QCOMPARE(steps.last(), (QPair<QString, int>("Copying file\nkestrohelp", 100)));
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
    DataRow("root takes no separator", "/", "/kestro");
    DataRow("sub-folder takes one", "SUB", "SUB/kestro");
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

// Enter at every window, with setup started from its own folder, where its program file
// "kestro" lies: the proposal is a folder in the home folder, and it installs.
void TestInstaller::proposalBesideTheProgramInstalls()
{
    QVERIFY(QFileInfo(QDir::currentPath() + "/kestro").isFile());
    folderEntries = {QString()};
    answerer->answer(mrOk);
    backform->show();
    backform->activateWindow();
    QTest::keyClick(backform, Qt::Key_Return);
    const QString home = root->filePath("home/kestro");
    QCOMPARE(firstProposal, home);
    QCOMPARE(TargetDir, home);
    QCOMPARE(texts(*answerer), (QStringList{Confirmation, CopyQuestion, FinalQuestion}));
    QVERIFY(QFileInfo(home + "/kestro").isExecutable());
    QCOMPARE(readFile(home + "/map/world.map"), QByteArray("contents of world.map"));
}

void TestInstaller::refusedTargets_data()
{
    QTest::addColumn<QString>(
        "typed"); // "@" stands for the temporary folder, "#n" for a path of n characters
    QTest::addColumn<QString>("refusal");
    const QString another = "\rPlease choose another folder.";
    const QString tooLong = "The folder name is too long:\rits files and menu items must fit in 255 "
                            "characters.\rPlease choose a shorter folder.";
    QTest::newRow("the program file beside setup")
        << "@/setup folder/kestro"
        << "@/setup folder/kestro is a file, not a folder." + another;
    QTest::newRow("a folder below a file") << "@/setup folder/readme.txt/kestro"
                                           << "@/setup folder/readme.txt is a file, not a folder." + another;
    QTest::newRow("a percent sign") << "@/100%/kestro"
                                    << "The folder name may not contain the character %." + another;
    QTest::newRow("212 characters") << "#212" << tooLong;
    QTest::newRow("300 characters") << "#300" << tooLong;
}

// Refused in the folder dialog with a message, the dialog kept for another choice, and nothing
// written; Cancel then aborts.
void TestInstaller::refusedTargets()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    typed.replace("@", root->path());
    refusal.replace("@", root->path());
    if (typed.startsWith("#"))
        typed = pathOfLength(root->path(), typed.mid(1).toInt());
    folderEntries = {typed};
    cancelFolderDialog = true;
    backform->show();
    backform->Image2Click();
    QCOMPARE(texts(*answerer), (QStringList{Confirmation, refusal, Aborted}));
    QCOMPARE(answerer->records().at(1).kind, MsgKind::Error);
    QCOMPARE(featuresShown, 1);
    QVERIFY(TargetDir.isEmpty());
    QStringList made = QDir(root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(made, (QStringList{"config", "home", "my apps", "setup folder"}));
    QVERIFY(QDir(root->filePath("config")).isEmpty());
    QCOMPARE(readFile(source + "/kestro").left(9), QByteArray("#!/bin/sh"));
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
