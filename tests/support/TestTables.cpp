#include "TestTables.h"

QList<DbfFieldDef> PositionFields()
{
    return {{QStringLiteral("name"), 'C', 12, 0},
            {QStringLiteral("comment"), 'C', 30, 0},
            {QStringLiteral("longitude"), 'N', 19, 11},
            {QStringLiteral("latitude"), 'N', 19, 11}};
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
        table.setFieldAsFloat(2, row.longitude);
        table.setFieldAsFloat(3, row.latitude);
        table.post();
    }
}
