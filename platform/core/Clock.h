#pragma once

#include <QDateTime>

// The PC's date and time, behind an interface so tests can set and move time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time

    static Clock& current();
    static void install(Clock* clock); // nullptr restores the system clock
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands still until it is set or advanced; installs itself while it lives.
class FakeClock final : public Clock {
public:
    explicit FakeClock(const QDateTime& start);
    ~FakeClock() override;
    QDateTime now() const override { return time; }
    void set(const QDateTime& t) { time = t; }
    void advanceSeconds(qint64 seconds) { time = time.addSecs(seconds); }

private:
    QDateTime time;
};
