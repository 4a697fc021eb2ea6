#include "LocaleSettings.h"

#include "Errors.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <vector>

LocaleSettings& LocaleSettings::current()
{
    static LocaleSettings settings;
    return settings;
}

void LocaleSettings::resetToDefaults()
{
    *this = LocaleSettings();
}

namespace {

// The day, month and year of a locale's short date format, in its order, with "/" for the
// date separator between them. A month written as a name, a weekday, blanks for a separator
// or other text around the fields have no place in the date edit's mask of digits and
// separators, so only the fields are kept, written as numbers.
void ReadShortDateFormat(const QString& localeFormat, QString& format, QChar& separator)
{
    QString fields;           // one letter of "dmy" per field, in order
    QList<qsizetype> lengths; // the letters each field has in the locale's format
    separator = QChar();
    bool quoted = false;
    for (qsizetype i = 0; i < localeFormat.size();) {
        const QChar c = localeFormat.at(i);
        qsizetype n = 1;
        while (i + n < localeFormat.size() && localeFormat.at(i + n) == c)
            ++n;
        if (c == QLatin1Char('\'')) {
            quoted = quoted != (n % 2 == 1); // two quotes stand for one quote character
        } else if (!quoted && (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y'))) {
            const QChar field = c.toLower();
            const bool weekday = field == QLatin1Char('d') && n >= 3;
            if (!weekday && !fields.contains(field)) {
                fields += field;
                lengths.append(n);
            }
        } else if (!quoted && separator.isNull() && !fields.isEmpty() && (c.isPunct() || c.isSymbol())) {
            separator = c;
        }
        i += n;
    }
    if (separator.isNull())
        separator = QLatin1Char('/');
    if (fields.size() != 3) {
        format = QStringLiteral("dd/mm/yyyy");
        return;
    }
    const bool monthAsNumber = lengths.at(fields.indexOf(QLatin1Char('m'))) <= 2;
    QStringList parts;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QChar field = fields.at(i);
        if (field == QLatin1Char('y'))
            parts.append(lengths.at(i) <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"));
        else
            parts.append(QString(monthAsNumber && lengths.at(i) == 1 ? 1 : 2, field));
    }
    format = parts.join(QLatin1Char('/'));
}

} // namespace

void LocaleSettings::loadFromSystem()
{
    loadFrom(QLocale());
}

void LocaleSettings::loadFrom(const QLocale& locale)
{
    DecimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    const QString qtTime = locale.timeFormat(QLocale::LongFormat);
    // The first character between the hour and the minute letters is the time separator.
    static const QRegularExpression separator(QStringLiteral("[hH]+([^hHmM]+)m"));
    const auto match = separator.match(qtTime);
    TimeSeparator = QLatin1Char(':');
    if (match.hasMatch() && !match.captured(1).trimmed().isEmpty())
        TimeSeparator = match.captured(1).trimmed().at(0);
    if (TimeSeparator.isSpace() || TimeSeparator.isNull())
        TimeSeparator = QLatin1Char(':');
    const bool twelveHour = qtTime.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    LongTimeFormat = twelveHour ? QStringLiteral("h:nn:ss ampm") : QStringLiteral("hh:nn:ss");
    ReadShortDateFormat(locale.dateFormat(QLocale::ShortFormat), ShortDateFormat, DateSeparator);
}

QString InsertTimeSeparator(const QString& hhmm)
{
    QString result = hhmm;
    result.insert(qMin<qsizetype>(2, result.size()), LocaleSettings::current().TimeSeparator);
    return result;
}

QString FormatTime(const QTime& time, const QString& format)
{
    const LocaleSettings& locale = LocaleSettings::current();
    const bool twelveHour = format.contains(QLatin1String("ampm"), Qt::CaseInsensitive) ||
                            format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        auto run = [&](QChar letter) {
            qsizetype n = 0;
            while (i + n < format.size() && format.at(i + n).toLower() == letter)
                ++n;
            return n;
        };
        if (format.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
        } else if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
        } else if (c == QLatin1Char('h')) {
            const qsizetype n = run(c);
            int hour = time.hour();
            if (twelveHour) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += QString::number(hour).rightJustified(n >= 2 ? 2 : 1, QLatin1Char('0'));
            i += n;
        } else if (c == QLatin1Char('n') || c == QLatin1Char('m')) {
            const qsizetype n = run(c);
            out += QString::number(time.minute()).rightJustified(n >= 2 ? 2 : 1, QLatin1Char('0'));
            i += n;
        } else if (c == QLatin1Char('s')) {
            const qsizetype n = run(c);
            out += QString::number(time.second()).rightJustified(n >= 2 ? 2 : 1, QLatin1Char('0'));
            i += n;
        } else if (c == QLatin1Char(':')) {
            out += locale.TimeSeparator;
            ++i;
        } else {
            out += format.at(i);
            ++i;
        }
    }
    return out;
}

QString FormatLongTime(const QTime& time)
{
    return FormatTime(time, LocaleSettings::current().LongTimeFormat);
}

QString FormatStoredTime(const QTime& time)
{
    return FormatTime(time, QStringLiteral("hh:nn:ss"));
}

bool TryStrToTime(const QString& text, QTime& time)
{
    const QChar sep = LocaleSettings::current().TimeSeparator;
    QString s = text.trimmed();
    int ampm = 0; // 0 none, 1 am, 2 pm
    if (s.endsWith(QLatin1String("AM"), Qt::CaseInsensitive) ||
        s.endsWith(QLatin1String("PM"), Qt::CaseInsensitive)) {
        ampm = s.endsWith(QLatin1String("AM"), Qt::CaseInsensitive) ? 1 : 2;
        s.chop(2);
        s = s.trimmed();
    }
    const QStringList parts = s.split(sep);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        if (part.isEmpty() || part.size() > 2)
            return false;
        for (QChar c : part)
            if (!c.isDigit() || c.unicode() > 127)
                return false;
        values[i] = part.toInt();
    }
    int hour = values[0];
    if (ampm != 0) {
        if (hour < 1 || hour > 12)
            return false;
        hour = (hour % 12) + (ampm == 2 ? 12 : 0);
    }
    if (hour > 23 || values[1] > 59 || values[2] > 59)
        return false;
    time = QTime(hour, values[1], values[2]);
    return true;
}

QTime StrToTime(const QString& text)
{
    QTime time;
    if (!TryStrToTime(text, time))
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return time;
}

QString FormatFixed(long double value, int decimals, int minIntegerDigits)
{
    // The exact binary value rounded to the decimals, an exact half to the even neighbour:
    // 0.25 gives 0.2, 11.25 gives 11.2, while 0.35, a little below its half in binary, gives
    // 0.3. std::to_chars always writes a point, whatever the C library's locale says; the
    // program's own separator goes in below.
    decimals = qMax(decimals, 0);
    const long double magnitude = std::fabs(value);
    std::vector<char> buffer(64);
    std::to_chars_result written{};
    for (;;) {
        written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::fixed, decimals);
        if (written.ec == std::errc())
            break;
        if (buffer.size() > size_t(1) << 20)
            return QString();
        buffer.resize(buffer.size() * 8 + size_t(decimals));
    }
    const QByteArray text(buffer.data(), written.ptr - buffer.data());
    const qsizetype point = text.indexOf('.');
    QByteArray whole = point < 0 ? text : text.left(point);
    const QByteArray fraction = point < 0 ? QByteArray() : text.mid(point + 1);
    if (whole.size() < minIntegerDigits)
        whole.prepend(QByteArray(minIntegerDigits - whole.size(), '0'));
    const bool negative =
        std::signbit(value) && (whole + fraction).count('0') != whole.size() + fraction.size();
    QString out = QString::fromLatin1(whole);
    if (decimals > 0)
        out += LocaleSettings::current().DecimalSeparator + QString::fromLatin1(fraction);
    return negative ? QLatin1Char('-') + out : out;
}
