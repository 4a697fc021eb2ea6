/*
 * Describes the layouts of the reference tables and writes tables in them through DbfTable. Both
 * writers go the same way: create the file, open it, then append, fill and post one record per
 * row. Fields are addressed by position, so the order in these lists is what the rows must follow.
 */
#include "TestTables.h"

QList<DbfFieldDef> PositionFields()
{
    // Width 19 with 11 decimals leaves 7 characters for the sign and the whole degrees, after the
    // point. Longitude comes before latitude.
    return {{QStringLiteral("name"), 'C', 12, 0},
            {QStringLiteral("comment"), 'C', 30, 0},
            {QStringLiteral("longitude"), 'N', 19, 11},
            {QStringLiteral("latitude"), 'N', 19, 11}};
}

QList<DbfFieldDef> AircraftFields()
{
    return {{QStringLiteral("selcal"), 'C', 4, 0},
            {QStringLiteral("regist"), 'C', 9, 0},
            {QStringLiteral("type"), 'C', 20, 0},
            {QStringLiteral("company"), 'C', 3, 0}};
}

// RouteFields(2) gives route, pos1 and pos2; with 0 only route is left.
QList<DbfFieldDef> RouteFields(int positions)
{
    QList<DbfFieldDef> fields{{QStringLiteral("route"), 'C', 10, 0}};
    for (int k = 1; k <= positions; ++k)
        fields.append({QStringLiteral("pos%1").arg(k), 'C', 9, 0});
    return fields;
}

QList<DbfFieldDef> AirportFields()
{
    return {{QStringLiteral("icao"), 'C', 4, 0},
            {QStringLiteral("iata"), 'C', 3, 0},
            {QStringLiteral("name"), 'C', 60, 0},
            {QStringLiteral("country"), 'C', 40, 0}};
}

void WriteTable(const QString& folder, const QString& name, const QList<DbfFieldDef>& fields,
                const QList<QStringList>& rows)
{
    DbfTable::CreateTable(folder, name, fields);
    DbfTable table;
    table.setDatabaseName(folder);
    table.setTableName(name);
    table.open();
    for (const QStringList& row : rows) {
        table.append();
        // A row may be shorter than the field list; its remaining fields are not set.
        for (int field = 0; field < row.size(); ++field)
            table.setFieldAsString(field, row[field]);
        table.post();
    }
}

void WritePositionTable(const QString& folder, const QList<PositionRow>& rows)
{
    const QString name = QStringLiteral("AIRDATA.DBF");
    DbfTable::CreateTable(folder, name, PositionFields());
    DbfTable table;
    table.setDatabaseName(folder);
    table.setTableName(name);
    table.open();
    for (const PositionRow& row : rows) {
        table.append();
        table.setFieldAsString(0, row.name);
        table.setFieldAsString(1, row.comment);
        // Coordinates go in as numbers, so the rows need no formatted text.
        table.setFieldAsFloat(2, row.longitude);
        table.setFieldAsFloat(3, row.latitude);
        table.post();
    }
}
