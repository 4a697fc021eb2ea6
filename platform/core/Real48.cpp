#include "Real48.h"

#include "Errors.h"

#include <cstring>
#include <limits>

// Works on the bits of the x87 extended format: a 64-bit mantissa with its leading bit
// explicit, then 15 exponent bits biased by 16383 and the sign. Rounding to 40 significant
// bits drops the low 24 mantissa bits, which needs neither the floating-point environment
// nor the library's frexp and ldexp; stores of 6-byte reals are frequent.
static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision expected");

namespace {
constexpr int mantissaBits = 39;
constexpr int droppedBits = 64 - 1 - mantissaBits;
constexpr int extendedBias = 16383;
constexpr int realBias = 129;

struct Extended {
    uint64_t mantissa;
    uint16_t signExponent;
};

Extended BitsOf(long double value)
{
    Extended bits;
    std::memcpy(&bits.mantissa, &value, 8);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return bits;
}

long double FromBits(uint64_t mantissa, uint16_t signExponent)
{
    long double value = 0;
    std::memcpy(&value, &mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &signExponent, 2);
    return value;
}

// The nearest 6-byte real as its biased exponent (0 for zero) and 39 stored mantissa bits.
// Raises EOverflow beyond the largest one and for infinity; NaN stores as zero.
void Round(long double value, int& exponent, uint64_t& mantissa, bool& negative)
{
    const Extended bits = BitsOf(value);
    negative = (bits.signExponent & 0x8000) != 0;
    const int biased = bits.signExponent & 0x7FFF;
    exponent = 0;
    mantissa = 0;
    // Zero and the extended denormals lie far below the smallest 6-byte real; encodings
    // without the leading bit are no numbers to the coprocessor either.
    if (biased == 0 || (bits.mantissa >> 63) == 0)
        return;
    if (biased == 0x7FFF) {
        if ((bits.mantissa << 1) == 0)
            throw EOverflow(QStringLiteral("Floating point overflow"));
        return; // not a number
    }
    uint64_t kept = bits.mantissa >> droppedBits;
    const uint64_t dropped = bits.mantissa & ((uint64_t(1) << droppedBits) - 1);
    constexpr uint64_t halfway = uint64_t(1) << (droppedBits - 1);
    if (dropped > halfway || (dropped == halfway && (kept & 1)))
        ++kept;
    int e = biased - extendedBias + realBias;
    if (kept >> (mantissaBits + 1)) { // carried into the next power of two
        kept >>= 1;
        ++e;
    }
    if (e < 1)
        return; // below the smallest 6-byte real: zero
    if (e > 255)
        throw EOverflow(QStringLiteral("Floating point overflow"));
    exponent = e;
    mantissa = kept & ((uint64_t(1) << mantissaBits) - 1);
}

long double Value(int exponent, uint64_t mantissa, bool negative)
{
    if (exponent == 0)
        return 0.0L;
    const uint64_t full = (uint64_t(1) << 63) | (mantissa << droppedBits);
    const int biased = exponent - realBias + extendedBias;
    return FromBits(full, uint16_t(biased | (negative ? 0x8000 : 0)));
}
} // namespace

Real48& Real48::operator=(long double value)
{
    int exponent;
    uint64_t mantissa;
    bool negative;
    Round(value, exponent, mantissa, negative);
    data.fill(0);
    if (exponent == 0)
        return *this;
    data[0] = static_cast<uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
        data[i] = static_cast<uint8_t>(mantissa & 0xFF);
        mantissa >>= 8;
    }
    if (negative)
        data[5] |= 0x80;
    return *this;
}

long double Real48::toLongDouble() const
{
    uint64_t mantissa = 0;
    for (int i = 5; i >= 1; --i)
        mantissa = (mantissa << 8) | (i == 5 ? (data[i] & 0x7F) : data[i]);
    return Value(data[0], mantissa, (data[5] & 0x80) != 0);
}

Real48 Real48::fromBytes(const uint8_t* bytes)
{
    Real48 r;
    for (int i = 0; i < 6; ++i)
        r.data[i] = bytes[i];
    return r;
}

long double RoundToReal48(long double value)
{
    int exponent;
    uint64_t mantissa;
    bool negative;
    Round(value, exponent, mantissa, negative);
    return Value(exponent, mantissa, negative);
}
