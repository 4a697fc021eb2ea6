#pragma once

#include <QChar>
#include <QString>

#include <QTime>

class QLocale;

// The locale values every format and parse goes through. Filled from the system locale at
// start; tests set other separators or fill it from another locale.
//
// LongTimeFormat uses these letters: h/hh hours, n/nn minutes, s/ss seconds, "ampm" or
// "am/pm" for a 12-hour clock, ":" the time separator; other characters stand as written.
// ShortDateFormat holds day (d/dd), month (m/mm) and year (yy/yyyy) as numbers, in the
// locale's order, with "/" for DateSeparator between them.
struct LocaleSettings final {
    QChar TimeSeparator = QLatin1Char(':');
    QChar DecimalSeparator = QLatin1Char('.');
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QChar DateSeparator = QLatin1Char('/');

    static LocaleSettings& current();
    // From the default locale, which is the system's unless QLocale::setDefault chose another.
    void loadFromSystem();
    void loadFrom(const QLocale& locale);
    void resetToDefaults();
};

// "1234" -> "12" + separator + "34": the separator is inserted before the third character.
QString InsertTimeSeparator(const QString& hhmm);

// A time of day written with a format of the letters above (the locale's separator for ":").
QString FormatTime(const QTime& time, const QString& format);
QString FormatLongTime(const QTime& time);

// A time the program stores and reads back: "hh:nn:ss", 24-hour with the locale's separator,
// whatever a 12-hour long time format shows.
QString FormatStoredTime(const QTime& time);

// Reads a time as the platform's StrToTime does: hours, separator, minutes, optionally a
// separator and seconds, optionally AM/PM. Throws EConvertError for text that is not a time.
QTime StrToTime(const QString& text);
bool TryStrToTime(const QString& text, QTime& time);

// Formats a real with a fixed number of decimals and the locale's decimal separator.
QString FormatFixed(long double value, int decimals, int minIntegerDigits = 1);
