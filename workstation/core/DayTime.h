#pragma once

#include <QString>
#include <QTime>

// Times of day held as fractions of a day in a double, as slot times, UTC now and the
// tracking clock are computed.
constexpr double MinutesPerDay = 1440.0;
constexpr qint64 MsecsPerDay = 86400000;

double DayFraction(const QTime& time);
double DayFraction(int hour, int minute, int second = 0, int msec = 0);

// The time of day of a date-time value, rounded to the nearest millisecond.
qint64 TimeOfDayMs(double dateTime);
void DecodeTime(double dateTime, int& hour, int& minute, int& second, int& msec);
QTime ToTime(double dateTime);

// X − Y modulo 24 hours: a day is added, only the time of day of the sum is kept.
qint64 DifferenceMs(double x, double y);
// The same difference in whole seconds, its milliseconds dropped.
int DifferenceSeconds(double x, double y);

// A time of day in the locale's long time format.
QString TimeText(double dateTime);
