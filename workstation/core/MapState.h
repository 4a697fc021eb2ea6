#pragma once

#include "Real48.h"

#include <QImage>
#include <QString>

#include <cstdint>

// Which part of the earth the map picture shows, the file it belongs to and whether it
// has changed. Program-wide, like the slots.
extern Real48 MapScale;      // pixels per degree, both axes
extern Real48 NewMapScale;   // the scale the next centring click applies
extern Real48 MapCenterLat;  // degrees, north positive, at the picture's centre
extern Real48 MapCenterLong; // degrees, east positive, at the picture's centre
extern QString MapFileName;  // full path of the ".map" file; its picture has ".bmp"
extern bool MapModified;

// W and H of the projection: the size of the map picture, not of the window. Whoever
// replaces the picture sets them.
extern int MapPictureWidth;
extern int MapPictureHeight;
void SetMapPictureSize(int width, int height);

// Everything zero, empty or false, as at program start.
void ResetMapState();

// Every pixel the drawings compute lies within -PixelLimit..PixelLimit: far beyond any
// picture, with room for the few pixels the drawings add, and small enough for the painter,
// which misbehaves with huge coordinates.
constexpr int32_t PixelLimit = 1 << 22;
// The nearest whole pixel, halves to even, brought into that range.
int32_t RoundToPixel(long double value);

// Picture row and column of a point; the longitude wraps once by a full turn. A point far off
// the picture gives a pixel at the limit on its side.
void GeoToPixel(Real48 Lat, Real48 Long, int32_t& Y, int32_t& X);
// Latitude and longitude of a picture pixel, the row first; the longitude folds once.
void PixelToGeo(int16_t Y, int16_t X, Real48& Lat, Real48& Long);

// The centre and scale of a tabular map given by its edges, on a picture of width x height
// pixels: the middle of the area, and the scale at which the latitudes fill the height or,
// with fixLongitudes, the longitudes fill the width. Right west of left runs eastwards across
// the 180th meridian.
struct TabularMapView {
    Real48 centerLat;
    Real48 centerLong;
    Real48 scale;
};
TabularMapView TabularMapFromEdges(Real48 Top, Real48 Bottom, Real48 Left, Real48 Right, bool fixLongitudes,
                                   int width, int height);

// The 18-byte map file: centre latitude, centre longitude, scale. Both raise EInOutError.
void WriteMapFile(const QString& FileName);
// Reads into the map state; the caller refreshes the caption (UpdateMainCaption).
void ReadMapFile(const QString& FileName);

// The map's picture file: the extension after the last "." of the name part replaced by
// ".bmp", or ".bmp" appended when the name has none; an existing picture is found whatever
// its letter case.
QString MapPictureFileName(const QString& mapFile);
// Windows bitmap files, written whole or not at all. Loading raises EInOutError for a
// missing file and KestroError for one that is not a bitmap.
void SaveMapPicture(const QImage& picture, const QString& fileName);
QImage LoadMapPicture(const QString& fileName);
// The map file and its picture from the map state: both are written, or neither is. A map
// whose picture was never read (none, as its file could not be read) or cannot be written
// raises KestroError saying so.
void SaveMapWithPicture(const QImage& picture, const QString& mapFile);

// The main window's caption for the given session log and the map state.
QString MainCaptionText(const QString& logFileName);

// The map folder: "map" under the program's folder; and the world map file in it.
QString MapFolder();
QString WorldMapFileName();
