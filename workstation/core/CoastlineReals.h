#pragma once

#include "Real48.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The coastline's arithmetic: extended values rounded to 6-byte reals and to whole pixels.
// A run rounds some two million values, on several threads, so both stay inline and in
// registers.

// Rounds an extended value to the nearest 6-byte real (40 significant bits, halves to
// even) by Veltkamp's split: multiplying by 2^24 + 1 and subtracting back leaves the value
// rounded to 64 - 24 bits, all in registers. The result comes as a double, which holds
// every 6-byte real exactly.
static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision expected");
[[gnu::always_inline]] inline double R48(long double value)
{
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
[[gnu::always_inline]] inline long double RoundHalfEven(long double value)
{
    constexpr long double big = 0x1p63L;
    if (!(std::fabs(value) < big))
        return value; // already whole, or not a number
    const long double sum = value >= 0 ? value + big : value - big;
    return value >= 0 ? sum - big : sum + big;
}
