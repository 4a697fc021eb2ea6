#include "CoastlineText.h"

#include "CoastlineReals.h"
#include "Errors.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr int MaxLineLength = 255;
constexpr char EndOfFileMark = 26;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

constexpr long double PowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                       1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                       1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// A word as the platform's text-to-float conversion reads it: sign, digits, one decimal
// separator, digits, an optional exponent. The first "." of the word counts as the locale's
// decimal separator, which is what replacing it and then converting amounts to.
[[gnu::always_inline]] inline bool WordToFloat(std::string_view word, char decimalSeparator,
                                               long double& value)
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
[[gnu::always_inline]] inline long double DecimalToR48(uint64_t digits, int fractionDigits, bool negative)
{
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
[[gnu::always_inline]] inline uint64_t Load8(const char* p)
{
    uint64_t chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    return chunk;
}

// How many of the eight characters, from the first, are decimal digits (8 when all are),
// and their value. Borrows and carries only run upwards, so the bytes up to the first
// other character are judged and converted exactly.
[[gnu::always_inline]] inline int LeadingDigits(uint64_t chunk, uint64_t& value)
{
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
                                                bool& negative)
{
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

[[gnu::always_inline]] inline void NextWordInline(std::string_view S, int16_t Start, int16_t& WordStart,
                                                  int16_t& WordEnd)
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

// Any line: reads it at readPos and moves past it, then converts its words. Raises
// EConvertError, naming the word.
void ReadAnyLine(std::string_view text, size_t& readPos, QChar separator, long double& Latitude,
                 long double& Longitude, int16_t& Code)
{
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
// what ReadAnyLine gives; any other line, and the last few of the text, are
// left to that.
[[gnu::always_inline]] inline bool ReadPlainLine(std::string_view text, size_t& readPos,
                                                 long double& Latitude, long double& Longitude, int16_t& Code)
{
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
} // namespace

void NextWord(std::string_view S, int16_t Start, int16_t& WordStart, int16_t& WordEnd)
{
    NextWordInline(S, Start, WordStart, WordEnd);
}

bool ReadWdbTextLine(std::string_view text, size_t& readPos, QChar separator, long double& Latitude,
                     long double& Longitude, int16_t& Code)
{
    if (readPos >= text.size() || text[readPos] == EndOfFileMark)
        return false;
    if (!ReadPlainLine(text, readPos, Latitude, Longitude, Code))
        ReadAnyLine(text, readPos, separator, Latitude, Longitude, Code);
    return true;
}

bool WdbMemorySource::next(size_t size, std::string&, std::string_view& stretch)
{
    if (exhausted())
        return false;
    size_t end = text.size();
    if (end - position > size) {
        const size_t feed = text.find('\n', position + size);
        if (feed != std::string_view::npos)
            end = feed + 1;
    }
    stretch = text.substr(position, end - position);
    position = end;
    return true;
}

bool WdbFileSource::next(size_t size, std::string& buffer, std::string_view& stretch)
{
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
    stretch = buffer;
    return true;
}

void WdbFileSource::read(std::string& buffer, size_t bytes)
{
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
