#include "CoastlineSteps.h"

#include "CoastlineReals.h"
#include "MapState.h"

#include <algorithm>
#include <cmath>

namespace {
// A line that reaches beyond the pixel limit, cut where it leaves the square of the limit
// (the picture lies well inside it), so that its course over the picture stays. False when
// the line misses the square.
[[gnu::noinline]] bool CutAtPixelLimit(long double& x1, long double& y1, long double& x2, long double& y2)
{
    constexpr long double limit = PixelLimit;
    const long double dx = x2 - x1, dy = y2 - y1;
    long double enter = 0, leave = 1;
    // Each side of the square as p * t <= q along the line x1 + t dx, y1 + t dy.
    const long double sides[4][2] = {
        {-dx, x1 + limit}, {dx, limit - x1}, {-dy, y1 + limit}, {dy, limit - y1}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            if (q < 0)
                return false;
        } else if (p < 0) {
            enter = std::max(enter, q / p);
        } else {
            leave = std::min(leave, q / p);
        }
    }
    if (enter > leave)
        return false;
    const long double fromX = x1, fromY = y1;
    x1 = std::clamp(RoundHalfEven(fromX + enter * dx), -limit, limit);
    y1 = std::clamp(RoundHalfEven(fromY + enter * dy), -limit, limit);
    x2 = std::clamp(RoundHalfEven(fromX + leave * dx), -limit, limit);
    y2 = std::clamp(RoundHalfEven(fromY + leave * dy), -limit, limit);
    return true;
}

// Adds the line with its ends rounded to whole pixels.
[[gnu::always_inline]] inline void AddRoundedLine(std::vector<QLineF>& lines, long double x1, long double y1,
                                                  long double x2, long double y2)
{
    x1 = RoundHalfEven(x1);
    y1 = RoundHalfEven(y1);
    x2 = RoundHalfEven(x2);
    y2 = RoundHalfEven(y2);
    constexpr long double limit = PixelLimit;
    if (!(std::fabs(x1) <= limit && std::fabs(y1) <= limit && std::fabs(x2) <= limit &&
          std::fabs(y2) <= limit) &&
        !CutAtPixelLimit(x1, y1, x2, y2))
        return;
    lines.emplace_back(qreal(x1), qreal(y1), qreal(x2), qreal(y2));
}
} // namespace

// All arithmetic is extended; the doubles only hold 6-byte reals.
void StepTo(WdbTrack& track, const WdbGeometry& map, int16_t code, double longitude, double x, double y,
            std::vector<QLineF>& lines, const std::function<void(int16_t)>& selectPen)
{
    double prevX = track.prevX;
    const double prevY = track.prevY;
    const double width = map.width;
    const long double scale = map.scale;
    const long double S = map.fullTurn;
    if (x <= 0) {
        x = R48(x + S);
        prevX = R48(prevX + S);
    } else if (x > width) {
        x = R48(x - S);
        prevX = R48(prevX - S);
    }
    if (code > 500) {
        selectPen(code);
        track = {x, y, longitude, true};
        return;
    }
    // Before the first start point there is nothing to continue from.
    if (!track.hasPrevious) {
        track.prevX = prevX;
        return;
    }
    const long double dLong = R48(static_cast<long double>(longitude) - track.prevLong);
    const long double A = std::fabs(dLong * scale);
    const long double B = std::fabs(static_cast<long double>(prevX) - x);
    // A step across the 180th meridian is drawn twice, leaving each side of the picture.
    // That pair only fits the step when both points were wrapped alike: on a regional map
    // the two lines would streak across the whole picture, and on a map with the meridian
    // inside it the step itself lies between the two points as they are. So the pair is
    // drawn when its length is the step's, else the direct line when that is, else nothing.
    const auto crossing = [&](long double pairShift) {
        const long double step = (std::fabs(dLong) > 180 ? 360 - std::fabs(dLong) : std::fabs(dLong)) * scale;
        const auto fits = [step](long double length) { return step - 1 < length && length < step + 1; };
        if (fits(std::fabs(x + pairShift - prevX))) {
            AddRoundedLine(lines, prevX, prevY, x + pairShift, y);
            AddRoundedLine(lines, prevX - pairShift, prevY, x, y);
        } else if (fits(B)) {
            AddRoundedLine(lines, prevX, prevY, x, y);
        }
    };
    if (dLong > 180 || (x > width && x > S)) {
        crossing(-S);
    } else if (dLong < -180 || (x < 0 && x < width - S)) {
        crossing(S);
    } else if (0 < prevX && prevX < width && 0 < x && x < width) {
        if (B - 1 < A && A < B + 1)
            AddRoundedLine(lines, prevX, prevY, x, y);
    } else if ((prevX < 0 && 0 < x) || (x < width && width < prevX) || (prevX < width && width < x) ||
               (x < 0 && 0 < prevX)) {
        if (A < B - 1 || A > B + 1) {
            const long double P = x > prevX ? prevX + S : x < prevX ? prevX - S : prevX;
            AddRoundedLine(lines, P, prevY, x, y);
        }
    }
    track = {x, y, longitude, true};
}
