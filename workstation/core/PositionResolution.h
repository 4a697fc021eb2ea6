#pragma once

#include <QString>

#include <functional>

class SqlQuery;

// Resolves a position text (its first 9 characters): a coordinate in whole degrees such as
// 50N30W or 45S120E, or a name of the position table. Reports on the info line. On success
// the error flag is false and latitude, longitude and comment (at most 20 characters) are set.
void ParsePosition(const QString& text, long double& latitude, long double& longitude, bool& errorFlag,
                   QString& comment);

// Checks the shape of a coordinate text; the flag is true on the first failing test.
void CheckCoordinates(bool& errorFlag, const QString& text);

// Looks a name up in the position table of the program folder; asks the chooser when
// several positions share the name.
void LookupPosition(const QString& name, long double& latitude, long double& longitude, bool& errorFlag,
                    QString& comment);

// The query that the look-up runs and the Position Specify chooser shows.
SqlQuery& PositionQuery();

// Shows the chooser modally on the open query; when it returns, the query's current row is
// the chosen one. The chooser window registers itself; without one the first row is taken.
using PositionChooser = std::function<void(SqlQuery& query)>;
void SetPositionChooser(PositionChooser chooser);
