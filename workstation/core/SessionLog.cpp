#include "SessionLog.h"

#include "AppPaths.h"
#include "Errors.h"
#include "FlightSlots.h"
#include "LocaleSettings.h"
#include "SaveFile.h"
#include "WorkstationHooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

static_assert(LogRecordSize == sizeof(TFlightSlot));
static_assert(LogFileSize == LogRecordSize * SlotCount);

QString LogFileName;

namespace {
constexpr char storedSeparator = '?';

void ReplaceInTimes(char from, char to)
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        for (ShortString<8>& time : Slots[slot].PosTime)
            for (int i = 0; i < time.size(); ++i)
                if (time[i] == from)
                    time[i] = to;
}

char TimeSeparatorByte()
{
    return LocaleSettings::current().TimeSeparator.toLatin1();
}

// Runs the closing steps on every way out, so a failed file leaves the program running.
template <typename F> class Finally final {
public:
    explicit Finally(F f) : action(std::move(f)) {}
    ~Finally() { action(); }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    F action;
};

void StopTimers()
{
    if (Hooks().stopTimers)
        Hooks().stopTimers();
}

void StartTimers()
{
    if (Hooks().startTimers)
        Hooks().startTimers();
}

[[noreturn]] void RaiseOpenError(const QFileDevice& file, const QString& path, bool writing)
{
    const QFileInfo info(path);
    if (info.isDir() || file.error() == QFileDevice::PermissionsError)
        throw EInOutError(5, QStringLiteral("File access denied"));
    if (!info.dir().exists())
        throw EInOutError(3, QStringLiteral("Path not found"));
    if (!writing && !info.exists())
        throw EInOutError(2, QStringLiteral("File not found"));
    throw EInOutError(5, QStringLiteral("File access denied"));
}
} // namespace

QString DefaultLogFileName()
{
    return ProgramFile(QStringLiteral("log/log1.log"));
}

void LoadLogFile()
{
    StopTimers();
    const Finally closing([] {
        ReplaceInTimes(storedSeparator, TimeSeparatorByte());
        if (Hooks().hideFlightLabels)
            Hooks().hideFlightLabels();
        StartTimers();
    });

    QFile file(LogFileName);
    if (QFileInfo(LogFileName).isDir() || !file.open(QIODevice::ReadOnly))
        RaiseOpenError(file, LogFileName, false);
    char record[LogRecordSize];
    for (int slot = 1; slot <= SlotCount; ++slot) {
        // A short record is not taken: that slot and the ones after it keep what they held.
        if (file.read(record, LogRecordSize) != LogRecordSize)
            throw EInOutError(100, QStringLiteral("Read beyond end of file"));
        std::memcpy(static_cast<void*>(&Slots[slot]), record, LogRecordSize);
    }
}

void SaveLogFile()
{
    StopTimers();
    const Finally closing([] { StartTimers(); });

    SaveFile file(LogFileName);
    if (QFileInfo(LogFileName).isDir() || !file.open(QIODevice::WriteOnly))
        RaiseOpenError(file, LogFileName, true);

    const char separator = TimeSeparatorByte();
    {
        ReplaceInTimes(separator, storedSeparator);
        const Finally restore([separator] { ReplaceInTimes(storedSeparator, separator); });
        if (file.write(reinterpret_cast<const char*>(&Slots[1]), LogFileSize) != LogFileSize)
            throw EInOutError(101, QStringLiteral("Disk full"));
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError || file.error() == QFileDevice::ResizeError)
            throw EInOutError(101, QStringLiteral("Disk full"));
        throw EInOutError(5, QStringLiteral("File access denied"));
    }
}
