/*
 * Drives the new, open, save-as and export handlers of one shared main window and checks what each
 * leaves on disk, in the slots, in LogFileName, in the caption and in the current folder. The
 * window is built once, with its dialogs, message boxes and text editor replaced by callbacks that
 * answer from members of the test class. A test sets those members first and then calls the
 * handler, because the answers are taken while the handler runs. Before each test or data row,
 * init() clears slots, records and the log folder, so rows do not depend on each other. Slot data
 * is checked by raw byte offset, with 587 bytes to a slot.
 */
#include "Errors.h"
#include "FileDialog.h"
#include "FlightSlots.h"
#include "Help.h"
#include "LogCommands.h"
#include "LogReport.h"
#include "MessageBox.h"
#include "SessionLog.h"
#include "TestProgramFolder.h"
#include "Unitmain.h"
#include "WorkstationHooks.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// A missing or unreadable file gives an empty array, just as an empty file does. Tests use this to
// check that nothing was written under a name.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The check macros return from this helper only, so a failed write is recorded but the calling
// test still runs on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A session log whose slot 1 holds the call sign.
QByteArray LogWithCallsign(const QByteArray& callsign)
{
    // The text is stored as a length byte followed by its characters. "OLD" becomes 03 4F 4C 44 at
    // offset 0, and the zeros after it leave the other slots empty. The replace swaps equal
    // lengths, so the array keeps LogFileSize bytes.
    QByteArray log(LogFileSize, '\0');
    log[0] = char(callsign.size());
    log.replace(1, callsign.size(), callsign);
    return log;
}

QString Callsign(int slot)
{
    return Slots[slot].Callsign.text();
}
} // namespace

// The File menu's log commands on the real main window, over a program folder of its own.
// File dialogs answer through the runner, which records the dialogs it was given.
class TestLogCommands final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void newLog_data();
    void newLog();
    void openLogCancelAsksNothing();
    void openLog_data();
    void openLog();
    void failedOpenKeepsOldNameAndSaveGoesThere();
    void saveLogAs();
    void failedSaveLogAsKeepsOldName();
    void saveLogAsCancel();
    void exportLog_data();
    void exportLog();
    void missingLogFolderStopsBeforeDialog_data();
    void missingLogFolderStopsBeforeDialog();

private:
    QString logPath(const QString& name) const { return folder.filePath(QStringLiteral("log/") + name); }

    TestProgramFolder folder;
    QTemporaryDir elsewhere;
    std::unique_ptr<ScriptedAnswerer> answerer;
    // Borrowed pointers, kept to compare with the form's own dialogs; nothing is deleted through
    // this list.
    QList<QFileDialog*> dialogsRun;
    // The path the next file dialog returns; empty stands for Cancel, which is what init() leaves.
    QString dialogAnswer;
    QStringList editorStarts;
    int failingEditorStart = 0; // the start, counted from 1, that finds no program; 0 for none
    int refreshes = 0;
};

// The answerer has to exist before the form is constructed, since start-up already raises
// messages. The new form is reached through the global mainform, which cleanupTestCase() later
// deletes. The two timers are stopped so that no tick can act in the middle of a test.
void TestLogCommands::initTestCase()
{
    QVERIFY(folder.isValid() && elsewhere.isValid());
    answerer = std::make_unique<ScriptedAnswerer>(); // start-up errors of the bare program folder
    new Tmainform;
    QVERIFY(mainform);
    mainform->Timer1->stop();
    mainform->Timer3->stop();

    SetFileDialogAnswerer([this](QFileDialog* dialog) {
        dialogsRun << dialog;
        return dialogAnswer;
    });
    SetTextEditorStarter([this](const QString& path) {
        editorStarts << path;
        // The path is appended before the count is compared, so the first start sees size 1. With
        // failingEditorStart at 1 that start fails; with 0 none does, as the size is never 0 here.
        return editorStarts.size() != failingEditorStart;
    });
    Hooks().refreshOverviewList = [this] { ++refreshes; };
}

void TestLogCommands::init()
{
    // Without this reset the new answerer would be constructed while the old one still lived, and
    // the old one destroyed last.
    answerer.reset();
    answerer = std::make_unique<ScriptedAnswerer>();
    ResetSlots();
    // Removing a folder that is already gone counts as success, so this also holds after a test
    // that deleted the log folder itself.
    QVERIFY(QDir(logPath(QString())).removeRecursively());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("log")));
    // Starting outside the log folder lets a test see whether a command changed the current
    // folder.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    LogFileName = DefaultLogFileName();
    dialogsRun.clear();
    dialogAnswer.clear();
    editorStarts.clear();
    failingEditorStart = 0;
    refreshes = 0;
}

void TestLogCommands::cleanupTestCase()
{
    // The callbacks capture this test object, so they are taken out before it goes away.
    SetFileDialogAnswerer({});
    SetTextEditorStarter({});
    Hooks().refreshOverviewList = nullptr;
    delete mainform;
    answerer.reset();
}

void TestLogCommands::newLog_data()
{
    // The answer travels as int, which Qt Test columns accept without registration, and is cast
    // back to ModalResult in the test.
    QTest::addColumn<int>("answer");
    QTest::newRow("no writes nothing") << int(mrNo);
    QTest::newRow("yes saves under the old name first") << int(mrYes);
}

void TestLogCommands::newLog()
{
    QFETCH(int, answer);
    const QByteArray defaultLog = LogWithCallsign("ONDISK");
    writeAll(DefaultLogFileName(), defaultLog);
    LogFileName = logPath(QStringLiteral("Session.log"));
    Slots[4].Callsign = "BAW123";
    Slots[4].PosTime[0] = "14:05";

    answerer->answer(ModalResult(answer));
    mainform->NewLogFile1Click();

    QCOMPARE(answerer->records().size(), 1);
    const MessageRecord& question = answerer->records().constFirst();
    // New and Open word this question differently: here there is a space before the line break and
    // a capital F in "File". The comparison is exact, so the two texts cannot be shared.
    QCOMPARE(question.text,
             QStringLiteral("Do you wish to save changes in the currently \rused Log File (Session.log) ?"));
    QCOMPARE(question.kind, MsgKind::Confirmation);
    QCOMPARE(question.buttons, MsgButtons(mbYes | mbNo));

    QCOMPARE(LogFileName, DefaultLogFileName());
    for (int slot = 1; slot <= SlotCount; ++slot)
        QVERIFY(!IsNotBlank(Callsign(slot)));
    QCOMPARE(CurrentSlot, short(50));
    QCOMPARE(refreshes, 1);
    QVERIFY(mainform->windowTitle().startsWith(QStringLiteral("Kestro 1.11 | log1.log | ")));
    QCOMPARE(readAll(DefaultLogFileName()), defaultLog); // until Save Log writes the empty slots
    const QByteArray saved = readAll(logPath(QStringLiteral("Session.log")));
    if (answer == mrYes) {
        QCOMPARE(saved.size(), LogFileSize);
        // Slot 4 starts at 587 * 3 = 1761; the 7 bytes are the length 6 and the call sign. The
        // literal is split because "\x06BA" would be read as one long hex escape.
        QCOMPARE(saved.mid(587 * 3, 7), QByteArray("\x06"
                                                   "BAW123"));
    } else {
        QVERIFY(saved.isEmpty());
    }
}

void TestLogCommands::openLogCancelAsksNothing()
{
    Slots[1].Callsign = "KEEP";
    const QString before = LogFileName;
    mainform->OpenLogFile1Click();

    QCOMPARE(dialogsRun.size(), 1);
    QFileDialog* dialog = dialogsRun.constFirst();
    QCOMPARE(dialog, mainform->OpenDialog1);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Open Log File"));
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("log"));
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Log Files (*.log)")});
    QCOMPARE(HelpContextOf(dialog), 11);
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(logPath(QString())).canonicalPath());

    // The save question comes only after a file has been chosen, so a cancelled dialog leaves no
    // message.
    QVERIFY(answerer->records().isEmpty());
    QCOMPARE(LogFileName, before);
    QCOMPARE(Callsign(1), QStringLiteral("KEEP"));
    QCOMPARE(refreshes, 0);
    // The current folder moves to the log folder before the dialog runs, and Cancel does not move
    // it back.
    QCOMPARE(QDir::current().canonicalPath(), QDir(logPath(QString())).canonicalPath());
}

void TestLogCommands::openLog_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(mrNo);
    QTest::newRow("yes saves under the old name") << int(mrYes);
}

void TestLogCommands::openLog()
{
    QFETCH(int, answer);
    writeAll(logPath(QStringLiteral("b.log")), LogWithCallsign("AFR006"));
    LogFileName = logPath(QStringLiteral("a.log"));
    Slots[1].Callsign = "OLD";
    dialogAnswer = QStringLiteral("b.log"); // relative to the log folder, made current

    answerer->answer(ModalResult(answer));
    mainform->OpenLogFile1Click();

    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->lastText(),
             QStringLiteral("Do you wish to save changes in the currently\rused Log file (a.log) ?"));
    // The relative answer must be stored as an absolute path, so that a later change of the
    // current folder cannot redirect a save.
    QCOMPARE(LogFileName, QFileInfo(logPath(QStringLiteral("b.log"))).absoluteFilePath());
    QCOMPARE(Callsign(1), QStringLiteral("AFR006"));
    QCOMPARE(refreshes, 1);
    QVERIFY(mainform->windowTitle().startsWith(QStringLiteral("Kestro 1.11 | b.log | ")));
    const QByteArray old = readAll(logPath(QStringLiteral("a.log")));
    // One comparison covers both rows: "no" must leave a.log unwritten, "yes" must have filled it.
    QCOMPARE(old.isEmpty(), answer == mrNo);
    if (answer == mrYes)
        QCOMPARE(old.mid(0, 4), QByteArray("\x03"
                                           "OLD"));
}

void TestLogCommands::failedOpenKeepsOldNameAndSaveGoesThere()
{
    // 1000 bytes hold the whole of slot 1 (587) but end inside slot 2. A loader that filled the
    // slots while reading would therefore leave SHORT in slot 1, which the check for OLD would
    // catch.
    const QByteArray shortLog = LogWithCallsign("SHORT").left(1000);
    writeAll(logPath(QStringLiteral("short.log")), shortLog);
    LogFileName = logPath(QStringLiteral("a.log"));
    Slots[1].Callsign = "OLD";
    // init() resets LogFileName but not the caption, so it is brought up to date here before being
    // remembered.
    mainform->UpdateMainCaption();
    const QString caption = mainform->windowTitle();
    dialogAnswer = logPath(QStringLiteral("short.log"));
    answerer->answer(mrNo);
    QVERIFY_THROWS_EXCEPTION(EInOutError, mainform->OpenLogFile1Click());
    QCOMPARE(LogFileName, logPath(QStringLiteral("a.log")));
    QCOMPARE(refreshes, 0);
    QCOMPARE(mainform->windowTitle(), caption);
    QCOMPARE(Callsign(1), QStringLiteral("OLD"));

    // Save Log goes to the log the caption names; the file that failed is untouched.
    mainform->Savelogfile1Click();
    QCOMPARE(readAll(logPath(QStringLiteral("a.log"))).left(4), QByteArray("\x03OLD"));
    QCOMPARE(readAll(logPath(QStringLiteral("short.log"))), shortLog);
}

void TestLogCommands::saveLogAs()
{
    Slots[2].Callsign = "DLH400";
    Slots[2].PosTime[0] = "09:30";
    dialogAnswer = logPath(QStringLiteral("Night.log"));
    mainform->SaveLogFileas1Click();

    QCOMPARE(dialogsRun.size(), 1);
    QFileDialog* dialog = dialogsRun.constFirst();
    QCOMPARE(dialog, mainform->SaveDialog1);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Save Log File As"));
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("log"));
    QCOMPARE(HelpContextOf(dialog), 13);
    QVERIFY(answerer->records().isEmpty());

    QCOMPARE(LogFileName, dialogAnswer);
    const QByteArray saved = readAll(dialogAnswer);
    QCOMPARE(saved.size(), LogFileSize);
    // Slot 2 starts at 587 and its first time lies 285 bytes in, at 872. The colon is written to
    // the file as a question mark, while the slot in memory must keep its colon.
    QCOMPARE(saved.mid(587 + 285, 6), QByteArray("\x05"
                                                 "09?30"));
    QCOMPARE(Slots[2].PosTime[0].text(), QStringLiteral("09:30"));
    // The caption shows the file name in lower case, although LogFileName keeps "Night.log" as
    // given.
    QVERIFY(mainform->windowTitle().startsWith(QStringLiteral("Kestro 1.11 | night.log | ")));
}

void TestLogCommands::failedSaveLogAsKeepsOldName()
{
    LogFileName = logPath(QStringLiteral("a.log"));
    mainform->UpdateMainCaption();
    const QString caption = mainform->windowTitle();
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("log/taken.log"))); // a folder of that name
    dialogAnswer = logPath(QStringLiteral("taken.log"));
    // A file cannot be opened for writing where a folder has the same name, which forces the save
    // to fail after the dialog has answered.
    QVERIFY_THROWS_EXCEPTION(EInOutError, mainform->SaveLogFileas1Click());
    QCOMPARE(LogFileName, logPath(QStringLiteral("a.log")));
    QCOMPARE(mainform->windowTitle(), caption);
}

void TestLogCommands::saveLogAsCancel()
{
    const QString before = LogFileName;
    mainform->SaveLogFileas1Click();
    QCOMPARE(LogFileName, before);
    QVERIFY(!QFile::exists(before));
    QCOMPARE(QDir::current().canonicalPath(), QDir(logPath(QString())).canonicalPath());
}

void TestLogCommands::exportLog_data()
{
    QTest::addColumn<int>("answer");
    // True when a start is attempted, even one that fails.
    QTest::addColumn<bool>("editorStarted");
    QTest::addColumn<bool>("noProgram"); // the desktop has no program for text files
    QTest::newRow("yes opens the editor") << int(mrYes) << true << false;
    QTest::newRow("yes without a program says so") << int(mrYes) << true << true;
    QTest::newRow("no leaves the report") << int(mrNo) << false << false;
}

void TestLogCommands::exportLog()
{
    QFETCH(int, answer);
    QFETCH(bool, editorStarted);
    QFETCH(bool, noProgram);
    failingEditorStart = noProgram ? 1 : 0;
    Slots[1].Callsign = "BAW123";
    Slots[1].PosName[0] = "NATSU";
    Slots[1].PosTime[0] = "14:05";
    dialogAnswer = QStringLiteral("report.txt");

    answerer->answer(ModalResult(answer));
    mainform->ExportLogtoTXT1Click();

    QCOMPARE(dialogsRun.size(), 1);
    QFileDialog* dialog = dialogsRun.constFirst();
    QCOMPARE(dialog, mainform->SaveDialog3);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Export Log to TXT"));
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("txt"));
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Text files (*.txt)")});

    const QString path = QFileInfo(logPath(QStringLiteral("report.txt"))).absoluteFilePath();
    // The file is read without newline translation, so each line must end in a bare line feed, the
    // last one included.
    QCOMPARE(readAll(path), (LogReportLines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
    // The question is always recorded; a failed editor start adds a warning that names the
    // report's path.
    QCOMPARE(answerer->records().size(), noProgram ? 2 : 1);
    QCOMPARE(answerer->records().constFirst().text, QStringLiteral("Want to edit Text file now?"));
    QCOMPARE(answerer->records().constFirst().buttons, MsgButtons(mbYes | mbNo));
    QCOMPARE(editorStarts, editorStarted ? QStringList{path} : QStringList());
    if (noProgram) {
        QCOMPARE(answerer->records().last().kind, MsgKind::Warning);
        QVERIFY2(answerer->lastText().contains(path), qPrintable(answerer->lastText()));
    }
}

void TestLogCommands::missingLogFolderStopsBeforeDialog_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("open log") << 0;
    QTest::newRow("save log as") << 1;
    QTest::newRow("export log") << 2;
}

void TestLogCommands::missingLogFolderStopsBeforeDialog()
{
    QFETCH(int, command);
    QVERIFY(QDir(logPath(QString())).removeRecursively());
    // A usable answer is set on purpose: if the dialog did run, the command could go on, and the
    // empty dialogsRun check would show it.
    dialogAnswer = folder.filePath(QStringLiteral("any.log"));
    const QString before = LogFileName;
    switch (command) {
    case 0:
        QVERIFY_THROWS_EXCEPTION(EInOutError, mainform->OpenLogFile1Click());
        break;
    case 1:
        QVERIFY_THROWS_EXCEPTION(EInOutError, mainform->SaveLogFileas1Click());
        break;
    default:
        QVERIFY_THROWS_EXCEPTION(EInOutError, mainform->ExportLogtoTXT1Click());
        break;
    }
    QVERIFY(dialogsRun.isEmpty());
    QVERIFY(answerer->records().isEmpty());
    QCOMPARE(LogFileName, before);
    // The failed move into the log folder must leave the current folder where init() put it.
    QCOMPARE(QDir::current().canonicalPath(), QDir(elsewhere.path()).canonicalPath());
}

QTEST_MAIN(TestLogCommands)
#include "test_logcommands.moc"
