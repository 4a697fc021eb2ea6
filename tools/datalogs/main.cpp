// make_session_log: writes a session log of 50 slot records from a text description.
//
//   make_session_log description.txt output.log
//
// The description holds one item a line, fields separated by "|"; "#" starts a comment line.
//   F|callsign|flight level|mach|aircraft type|selcal|registration|present index
//       starts the next slot (records are filled from 1 in order);
//   P|name|latitude|longitude|time|comment
//       adds the next of the slot's ten positions (time as hh:mm, or empty).
// An empty description gives 50 free records. The log is written whole or not at all.

#include "FlightSlots.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

std::runtime_error Fault(const QString& where, const QString& what) {
    return std::runtime_error(QStringLiteral("%1: %2").arg(where, what).toStdString());
}

long double Degrees(const QString& text, double limit, const QString& where) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < -limit || value > limit)
        throw Fault(where, QStringLiteral("\"%1\" is not a coordinate").arg(text));
    return value;
}

void Convert(const QString& descriptionPath, const QString& logPath) {
    QFile description(descriptionPath);
    if (!description.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Fault(descriptionPath, description.errorString());
    // Free records are all zero bytes, as a new log holds them.
    static TFlightSlot records[SlotCount];
    std::memset(static_cast<void*>(records), 0, sizeof records);
    int slot = -1;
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
            if (++slot >= SlotCount)
                throw Fault(where, QStringLiteral("more than %1 flights").arg(SlotCount));
            TFlightSlot& s = records[slot];
            s.Callsign = f[1];
            s.FlightLevel = f[2];
            s.Mach = f[3];
            s.AircraftType = f[4];
            s.Selcal = f[5];
            s.Registration = f[6];
            s.Present = f[7];
            position = 0;
        } else if (f[0] == u"P" && f.size() == 6) {
            if (slot < 0 || position >= PositionsPerSlot)
                throw Fault(
                    where,
                    QStringLiteral("a position outside a flight, or more than %1").arg(PositionsPerSlot));
            TFlightSlot& s = records[slot];
            s.PosName[position] = f[1];
            s.PosLat[position] = Degrees(f[2], 90, where);
            s.PosLong[position] = Degrees(f[3], 180, where);
            s.PosTime[position] = f[4];
            s.PosComment[position] = f[5];
            ++position;
        } else {
            throw Fault(where, QStringLiteral("not a flight (F, 8 fields) or position (P, 6 fields) line"));
        }
    }
    QSaveFile log(logPath);
    const qint64 size = qint64(sizeof records);
    if (!log.open(QIODevice::WriteOnly) || log.write(reinterpret_cast<const char*>(records), size) != size ||
        !log.commit())
        throw Fault(logPath, log.errorString());
}

} // namespace

int main(int argc, char** argv) {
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
