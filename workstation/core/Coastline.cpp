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

#include <algorithm>
#include <condition_variable>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {
constexpr int MaxLineLength = 255;
constexpr char EndOfFileMark = 26;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Rounds an extended value to the nearest 6-byte real (40 significant bits, halves to
// even) by Veltkamp's split: multiplying by 2^24 + 1 and subtracting back leaves the value
// rounded to 64 - 24 bits, all in registers. A run rounds some two million values. The
// result comes as a double, which holds every 6-byte real exactly.
static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision expected");
[[gnu::always_inline]] inline double R48(long double value) {
    const long double scaled = value * 16777217.0L;
    const long double rounded = scaled - (scaled - value);
    // Within the 6-byte range the double holds it exactly; beyond it (and below its
    // smallest value, and for an overflow of the split) the slow road decides.
    const double result = double(rounded);
    uint64_t bits;
    std::memcpy(&bits, &result, sizeof bits);
    const unsigned exponent = unsigned(bits >> 52) & 0x7FF;
    if (exponent - (1023 - 128) > 254 && rounded != 0) {
        if (std::isnan(value))
            return double(value);
        return double(RoundToReal48(value));
    }
    return result;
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

constexpr double PowersOfTenD[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// digits / 10^fractionDigits as the conversion makes it (one extended division), stored as
// a 6-byte real. The double quotient is rounded once, to 53 bits; unless it lies within
// two of its last units of a point halfway between 6-byte reals, the extended quotient
// rounds to the same 6-byte real, which a double holds exactly. SSE division and integer
// rounding are much quicker than the coprocessor's.
[[gnu::always_inline]] inline long double DecimalToR48(uint64_t digits, int fractionDigits, bool negative) {
    if (digits < (uint64_t(1) << 53) && fractionDigits <= 22) {
        const double quotient = double(digits) / PowersOfTenD[fractionDigits];
        uint64_t bits;
        std::memcpy(&bits, &quotient, sizeof bits);
        constexpr uint64_t dropped = (uint64_t(1) << 13) - 1; // 53 - 40 bits
        constexpr uint64_t halfway = uint64_t(1) << 12;
        if ((bits & dropped) - (halfway - 1) > 2) {
            bits = (bits + halfway) & ~dropped; // a carry moves into the exponent as it should
            double rounded;
            std::memcpy(&rounded, &bits, sizeof rounded);
            return negative ? -static_cast<long double>(rounded) : static_cast<long double>(rounded);
        }
    }
    long double v = static_cast<long double>(static_cast<int64_t>(digits));
    if (fractionDigits > 0)
        v /= PowersOfTen[fractionDigits];
    return R48(negative ? -v : v);
}

// Eight characters at once, the first in the lowest byte.
[[gnu::always_inline]] inline uint64_t Load8(const char* p) {
    uint64_t chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    return chunk;
}

// How many of the eight characters, from the first, are decimal digits (8 when all are),
// and their value. Borrows and carries only run upwards, so the bytes up to the first
// other character are judged and converted exactly.
[[gnu::always_inline]] inline int LeadingDigits(uint64_t chunk, uint64_t& value) {
    constexpr uint64_t ones = 0x0101010101010101;
    const uint64_t digits = chunk - '0' * ones;
    const uint64_t other = (chunk | digits | (chunk + 0x46 * ones)) & (0x80 * ones);
    const int count = other == 0 ? 8 : __builtin_ctzll(other) / 8;
    if (count == 0) {
        value = 0;
        return 0;
    }
    // Leading zeros fill in from below, then pairs, fours and eights are combined.
    uint64_t v = digits << (8 * (8 - count));
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FF;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFF;
    value = (v * 10000 + (v >> 32)) & 0xFFFFFFFF;
    return count;
}

constexpr uint64_t PowersOfTenU[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// A decimal number of the shape the database is written in: an optional sign, up to seven
// digits, and one "." with up to seven digits. p may be read 17 characters on.
[[gnu::always_inline]] inline bool PlainDecimal(const char*& p, uint64_t& digits, int& fractionDigits,
                                                bool& negative) {
    negative = *p == '-';
    p += (*p == '-') | (*p == '+');
    uint64_t whole, fraction = 0;
    const int wholeDigits = LeadingDigits(Load8(p), whole);
    if (wholeDigits == 8)
        return false;
    p += wholeDigits;
    int count = 0;
    if (*p == '.') {
        ++p;
        count = LeadingDigits(Load8(p), fraction);
        if (count == 8)
            return false;
        p += count;
    }
    if (wholeDigits + count == 0)
        return false;
    digits = whole * PowersOfTenU[count] + fraction;
    fractionDigits = count;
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
// Any line: reads it at readPos and moves past it, then converts its words. Raises
// EConvertError, naming the word.
void ReadAnyLine(std::string_view text, size_t& readPos, QChar separator, long double& Latitude,
                 long double& Longitude, int16_t& Code) {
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
}

// A line of the usual shape: blanks, a code of up to five digits, blanks, two plain
// decimals, then blanks or the line's end, all within its first 48 characters. It gives
// what the general reading below gives; any other line, and the last few of the text, are
// left to that.
[[gnu::always_inline]] inline bool ReadPlainLine(std::string_view text, size_t& readPos, long double& Latitude,
                                                long double& Longitude, int16_t& Code) {
    constexpr long Reach = 48;
    if (text.size() - readPos < size_t(Reach + 24))
        return false;
    const char* const begin = text.data() + readPos;
    const char* const limit = begin + Reach;
    const char* p = begin;
    // Stops at limit, where nothing usual is left to read.
    const auto skipBlanks = [&] {
        while (p < limit && IsBlank(*p))
            ++p;
        return p < limit;
    };
    if (!skipBlanks())
        return false;
    const bool negativeCode = *p == '-';
    p += (*p == '-') | (*p == '+');
    uint64_t code;
    const int codeDigits = LeadingDigits(Load8(p), code);
    p += codeDigits;
    if (codeDigits == 0 || codeDigits > 5 || !IsBlank(*p) || !skipBlanks())
        return false;
    uint64_t latitudeDigits, longitudeDigits;
    int latitudeFraction, longitudeFraction;
    bool latitudeNegative, longitudeNegative;
    if (!PlainDecimal(p, latitudeDigits, latitudeFraction, latitudeNegative) || !IsBlank(*p) || !skipBlanks())
        return false;
    if (!PlainDecimal(p, longitudeDigits, longitudeFraction, longitudeNegative))
        return false;
    if (p[0] == '\r' && p[1] == '\n') {
        p += 2;
    } else {
        if (!IsBlank(*p) && *p != '\r' && *p != '\n' && *p != EndOfFileMark)
            return false;
        // The rest of the line is ignored.
        const char* const stop = text.data() + text.size();
        while (p < stop && *p != '\r' && *p != '\n' && *p != EndOfFileMark)
            ++p;
        if (p < stop && *p == '\r')
            ++p;
        if (p < stop && *p == '\n')
            ++p;
    }
    readPos = size_t(p - text.data());
    Latitude = DecimalToR48(latitudeDigits, latitudeFraction, latitudeNegative);
    Longitude = DecimalToR48(longitudeDigits, longitudeFraction, longitudeNegative);
    const int32_t value = int32_t(code);
    Code = static_cast<int16_t>(negativeCode ? -value : value);
    return true;
}


// The next line of text at readPos, false at its end (or at a character 26).
[[gnu::always_inline]] inline bool ReadLineAt(std::string_view text, size_t& readPos, QChar separator,
                                              long double& Latitude, long double& Longitude, int16_t& Code) {
    if (readPos >= text.size() || text[readPos] == EndOfFileMark)
        return false;
    if (!ReadPlainLine(text, readPos, Latitude, Longitude, Code))
        ReadAnyLine(text, readPos, separator, Latitude, Longitude, Code);
    return true;
}
// The previous point of a drawing; it has no value before the first start point.
// The previous point of a drawing; it has no value before the first start point. Its
// values are 6-byte reals, which doubles hold exactly and the coprocessor loads quickly.
struct WdbTrack {
    double prevX = 0, prevY = 0, prevLong = 0;
    bool hasPrevious = false;
};

struct WdbGeometry {
    double width;
    long double fullTurn, scale;
};

// A line that reaches beyond the pixel limit, cut where it leaves the square of the limit
// (the picture lies well inside it), so that its course over the picture stays. False when
// the line misses the square.
[[gnu::noinline]] bool CutAtPixelLimit(long double& x1, long double& y1, long double& x2, long double& y2) {
    constexpr long double limit = PixelLimit;
    const long double dx = x2 - x1, dy = y2 - y1;
    long double enter = 0, leave = 1;
    // Each side of the square as p * t <= q along the line x1 + t dx, y1 + t dy.
    const long double sides[4][2] = {{-dx, x1 + limit}, {dx, limit - x1}, {-dy, y1 + limit}, {dy, limit - y1}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            if (q < 0)
                return false;
        } else if (p < 0) {
            enter = std::max(enter, q / p);
        } else {
            leave = std::min(leave, q / p);
        }
    }
    if (enter > leave)
        return false;
    const long double fromX = x1, fromY = y1;
    x1 = std::clamp(RoundHalfEven(fromX + enter * dx), -limit, limit);
    y1 = std::clamp(RoundHalfEven(fromY + enter * dy), -limit, limit);
    x2 = std::clamp(RoundHalfEven(fromX + leave * dx), -limit, limit);
    y2 = std::clamp(RoundHalfEven(fromY + leave * dy), -limit, limit);
    return true;
}

// Adds the line with its ends rounded to whole pixels.
[[gnu::always_inline]] inline void AddRoundedLine(std::vector<QLineF>& lines, long double x1, long double y1,
                                                  long double x2, long double y2) {
    x1 = RoundHalfEven(x1);
    y1 = RoundHalfEven(y1);
    x2 = RoundHalfEven(x2);
    y2 = RoundHalfEven(y2);
    constexpr long double limit = PixelLimit;
    if (!(std::fabs(x1) <= limit && std::fabs(y1) <= limit && std::fabs(x2) <= limit && std::fabs(y2) <= limit) &&
        !CutAtPixelLimit(x1, y1, x2, y2))
        return;
    lines.emplace_back(qreal(x1), qreal(y1), qreal(x2), qreal(y2));
}

// One point of the drawing: the wrap, then a start point picks the pen and a continuation
// point draws the step from the previous point. addLine receives the ends unrounded. All
// arithmetic is extended; the doubles only hold 6-byte reals.
template <typename AddLine, typename SelectPen>
[[gnu::always_inline]] inline void StepTo(WdbTrack& track, const WdbGeometry& map, int16_t code, double longitude,
                                          double x, double y, AddLine&& addLine, SelectPen&& selectPen) {
    double prevX = track.prevX;
    const double prevY = track.prevY;
    const double width = map.width;
    const long double scale = map.scale;
    const long double S = map.fullTurn;
    if (x <= 0) {
        x = R48(x + S);
        prevX = R48(prevX + S);
    } else if (x > width) {
        x = R48(x - S);
        prevX = R48(prevX - S);
    }
    if (code > 500) {
        selectPen(code);
        track = {x, y, longitude, true};
        return;
    }
    // Before the first start point there is nothing to continue from.
    if (!track.hasPrevious) {
        track.prevX = prevX;
        return;
    }
    const long double dLong = R48(static_cast<long double>(longitude) - track.prevLong);
    const long double A = std::fabs(dLong * scale);
    const long double B = std::fabs(static_cast<long double>(prevX) - x);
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
    track = {x, y, longitude, true};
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
    try {
        if (!ReadLineAt(text, readPos, LocaleSettings::current().DecimalSeparator, latitude, longitude, Code))
            return false;
    } catch (...) {
        ++lineCount;
        throw;
    }
    ++lineCount;
    Latitude = latitude;
    Longitude = longitude;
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
    AddRoundedLine(pending, x1, y1, x2, y2);
}

void TWdbDrawing::flush() {
    if (painter && !pending.empty()) {
        painter->drawLines(pending.data(), int(pending.size()));
        if (batchDrawn)
            batchDrawn(pen, pending.data(), int(pending.size()));
    }
    pending.clear();
}

void TWdbDrawing::drawNow(const QLineF* lines, size_t count) {
    flush();
    if (painter && count > 0) {
        painter->drawLines(lines, int(count));
        if (batchDrawn)
            batchDrawn(pen, lines, int(count));
    }
}

void TWdbDrawing::drawPoint(int16_t code, long double longitude, long double x, long double y) {
    // All 6-byte reals: exact as doubles.
    WdbTrack track{double(prevX), double(prevY), double(prevLong), hasPrevious};
    StepTo(
        track, {double(width), fullTurn, scale}, code, double(longitude), double(x), double(y),
        [this](long double x1, long double y1, long double x2, long double y2) { addLine(x1, y1, x2, y2); },
        [this](int16_t startCode) { SelectWdbPen(startCode); });
    prevX = track.prevX;
    prevY = track.prevY;
    prevLong = track.prevLong;
    hasPrevious = track.hasPrevious;
}

void TWdbDrawing::OpenWdbText(std::string_view source) {
    text = source;
    readPos = 0;
}

namespace {
// One point as drawing needs it: its code, its longitude and its place on the picture before
// the wrap, all 6-byte reals, which doubles hold exactly.
struct WdbPoint {
    double x, y, longitude;
    int16_t code;
};

// A start point of a layer, which changes the pen unless it has that colour already.
struct WdbPenChange {
    uint32_t line; // from the chunk's first line
    uint32_t linesBefore; // how many of the chunk's drawn lines come before it
    int16_t code;
};

// A stretch of whole lines of the text, read and projected apart from the others. A step
// depends on the previous point alone, which for all but the first line lies in the
// stretch too: so the lines to draw from the second line on are worked out here as well,
// provided a start point came before.
struct alignas(64) WdbChunk { // apart from its neighbours' cache lines: each reader writes its own
    std::string storage;        // the stretch's text when it comes from a file
    std::string_view text;      // the stretch
    std::vector<WdbPoint> points;
    std::exception_ptr failure; // raised by the line after the last point
    std::exception_ptr readFailure; // raised by reading the stretch itself
    bool endMark = false;       // a character 26 ended the text within the stretch
    size_t steppedLines = 0;    // points whose steps below are worked out, from the first
    std::vector<QLineF> lines;
    std::vector<WdbPenChange> penChanges;
    WdbTrack track; // after the last stepped point
    size_t index = 0;
    bool ready = false;

    // Ready for another stretch; what it held is let go, the room kept unless it grew large.
    void reset() {
        constexpr size_t keptBytes = 1 << 20;
        if (storage.capacity() > keptBytes)
            std::string().swap(storage);
        storage.clear();
        text = {};
        points.clear();
        lines.clear();
        penChanges.clear();
        if (points.capacity() > keptBytes / sizeof(WdbPoint))
            std::vector<WdbPoint>().swap(points);
        if (lines.capacity() > keptBytes / sizeof(QLineF))
            std::vector<QLineF>().swap(lines);
        failure = nullptr;
        readFailure = nullptr;
        endMark = false;
        steppedLines = 0;
        track = {};
        ready = false;
    }
};

struct WdbProjection {
    QChar separator;
    long double scale, centerLat, centerLong, halfWidth, halfHeight;
    WdbGeometry geometry;
};

void ReadChunk(WdbChunk& chunk, const WdbProjection& map) {
    const std::string_view text = chunk.text;
    chunk.points.reserve(text.size() / 16);
    chunk.lines.reserve(text.size() / 16);
    size_t position = 0;
    bool stepping = true;
    WdbTrack& track = chunk.track;
    const auto addLine = [&chunk](long double x1, long double y1, long double x2, long double y2) {
        AddRoundedLine(chunk.lines, x1, y1, x2, y2);
    };
    const auto selectPen = [&chunk](int16_t code) {
        const int layer = code / 1000;
        if (layer >= 1 && layer <= 8)
            chunk.penChanges.push_back(
                {uint32_t(chunk.points.size() - 1), uint32_t(chunk.lines.size()), code});
    };
    try {
        long double latitude, longitude;
        int16_t code;
        while (position < text.size()) {
            if (!ReadLineAt(text, position, map.separator, latitude, longitude, code)) {
                chunk.endMark = true;
                break;
            }
            const double y = R48(-(latitude - map.centerLat) * map.scale + map.halfHeight);
            const double x = R48((longitude - map.centerLong) * map.scale + map.halfWidth);
            chunk.points.push_back({x, y, double(longitude), code});
            if (!stepping)
                continue;
            // A step that fails is left to the drawing, which raises it in its turn.
            try {
                if (chunk.points.size() == 1) {
                    // The first point as the previous one of the second: only its own wrap.
                    double wrapped = x;
                    if (x <= 0)
                        wrapped = R48(x + map.geometry.fullTurn);
                    else if (x > map.geometry.width)
                        wrapped = R48(x - map.geometry.fullTurn);
                    track = {wrapped, y, double(longitude), true};
                } else {
                    StepTo(track, map.geometry, code, double(longitude), x, y, addLine, selectPen);
                }
                chunk.steppedLines = chunk.points.size();
            } catch (...) {
                stepping = false;
            }
        }
    } catch (...) {
        chunk.failure = std::current_exception();
    }
}
} // namespace

// Where the stretches come from: text in memory, or a file read a block at a time so that
// a database of any size is never held whole.
struct WdbSource {
    virtual ~WdbSource() = default;
    // The next stretch of whole lines, of some size bytes or more, into chunk.text; false at
    // the end. A line feed always ends a line, so a stretch ends after one.
    virtual bool next(size_t size, WdbChunk& chunk) = 0;
    virtual bool exhausted() const = 0;
};

namespace {
class WdbMemorySource final : public WdbSource {
  public:
    explicit WdbMemorySource(std::string_view source) : text(source) {}

    bool next(size_t size, WdbChunk& chunk) override {
        if (exhausted())
            return false;
        size_t end = text.size();
        if (end - position > size) {
            const size_t feed = text.find('\n', position + size);
            if (feed != std::string_view::npos)
                end = feed + 1;
        }
        chunk.text = text.substr(position, end - position);
        position = end;
        return true;
    }
    bool exhausted() const override { return position >= text.size(); }

  private:
    std::string_view text;
    size_t position = 0;
};

class WdbFileSource final : public WdbSource {
  public:
    WdbFileSource(QFile& source, const QString& sourcePath) : file(source), path(sourcePath) {}

    bool next(size_t size, WdbChunk& chunk) override {
        std::string& buffer = chunk.storage;
        buffer.assign(carry);
        size_t searched = carry.size(); // no line feed before this
        carry.clear();
        size_t feed = std::string::npos;
        // Up to the size, then on in blocks while no line has ended.
        while (!atEnd) {
            read(buffer, buffer.size() < size ? size - buffer.size() : ChunkStep);
            if (buffer.size() < size && !atEnd)
                continue;
            feed = std::string_view(buffer).substr(searched).rfind('\n');
            if (feed != std::string::npos) {
                feed += searched;
                break;
            }
            searched = buffer.size();
        }
        if (buffer.empty())
            return false;
        if (feed != std::string::npos && feed + 1 < buffer.size()) {
            carry.assign(buffer, feed + 1);
            buffer.resize(feed + 1);
        }
        chunk.text = buffer;
        return true;
    }
    bool exhausted() const override { return atEnd && carry.empty(); }

    static constexpr size_t ChunkStep = 64 * 1024;

  private:
    void read(std::string& buffer, size_t bytes) {
        const size_t old = buffer.size();
        buffer.resize(old + bytes);
        const qint64 got = file.read(buffer.data() + old, qint64(bytes));
        if (got < 0) {
            buffer.resize(old);
            atEnd = true;
            throw EInOutError(100, QStringLiteral("Disk read error: %1").arg(QDir::toNativeSeparators(path)));
        }
        buffer.resize(old + size_t(got));
        if (got == 0)
            atEnd = true;
    }

    QFile& file;
    QString path;
    std::string carry; // the start of the line that the last stretch cut
    bool atEnd = false;
};

// Reading and projecting are the same for every line, so stretches of the database are
// read on other cores while the lines before them are drawn here in order. Only a few
// stretches are held at a time: each one is let go once drawn, and the readers wait while
// they are that far ahead. The first stretches are short so that drawing starts early.
constexpr size_t FirstChunkBytes = 4 * 1024;
constexpr size_t ChunkBytes = WdbFileSource::ChunkStep;
constexpr unsigned MaxReaders = 3;
constexpr size_t HeldChunks = 16;

class WdbReaders final {
  public:
    WdbReaders(WdbSource& textSource, const WdbProjection& projection) : source(textSource), map(projection) {
        // The readers compute in this thread's rounding and precision.
        std::fegetenv(&environment);
    }
    ~WdbReaders() {
        {
            const std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        changed.notify_all();
        for (std::thread& thread : threads)
            thread.join();
    }
    WdbReaders(const WdbReaders&) = delete;
    WdbReaders& operator=(const WdbReaders&) = delete;

    // The next stretch in order once it is read, or null after the last; this thread helps
    // with the reading meanwhile. The stretch stays until release().
    WdbChunk* next() {
        std::unique_lock<std::mutex> guard(lock);
        while (handed < total) {
            WdbChunk& chunk = chunks[handed % HeldChunks];
            if (chunk.ready && chunk.index == handed)
                return &chunk;
            if (!readOne(guard))
                changed.wait(guard);
            else if (!readersStarted && !source.exhausted())
                startReaders();
        }
        return nullptr;
    }

    // The stretch that next() gave has been drawn.
    void release() {
        {
            const std::lock_guard<std::mutex> guard(lock);
            chunks[handed % HeldChunks].reset();
            ++handed;
        }
        changed.notify_all();
    }

  private:
    // Claims the next stretch and reads it, the lock let go meanwhile; false when none may be
    // claimed now.
    bool readOne(std::unique_lock<std::mutex>& guard) {
        if (stopping || claimed >= total || claimed >= handed + HeldChunks)
            return false;
        const size_t index = claimed++;
        WdbChunk& chunk = chunks[index % HeldChunks];
        chunk.reset();
        chunk.index = index;
        bool read = false;
        try {
            read = source.next(size, chunk);
        } catch (...) {
            chunk.readFailure = std::current_exception();
            read = true;
        }
        size = std::min(2 * size, ChunkBytes);
        if (!read) {
            total = index;
            changed.notify_all();
            return true;
        }
        if (chunk.readFailure) {
            total = index + 1;
        } else {
            guard.unlock();
            ReadChunk(chunk, map);
            guard.lock();
            // Nothing after a failure or an end mark is drawn.
            if (chunk.failure || chunk.endMark)
                total = std::min(total, index + 1);
        }
        chunk.ready = true;
        changed.notify_all();
        return true;
    }

    void startReaders() {
        readersStarted = true;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned readers = std::min(MaxReaders, cores - 1);
        // Without a thread, this one reads what is left.
        try {
            threads.reserve(readers);
            for (unsigned i = 0; i < readers; ++i)
                threads.emplace_back([this] {
                    std::fesetenv(&environment);
                    std::unique_lock<std::mutex> guard(lock);
                    while (!stopping && claimed < total)
                        if (!readOne(guard))
                            changed.wait(guard);
                });
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
    }

    WdbSource& source;
    WdbProjection map;
    std::array<WdbChunk, HeldChunks> chunks;
    std::mutex lock;
    std::condition_variable changed;
    size_t size = FirstChunkBytes;
    size_t claimed = 0;                                     // stretches taken by a reader
    size_t handed = 0;                                      // the stretch being drawn
    size_t total = std::numeric_limits<size_t>::max();      // known once the source has ended
    bool stopping = false;
    bool readersStarted = false;
    std::fenv_t environment;
    std::vector<std::thread> threads;
};
} // namespace

void TWdbDrawing::DrawWdbText(std::string_view source) {
    OpenWdbText(source);
    WdbMemorySource stretches(source);
    drawStretches(stretches);
    readPos = source.size();
}

void TWdbDrawing::drawStretches(WdbSource& source) {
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
        // The gauge ends at 100 however long the database is.
        const auto linesDone = [&](long count) {
            lineCount = count;
            while (lineCount >= nextGaugeLine) {
                nextGaugeLine = steps[size_t(++gaugeValue) + 1];
                if (gaugeChanged)
                    gaugeChanged(gaugeValue);
            }
        };
        const auto drawOne = [&](const WdbPoint& point) {
            drawPoint(point.code, point.longitude, point.x, point.y);
            linesDone(lineCount + 1);
        };
        WdbReaders readers(source, {LocaleSettings::current().DecimalSeparator, scale, centerLat, centerLong,
                                    width / 2.0L, halfHeight, {double(width), fullTurn, scale}});
        while (const WdbChunk* chunk = readers.next()) {
            const long base = lineCount;
            size_t next = 0;
            if (!chunk->points.empty()) {
                drawOne(chunk->points[0]);
                next = 1;
            }
            if (hasPrevious && chunk->steppedLines > 1) {
                // In line order: the lines before each pen change are drawn with the pen before it.
                size_t linesTaken = 0;
                for (const WdbPenChange& change : chunk->penChanges) {
                    drawNow(chunk->lines.data() + linesTaken, change.linesBefore - linesTaken);
                    linesTaken = change.linesBefore;
                    linesDone(base + long(change.line));
                    SelectWdbPen(change.code);
                }
                drawNow(chunk->lines.data() + linesTaken, chunk->lines.size() - linesTaken);
                linesDone(base + long(chunk->steppedLines));
                prevX = chunk->track.prevX;
                prevY = chunk->track.prevY;
                prevLong = chunk->track.prevLong;
                next = chunk->steppedLines;
            }
            for (; next < chunk->points.size(); ++next)
                drawOne(chunk->points[next]);
            if (chunk->failure) {
                ++lineCount; // the line that failed was read
                std::rethrow_exception(chunk->failure);
            }
            if (chunk->readFailure)
                std::rethrow_exception(chunk->readFailure);
            if (chunk->endMark)
                break;
            readers.release();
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
    WdbFileSource stretches(file, path);
    drawStretches(stretches);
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
