// make_session_log: writes a session log of 50 slot records from a text description.
//
//   make_session_log description.txt output.log
//
// The description holds one item a line, fields separated by "|"; "#" starts a comment line.
//   F|callsign|flight level|mach|aircraft type|selcal|registration|present index
//       starts the next slot (records are filled from 1 in order);
//   P|name|latitude|longitude|time|comment
//       adds the next of the slot's ten positions (time as hh:mm, or empty).
// An empty description gives 50 free slots. The slots are filled as the workstation holds
// them and written by its own Save Log, so the file is exactly what the program writes.

#include "FlightSlots.h"
#include "LocaleSettings.h"
#include "SessionLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

std::runtime_error Fault(const QString& where, const QString& what)
{
    return std::runtime_error(QStringLiteral("%1: %2").arg(where, what).toStdString());
}

long double Degrees(const QString& text, double limit, const QString& where)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < -limit || value > limit)
        throw Fault(where, QStringLiteral("\"%1\" is not a coordinate").arg(text));
    return value;
}

// A typed time as a slot holds it: the locale's separator between hours and minutes.
QString SlotTime(const QString& text, const QString& where)
{
    if (text.isEmpty())
        return text;
    static const QRegularExpression shape(QStringLiteral("^\\d\\d:\\d\\d$"));
    if (!shape.match(text).hasMatch() || !QTime::fromString(text, QStringLiteral("hh:mm")).isValid())
        throw Fault(where, QStringLiteral("\"%1\" is not a time hh:mm").arg(text));
    return InsertTimeSeparator(QString(text).remove(u':'));
}

void Convert(const QString& descriptionPath, const QString& logPath)
{
    QFile description(descriptionPath);
    if (!description.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Fault(descriptionPath, description.errorString());
    ResetSlots();
    for (int slot = 1; slot <= SlotCount; ++slot)
        ClearSlot(slot);
    int slot = 0;
    int position = 0;
    int lineNumber = 0;
    while (!description.atEnd()) {
        const QString line = QString::fromUtf8(description.readLine()).trimmed();
        ++lineNumber;
        const QString where = QStringLiteral("%1 line %2").arg(descriptionPath).arg(lineNumber);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'|');
        if (f[0] == u"F" && f.size() == 8) {
            if (++slot > SlotCount)
                throw Fault(where, QStringLiteral("more than %1 flights").arg(SlotCount));
            if (f[7].size() != 1 || !f[7][0].isDigit())
                throw Fault(where, QStringLiteral("the present index is one digit"));
            TFlightSlot& s = Slots[slot];
            s.Callsign = f[1];
            s.FlightLevel = f[2];
            s.Mach = f[3];
            s.AircraftType = f[4];
            s.Selcal = f[5];
            s.Registration = f[6];
            s.Present = f[7];
            position = 0;
        } else if (f[0] == u"P" && f.size() == 6) {
            if (slot == 0 || position >= PositionsPerSlot)
                throw Fault(
                    where,
                    QStringLiteral("a position outside a flight, or more than %1").arg(PositionsPerSlot));
            TFlightSlot& s = Slots[slot];
            s.PosName[position] = f[1];
            s.PosLat[position] = Degrees(f[2], 90, where);
            s.PosLong[position] = Degrees(f[3], 180, where);
            s.PosTime[position] = SlotTime(f[4], where);
            s.PosComment[position] = f[5];
            ++position;
        } else {
            throw Fault(where, QStringLiteral("not a flight (F, 8 fields) or position (P, 6 fields) line"));
        }
    }
    LogFileName = logPath;
    SaveLogFile();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_session_log description.txt output.log\n");
        return 2;
    }
    try {
        Convert(args[1], args[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_session_log: %s\n", e.what());
        return 1;
    }
    return 0;
}
