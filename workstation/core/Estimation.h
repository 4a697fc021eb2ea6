#pragma once

#include "FlightSlots.h"
#include "Real48.h"

#include <QPoint>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

// The leg a flight is on: its present position A and its next position B.
struct TFlightLeg {
    double T1 = 0; // time of day of A
    double T2 = 0; // time of day of B
    QString NameA, NameB;
    Real48 LongA, LatA, LongB, LatB;
};

// The slot's current leg, when its present position is 0..8 and the names and times of it
// and of the next one are not blank. A damaged slot (present position not a digit, a time
// that is not a time) has no current leg.
bool CurrentLeg(const TFlightSlot& slot, TFlightLeg& leg);

// Latitude, longitude -> picture row and column (the map projection).
using GeoProjection = std::function<void(Real48 lat, Real48 lon, int& y, int& x)>;

// What a flight label must show for one estimation pass.
struct FlightEstimate {
    bool onPicture = false; // false: hide the label and change nothing else
    int x = 0, y = 0;       // picture column and row of the estimated point
    Real48 EstLat, EstLong;
    Real48 distance, bearing; // of the whole leg
    long double legSeconds = 0;
    long double legMinutes = 0;
    int elapsedSeconds = 0;
    int secondsToGo = 0; // one second more than the time to B
    bool alert = false;
    QString hint;
};

// Interpolates the flight linearly in time along its leg; Now is the UTC time of day.
// Neither end is clamped: before A or past B the point runs on along the same line.
FlightEstimate EstimateFlightPosition(const TFlightSlot& slot, const TFlightLeg& leg, double Now,
                                      int alertTime, const GeoProjection& project, int pictureWidth,
                                      int pictureHeight);

struct FlightLabelItems {
    bool callsign = true;
    bool flightLevel = true;
    bool mach = false;
    bool aircraftType = false;
};

// The label caption: an empty line for the heading symbol, the bar under it, then the
// chosen items. Line breaks are single carriage returns.
QString FlightLabelCaption(const TFlightSlot& slot, const FlightLabelItems& items);

// Heading symbols: 16 sectors of 22.5 degrees, N = 0 clockwise; -1 for a bearing below 0 or
// above 360, which has no symbol.
int HeadingSector(long double bearing);
using HeadingGlyph = std::array<int, 20>; // x1, y1, x2, y2 of five segments
const HeadingGlyph& HeadingGlyphOf(int sector);
// The pixels of the five segments, each drawn from its first point up to, not including,
// its second.
QVector<QPoint> GlyphPixels(const HeadingGlyph& glyph);
