#pragma once

#include "DbfTable.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reference tables written by the tests themselves, through the program's own table layer.

// The reference tables' fields in their physical order. Positions: name, comment, longitude,
// latitude. Aircraft: selcal, regist, type, company. Routes: a name the program does not read,
// then the positions (30 in the shipped table). Airports: icao, iata, name, country.
QList<DbfFieldDef> PositionFields();
QList<DbfFieldDef> AircraftFields();
QList<DbfFieldDef> RouteFields(int positions = 30);
QList<DbfFieldDef> AirportFields();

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
