#pragma once

// The helpers behind the extended type, for the core's own arithmetic (Extended.cpp and the
// exact reading of decimal texts); users of the type include Extended.h only.

#include "core/Extended.h"
#include "core/WideArithmetic.h"

#include <bit>
#include <cstdint>

namespace extended_detail {

// A finite non-zero value as significand * 2^(exponent - Bias - 63), the significand
// normalised to its top bit; the exponent of a subnormal value falls below 1.
struct Unpacked {
    int32_t exponent;
    uint64_t significand;
};

inline Unpacked Unpack(Extended x)
{
    int32_t exponent = x.BiasedExponent();
    uint64_t significand = x.Significand();
    if (exponent == 0) [[unlikely]]
        exponent = 1;
    if ((significand & Extended::IntegerBit) == 0) [[unlikely]] {
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        exponent -= shift;
    }
    return {exponent, significand};
}

// The value (significand + extra * 2^-64) * 2^(exponent - Bias - 63), the significand
// normalised, rounded to the extended format: below the smallest normal value onto the
// subnormal grid, beyond the largest finite value an infinity with Overflow.
inline Extended RoundPackToExtended(bool negative, int32_t exponent, uint64_t significand, uint64_t extra,
                                    FloatStatus& status)
{
    if (exponent <= 0) [[unlikely]] {
        // The subnormal grid's unit is 2^(1 - Bias - 63). Rounded up to the smallest normal
        // value, the integer bit is set and stands for the exponent 1.
        const wide::Uint128 shifted = wide::ShiftRightJam({significand, extra}, 1 - exponent);
        const uint64_t kept = shifted.high + wide::RoundsUp(shifted.high, shifted.low);
        return Extended::FromParts(negative, static_cast<int>(kept >> 63), kept);
    }
    significand += wide::RoundsUp(significand, extra);
    if (significand == 0) [[unlikely]] {
        significand = Extended::IntegerBit;
        ++exponent;
    }
    if (exponent >= Extended::MaxBiasedExponent) [[unlikely]] {
        status.Raise(FloatStatus::Overflow);
        return Extended::Infinity(negative);
    }
    return Extended::FromParts(negative, exponent, significand);
}

// x / y for two finite non-zero values, sign aside; divideBy(high, low) divides (high:low) by
// y's significand, through wide::Divide or through the significand's reciprocal.
template <typename DivideBy>
Extended DivideUnpacked(bool negative, Unpacked x, Unpacked y, DivideBy divideBy, FloatStatus& status)
{
    // 64 quotient bits, the first of them set: x's significand is halved when it is not below
    // y's. The remainder tells where the rest lies against half a unit of the last bit, which
    // is all rounding needs: half a unit when it is half the divisor, more or less when it is
    // more or less.
    const uint64_t below = x.significand < y.significand;
    const wide::QuotientRemainder division = divideBy(x.significand >> (1 - below), (x.significand << 63) & (below - 1));
    const uint64_t r = division.remainder;
    const uint64_t rest = y.significand - r;
    const uint64_t extra =
        (static_cast<uint64_t>(r >= rest) << 63) | (static_cast<uint64_t>((r != rest) & (r != 0)) << 62);
    const int32_t exponent = x.exponent - y.exponent + Extended::Bias - static_cast<int32_t>(below);
    return RoundPackToExtended(negative, exponent, division.quotient, extra, status);
}

// The value significand * 2^(exponent - Bias - 63), the significand normalised, rounded to a
// double: below the smallest normal double onto its subnormal grid, beyond the largest finite
// double an infinity with Overflow.
inline double RoundPackToDouble(bool negative, int32_t exponent, uint64_t significand, FloatStatus& status)
{
    constexpr int32_t DoubleBias = 1023;
    constexpr uint64_t InfinityBits = uint64_t{0x7FF} << 52;
    const uint64_t sign = static_cast<uint64_t>(negative) << 63;
    // The exponent field the double would have, which is 1 for the subnormal unit 2^-1074.
    const int32_t field = exponent - Extended::Bias + DoubleBias;
    if (field >= 0x7FF) [[unlikely]] {
        status.Raise(FloatStatus::Overflow);
        return std::bit_cast<double>(sign | InfinityBits);
    }
    const wide::Uint128 shifted = wide::ShiftRightJam({significand, 0}, field >= 1 ? 11 : 12 - field);
    const uint64_t kept = shifted.high + wide::RoundsUp(shifted.high, shifted.low);
    // kept carries the integer bit, which adds one to the field; a carry out of the significand
    // moves on into the field, and a subnormal double rounded up becomes the smallest normal one.
    const uint64_t bits = (field >= 1 ? static_cast<uint64_t>(field - 1) << 52 : 0) + kept;
    if (bits >= InfinityBits) [[unlikely]] {
        status.Raise(FloatStatus::Overflow);
        return std::bit_cast<double>(sign | InfinityBits);
    }
    return std::bit_cast<double>(sign | bits);
}

}  // namespace extended_detail
