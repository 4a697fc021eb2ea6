#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Where the PC's clock is actually set. The real service calls clock_settime; tests install
// a fake one so the system clock is never touched. Each call returns 0 or the system's errno.
class TimeSettingService {
public:
    virtual ~TimeSettingService() = default;
    virtual int setSystemDate(int year, int month, int day) = 0;
    virtual int setSystemTime(int hours, int minutes, int seconds, int hundredths) = 0;

    static TimeSettingService& current();
    static void install(TimeSettingService* service); // nullptr restores the fallback
    // The service used while none is installed: the system's unless replaced. Test programs
    // replace it with one that refuses, so no test can ever set the real clock.
    static void setFallback(TimeSettingService* service);
};

// Sets the system clock through clock_settime: the date keeps the present time of day and the
// time keeps the present date, both in local time.
class SystemTimeSettingService final : public TimeSettingService {
public:
    int setSystemDate(int year, int month, int day) override;
    int setSystemTime(int hours, int minutes, int seconds, int hundredths) override;
};

// Sets the PC's date or time from text. A text that does not convert raises EConvertError and
// nothing is set; a refusal by the system is shown in an error box.
class TSetTimeDate final {
public:
    QString Newdate;
    QString NewTime;

    void SetDate();
    void SetTime();
};

// A date written in the locale's short date format, and read back from it. The reading takes
// one, two or three numbers in the format's order; a missing year is this year and a two-digit
// year lies in this century (the clock's).
QString FormatShortDate(const QDate& date, const QString& format);
QDate StrToDate(const QString& text);
bool TryStrToDate(const QString& text, QDate& date);
