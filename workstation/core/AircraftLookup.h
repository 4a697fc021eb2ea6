#pragma once

#include "ShortString.h"

#include <QString>

#include <functional>

class SqlQuery;

// Fills a flight's aircraft type, and whichever of SELCAL and registration is blank, from the
// aircraft table of the program folder, matching the operator (the callsign's first three
// characters) with the SELCAL, the registration or both. Shows no message.
void LookupSelcal(const QString& callsign, ShortString<20>& aircraftType, ShortString<9>& selcal,
                  ShortString<9>& registration);

// The query that the look-up runs and the Aircraft Specify chooser shows.
SqlQuery& AircraftQuery();

// Shows the chooser modally on the open query; when it returns, the query's current row is
// the chosen one. The chooser window registers itself; without one the first row is taken.
using AircraftChooser = std::function<void(SqlQuery& query)>;
void SetAircraftChooser(AircraftChooser chooser);
