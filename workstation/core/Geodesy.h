#pragma once

#include "MessageBox.h"
#include "Real48.h"

#include <QString>

// Degrees per radian, held as a 6-byte real as every stored angle is.
long double DegreesPerRadian();

// Great-circle distance (NM, 60 per degree of arc) and initial true bearing (0..360) from the
// first point to the second, in degrees. Never fails: coincident points give 0 and 0.
void DistanceAndBearing(Real48 lat1, Real48 long1, Real48 lat2, Real48 long2, Real48& distance,
                        Real48& bearing);

// A longitude difference brought into -180 < difference <= 180 by whole turns, in one step.
long double LongitudeDifferenceInRange(long double difference);

// Inverse cosine in radians, 0..pi; arguments beyond -1..1 are taken as the end values.
Real48 ArcCos(Real48 x);

// "N23 45.2" and "W056 12.7", with the locale's decimal separator; a blank for the letter at 0.
QString LatitudeToText(Real48 latitude);
QString LongitudeToText(Real48 longitude);

// Read the texts above back. Return false when the value was read; true when the text was
// refused, after showing why in a box (the output is then not to be used). A bad letter or
// bad digits show in a box of the given kind; a value out of range always in an error box.
bool TextToLatitude(Real48& latitude, const QString& text, MsgKind formatBoxKind = MsgKind::Error);
bool TextToLongitude(Real48& longitude, const QString& text, MsgKind formatBoxKind = MsgKind::Error);
