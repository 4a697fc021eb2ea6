#include "Clock.h"

namespace {
Clock*& installed()
{
    static Clock* clock = nullptr;
    return clock;
}
} // namespace

Clock& Clock::current()
{
    static SystemClock system;
    return installed() ? *installed() : system;
}

void Clock::install(Clock* clock)
{
    installed() = clock;
}

FakeClock::FakeClock(const QDateTime& start) : time(start)
{
    Clock::install(this);
}

FakeClock::~FakeClock()
{
    if (&Clock::current() == this)
        Clock::install(nullptr);
}
