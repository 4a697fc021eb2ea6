#pragma once

#include "Real48.h"

#include <QString>

#include <cstdint>

// The armed mouse modes of the map: the next press on the picture carries them out.
extern bool CenterOnClickPending;
extern bool OnScreenMapPending;
extern bool AddPositionPending;
extern int16_t DistanceClickStage; // 0 idle, 1 waiting for the origin, 2 for the destination

void ResetClickModes();

// A clicked point counts only strictly inside the world's edges.
bool IsValidPoint(long double latitude, long double longitude);

// The point under a picture pixel; true when it is valid.
bool ClickedPoint(int x, int y, Real48& latitude, Real48& longitude);

// A coordinate text for the distance window's masked edits, which hold a literal point.
QString PointedLatitudeText(Real48 latitude);
QString PointedLongitudeText(Real48 longitude);

// Height of the rubber band for a width, keeping the picture's aspect ratio.
int BandHeightForWidth(int width, int pictureWidth, int pictureHeight);

// The selection of the second on-screen press: the centre pixel of a band whose lower-right
// corner is (x, y), and the scale that stretches the band's width over a new picture.
struct OnScreenSelection {
    int centerX;
    int centerY;
    long double newScale;
};
OnScreenSelection SelectOnScreenMap(int x, int y, int bandWidth, int bandHeight, long double scale,
                                    int newPictureWidth);
