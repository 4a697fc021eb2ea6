#pragma once

#include "CoastlineSteps.h"

#include <QChar>
#include <QLineF>

#include <array>
#include <cfenv>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct WdbSource;

// One point as drawing needs it: its code, its longitude and its place on the picture before
// the wrap, all 6-byte reals, which doubles hold exactly.
struct WdbPoint {
    double x, y, longitude;
    int16_t code;
};

// A start point of a layer, which changes the pen unless it has that colour already.
struct WdbPenChange {
    uint32_t line;        // from the chunk's first line
    uint32_t linesBefore; // how many of the chunk's drawn lines come before it
    int16_t code;
};

// A stretch of whole lines of the text, read and projected apart from the others. A step
// depends on the previous point alone, which for all but the first line lies in the
// stretch too: so the lines to draw from the second line on are worked out here as well,
// provided a start point came before.
struct alignas(64) WdbChunk { // apart from its neighbours' cache lines: each reader writes its own
    std::string storage;      // the stretch's text when it comes from a file
    std::string_view text;    // the stretch
    std::vector<WdbPoint> points;
    std::exception_ptr failure;     // raised by the line after the last point
    std::exception_ptr readFailure; // raised by reading the stretch itself
    bool endMark = false;           // a character 26 ended the text within the stretch
    size_t steppedLines = 0;        // points whose steps below are worked out, from the first
    std::vector<QLineF> lines;
    std::vector<WdbPenChange> penChanges;
    WdbTrack track; // after the last stepped point
    size_t index = 0;
    bool ready = false;

    // Ready for another stretch; what it held is let go, the room kept unless it grew large.
    void reset();
};

// The map state and picture size of a run, and the locale's decimal separator.
struct WdbProjection {
    QChar separator;
    long double scale, centerLat, centerLong, halfWidth, halfHeight;
    WdbGeometry geometry;
};

// Reading and projecting are the same for every line, so stretches of the database are
// read on other cores while the lines before them are drawn here in order. Only a few
// stretches are held at a time: each one is let go once drawn, and the readers wait while
// they are that far ahead. The first stretches are short so that drawing starts early.
class WdbReaders final {
public:
    WdbReaders(WdbSource& textSource, const WdbProjection& projection);
    ~WdbReaders();
    WdbReaders(const WdbReaders&) = delete;
    WdbReaders& operator=(const WdbReaders&) = delete;

    // The next stretch in order once it is read, or null after the last; this thread helps
    // with the reading meanwhile. The stretch stays until release().
    WdbChunk* next();
    // The stretch that next() gave has been drawn.
    void release();

    static constexpr size_t HeldChunks = 16;

private:
    bool readOne(std::unique_lock<std::mutex>& guard);
    void startReaders();

    WdbSource& source;
    WdbProjection map;
    std::array<WdbChunk, HeldChunks> chunks;
    std::mutex lock;
    std::condition_variable changed;
    size_t size;
    size_t claimed = 0;                                // stretches taken by a reader
    size_t handed = 0;                                 // the stretch being drawn
    size_t total = std::numeric_limits<size_t>::max(); // known once the source has ended
    bool stopping = false;
    bool readersStarted = false;
    std::fenv_t environment;
    std::vector<std::thread> threads;
};
