#include "Coastline.h"

#include "AppPaths.h"
#include "Colors.h"
#include "Errors.h"
#include "LocaleSettings.h"
#include "MapState.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {
constexpr int MaxLineLength = 255;
constexpr char EndOfFileMark = 26;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Rounds an x87 extended value to the nearest 6-byte real by cutting its 64-bit mantissa to
// 40 bits in place. A run rounds some two million values; going through Real48 and the
// floating-point environment each time would cost more than the parsing itself.
static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision expected");
long double R48(long double value)
{
    uint64_t mantissa;
    uint16_t signExponent;
    std::memcpy(&mantissa, &value, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    const int exponent = int(signExponent & 0x7FFF) - 16383;
    // Zero, denormals, infinities and values beyond the 6-byte range take the slow road.
    if (exponent < -128 || exponent > 126 || !(mantissa >> 63))
        return RoundToReal48(value);
    constexpr uint64_t half = uint64_t(1) << 23;
    const uint64_t dropped = mantissa & ((half << 1) - 1);
    mantissa &= ~((half << 1) - 1);
    if (dropped > half || (dropped == half && (mantissa & (half << 1)))) {
        mantissa += half << 1;
        if (mantissa == 0) { // carried out of the top bit
            if (exponent == 126)
                return RoundToReal48(value);
            mantissa = uint64_t(1) << 63;
            ++signExponent;
        }
    }
    long double result;
    std::memcpy(&result, &mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&result) + 8, &signExponent, 2);
    return result;
}

constexpr long double PowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                       1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                       1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// A word as the platform's text-to-float conversion reads it: sign, digits, one decimal
// separator, digits, an optional exponent. The first "." of the word counts as the locale's
// decimal separator, which is what replacing it and then converting amounts to.
bool WordToFloat(std::string_view word, char decimalSeparator, long double& value)
{
    size_t i = 0;
    const size_t n = word.size();
    bool negative = false;
    if (i < n && (word[i] == '+' || word[i] == '-'))
        negative = word[i++] == '-';
    uint64_t mantissa = 0;
    int significant = 0;
    int exponent10 = 0;
    bool digits = false;
    bool seenPoint = false;
    bool seenDot = false;
    for (; i < n; ++i) {
        const char c = word[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (significant < 19) {
                if (mantissa != 0 || c != '0')
                    ++significant;
                mantissa = mantissa * 10 + uint64_t(c - '0');
                if (seenPoint)
                    --exponent10;
            } else if (!seenPoint) {
                ++exponent10; // digits beyond what 64 bits hold only scale
            }
        } else if (!seenPoint && (c == decimalSeparator || (c == '.' && !seenDot))) {
            seenPoint = true;
            seenDot = seenDot || c == '.';
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    if (i < n) {
        if (word[i] != 'e' && word[i] != 'E')
            return false;
        ++i;
        bool negativeExponent = false;
        if (i < n && (word[i] == '+' || word[i] == '-'))
            negativeExponent = word[i++] == '-';
        if (i == n)
            return false;
        int e = 0;
        for (; i < n; ++i) {
            if (word[i] < '0' || word[i] > '9')
                return false;
            e = std::min(e * 10 + (word[i] - '0'), 100000);
        }
        exponent10 += negativeExponent ? -e : e;
    }
    long double v = static_cast<long double>(mantissa);
    if (exponent10 < 0 && exponent10 >= -27)
        v /= PowersOfTen[-exponent10];
    else if (exponent10 > 0 && exponent10 <= 27)
        v *= PowersOfTen[exponent10];
    else if (exponent10 != 0 && mantissa != 0)
        v *= std::pow(10.0L, static_cast<long double>(exponent10));
    if (!std::isfinite(v))
        return false;
    value = negative ? -v : v;
    return true;
}

// A word as the platform's text-to-integer conversion reads it: sign, then decimal digits
// or "$" and hexadecimal digits, within 32 bits.
bool WordToInteger(std::string_view word, int32_t& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        negative = word[i++] == '-';
    int base = 10;
    if (i < word.size() && word[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == word.size())
        return false;
    int64_t v = 0;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * base + d;
        if (v > int64_t(std::numeric_limits<uint32_t>::max()))
            return false;
    }
    if (base == 10 && v > (negative ? int64_t(1) << 31 : std::numeric_limits<int32_t>::max()))
        return false;
    value = static_cast<int32_t>(negative ? -v : v);
    return true;
}

// The word as the conversion received it, with its first "." replaced, for the message.
QString ConvertedWord(std::string_view word, QChar decimalSeparator)
{
    QString text = QString::fromLatin1(word.data(), qsizetype(word.size()));
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text[dot] = decimalSeparator;
    return text;
}
} // namespace

void NextWord(std::string_view S, int16_t Start, int16_t& WordStart, int16_t& WordEnd)
{
    const int L = int(S.size());
    auto at = [&](int position) { return S[size_t(position - 1)]; };
    if (Start > L) {
        WordStart = Start;
        WordEnd = int16_t(Start - 1);
        return;
    }
    WordStart = Start;
    while (IsBlank(at(WordStart)) && WordStart < L)
        ++WordStart;
    WordEnd = WordStart;
    while (!IsBlank(at(WordEnd)) && WordEnd < L)
        ++WordEnd;
    if (IsBlank(at(WordEnd)))
        --WordEnd;
}

TWdbDrawing::TWdbDrawing(QImage& picture, const std::array<QColor, 9>& layerColors, QColor penColor)
    : image(picture), colors(layerColors), pen(penColor)
{
    pending.reserve(4096);
}

TWdbDrawing::~TWdbDrawing() { delete painter; }

bool TWdbDrawing::ReadWdbLine(Real48& Latitude, Real48& Longitude, int16_t& Code)
{
    long double latitude = 0, longitude = 0;
    if (!readLine(latitude, longitude, Code))
        return false;
    Latitude = latitude;
    Longitude = longitude;
    return true;
}

bool TWdbDrawing::readLine(long double& Latitude, long double& Longitude, int16_t& Code)
{
    if (readPos >= text.size() || text[readPos] == EndOfFileMark)
        return false;
    size_t end = readPos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != EndOfFileMark)
        ++end;
    const std::string_view line = text.substr(readPos, std::min<size_t>(end - readPos, MaxLineLength));
    if (end < text.size() && text[end] == '\r')
        ++end;
    if (end < text.size() && text[end] == '\n')
        ++end;
    readPos = end;
    ++lineCount;

    int16_t start1, end1, start2, end2, start3, end3;
    NextWord(line, 1, start1, end1);
    NextWord(line, int16_t(end1 + 1), start2, end2);
    NextWord(line, int16_t(end2 + 1), start3, end3);
    auto word = [&](int16_t from, int16_t to) {
        return to < from ? std::string_view() : line.substr(size_t(from - 1), size_t(to - from + 1));
    };
    const std::string_view codeWord = word(start1, end1);
    const std::string_view latitudeWord = word(start2, end2);
    const std::string_view longitudeWord = word(start3, end3);

    const QChar separator = LocaleSettings::current().DecimalSeparator;
    const char decimal = separator.unicode() < 128 ? char(separator.unicode()) : '.';
    long double value = 0;
    if (!WordToFloat(latitudeWord, decimal, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(ConvertedWord(latitudeWord, separator)));
    Latitude = R48(value);
    if (!WordToFloat(longitudeWord, decimal, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(ConvertedWord(longitudeWord, separator)));
    Longitude = R48(value);
    int32_t code = 0;
    if (!WordToInteger(codeWord, code))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(codeWord.data(), qsizetype(codeWord.size()))));
    Code = static_cast<int16_t>(code); // a 16-bit code keeps the low bits, as the stored type does
    return true;
}

void TWdbDrawing::SelectWdbPen(int16_t Code)
{
    const int layer = Code / 1000;
    if (layer < 1 || layer > 8 || colors[size_t(layer)] == pen)
        return;
    flush();
    pen = colors[size_t(layer)];
    if (painter)
        painter->setPen(QPen(pen, 0));
}

void TWdbDrawing::addLine(long double x1, long double y1, long double x2, long double y2)
{
    pending.emplace_back(qreal(std::nearbyint(x1)), qreal(std::nearbyint(y1)), qreal(std::nearbyint(x2)),
                         qreal(std::nearbyint(y2)));
}

void TWdbDrawing::flush()
{
    if (painter && !pending.empty())
        painter->drawLines(pending.data(), int(pending.size()));
    pending.clear();
}

void TWdbDrawing::drawPoint(int16_t code, long double latitude, long double longitude)
{
    const long double scale = MapScale;
    const long double width = image.width();
    const long double halfHeight = std::nearbyint(image.height() / 2.0L);
    long double y = R48(-(latitude - MapCenterLat.toLongDouble()) * scale + halfHeight);
    long double x = R48((longitude - MapCenterLong.toLongDouble()) * scale + width / 2.0L);
    const long double S = 360.0L * scale;
    if (x <= 0) {
        x = R48(x + S);
        prevX = R48(prevX + S);
    } else if (x > width) {
        x = R48(x - S);
        prevX = R48(prevX - S);
    }
    if (code > 500) {
        SelectWdbPen(code);
        prevX = x;
        prevY = y;
        prevLong = longitude;
        hasPrevious = true;
        return;
    }
    // Before the first start point there is nothing to continue from.
    if (!hasPrevious)
        return;
    const long double dLong = R48(longitude - prevLong);
    const long double A = std::fabs(dLong * scale);
    const long double B = std::fabs(prevX - x);
    if (dLong > 180 || (x > width && x > S)) {
        addLine(prevX, prevY, x - S, y);
        addLine(prevX + S, prevY, x, y);
    } else if (dLong < -180 || (x < 0 && x < width - S)) {
        addLine(prevX, prevY, x + S, y);
        addLine(prevX - S, prevY, x, y);
    } else if (0 < prevX && prevX < width && 0 < x && x < width) {
        if (B - 1 < A && A < B + 1)
            addLine(prevX, prevY, x, y);
    } else if ((prevX < 0 && 0 < x) || (x < width && width < prevX) || (prevX < width && width < x)
               || (x < 0 && 0 < prevX)) {
        if (A < B - 1 || A > B + 1) {
            const long double P = x > prevX ? prevX + S : x < prevX ? prevX - S : prevX;
            addLine(P, prevY, x, y);
        }
    }
    prevX = x;
    prevY = y;
    prevLong = longitude;
}

void TWdbDrawing::OpenWdbText(std::string_view source)
{
    text = source;
    readPos = 0;
}

void TWdbDrawing::DrawWdbText(std::string_view source)
{
    OpenWdbText(source);
    delete painter;
    painter = new QPainter(&image);
    painter->setPen(QPen(pen, 0));
    try {
        long double latitude = 0, longitude = 0;
        int16_t code = 0;
        while (readLine(latitude, longitude, code)) {
            drawPoint(code, latitude, longitude);
            progress = R48(progress + 100.0L / WdbLinesAssumed);
            // The gauge ends at 100 however long the database is.
            const int rounded = std::min(100, int(std::nearbyint(progress)));
            if (rounded != gaugeValue) {
                gaugeValue = rounded;
                if (gaugeChanged)
                    gaugeChanged(gaugeValue);
            }
        }
    } catch (...) {
        flush();
        delete painter;
        painter = nullptr;
        throw;
    }
    flush();
    delete painter;
    painter = nullptr;
}

void TWdbDrawing::DrawWdbFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool missing = !file.exists();
        throw EInOutError(missing ? 2 : 5, QStringLiteral("%1: %2").arg(missing ? QStringLiteral("File not found")
                                                                               : QStringLiteral("File access denied"),
                                                                       QDir::toNativeSeparators(path)));
    }
    // One read and parsing in place: the database is a few megabytes.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(100, QStringLiteral("Disk read error: %1").arg(QDir::toNativeSeparators(path)));
    DrawWdbText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

std::array<QColor, 9> SettingsLayerColors()
{
    std::array<QColor, 9> colors;
    for (int layer = 1; layer <= MapLayerCount; ++layer)
        colors[size_t(layer)] = ToQColor(MapColors[layer]);
    return colors;
}

void DrawWdbFile(QImage& picture, const QString& Name, const std::function<void(int)>& gaugeChanged)
{
    TWdbDrawing drawing(picture, SettingsLayerColors());
    drawing.gaugeChanged = gaugeChanged;
    drawing.DrawWdbFile(FindFileCaseInsensitive(ProgramFolder(), Name));
}
