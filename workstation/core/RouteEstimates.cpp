#include "RouteEstimates.h"

#include "AppPaths.h"
#include "DbfTable.h"
#include "Errors.h"
#include "FlightSlots.h"
#include "Geodesy.h"
#include "LocaleSettings.h"
#include "PositionResolution.h"
#include "WorkstationHooks.h"

#include <QPointer>
#include <QTime>

#include <cmath>
#include <memory>

namespace {

constexpr int RouteFields = 30;
constexpr int MsPerMinute = 60000;
constexpr int MsPerDay = 86400000;
constexpr int MinutesPerDay = 1440;

QPointer<DbfDataSet>& RouteTableSlot()
{
    static QPointer<DbfDataSet> table;
    return table;
}

// A route field the table does not have reads as blank, like an unused one.
QString RouteField(const DbfDataSet& table, int field)
{
    return field < table.fieldCount() ? table.fieldAsString(field) : QString();
}

struct RouteMatch {
    int field = 0;     // where A stands
    int direction = 0; // +1 forward, -1 backward, 0 none
};

RouteMatch FindRoute(DbfDataSet& table, const QString& a, const QString& b)
{
    table.first();
    const int records = table.recordCount();
    for (int record = 0; record < records && !table.eof(); ++record, table.next()) {
        for (int j = 1; j <= RouteFields; ++j) {
            if (!SameFirstWord(a, RouteField(table, j)))
                continue;
            if (j < RouteFields && SameFirstWord(b, RouteField(table, j + 1)))
                return {j, +1};
            if (j > 1 && SameFirstWord(b, RouteField(table, j - 1)))
                return {j, -1};
        }
    }
    return {};
}

void FillFromRoute(int slot, int last, const DbfDataSet& table, const RouteMatch& match)
{
    TFlightSlot& s = Slots[slot];
    for (int step = 1; last + step < PositionsPerSlot; ++step) {
        const int field = match.field + match.direction * (1 + step);
        if (field < 1 || field > RouteFields)
            break;
        const int index = last + step;
        const QString text = RouteField(table, field);
        long double latitude = s.PosLat[index];
        long double longitude = s.PosLong[index];
        QString comment = s.PosComment[index];
        bool failed = false;
        ParsePosition(text, latitude, longitude, failed, comment);
        s.PosLat[index] = latitude;
        s.PosLong[index] = longitude;
        s.PosComment[index] = comment;
        if (!failed)
            s.PosName[index] = text;
    }
}

int LeadingCount(const ShortString<9>* names)
{
    int count = 0;
    while (count < PositionsPerSlot && IsNotBlank(names[count]))
        ++count;
    return count;
}

int LeadingTimed(const TFlightSlot& s)
{
    int count = 0;
    while (count < PositionsPerSlot && IsNotBlank(s.PosTime[count]))
        ++count;
    return count;
}

long double LegDistance(const TFlightSlot& s, int from, int to)
{
    Real48 distance;
    Real48 bearing;
    DistanceAndBearing(s.PosLat[from], s.PosLong[from], s.PosLat[to], s.PosLong[to], distance, bearing);
    return distance;
}

template <typename Step> void ForAllSlots(Step step)
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        step(slot);
}

} // namespace

void SetRouteTable(DbfDataSet* table)
{
    RouteTableSlot() = table;
}

DbfDataSet* RegisteredRouteTable()
{
    return RouteTableSlot().data();
}

void EstimateWaypoints(int slot)
{
    TFlightSlot& s = Slots[slot];
    int last = 0;
    for (int i = PositionsPerSlot - 1; i >= 0; --i) {
        if (IsNotBlank(s.PosName[i])) {
            last = i;
            break;
        }
    }
    if (last == 0 || last == PositionsPerSlot - 1 || !IsNotBlank(s.PosName[last - 1]))
        return;
    QString a = s.PosName[last - 1];
    QString b = s.PosName[last];
    CutAtBlank(a);
    CutAtBlank(b);

    std::unique_ptr<DbfTable> ownTable;
    DbfDataSet* table = RegisteredRouteTable();
    if (!table || !table->active()) {
        ownTable = std::make_unique<DbfTable>();
        ownTable->setDatabaseName(ProgramFolder() + QLatin1Char('/'));
        ownTable->setTableName(QStringLiteral("ROUTES.DBF"));
        ownTable->open();
        table = ownTable.get();
    }

    const RouteMatch match = FindRoute(*table, a, b);
    if (match.direction != 0)
        FillFromRoute(slot, last, *table, match);
    SlotToManualForm();
}

void EstimateTimes(int slot)
{
    TFlightSlot& s = Slots[slot];
    const int named = LeadingCount(s.PosName);
    const int timed = LeadingTimed(s);
    if (!(named > timed && timed >= 2))
        return;
    if (s.PosLat[timed - 2] == s.PosLat[timed - 1] && s.PosLong[timed - 2] == s.PosLong[timed - 1])
        return;

    for (int v = timed; v < named; ++v) {
        const QTime t1 = StrToTime(s.PosTime[v - 2]);
        const QTime t2 = StrToTime(s.PosTime[v - 1]);
        const int legMs = (t1.msecsTo(t2) + MsPerDay) % MsPerDay;
        const int legMinutes = legMs / MsPerMinute;
        // A leg of no whole minute or no length gives no ground speed: this position and
        // the ones after it keep the times they had.
        if (legMinutes == 0)
            break;
        const long double speed = LegDistance(s, v - 2, v - 1) / legMinutes;
        if (speed == 0)
            break;
        const long double minutes = std::nearbyint(LegDistance(s, v - 1, v) / speed);
        if (!(minutes < MinutesPerDay))
            throw EConvertError(QStringLiteral("Invalid argument to time encode"));
        const int rounded = int(minutes);
        const QTime estimate = t2.addSecs(qint64(rounded / 60) * 3600 + qint64(rounded % 60) * 60);
        s.PosTime[v] = FormatStoredTime(estimate);
    }
    SlotToManualForm();
}

void EstimateAllTimes()
{
    ForAllSlots([](int slot) { EstimateTimes(slot); });
}

void EstimateAllWaypoints()
{
    ForAllSlots([](int slot) { EstimateWaypoints(slot); });
}

void EstimateAllTimesAndWaypoints()
{
    ForAllSlots([](int slot) {
        EstimateWaypoints(slot);
        EstimateTimes(slot);
    });
}

void PresentToFirstAll()
{
    ForAllSlots([](int slot) { PresentToFirst(slot); });
}

void UpdateAll()
{
    ForAllSlots([](int slot) {
        PresentToFirst(slot);
        EstimateWaypoints(slot);
        EstimateTimes(slot);
    });
}
