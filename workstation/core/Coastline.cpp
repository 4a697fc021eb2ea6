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

#include <cmath>
#include <limits>

namespace {
constexpr int MaxLineLength = 255;
constexpr char EndOfFileMark = 26;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Rounds an extended value to the nearest 6-byte real (40 significant bits, halves to
// even) by Veltkamp's split: multiplying by 2^24 + 1 and subtracting back leaves the value
// rounded to 64 - 24 bits. A run rounds some two million values; going through Real48 and the
// floating-point environment each time would cost more than the parsing itself.
static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision expected");
[[gnu::always_inline]] inline long double R48(long double value) {
    const long double magnitude = std::fabs(value);
    // Beyond the 6-byte range (and below its smallest value) the slow road decides.
    if (magnitude >= 0x1p126L || (magnitude < 0x1p-127L && magnitude != 0))
        return RoundToReal48(value);
    const long double scaled = value * 16777217.0L;
    return scaled - (scaled - value);
}

// Round to the nearest whole number, halves to even, without the floating-point
// environment round trip of nearbyintl: adding 2^63 leaves no fraction bits in the
// 64-bit mantissa, so the addition itself rounds (in the default rounding mode).
[[gnu::always_inline]] inline long double RoundHalfEven(long double value) {
    constexpr long double big = 0x1p63L;
    if (!(std::fabs(value) < big))
        return value; // already whole, or not a number
    const long double sum = value >= 0 ? value + big : value - big;
    return value >= 0 ? sum - big : sum + big;
}

constexpr long double PowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                       1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                       1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// A word as the platform's text-to-float conversion reads it: sign, digits, one decimal
// separator, digits, an optional exponent. The first "." of the word counts as the locale's
// decimal separator, which is what replacing it and then converting amounts to.
[[gnu::always_inline]] inline bool WordToFloat(std::string_view word, char decimalSeparator,
                                               long double& value) {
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
            if (significant < 18) {
                if (mantissa != 0 || c != '0')
                    ++significant;
                mantissa = mantissa * 10 + uint64_t(c - '0');
                if (seenPoint)
                    --exponent10;
            } else if (!seenPoint) {
                ++exponent10; // digits beyond 18 only scale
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
    long double v = static_cast<long double>(static_cast<int64_t>(mantissa)); // below 10^18: one load
    if (exponent10 < 0 && exponent10 >= -27)
        v /= PowersOfTen[-exponent10];
    else if (exponent10 > 0 && exponent10 <= 27)
        v *= PowersOfTen[exponent10];
    else if (exponent10 != 0 && mantissa != 0) {
        v *= std::pow(10.0L, static_cast<long double>(exponent10));
        if (!std::isfinite(v))
            return false;
    }
    value = negative ? -v : v;
    return true;
}

// A word as the platform's text-to-integer conversion reads it: sign, then decimal digits
// or "$" and hexadecimal digits, within 32 bits.
bool WordToInteger(std::string_view word, int32_t& value) {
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

// The progress adds 100 / 180844 per line in 6-byte reals, the same sequence on every run:
// the line count at which its rounded value first reaches each gauge value is worked out
// once, so a run compares one number per line.
const std::array<long, 102>& GaugeSteps() {
    static const std::array<long, 102> steps = [] {
        std::array<long, 102> lineAt{};
        lineAt.fill(std::numeric_limits<long>::max());
        long double progress = 0;
        int value = 0;
        for (long line = 1; value < 100; ++line) {
            progress = R48(progress + 100.0L / WdbLinesAssumed);
            while (value < 100 && RoundHalfEven(progress) >= value + 1)
                lineAt[size_t(++value)] = line;
        }
        return lineAt;
    }();
    return steps;
}

// The word as the conversion received it, with its first "." replaced, for the message.
QString ConvertedWord(std::string_view word, QChar decimalSeparator) {
    QString text = QString::fromLatin1(word.data(), qsizetype(word.size()));
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text[dot] = decimalSeparator;
    return text;
}

[[gnu::always_inline]] inline void NextWordInline(std::string_view S, int16_t Start, int16_t& WordStart,
                                                  int16_t& WordEnd) {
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
} // namespace

void NextWord(std::string_view S, int16_t Start, int16_t& WordStart, int16_t& WordEnd) {
    NextWordInline(S, Start, WordStart, WordEnd);
}

TWdbDrawing::TWdbDrawing(QImage& picture, const std::array<QColor, 9>& layerColors, QColor penColor)
    : image(picture), colors(layerColors), pen(penColor) {
    pending.reserve(4096);
}

TWdbDrawing::~TWdbDrawing() {
    delete painter;
}

bool TWdbDrawing::ReadWdbLine(Real48& Latitude, Real48& Longitude, int16_t& Code) {
    long double latitude = 0, longitude = 0;
    if (!readLine(latitude, longitude, Code))
        return false;
    Latitude = latitude;
    Longitude = longitude;
    return true;
}

bool TWdbDrawing::readLine(long double& Latitude, long double& Longitude, int16_t& Code) {
    if (readPos >= text.size() || text[readPos] == EndOfFileMark)
        return false;
    size_t end = readPos;
    // Carriage return, line feed and the end mark all lie below 27; so do tabs, hence the second look.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) > 26 ||
                                 (text[end] != '\r' && text[end] != '\n' && text[end] != EndOfFileMark)))
        ++end;
    const std::string_view line = text.substr(readPos, std::min<size_t>(end - readPos, MaxLineLength));
    if (end < text.size() && text[end] == '\r')
        ++end;
    if (end < text.size() && text[end] == '\n')
        ++end;
    readPos = end;
    ++lineCount;

    int16_t start1, end1, start2, end2, start3, end3;
    NextWordInline(line, 1, start1, end1);
    NextWordInline(line, int16_t(end1 + 1), start2, end2);
    NextWordInline(line, int16_t(end2 + 1), start3, end3);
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
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value")
                                .arg(ConvertedWord(latitudeWord, separator)));
    Latitude = R48(value);
    if (!WordToFloat(longitudeWord, decimal, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value")
                                .arg(ConvertedWord(longitudeWord, separator)));
    Longitude = R48(value);
    int32_t code = 0;
    if (!WordToInteger(codeWord, code))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value")
                                .arg(QString::fromLatin1(codeWord.data(), qsizetype(codeWord.size()))));
    Code = static_cast<int16_t>(code); // a 16-bit code keeps the low bits, as the stored type does
    return true;
}

void TWdbDrawing::SelectWdbPen(int16_t Code) {
    const int layer = Code / 1000;
    if (layer < 1 || layer > 8 || colors[size_t(layer)] == pen)
        return;
    flush();
    pen = colors[size_t(layer)];
    if (painter)
        painter->setPen(QPen(pen, 0));
}

[[gnu::always_inline]] inline void TWdbDrawing::addLine(long double x1, long double y1, long double x2,
                                                        long double y2) {
    pending.emplace_back(qreal(RoundHalfEven(x1)), qreal(RoundHalfEven(y1)), qreal(RoundHalfEven(x2)),
                         qreal(RoundHalfEven(y2)));
}

void TWdbDrawing::flush() {
    if (painter && !pending.empty()) {
        painter->drawLines(pending.data(), int(pending.size()));
        if (batchDrawn)
            batchDrawn(pen, pending);
    }
    pending.clear();
}

void TWdbDrawing::drawPoint(int16_t code, long double latitude, long double longitude) {
    long double y = R48(-(latitude - centerLat) * scale + halfHeight);
    long double x = R48((longitude - centerLong) * scale + width / 2.0L);
    const long double S = fullTurn;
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
    // A step across the 180th meridian is drawn twice, leaving each side of the picture.
    // That pair only fits the step when both points were wrapped alike: on a regional map
    // the two lines would streak across the whole picture, and on a map with the meridian
    // inside it the step itself lies between the two points as they are. So the pair is
    // drawn when its length is the step's, else the direct line when that is, else nothing.
    const auto crossing = [&](long double pairShift) {
        const long double step = (std::fabs(dLong) > 180 ? 360 - std::fabs(dLong) : std::fabs(dLong)) * scale;
        const auto fits = [step](long double length) { return step - 1 < length && length < step + 1; };
        if (fits(std::fabs(x + pairShift - prevX))) {
            addLine(prevX, prevY, x + pairShift, y);
            addLine(prevX - pairShift, prevY, x, y);
        } else if (fits(B)) {
            addLine(prevX, prevY, x, y);
        }
    };
    if (dLong > 180 || (x > width && x > S)) {
        crossing(-S);
    } else if (dLong < -180 || (x < 0 && x < width - S)) {
        crossing(S);
    } else if (0 < prevX && prevX < width && 0 < x && x < width) {
        if (B - 1 < A && A < B + 1)
            addLine(prevX, prevY, x, y);
    } else if ((prevX < 0 && 0 < x) || (x < width && width < prevX) || (prevX < width && width < x) ||
               (x < 0 && 0 < prevX)) {
        if (A < B - 1 || A > B + 1) {
            const long double P = x > prevX ? prevX + S : x < prevX ? prevX - S : prevX;
            addLine(P, prevY, x, y);
        }
    }
    prevX = x;
    prevY = y;
    prevLong = longitude;
}

void TWdbDrawing::OpenWdbText(std::string_view source) {
    text = source;
    readPos = 0;
}

void TWdbDrawing::DrawWdbText(std::string_view source) {
    OpenWdbText(source);
    delete painter;
    painter = new QPainter(&image);
    painter->setPen(QPen(pen, 0));
    scale = MapScale;
    centerLat = MapCenterLat;
    centerLong = MapCenterLong;
    width = image.width();
    halfHeight = RoundHalfEven(image.height() / 2.0L);
    fullTurn = 360.0L * scale;
    const std::array<long, 102>& steps = GaugeSteps();
    gaugeValue = 0;
    nextGaugeLine = steps[1];
    try {
        long double latitude = 0, longitude = 0;
        int16_t code = 0;
        while (readLine(latitude, longitude, code)) {
            drawPoint(code, latitude, longitude);
            // The gauge ends at 100 however long the database is.
            while (lineCount >= nextGaugeLine) {
                nextGaugeLine = steps[size_t(++gaugeValue) + 1];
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

void TWdbDrawing::DrawWdbFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool missing = !file.exists();
        throw EInOutError(missing ? 2 : 5,
                          QStringLiteral("%1: %2").arg(missing ? QStringLiteral("File not found")
                                                               : QStringLiteral("File access denied"),
                                                       QDir::toNativeSeparators(path)));
    }
    // One read and parsing in place: the database is a few megabytes.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(100, QStringLiteral("Disk read error: %1").arg(QDir::toNativeSeparators(path)));
    DrawWdbText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

std::array<QColor, 9> SettingsLayerColors() {
    std::array<QColor, 9> colors;
    for (int layer = 1; layer <= MapLayerCount; ++layer)
        colors[size_t(layer)] = ToQColor(MapColors[layer]);
    return colors;
}

void DrawWdbFile(QImage& picture, const QString& Name, const std::function<void(int)>& gaugeChanged) {
    TWdbDrawing drawing(picture, SettingsLayerColors());
    drawing.gaugeChanged = gaugeChanged;
    drawing.DrawWdbFile(FindFileCaseInsensitive(ProgramFolder(), Name));
}
