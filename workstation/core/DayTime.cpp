#include "DayTime.h"

#include "LocaleSettings.h"

#include <cmath>

double DayFraction(const QTime& time)
{
    return double(time.msecsSinceStartOfDay()) / double(MsecsPerDay);
}

double DayFraction(int hour, int minute, int second, int msec)
{
    return double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(MsecsPerDay);
}

qint64 TimeOfDayMs(double dateTime)
{
    const qint64 ms = std::llround(dateTime * double(MsecsPerDay)) % MsecsPerDay;
    return ms < 0 ? ms + MsecsPerDay : ms;
}

void DecodeTime(double dateTime, int& hour, int& minute, int& second, int& msec)
{
    const qint64 ms = TimeOfDayMs(dateTime);
    hour = int(ms / 3600000);
    minute = int(ms / 60000 % 60);
    second = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

QTime ToTime(double dateTime)
{
    return QTime::fromMSecsSinceStartOfDay(int(TimeOfDayMs(dateTime)));
}

qint64 DifferenceMs(double x, double y)
{
    return TimeOfDayMs(1.0 + (x - y));
}

int DifferenceSeconds(double x, double y)
{
    return int(DifferenceMs(x, y) / 1000);
}

QString TimeText(double dateTime)
{
    return FormatLongTime(ToTime(dateTime));
}
