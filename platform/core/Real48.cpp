#include "Real48.h"

#include "Errors.h"

#include <cfenv>
#include <cmath>

namespace {
constexpr int mantissaBits = 39;
}

Real48& Real48::operator=(long double value)
{
    data.fill(0);
    if (value == 0.0L || std::isnan(value))
        return *this;
    if (std::isinf(value))
        throw EOverflow(QStringLiteral("Floating point overflow"));
    const bool negative = std::signbit(value);
    int exponent2 = 0;
    long double fraction = std::frexp(std::fabs(value), &exponent2); // 0.5 <= fraction < 1
    // value = (1 + m / 2^39) * 2^(e - 129) with 1 <= 2*fraction < 2
    long double scaled = std::ldexp(2.0L * fraction - 1.0L, mantissaBits); // exact in 64 bits
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    long double rounded = std::nearbyint(scaled);
    std::fesetround(previous);
    uint64_t mantissa = static_cast<uint64_t>(rounded);
    int exponent = exponent2 - 1 + 129;
    if (mantissa >> mantissaBits) { // rounding carried into the hidden bit
        mantissa = 0;
        ++exponent;
    }
    if (exponent < 1)
        return *this; // below the smallest 6-byte real: zero
    if (exponent > 255)
        throw EOverflow(QStringLiteral("Floating point overflow"));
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
    if (data[0] == 0)
        return 0.0L;
    uint64_t mantissa = 0;
    for (int i = 5; i >= 1; --i)
        mantissa = (mantissa << 8) | (i == 5 ? (data[i] & 0x7F) : data[i]);
    long double value = std::ldexp(1.0L + std::ldexp(static_cast<long double>(mantissa), -mantissaBits),
                                   int(data[0]) - 129);
    return (data[5] & 0x80) ? -value : value;
}

Real48 Real48::fromBytes(const uint8_t* bytes)
{
    Real48 r;
    for (int i = 0; i < 6; ++i)
        r.data[i] = bytes[i];
    return r;
}

long double RoundToReal48(long double value) { return Real48(value).toLongDouble(); }
