#pragma once

#include "DbfTable.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reference tables written by the tests themselves, through the program's own table layer.

// The position table's four fields in their physical order: name, comment, longitude, latitude.
QList<DbfFieldDef> PositionFields();

// Creates a table and appends the rows, each a list of field texts in field order.
void WriteTable(const QString& folder, const QString& name, const QList<DbfFieldDef>& fields,
                const QList<QStringList>& rows);

struct PositionRow {
    QString name;
    QString comment;
    double longitude;
    double latitude;
};

// Creates "AIRDATA.DBF" in the folder with the given positions.
void WritePositionTable(const QString& folder, const QList<PositionRow>& rows);
