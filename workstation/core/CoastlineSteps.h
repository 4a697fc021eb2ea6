#pragma once

#include <QLineF>

#include <cstdint>
#include <functional>
#include <vector>

// The previous point of a drawing; it has no value before the first start point. Its
// values are 6-byte reals, which doubles hold exactly and the coprocessor loads quickly.
struct WdbTrack {
    double prevX = 0, prevY = 0, prevLong = 0;
    bool hasPrevious = false;
};

// The picture's width, and the width of a full turn of longitude and the scale in pixels.
struct WdbGeometry {
    double width;
    long double fullTurn, scale;
};

// One point of a line, as it lies on the picture before the wrap: the wrap, then a start
// point (code above 500) picks its pen through selectPen and a continuation point adds the
// lines of the step from the previous point, with their ends rounded to whole pixels and cut
// at the pixel limit.
void StepTo(WdbTrack& track, const WdbGeometry& map, int16_t code, double longitude, double x, double y,
            std::vector<QLineF>& lines, const std::function<void(int16_t)>& selectPen);
