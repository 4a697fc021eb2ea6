#include "ClickModes.h"

#include "Geodesy.h"
#include "LocaleSettings.h"
#include "MapState.h"

#include <limits>

bool CenterOnClickPending = false;
bool OnScreenMapPending = false;
bool AddPositionPending = false;
int16_t DistanceClickStage = 0;

namespace {
// Pixels reach the projection as 16-bit values; a larger picture is cut at the edge.
int16_t Clamp16(int value)
{
    if (value < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    if (value > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(value);
}

QString WithPoint(QString text)
{
    const qsizetype at = text.indexOf(LocaleSettings::current().DecimalSeparator);
    if (at >= 0)
        text[at] = QLatin1Char('.');
    return text;
}
} // namespace

void ResetClickModes()
{
    CenterOnClickPending = false;
    OnScreenMapPending = false;
    AddPositionPending = false;
    DistanceClickStage = 0;
}

bool IsValidPoint(long double latitude, long double longitude)
{
    return longitude > -180.0L && longitude < 180.0L && latitude > -90.0L && latitude < 90.0L;
}

bool ClickedPoint(int x, int y, Real48& latitude, Real48& longitude)
{
    PixelToGeo(Clamp16(y), Clamp16(x), latitude, longitude);
    return IsValidPoint(latitude, longitude);
}

QString PointedLatitudeText(Real48 latitude)
{
    return WithPoint(LatitudeToText(latitude));
}

QString PointedLongitudeText(Real48 longitude)
{
    return WithPoint(LongitudeToText(longitude));
}

int BandHeightForWidth(int width, int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0)
        return 0;
    return RoundToPixel(static_cast<long double>(width) * pictureHeight / pictureWidth);
}

OnScreenSelection SelectOnScreenMap(int x, int y, int bandWidth, int bandHeight, long double scale,
                                    int newPictureWidth)
{
    OnScreenSelection selection{};
    selection.centerX = RoundToPixel(x - bandWidth / 2.0L);
    selection.centerY = RoundToPixel(y - bandHeight / 2.0L);
    selection.newScale = scale * newPictureWidth / bandWidth;
    return selection;
}
