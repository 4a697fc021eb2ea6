#pragma once

#include "SetTimeDate.h"

#include <QDate>
#include <QList>
#include <QTime>

// Takes the place of the system's clock setting for as long as it lives, and keeps what it was
// asked to set.
class FakeTimeService final : public TimeSettingService {
public:
    FakeTimeService() { install(this); }
    ~FakeTimeService() override { install(nullptr); }
    int setSystemDate(int year, int month, int day) override
    {
        dates.append(QDate(year, month, day));
        return 0;
    }
    int setSystemTime(int hours, int minutes, int seconds, int) override
    {
        times.append(QTime(hours, minutes, seconds));
        return 0;
    }
    QList<QDate> dates;
    QList<QTime> times;
};
