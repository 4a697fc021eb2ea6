#include "Coastline.h"

#include "AppPaths.h"
#include "CoastlineReals.h"
#include "CoastlineSteps.h"
#include "CoastlineStretches.h"
#include "CoastlineText.h"
#include "Colors.h"
#include "Errors.h"
#include "LocaleSettings.h"
#include "MapState.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <limits>

namespace {
// The progress adds 100 / 180844 per line in 6-byte reals, the same sequence on every run:
// the line count at which its rounded value first reaches each gauge value is worked out
// once, so a run compares one number per line.
const std::array<long, 102>& GaugeSteps()
{
    static const std::array<long, 102> steps = [] {
        std::array<long, 102> lineAt{};
        lineAt.fill(std::numeric_limits<long>::max());
        long double progress = 0;
        int value = 0;
        for (long line = 1; value < 100; ++line) {
            progress = R48(progress + 100.0L / WdbLinesAssumed);
            while (value < 100 && RoundHalfEven(progress) >= value + 1)
                lineAt[size_t(++value)] = line;
        }
        return lineAt;
    }();
    return steps;
}
} // namespace

TWdbDrawing::TWdbDrawing(QImage& picture, const std::array<QColor, 9>& layerColors, QColor penColor)
    : image(picture), colors(layerColors), pen(penColor)
{
    pending.reserve(4096);
}

bool TWdbDrawing::ReadWdbLine(Real48& Latitude, Real48& Longitude, int16_t& Code)
{
    long double latitude = 0, longitude = 0;
    try {
        if (!ReadWdbTextLine(text, readPos, LocaleSettings::current().DecimalSeparator, latitude, longitude,
                             Code))
            return false;
    } catch (...) {
        ++lineCount;
        throw;
    }
    ++lineCount;
    Latitude = latitude;
    Longitude = longitude;
    return true;
}

void TWdbDrawing::SelectWdbPen(int16_t Code)
{
    const int layer = Code / 1000;
    if (layer < 1 || layer > 8 || colors[size_t(layer)] == pen)
        return;
    flush();
    pen = colors[size_t(layer)];
    if (painter)
        painter->setPen(QPen(pen, 0));
}

void TWdbDrawing::flush()
{
    if (painter && !pending.empty()) {
        painter->drawLines(pending.data(), int(pending.size()));
        if (batchDrawn)
            batchDrawn(pen, pending.data(), int(pending.size()));
    }
    pending.clear();
}

void TWdbDrawing::drawNow(const QLineF* lines, size_t count)
{
    flush();
    if (painter && count > 0) {
        painter->drawLines(lines, int(count));
        if (batchDrawn)
            batchDrawn(pen, lines, int(count));
    }
}

void TWdbDrawing::drawPoint(int16_t code, long double longitude, long double x, long double y)
{
    // All 6-byte reals: exact as doubles.
    WdbTrack track{double(prevX), double(prevY), double(prevLong), hasPrevious};
    StepTo(track, {double(width), fullTurn, scale}, code, double(longitude), double(x), double(y), pending,
           [this](int16_t startCode) { SelectWdbPen(startCode); });
    prevX = track.prevX;
    prevY = track.prevY;
    prevLong = track.prevLong;
    hasPrevious = track.hasPrevious;
}

void TWdbDrawing::OpenWdbText(std::string_view source)
{
    text = source;
    readPos = 0;
}

void TWdbDrawing::DrawWdbText(std::string_view source)
{
    OpenWdbText(source);
    WdbMemorySource stretches(source);
    drawStretches(stretches);
    readPos = source.size();
}

void TWdbDrawing::drawStretches(WdbSource& source)
{
    painter.emplace(&image);
    // The picture is let go when the run ends, however it ends.
    const auto endPainting = qScopeGuard([this] { painter.reset(); });
    painter->setPen(QPen(pen, 0));
    scale = MapScale;
    centerLat = MapCenterLat;
    centerLong = MapCenterLong;
    width = image.width();
    halfHeight = RoundHalfEven(image.height() / 2.0L);
    fullTurn = 360.0L * scale;
    const std::array<long, 102>& steps = GaugeSteps();
    gaugeValue = 0;
    nextGaugeLine = steps[1];
    try {
        // The gauge ends at 100 however long the database is.
        const auto linesDone = [&](long count) {
            lineCount = count;
            while (lineCount >= nextGaugeLine) {
                nextGaugeLine = steps[size_t(++gaugeValue) + 1];
                if (gaugeChanged)
                    gaugeChanged(gaugeValue);
            }
        };
        const auto drawOne = [&](const WdbPoint& point) {
            drawPoint(point.code, point.longitude, point.x, point.y);
            linesDone(lineCount + 1);
        };
        WdbReaders readers(source, {LocaleSettings::current().DecimalSeparator,
                                    scale,
                                    centerLat,
                                    centerLong,
                                    width / 2.0L,
                                    halfHeight,
                                    {double(width), fullTurn, scale}});
        while (const WdbChunk* chunk = readers.next()) {
            const long base = lineCount;
            size_t next = 0;
            if (!chunk->points.empty()) {
                drawOne(chunk->points[0]);
                next = 1;
            }
            if (hasPrevious && chunk->steppedLines > 1) {
                // In line order: the lines before each pen change are drawn with the pen before it.
                size_t linesTaken = 0;
                for (const WdbPenChange& change : chunk->penChanges) {
                    drawNow(chunk->lines.data() + linesTaken, change.linesBefore - linesTaken);
                    linesTaken = change.linesBefore;
                    linesDone(base + long(change.line));
                    SelectWdbPen(change.code);
                }
                drawNow(chunk->lines.data() + linesTaken, chunk->lines.size() - linesTaken);
                linesDone(base + long(chunk->steppedLines));
                prevX = chunk->track.prevX;
                prevY = chunk->track.prevY;
                prevLong = chunk->track.prevLong;
                next = chunk->steppedLines;
            }
            for (; next < chunk->points.size(); ++next)
                drawOne(chunk->points[next]);
            if (chunk->failure) {
                ++lineCount; // the line that failed was read
                std::rethrow_exception(chunk->failure);
            }
            if (chunk->readFailure)
                std::rethrow_exception(chunk->readFailure);
            if (chunk->endMark)
                break;
            readers.release();
        }
    } catch (...) {
        flush(); // the lines read before the failure stay drawn
        throw;
    }
    flush();
}

void TWdbDrawing::DrawWdbFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool missing = !file.exists();
        throw EInOutError(missing ? 2 : 5,
                          QStringLiteral("%1: %2").arg(missing ? QStringLiteral("File not found")
                                                               : QStringLiteral("File access denied"),
                                                       QDir::toNativeSeparators(path)));
    }
    WdbFileSource stretches(file, path);
    drawStretches(stretches);
}

std::array<QColor, 9> SettingsLayerColors()
{
    std::array<QColor, 9> colors;
    for (int layer = 1; layer <= MapLayerCount; ++layer)
        colors[size_t(layer)] = ToQColor(MapColors[layer]);
    return colors;
}

void DrawWdbFile(QImage& picture, const QString& Name, const std::function<void(int)>& gaugeChanged)
{
    TWdbDrawing drawing(picture, SettingsLayerColors());
    drawing.gaugeChanged = gaugeChanged;
    drawing.DrawWdbFile(FindFileCaseInsensitive(ProgramFolder(), Name));
}
