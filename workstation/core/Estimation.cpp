#include "Estimation.h"

#include "DayTime.h"
#include "Errors.h"
#include "Geodesy.h"
#include "LocaleSettings.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr QChar LineBreak = QLatin1Char('\r');

QString Rounded(long double value)
{
    return FormatFixed(value, 0);
}

const std::array<HeadingGlyph, 16> Glyphs = {{
    {4, 0, 4, 6, 4, 2, 0, 6, 4, 2, 8, 6, 4, 6, 2, 8, 4, 6, 6, 8}, // N
    {6, 0, 3, 6, 5, 3, 0, 4, 5, 3, 7, 7, 3, 6, 0, 8, 3, 6, 4, 9}, // NNE
    {7, 1, 2, 6, 5, 3, 0, 3, 5, 3, 5, 8, 2, 6, 0, 6, 2, 6, 2, 8}, // NE
    {9, 2, 3, 5, 6, 3, 5, 8, 6, 3, 2, 1, 3, 5, 1, 8, 3, 5, 0, 4}, // ENE
    {8, 4, 2, 4, 6, 4, 2, 8, 6, 4, 2, 0, 2, 4, 0, 6, 2, 4, 0, 2}, // E
    {9, 6, 3, 3, 6, 5, 2, 7, 6, 5, 5, 0, 3, 3, 0, 4, 3, 3, 1, 0}, // ESE
    {7, 7, 2, 2, 5, 5, 0, 5, 5, 5, 5, 0, 2, 2, 0, 2, 2, 2, 2, 0}, // SE
    {6, 9, 3, 3, 5, 6, 0, 5, 5, 6, 7, 2, 3, 3, 0, 1, 3, 3, 4, 0}, // SSE
    {4, 8, 4, 2, 4, 6, 0, 2, 4, 6, 8, 2, 4, 2, 2, 0, 4, 2, 6, 0}, // S
    {2, 9, 5, 3, 3, 6, 1, 2, 3, 6, 8, 5, 5, 3, 4, 0, 5, 3, 8, 1}, // SSW
    {1, 7, 6, 2, 3, 5, 3, 0, 3, 5, 8, 5, 6, 2, 6, 0, 6, 2, 8, 2}, // SW
    {0, 6, 6, 3, 3, 5, 4, 0, 3, 5, 7, 7, 6, 3, 9, 0, 6, 3, 9, 4}, // WSW
    {0, 4, 6, 4, 2, 4, 6, 8, 2, 4, 6, 0, 6, 4, 8, 6, 6, 4, 8, 2}, // W
    {0, 2, 6, 5, 3, 3, 7, 1, 3, 3, 4, 8, 6, 5, 9, 4, 6, 5, 8, 8}, // WNW
    {1, 1, 6, 6, 3, 3, 8, 3, 3, 3, 3, 8, 6, 6, 8, 6, 6, 6, 6, 8}, // NW
    {2, 0, 5, 6, 3, 3, 8, 4, 3, 3, 1, 7, 5, 6, 8, 8, 5, 6, 4, 9}, // NNW
}};
} // namespace

bool CurrentLeg(const TFlightSlot& slot, TFlightLeg& leg)
{
    const int p = slot.presentIndex();
    if (p < 0 || p > 8)
        return false;
    if (!IsNotBlank(slot.PosName[p]) || !IsNotBlank(slot.PosTime[p]) || !IsNotBlank(slot.PosName[p + 1]) ||
        !IsNotBlank(slot.PosTime[p + 1]))
        return false;
    QTime t1, t2;
    if (!TryStrToTime(slot.PosTime[p], t1) || !TryStrToTime(slot.PosTime[p + 1], t2))
        return false;
    leg.T1 = DayFraction(t1);
    leg.T2 = DayFraction(t2);
    leg.NameA = slot.PosName[p];
    leg.NameB = slot.PosName[p + 1];
    leg.LongA = slot.PosLong[p];
    leg.LatA = slot.PosLat[p];
    leg.LongB = slot.PosLong[p + 1];
    leg.LatB = slot.PosLat[p + 1];
    return true;
}

FlightEstimate EstimateFlightPosition(const TFlightSlot& slot, const TFlightLeg& leg, double Now,
                                      int alertTime, const GeoProjection& project, int pictureWidth,
                                      int pictureHeight)
{
    FlightEstimate est;
    const long double S = leg.T2 == leg.T1 ? 86400.0L : (long double)DifferenceSeconds(leg.T2, leg.T1);
    const long double M = S / 60;
    const int E = DifferenceSeconds(Now, leg.T1);
    est.legSeconds = S;
    est.legMinutes = M;
    est.elapsedSeconds = E;

    const long double longA = leg.LongA, latA = leg.LatA, longB = leg.LongB, latB = leg.LatB;
    long double D = longB - longA;
    // Both ends move together across the 180-degree meridian, so the leg is taken the short way.
    if (D < -180) {
        DistanceAndBearing(leg.LatA, Real48(longA - 180), leg.LatB, Real48(longB + 180), est.distance,
                           est.bearing);
        D += 360;
    } else if (D > 180) {
        DistanceAndBearing(leg.LatA, Real48(longA + 180), leg.LatB, Real48(longB - 180), est.distance,
                           est.bearing);
        D -= 360;
    } else {
        DistanceAndBearing(leg.LatA, leg.LongA, leg.LatB, leg.LongB, est.distance, est.bearing);
    }

    try {
        est.EstLong = longA + D / S * E;
        est.EstLat = latA + (latB - latA) / S * E;
    } catch (const EOverflow&) {
        // Coordinates from a damaged log run beyond what a 6-byte real holds, so beyond any
        // map too: the label is hidden on every pass rather than raising an error each time.
        return est;
    }
    if (est.EstLong > 180)
        est.EstLong = est.EstLong - 360;
    else if (est.EstLong < -180)
        est.EstLong = est.EstLong + 360;

    project(est.EstLat, est.EstLong, est.y, est.x);
    if (est.x > pictureWidth || est.y > pictureHeight)
        return est;
    est.onPicture = true;

    est.secondsToGo = DifferenceSeconds(leg.T2, Now) + 1;
    est.alert = est.secondsToGo <= alertTime;

    const long double speed = (long double)est.distance * 60 / M;
    est.hint = slot.Callsign.text() + QStringLiteral(": ToNext(") +
               FormatLongTime(QTime::fromMSecsSinceStartOfDay(int(DifferenceMs(leg.T2, Now)))) +
               QStringLiteral(") ") + LatitudeToText(est.EstLat) + QLatin1Char(' ') +
               LongitudeToText(est.EstLong) + LineBreak + leg.NameA + QStringLiteral(" (") +
               TimeText(leg.T1) + QStringLiteral(") ->") + leg.NameB + QStringLiteral(" (") +
               TimeText(leg.T2) + QStringLiteral(") ") + LineBreak + slot.AircraftType.text() +
               QStringLiteral(" FL") + slot.FlightLevel.text() + QLatin1Char(' ') + Rounded(est.distance) +
               QStringLiteral("NM ") + Rounded(est.bearing) + QStringLiteral("deg ") + Rounded(speed) +
               QStringLiteral("Knt");
    return est;
}

QString FlightLabelCaption(const TFlightSlot& slot, const FlightLabelItems& items)
{
    QString caption = LineBreak + QStringLiteral("  |") + LineBreak;
    if (items.callsign)
        caption += QStringLiteral("  ") + slot.Callsign.text() + LineBreak;
    if (items.flightLevel)
        caption += QStringLiteral("  ") + slot.FlightLevel.text();
    if (items.mach)
        caption += QStringLiteral("  ") + slot.Mach.text() + LineBreak;
    if (items.aircraftType)
        caption += QStringLiteral("  ") + slot.AircraftType.text();
    return caption;
}

int HeadingSector(long double bearing)
{
    if (bearing < 0 || bearing > 360)
        return -1;
    if (bearing >= 348.75L)
        return 0;
    return int((bearing + 11.25L) / 22.5L);
}

const HeadingGlyph& HeadingGlyphOf(int sector)
{
    return Glyphs.at(size_t(sector));
}

QVector<QPoint> GlyphPixels(const HeadingGlyph& glyph)
{
    QVector<QPoint> pixels;
    for (int s = 0; s < 5; ++s) {
        int x = glyph[size_t(4 * s)], y = glyph[size_t(4 * s + 1)];
        const int x2 = glyph[size_t(4 * s + 2)], y2 = glyph[size_t(4 * s + 3)];
        const int dx = std::abs(x2 - x), dy = -std::abs(y2 - y);
        const int sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
        int err = dx + dy;
        while (x != x2 || y != y2) {
            pixels.append(QPoint(x, y));
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
    return pixels;
}
