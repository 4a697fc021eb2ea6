#include "Geodesy.h"

#include "LocaleSettings.h"
#include "MessageBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {
constexpr long double pi = std::numbers::pi_v<long double>;

QString CoordinateToText(long double value, QChar positive, QChar negative, int degreeDigits)
{
    const QChar letter = value > 0 ? positive : value < 0 ? negative : QLatin1Char(' ');
    const long double a = std::fabs(value);
    const long double degrees = std::trunc(a);
    // The minutes round on their own: 23.99999 reads N23 60.0, never N24 00.0.
    return letter + FormatFixed(degrees, 0, degreeDigits) + QLatin1Char(' ') +
           FormatFixed((a - degrees) * 60, 1, 2);
}

// A group of digit characters, blanks allowed only in front; nullopt when it is not a number.
std::optional<long> ReadDigits(const QString& group)
{
    qsizetype i = 0;
    while (i < group.size() && group.at(i) == QLatin1Char(' '))
        ++i;
    if (i == group.size())
        return std::nullopt;
    long value = 0;
    for (; i < group.size(); ++i) {
        const char16_t c = group.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

struct CoordinateForm {
    QChar positive;
    QChar negative;
    int degreeDigits; // characters 2 .. 1 + degreeDigits
    long double limit;
    QString badLetter;
    QString badDigits;
    QString outOfRange;
};

bool TextToCoordinate(Real48& result, const QString& text, const CoordinateForm& form, MsgKind formatBoxKind)
{
    const auto refuse = [](const QString& message, MsgKind kind = MsgKind::Error) {
        MessageDlg(message, kind, mbOK);
        return true;
    };
    long double sign = 0;
    if (!text.isEmpty() && text.at(0) == form.positive)
        sign = 1;
    else if (!text.isEmpty() && text.at(0) == form.negative)
        sign = -1;
    else
        return refuse(form.badLetter, formatBoxKind);

    // Degrees, then minutes and tenths around the separator position, which is not read.
    const int minutesAt = form.degreeDigits + 2; // 0-based index of the first minute digit
    const int tenthsAt = minutesAt + 3;
    if (text.size() <= tenthsAt)
        return refuse(form.badDigits, formatBoxKind);
    const auto degrees = ReadDigits(text.mid(1, form.degreeDigits));
    const auto tenths = ReadDigits(text.mid(minutesAt, 2) + text.at(tenthsAt));
    if (!degrees || !tenths)
        return refuse(form.badDigits, formatBoxKind);

    const long double value = RoundToReal48(sign * (*degrees + *tenths / 10.0L / 60.0L));
    if (value < -form.limit || value > form.limit)
        return refuse(form.outOfRange);
    result = value;
    return false;
}
} // namespace

long double LongitudeDifferenceInRange(long double difference)
{
    // fmod is exact, and so is every step of adding or subtracting 360 while the difference
    // stays below 2^67 (its last place is then at most 8, of which 360 is a multiple): the
    // one step and the turn-by-turn steps give the same bits there. Beyond it one step still
    // ends, where the turns by one would not.
    long double reduced = std::fmod(difference, 360.0L);
    if (reduced > 180)
        reduced -= 360;
    else if (reduced <= -180)
        reduced += 360;
    // A whole number of turns taken off leaves +0, whichever side it came from.
    if (reduced == 0 && difference != 0)
        reduced = 0;
    return reduced;
}

long double DegreesPerRadian()
{
    static const long double value = RoundToReal48(57.29577951L);
    return value;
}

Real48 ArcCos(Real48 x)
{
    const long double v = x;
    if (v == 0)
        return pi / 2;
    if (v <= -1)
        return pi;
    if (v >= 1)
        return 0.0L;
    long double result = RoundToReal48(std::atan(std::sqrt(1 - v * v) / v));
    if (v < 0)
        result = RoundToReal48(result + pi);
    return result;
}

void DistanceAndBearing(Real48 lat1, Real48 long1, Real48 lat2, Real48 long2, Real48& distance,
                        Real48& bearing)
{
    const long double k = DegreesPerRadian();
    const long double deltaLong = long2.toLongDouble() - long1.toLongDouble();
    const long double phi1 = RoundToReal48(lat1 / k);
    const long double phi2 = RoundToReal48(lat2 / k);
    const long double lambda = RoundToReal48(deltaLong / k);

    const long double s =
        RoundToReal48(std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(lambda));
    const long double c = ArcCos(s);

    long double course = 0;
    const long double divisor = std::sin(c) * std::cos(phi1);
    if (divisor != 0) {
        // Beyond -1..1 the inverse cosine takes the end values; clamping first keeps a
        // near-zero divisor from overflowing the 6-byte real.
        const long double q =
            std::clamp((std::sin(phi2) - std::sin(phi1) * std::cos(c)) / divisor, -2.0L, 2.0L);
        course = RoundToReal48(ArcCos(RoundToReal48(q)) * k);
    }

    if (LongitudeDifferenceInRange(deltaLong) < 0)
        course = 360 - course;

    bearing = course;
    distance = c * k * 60;
}

QString LatitudeToText(Real48 latitude)
{
    return CoordinateToText(latitude, QLatin1Char('N'), QLatin1Char('S'), 2);
}

QString LongitudeToText(Real48 longitude)
{
    return CoordinateToText(longitude, QLatin1Char('E'), QLatin1Char('W'), 3);
}

bool TextToLatitude(Real48& latitude, const QString& text, MsgKind formatBoxKind)
{
    static const CoordinateForm form{
        QLatin1Char('N'),
        QLatin1Char('S'),
        2,
        90,
        QStringLiteral("Bad Latitude specifying: it most have a N or a S in the first character"),
        QStringLiteral("Bad Latitude specifying: the format most be N## ##.# (ex: N23 45.2)"),
        QStringLiteral("Latitude must be between N90 00.0 and S90 00.0")};
    return TextToCoordinate(latitude, text, form, formatBoxKind);
}

bool TextToLongitude(Real48& longitude, const QString& text, MsgKind formatBoxKind)
{
    static const CoordinateForm form{
        QLatin1Char('E'),
        QLatin1Char('W'),
        3,
        180,
        QStringLiteral("Bad Longitude specifying: it most have a E or a W in the first character"),
        QStringLiteral("Bad Logitude specifying: the format most be W### ##.# (ex: W056 12.7)"),
        QStringLiteral("Longitude must be between E180 00.0 and W180 00.0")};
    return TextToCoordinate(longitude, text, form, formatBoxKind);
}
