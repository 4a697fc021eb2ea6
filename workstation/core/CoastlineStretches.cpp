#include "CoastlineStretches.h"

#include "CoastlineReals.h"
#include "CoastlineText.h"

#include <algorithm>
#include <functional>
#include <new>
#include <system_error>

namespace {
constexpr size_t FirstChunkBytes = 4 * 1024;
constexpr size_t ChunkBytes = WdbFileSource::ChunkStep;
constexpr unsigned MaxReaders = 3;

void ReadChunk(WdbChunk& chunk, const WdbProjection& map)
{
    const std::string_view text = chunk.text;
    chunk.points.reserve(text.size() / 16);
    chunk.lines.reserve(text.size() / 16);
    size_t position = 0;
    bool stepping = true;
    WdbTrack& track = chunk.track;
    const std::function<void(int16_t)> selectPen = [&chunk](int16_t code) {
        const int layer = code / 1000;
        if (layer >= 1 && layer <= 8)
            chunk.penChanges.push_back(
                {uint32_t(chunk.points.size() - 1), uint32_t(chunk.lines.size()), code});
    };
    try {
        long double latitude, longitude;
        int16_t code;
        while (position < text.size()) {
            if (!ReadWdbTextLine(text, position, map.separator, latitude, longitude, code)) {
                chunk.endMark = true;
                break;
            }
            const double y = R48(-(latitude - map.centerLat) * map.scale + map.halfHeight);
            const double x = R48((longitude - map.centerLong) * map.scale + map.halfWidth);
            chunk.points.push_back({x, y, double(longitude), code});
            if (!stepping)
                continue;
            // A step that fails is left to the drawing, which raises it in its turn.
            try {
                if (chunk.points.size() == 1) {
                    // The first point as the previous one of the second: only its own wrap.
                    double wrapped = x;
                    if (x <= 0)
                        wrapped = R48(x + map.geometry.fullTurn);
                    else if (x > map.geometry.width)
                        wrapped = R48(x - map.geometry.fullTurn);
                    track = {wrapped, y, double(longitude), true};
                } else {
                    StepTo(track, map.geometry, code, double(longitude), x, y, chunk.lines, selectPen);
                }
                chunk.steppedLines = chunk.points.size();
            } catch (...) {
                stepping = false;
            }
        }
    } catch (...) {
        chunk.failure = std::current_exception();
    }
}
} // namespace

void WdbChunk::reset()
{
    constexpr size_t keptBytes = 1 << 20;
    if (storage.capacity() > keptBytes)
        std::string().swap(storage);
    storage.clear();
    text = {};
    points.clear();
    lines.clear();
    penChanges.clear();
    if (points.capacity() > keptBytes / sizeof(WdbPoint))
        std::vector<WdbPoint>().swap(points);
    if (lines.capacity() > keptBytes / sizeof(QLineF))
        std::vector<QLineF>().swap(lines);
    failure = nullptr;
    readFailure = nullptr;
    endMark = false;
    steppedLines = 0;
    track = {};
    ready = false;
}

WdbReaders::WdbReaders(WdbSource& textSource, const WdbProjection& projection)
    : source(textSource), map(projection), size(FirstChunkBytes)
{
    // The readers compute in this thread's rounding and precision.
    std::fegetenv(&environment);
}

WdbReaders::~WdbReaders()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

WdbChunk* WdbReaders::next()
{
    std::unique_lock<std::mutex> guard(lock);
    while (handed < total) {
        WdbChunk& chunk = chunks[handed % HeldChunks];
        if (chunk.ready && chunk.index == handed)
            return &chunk;
        if (!readOne(guard))
            changed.wait(guard);
        else if (!readersStarted && !source.exhausted())
            startReaders();
    }
    return nullptr;
}

void WdbReaders::release()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        chunks[handed % HeldChunks].reset();
        ++handed;
    }
    changed.notify_all();
}

// Claims the next stretch and reads it, the lock let go meanwhile; false when none may be
// claimed now.
bool WdbReaders::readOne(std::unique_lock<std::mutex>& guard)
{
    if (stopping || claimed >= total || claimed >= handed + HeldChunks)
        return false;
    const size_t index = claimed++;
    WdbChunk& chunk = chunks[index % HeldChunks];
    chunk.reset();
    chunk.index = index;
    bool read = false;
    try {
        read = source.next(size, chunk.storage, chunk.text);
    } catch (...) {
        chunk.readFailure = std::current_exception();
        read = true;
    }
    size = std::min(2 * size, ChunkBytes);
    if (!read) {
        total = index;
        changed.notify_all();
        return true;
    }
    if (chunk.readFailure) {
        total = index + 1;
    } else {
        guard.unlock();
        ReadChunk(chunk, map);
        guard.lock();
        // Nothing after a failure or an end mark is drawn.
        if (chunk.failure || chunk.endMark)
            total = std::min(total, index + 1);
    }
    chunk.ready = true;
    changed.notify_all();
    return true;
}

void WdbReaders::startReaders()
{
    readersStarted = true;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned readers = std::min(MaxReaders, cores - 1);
    // Without a thread, this one reads what is left.
    try {
        threads.reserve(readers);
        for (unsigned i = 0; i < readers; ++i)
            threads.emplace_back([this] {
                std::fesetenv(&environment);
                std::unique_lock<std::mutex> guard(lock);
                while (!stopping && claimed < total)
                    if (!readOne(guard))
                        changed.wait(guard);
            });
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
}
