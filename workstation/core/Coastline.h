#pragma once

#include "Real48.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

struct WdbSource;

// The coastline database: text lines of a code, a latitude and a longitude. A code above
// 500 starts a line and picks its layer (code / 1000); a code of 500 or less continues it.
constexpr int WdbLinesAssumed = 180844; // the gauge reaches 100 at the last of them

// One run over a database onto a picture: the working state of the drawing.
class TWdbDrawing final {
public:
    // layerColors[1..8] are the pen colours of the eight layers; penColor is the colour the
    // picture's pen has when the run starts.
    TWdbDrawing(QImage& picture, const std::array<QColor, 9>& layerColors, QColor penColor = Qt::black);
    TWdbDrawing(const TWdbDrawing&) = delete;
    TWdbDrawing& operator=(const TWdbDrawing&) = delete;

    // Called with the gauge's new value whenever the rounded progress changes.
    std::function<void(int)> gaugeChanged;
    // Called with each batch of lines as it is drawn, in its pen colour (for measuring).
    std::function<void(const QColor&, const QLineF* lines, int count)> batchDrawn;

    // Draws the database file at path, reading it a stretch at a time. Raises EInOutError
    // when it cannot be read and EConvertError, naming the word, for a line that does not
    // hold three numbers; the lines before it stay drawn.
    void DrawWdbFile(const QString& path);
    // The same over text already in memory. A long text is read on a few other threads
    // meanwhile; the drawing and the callbacks stay on this one.
    void DrawWdbText(std::string_view text);

    // Makes text the database that ReadWdbLine reads, from its first line.
    void OpenWdbText(std::string_view source);
    // Reads the line at the read position and moves past it; false at the end of the text.
    bool ReadWdbLine(Real48& Latitude, Real48& Longitude, int16_t& Code);
    void SelectWdbPen(int16_t Code);

    QColor penColor() const { return pen; }
    int gauge() const { return gaugeValue; }
    long linesRead() const { return lineCount; }

private:
    void drawStretches(WdbSource& source);
    // x and y are the point's place before the wrap.
    void drawPoint(int16_t code, long double longitude, long double x, long double y);
    void flush();
    // Draws lines at once, after those pending.
    void drawNow(const QLineF* lines, size_t count);

    QImage& image;
    std::array<QColor, 9> colors;
    QColor pen;
    std::optional<QPainter> painter; // on the picture while a run draws
    std::vector<QLineF> pending;     // lines of the current pen, drawn in one go

    std::string_view text;
    size_t readPos = 0;

    bool hasPrevious = false; // no previous point before the first start point
    long double prevX = 0, prevY = 0, prevLong = 0;
    // The map state and picture size, read once per run.
    long double scale = 0, centerLat = 0, centerLong = 0, width = 0, halfHeight = 0, fullTurn = 0;
    int gaugeValue = 0;
    long nextGaugeLine = 0; // the line at which the rounded progress next goes up
    long lineCount = 0;
};

// Draws "WORLD.wdb" of the program's folder onto picture with the current map state and
// the settings' layer colours; the gauge callback follows the progress.
void DrawWdbFile(QImage& picture, const QString& Name, const std::function<void(int)>& gaugeChanged);
// The layer colours of the settings, as drawn.
std::array<QColor, 9> SettingsLayerColors();
