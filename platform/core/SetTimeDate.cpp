#include "SetTimeDate.h"

#include "Clock.h"
#include "Errors.h"
#include "LocaleSettings.h"
#include "MessageBox.h"

#include <QDateTime>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

TimeSettingService*& installedService()
{
    static TimeSettingService* service = nullptr;
    return service;
}

TimeSettingService*& fallbackService()
{
    static TimeSettingService* service = nullptr;
    return service;
}

int setClock(const QDateTime& local)
{
    if (!local.isValid())
        return EINVAL;
    const qint64 ms = local.toMSecsSinceEpoch();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    if (clock_settime(CLOCK_REALTIME, &ts) != 0)
        return errno;
    return 0;
}

void reportRefusal(int error)
{
    if (error == 0)
        return;
    MessageDlg(QStringLiteral("The system did not accept the new date or time: %1.")
                   .arg(QString::fromLocal8Bit(std::strerror(error))),
               MsgKind::Error, mbOK);
}

// The order of day, month and year in a short date format: "d", "m" and "y" by first appearance.
QString fieldOrder(const QString& format)
{
    QString order;
    for (QChar c : format.toLower())
        if ((c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')) && !order.contains(c))
            order += c;
    for (QChar c : QStringLiteral("dmy"))
        if (!order.contains(c))
            order += c;
    return order;
}

} // namespace

TimeSettingService& TimeSettingService::current()
{
    static SystemTimeSettingService system;
    if (installedService())
        return *installedService();
    return fallbackService() ? *fallbackService() : system;
}

void TimeSettingService::install(TimeSettingService* service)
{
    installedService() = service;
}

void TimeSettingService::setFallback(TimeSettingService* service)
{
    fallbackService() = service;
}

int SystemTimeSettingService::setSystemDate(int year, int month, int day)
{
    const QDateTime now = QDateTime::currentDateTime();
    return setClock(QDateTime(QDate(year, month, day), now.time()));
}

int SystemTimeSettingService::setSystemTime(int hours, int minutes, int seconds, int hundredths)
{
    const QDateTime now = QDateTime::currentDateTime();
    return setClock(QDateTime(now.date(), QTime(hours, minutes, seconds, hundredths * 10)));
}

void TSetTimeDate::SetDate()
{
    const QDate date = StrToDate(Newdate);
    reportRefusal(TimeSettingService::current().setSystemDate(date.year(), date.month(), date.day()));
}

void TSetTimeDate::SetTime()
{
    const QTime time = StrToTime(NewTime);
    reportRefusal(TimeSettingService::current().setSystemTime(time.hour(), time.minute(), time.second(), 0));
}

QString FormatShortDate(const QDate& date, const QString& format)
{
    const QChar separator = LocaleSettings::current().DateSeparator;
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        qsizetype n = 0;
        while (i + n < format.size() && format.at(i + n).toLower() == c)
            ++n;
        if (c == QLatin1Char('d'))
            out += QString::number(date.day()).rightJustified(n >= 2 ? 2 : 1, QLatin1Char('0'));
        else if (c == QLatin1Char('m'))
            out += QString::number(date.month()).rightJustified(n >= 2 ? 2 : 1, QLatin1Char('0'));
        else if (c == QLatin1Char('y'))
            out += n <= 2 ? QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'))
                          : QString::number(date.year());
        else if (c == QLatin1Char('/'))
            out += QString(n, separator);
        else
            out += format.mid(i, n);
        i += n;
    }
    return out;
}

bool TryStrToDate(const QString& text, QDate& date)
{
    const LocaleSettings& locale = LocaleSettings::current();
    const QStringList parts = text.trimmed().split(locale.DateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    QList<int> numbers;
    for (const QString& raw : parts) {
        const QString part = raw.trimmed();
        if (part.isEmpty() || part.size() > 4)
            return false;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        numbers.append(part.toInt());
    }
    const int thisYear = Clock::current().now().date().year();
    int day = 0;
    int month = 0;
    int year = thisYear;
    QString order = fieldOrder(locale.ShortDateFormat);
    if (numbers.size() == 2)
        order.remove(QLatin1Char('y'));
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QChar field = order.at(i);
        if (field == QLatin1Char('d'))
            day = numbers.at(i);
        else if (field == QLatin1Char('m'))
            month = numbers.at(i);
        else
            year = numbers.at(i) < 100 && parts.at(i).trimmed().size() <= 2
                       ? thisYear / 100 * 100 + numbers.at(i)
                       : numbers.at(i);
    }
    if (year < 1 || !QDate::isValid(year, month, day))
        return false;
    date = QDate(year, month, day);
    return true;
}

QDate StrToDate(const QString& text)
{
    QDate date;
    if (!TryStrToDate(text, date))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}
