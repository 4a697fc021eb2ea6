#pragma once

#include <array>
#include <cstdint>

// The 6-byte real of the slot record, the log file and the map file:
// byte 0 the exponent biased by 129 (0 means zero), bytes 1..5 a 39-bit mantissa
// without its leading 1, least significant byte first, sign in the top bit of byte 5.
class Real48 final {
public:
    Real48() = default;
    Real48(long double value) { *this = value; }

    Real48& operator=(long double value);
    operator long double() const { return toLongDouble(); }
    long double toLongDouble() const;

    static Real48 fromBytes(const uint8_t* bytes);
    const std::array<uint8_t, 6>& bytes() const { return data; }

    bool operator==(const Real48& other) const { return toLongDouble() == other.toLongDouble(); }

private:
    std::array<uint8_t, 6> data{};
};
static_assert(sizeof(Real48) == 6 && alignof(Real48) == 1);

// Rounds an extended value to the nearest 6-byte real (halves to even), as every store does.
long double RoundToReal48(long double value);
