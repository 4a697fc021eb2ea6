/*
 * Checks loading and saving of the session log, a file of 50 records of 587 bytes, one for each
 * slot. HandMadeLog() builds such a file byte by byte; tests write it whole, cut or extended, set
 * the global LogFileName, call the loader or saver and compare slots, bytes and error messages.
 * The hooks set in init() note the order in which timers stop and start, so the failure tests also
 * show that the timers run again after an error.
 */
#include "DataRow.h"
#include "Errors.h"
#include "FlightSlots.h"
#include "LocaleSettings.h"
#include "OwnerPermissionsOnly.h"
#include "SessionLog.h"
#include "WorkstationHooks.h"

#include <QtTest>

namespace {
// Replaces as many bytes as it inserts, so the other offsets hold. The bytes must fit inside the
// file, or the array would grow.
void put(QByteArray& file, int offset, const QByteArray& bytes)
{
    file.replace(offset, bytes.size(), bytes);
}

// A log of 50 records, worked out from the record layout: slot 1 holds one flight, slot 50
// a callsign only, the rest zero bytes.
QByteArray HandMadeLog()
{
    // 50 records of 587 bytes. In a record, ten names of 10 bytes start at 65, ten latitudes and
    // ten longitudes of 6 bytes at 165 and 225, ten times of 9 bytes at 285 and ten comments of 21
    // bytes at 375. PosComment[1] is therefore at 375 + 21 = 396.
    QByteArray file(29350, '\0');
    // A string field is a length byte followed by its characters. The literal is split after the
    // length because a hex escape takes in every hex digit that follows, here the B and A of the
    // callsign. The size of 7 leaves out the closing zero byte.
    put(file, 0,
        QByteArray("\x06"
                   "BAW123",
                   7)); // Callsign
    put(file, 10,
        QByteArray("\x03"
                   "350",
                   4)); // FlightLevel
    put(file, 14,
        QByteArray("\x03"
                   "080",
                   4)); // Mach
    put(file, 24,
        QByteArray("\x04"
                   "B744",
                   5)); // AircraftType
    put(file, 45,
        QByteArray("\x04"
                   "ABCD",
                   5)); // Selcal
    put(file, 55,
        QByteArray("\x05"
                   "GBNLA",
                   6)); // Registration
    put(file, 65,
        QByteArray("\x05"
                   "54N20",
                   6)); // PosName[0]
    put(file, 75,
        QByteArray("\x04"
                   "RESNO",
                   6));                                // PosName[1]: "RESN", an O past the length
    // The first byte is the exponent plus 129 and the last holds the sign in its top bit. 0x86
    // gives 2 to the 5th, 32, and 0x70 a mantissa of 1.875, which makes 60. The size must be
    // passed, as the zero bytes would otherwise end the string.
    put(file, 165, QByteArray("\x86\0\0\0\0\x70", 6)); // PosLat[0] = 60
    // 0x87 raises the power to 64, and 0xF0 is 0x70 with the sign bit set: 64 times 1.875,
    // negative.
    put(file, 225, QByteArray("\x87\0\0\0\0\xF0", 6)); // PosLong[0] = -120
    // The file holds "?" where the slot in memory holds the locale's time separator; loading and
    // saving exchange the two.
    put(file, 285,
        QByteArray("\x05"
                   "14?05",
                   6)); // PosTime[0] = 14:05
    put(file, 294,
        QByteArray("\x05"
                   "15?30"
                   "?00",
                   9)); // PosTime[1] = 15:30, stale "?00" after it
    put(file, 375,
        QByteArray("\x0B"
                   "Coordinates",
                   12)); // PosComment[0]
    put(file, 396,
        QByteArray("\x03"
                   "A?B",
                   4)); // PosComment[1]: a "?" outside the times
    put(file, 585,
        QByteArray("\x01"
                   "0",
                   2)); // Present
    put(file, 587 * 49,
        QByteArray("\x04"
                   "LAST",
                   5)); // slot 50's Callsign
    return file;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing check returns from this function only; the calling test runs on, though it is reported
// as failed.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
} // namespace

class TestSessionLog final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadAndSaveHandMadeLog_data();
    void loadAndSaveHandMadeLog();
    void emptySlotsMakeAFullFile();
    void longerFileReadsFirstFifty();
    void failedLoad_data();
    void failedLoad();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void unwritableFolderKeepsOldFile();

private:
    QString path(const QString& name) const { return dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir;
    QStringList steps;              // hooks called, in order
    QString firstTimeWhenRestarted; // slot 1's first time as the timers start again
};

void TestSessionLog::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    ResetSlots();
    steps.clear();
    firstTimeWhenRestarted.clear();
    Hooks().stopTimers = [this] { steps << QStringLiteral("stop"); };
    Hooks().hideFlightLabels = [this] { steps << QStringLiteral("hide"); };
    // Sampling here shows whether the separator was back before the timers restarted, not merely
    // by the time the load returned.
    Hooks().startTimers = [this] {
        steps << QStringLiteral("start");
        firstTimeWhenRestarted = Slots[1].PosTime[0].text();
    };
}

void TestSessionLog::cleanup()
{
    Hooks() = WorkstationHooks();
    LocaleSettings::current().resetToDefaults();
    LogFileName.clear();
    dir.reset();
}

void TestSessionLog::loadAndSaveHandMadeLog_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("firstTime");
    QTest::addColumn<QString>("secondTime");
    DataRow("colon", ":", "14:05", "15:30");
    DataRow("full stop reads 14.05", ".", "14.05", "15.30");
}

// Whatever the separator, the saved file must equal the loaded one byte for byte, so bytes past a
// string's length have to be kept and not zeroed.
void TestSessionLog::loadAndSaveHandMadeLog()
{
    QFETCH(QString, separator);
    QFETCH(QString, firstTime);
    QFETCH(QString, secondTime);
    LocaleSettings::current().TimeSeparator = separator.at(0);
    const QByteArray original = HandMadeLog();
    writeAll(path("in.log"), original);

    LogFileName = path("in.log");
    LoadLogFile();
    QCOMPARE(steps, QStringList({"stop", "hide", "start"}));
    const TFlightSlot& s = Slots[1];
    QCOMPARE(s.Callsign.text(), QStringLiteral("BAW123"));
    QCOMPARE(s.FlightLevel.text(), QStringLiteral("350"));
    QCOMPARE(s.Mach.text(), QStringLiteral("080"));
    QCOMPARE(s.AircraftType.text(), QStringLiteral("B744"));
    QCOMPARE(s.Selcal.text(), QStringLiteral("ABCD"));
    QCOMPARE(s.Registration.text(), QStringLiteral("GBNLA"));
    QCOMPARE(s.PosName[0].text(), QStringLiteral("54N20"));
    QCOMPARE(s.PosName[1].text(), QStringLiteral("RESN"));
    QCOMPARE(s.PosLat[0].toLongDouble(), 60.0L);
    QCOMPARE(s.PosLong[0].toLongDouble(), -120.0L);
    QCOMPARE(s.PosTime[0].text(), firstTime);
    QCOMPARE(s.PosTime[1].text(), secondTime);
    QCOMPARE(QByteArray(s.PosTime[1].chars + 5, 3), QByteArray("?00")); // past the length: not a time
    QCOMPARE(s.PosComment[0].text(), QStringLiteral("Coordinates"));
    QCOMPARE(s.PosComment[1].text(), QStringLiteral("A?B"));
    QCOMPARE(s.Present.text(), QStringLiteral("0"));
    QCOMPARE(Slots[50].Callsign.text(), QStringLiteral("LAST"));
    QCOMPARE(SlotStatus(1), QStringLiteral("TRK...") + s.PosTime[1].text());

    steps.clear();
    LogFileName = path("out.log");
    SaveLogFile();
    QCOMPARE(steps, QStringList({"stop", "start"}));
    QCOMPARE(readAll(path("out.log")), original);
    // s refers to the live slot, so this shows that the "?" written to the file does not stay in
    // memory.
    QCOMPARE(s.PosTime[0].text(), firstTime);
}

void TestSessionLog::emptySlotsMakeAFullFile()
{
    for (int slot = 1; slot <= SlotCount; ++slot) {
        Slots[slot].Callsign = "X";
        ClearSlot(slot);
    }
    LogFileName = path("empty.log");
    SaveLogFile();
    QCOMPARE(QFileInfo(LogFileName).size(), 29350);
    // Changed after the save, so the slot ends up blank only if the load overwrites it.
    Slots[9].Callsign = "BUSY";
    LoadLogFile();
    for (int slot = 1; slot <= SlotCount; ++slot) {
        QVERIFY(!IsNotBlank(Slots[slot].Callsign));
        QCOMPARE(Slots[slot].Present.text(), QStringLiteral("0"));
    }
}

void TestSessionLog::longerFileReadsFirstFifty()
{
    QByteArray bytes = HandMadeLog();
    // One further record and 8 loose bytes: the load must stop after slot 50 and raise no error
    // over a size that is no multiple of 587.
    QByteArray extra(587, '\0');
    put(extra, 0,
        QByteArray("\x05"
                   "EXTRA",
                   6));
    bytes += extra + "trailing";
    writeAll(path("long.log"), bytes);
    LogFileName = path("long.log");
    LoadLogFile();
    QCOMPARE(Slots[1].Callsign.text(), QStringLiteral("BAW123"));
    QCOMPARE(Slots[50].Callsign.text(), QStringLiteral("LAST"));
}

void TestSessionLog::failedLoad_data()
{
    QTest::addColumn<int>("bytes"); // -1: no file at all
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("slotsRead");
    QTest::newRow("missing file") << -1 << "File not found" << 0;
    QTest::newRow("empty file") << 0 << "Read beyond end of file" << 0;
    // 1474 bytes hold two whole records. The 300 bytes of the third include its callsign, yet slot
    // 3 must keep the old one: a record counts only when it is complete.
    QTest::newRow("two records and a half") << 587 * 2 + 300 << "Read beyond end of file" << 2;
    QTest::newRow("one byte short") << 29349 << "Read beyond end of file" << 49;
}

void TestSessionLog::failedLoad()
{
    QFETCH(int, bytes);
    QFETCH(QString, message);
    QFETCH(int, slotsRead);
    QByteArray file = HandMadeLog();
    // Marks the records from slot 2 on, so each slot shows whether its own was read. In slot 50
    // the length of 2 cuts off the rest of LAST.
    for (int slot = 2; slot <= SlotCount; ++slot)
        put(file, 587 * (slot - 1),
            QByteArray("\x02"
                       "IN",
                       3));
    if (bytes >= 0)
        writeAll(path("short.log"), file.left(bytes));
    for (int slot = 1; slot <= SlotCount; ++slot) {
        Slots[slot].Callsign = "KEEP";
        Slots[slot].PosTime[0] = "09:00";
    }

    LogFileName = path("short.log");
    try {
        LoadLogFile();
        QFAIL("no error raised");
    } catch (const EInOutError& e) {
        QCOMPARE(e.message(), message);
    }
    // The timers have been started again by the time the error reaches the caller.
    QCOMPARE(steps, QStringList({"stop", "hide", "start"}));
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const QString expected = slot > slotsRead ? "KEEP" : slot == 1 ? "BAW123" : "IN";
        QCOMPARE(Slots[slot].Callsign.text(), expected);
    }
    // The separator is back in every time, also in a record read before the failure.
    QCOMPARE(firstTimeWhenRestarted, slotsRead > 0 ? QStringLiteral("14:05") : QStringLiteral("09:00"));
    QCOMPARE(Slots[SlotCount].PosTime[0].text(), QStringLiteral("09:00"));
}

void TestSessionLog::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("target"); // relative to the temporary folder
    QTest::addColumn<QString>("message");
    DataRow("path is a folder", "folder.log", "File access denied");
    DataRow("folder missing", "missing/new.log", "Path not found");
}

void TestSessionLog::failedSaveKeepsOldFile()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder.log")));
    writeAll(path("folder.log/old.log"), "old");
    // Hidden entries are listed too, so a temporary file left by the failed save would show up as
    // a difference.
    const QStringList before =
        QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    Slots[1].Callsign = "BAW1";
    Slots[1].PosTime[0] = "14:05";

    LogFileName = path(target);
    try {
        SaveLogFile();
        QFAIL("no error raised");
    } catch (const EInOutError& e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(steps, QStringList({"stop", "start"}));
    QCOMPARE(Slots[1].PosTime[0].text(), QStringLiteral("14:05"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QCOMPARE(readAll(path("folder.log/old.log")), QByteArray("old"));
}

void TestSessionLog::unwritableFolderKeepsOldFile()
{
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("ro")));
    const QByteArray old = HandMadeLog();
    writeAll(path("ro/log1.log"), old);
    // Without write permission the folder takes no new entry, so the temporary file cannot be
    // created beside the log.
    QVERIFY(QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ExeOwner));
    Slots[1].Callsign = "NEW";
    Slots[1].PosTime[0] = "14:05";
    LogFileName = path("ro/log1.log");
    // Root is not bound by permission bits, so the save runs without that privilege; where it
    // cannot be given up, the test fails with this message.
    QVERIFY_THROWS_EXCEPTION(EInOutError, QVERIFY2(RunWithOwnerPermissionsOnly([] { SaveLogFile(); }),
                                                   "cannot give up root's file rights"));
    // Write permission returns before the checks, since a failing check leaves at once and
    // QTemporaryDir could then not delete what is in the folder.
    QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(steps, QStringList({"stop", "start"}));
    QCOMPARE(Slots[1].PosTime[0].text(), QStringLiteral("14:05"));
    QCOMPARE(readAll(path("ro/log1.log")), old);
    QCOMPARE(QDir(path("ro")).entryList(QDir::Files | QDir::Hidden), QStringList{"log1.log"});
}

QTEST_GUILESS_MAIN(TestSessionLog)
#include "test_sessionlog.moc"
