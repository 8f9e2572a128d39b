#pragma once

#include "core/WideArithmetic.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <utility>

// The faults of the extended arithmetic. An operation reports them by adding them to the
// caller's status, never through the processor: the same operands give the same result and
// the same faults on every machine. Underflow and inexact results are not faults.
class FloatStatus {
public:
    enum Fault : uint8_t { Invalid = 1, DivideByZero = 2, Overflow = 4 };

    constexpr void Raise(Fault fault) { faults_ = static_cast<uint8_t>(faults_ | fault); }
    constexpr bool Raised(Fault fault) const { return (faults_ & fault) != 0; }
    constexpr bool Clean() const { return faults_ == 0; }
    constexpr uint8_t Faults() const { return faults_; }

private:
    uint8_t faults_ = 0;
};

// A number of the 80-bit extended format: a sign, a 15-bit biased exponent and a 64-bit
// significand with an explicit integer bit, subnormals, infinities and NaNs, laid out as the
// x87 unit keeps it in memory. Arithmetic is in integers only and rounds to nearest, ties to
// even, exactly as the x87 unit does with a 64-bit significand. Every value this type makes is
// in canonical form; FromBits takes canonical forms only.
class Extended {
public:
    static constexpr int Bias = 16383;
    static constexpr int MaxBiasedExponent = 0x7FFF;
    static constexpr uint64_t IntegerBit = uint64_t{1} << 63;
    static constexpr uint64_t QuietBit = uint64_t{1} << 62;

    constexpr Extended() = default;  // +0

    static constexpr Extended FromBits(uint16_t signAndExponent, uint64_t significand)
    {
        Extended x;
        x.signAndExponent_ = signAndExponent;
        x.significand_ = significand;
        return x;
    }
    static constexpr Extended FromParts(bool negative, int biasedExponent, uint64_t significand)
    {
        return FromBits(static_cast<uint16_t>((negative ? 0x8000 : 0) | biasedExponent), significand);
    }

    // Exact.
    static constexpr Extended FromUint64(uint64_t value)
    {
        if (value == 0)
            return {};
        const int shift = std::countl_zero(value);
        return FromParts(false, Bias + 63 - shift, value << shift);
    }
    static constexpr Extended FromInt32(int32_t value)
    {
        const Extended magnitude = FromUint64(value < 0 ? uint64_t{0} - static_cast<uint64_t>(value)
                                                       : static_cast<uint64_t>(value));
        return value < 0 ? -magnitude : magnitude;
    }
    // Exact for every double; a signalling NaN becomes quiet and raises Invalid.
    static constexpr Extended FromDouble(double value, FloatStatus& status);
    // For a double that is known not to be a signalling NaN.
    static constexpr Extended FromDouble(double value)
    {
        FloatStatus ignored;
        return FromDouble(value, ignored);
    }

    // Rounded to the nearest double, ties to even, subnormal doubles included. A finite value
    // beyond the largest double raises Overflow and gives an infinity; a signalling NaN raises
    // Invalid.
    double ToDouble(FloatStatus& status) const;

    static constexpr Extended Infinity(bool negative) { return FromParts(negative, MaxBiasedExponent, IntegerBit); }
    // The x87 unit's "real indefinite", the result of every invalid operation.
    static constexpr Extended DefaultNaN() { return FromParts(true, MaxBiasedExponent, IntegerBit | QuietBit); }
    static constexpr Extended Largest() { return FromParts(false, MaxBiasedExponent - 1, ~uint64_t{0}); }

    constexpr uint16_t SignAndExponent() const { return signAndExponent_; }
    constexpr uint64_t Significand() const { return significand_; }
    constexpr bool SignBit() const { return (signAndExponent_ & 0x8000) != 0; }
    constexpr int BiasedExponent() const { return signAndExponent_ & 0x7FFF; }

    constexpr bool IsZero() const { return significand_ == 0 && BiasedExponent() == 0; }
    constexpr bool IsFinite() const { return BiasedExponent() != MaxBiasedExponent; }
    constexpr bool IsInfinity() const { return !IsFinite() && significand_ == IntegerBit; }
    constexpr bool IsNaN() const { return !IsFinite() && significand_ != IntegerBit; }
    constexpr bool IsSignalingNaN() const { return IsNaN() && (significand_ & QuietBit) == 0; }

    constexpr Extended operator-() const { return FromBits(signAndExponent_ ^ 0x8000, significand_); }
    constexpr Extended Abs() const { return FromBits(signAndExponent_ & 0x7FFF, significand_); }

private:
    uint64_t significand_ = 0;
    uint16_t signAndExponent_ = 0;
};

Extended Add(Extended a, Extended b, FloatStatus& status);
Extended Subtract(Extended a, Extended b, FloatStatus& status);
Extended Multiply(Extended a, Extended b, FloatStatus& status);
Extended Divide(Extended a, Extended b, FloatStatus& status);

// Quiet comparison: NaNs are unordered, and only a signalling NaN raises Invalid.
std::partial_ordering Compare(Extended a, Extended b, FloatStatus& status);
bool operator==(Extended a, Extended b);
std::partial_ordering operator<=>(Extended a, Extended b);

// The hot operations are defined here so that the row computation inlines them; rare cases
// (zeros, infinities, NaNs, subnormal results) leave for Extended.cpp.
namespace extended_detail {

constexpr uint64_t Half = uint64_t{1} << 63;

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

// The result (significand + extra / 2^64) * 2^(exponent - Bias - 63), the significand
// normalised, rounded below the smallest normal value.
Extended RoundPackTiny(bool negative, int32_t exponent, uint64_t significand, uint64_t extra);

// The same value rounded to the format; overflow gives an infinity and raises Overflow.
inline Extended RoundPack(bool negative, int32_t exponent, uint64_t significand, uint64_t extra, FloatStatus& status)
{
    if (exponent <= 0) [[unlikely]]
        return RoundPackTiny(negative, exponent, significand, extra);
    if (extra > Half || (extra == Half && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = Extended::IntegerBit;
            ++exponent;
        }
    }
    if (exponent >= Extended::MaxBiasedExponent) [[unlikely]] {
        status.Raise(FloatStatus::Overflow);
        return Extended::Infinity(negative);
    }
    return Extended::FromParts(negative, exponent, significand);
}

// Operands with a NaN, an infinity or a zero.
Extended AddSpecial(Extended a, Extended b, FloatStatus& status);
Extended MultiplySpecial(Extended a, Extended b, FloatStatus& status);
Extended DivideSpecial(Extended a, Extended b, FloatStatus& status);

constexpr bool Ordinary(Extended x)
{
    return x.IsFinite() && !x.IsZero();
}

// significand * 2^-shift as a high and a low word; bits shifted out of the low word are
// kept as its lowest bit, which is all rounding needs of them.
inline wide::Uint128 ShiftRightJam(uint64_t significand, int32_t shift)
{
    if (shift == 0)
        return {significand, 0};
    if (shift < 64)
        return {significand >> shift, significand << (64 - shift)};
    if (shift == 64)
        return {0, significand};
    if (shift < 128)
        return {0, (significand >> (shift - 64)) | ((significand << (128 - shift)) != 0)};
    return {0, significand != 0};
}

inline Extended AddMagnitudes(bool negative, Unpacked a, Unpacked b, FloatStatus& status)
{
    if (a.exponent < b.exponent)
        std::swap(a, b);
    const wide::Uint128 shifted = ShiftRightJam(b.significand, a.exponent - b.exponent);
    uint64_t high = a.significand + shifted.high;
    uint64_t low = shifted.low;
    int32_t exponent = a.exponent;
    if (high < a.significand) {
        low = (high << 63) | (low >> 1) | (low & 1);
        high = (high >> 1) | Extended::IntegerBit;
        ++exponent;
    }
    return RoundPack(negative, exponent, high, low, status);
}

// |a| - |b| with a's sign, or the other sign when |b| is the larger; exact cancellation
// gives +0, as rounding to nearest does.
inline Extended SubtractMagnitudes(bool negative, Unpacked a, Unpacked b, FloatStatus& status)
{
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        std::swap(a, b);
        negative = !negative;
    } else if (a.exponent == b.exponent && a.significand == b.significand) {
        return Extended();
    }
    // With the operands two places or more apart the difference keeps at least its second
    // bit, so the jammed bit stays far below the rounding position. One place apart nothing is
    // jammed, and the difference may lie in the low word alone.
    const wide::Uint128 shifted = ShiftRightJam(b.significand, a.exponent - b.exponent);
    uint64_t low = uint64_t{0} - shifted.low;
    uint64_t high = a.significand - shifted.high - (shifted.low != 0);
    int32_t exponent = a.exponent;
    if (high == 0) [[unlikely]] {
        high = low;
        low = 0;
        exponent -= 64;
    }
    const int shift = std::countl_zero(high);
    if (shift != 0) {
        high = (high << shift) | (low >> (64 - shift));
        low <<= shift;
        exponent -= shift;
    }
    return RoundPack(negative, exponent, high, low, status);
}

}  // namespace extended_detail

inline Extended Add(Extended a, Extended b, FloatStatus& status)
{
    using namespace extended_detail;
    if (!Ordinary(a) || !Ordinary(b)) [[unlikely]]
        return AddSpecial(a, b, status);
    if (a.SignBit() == b.SignBit())
        return AddMagnitudes(a.SignBit(), Unpack(a), Unpack(b), status);
    return SubtractMagnitudes(a.SignBit(), Unpack(a), Unpack(b), status);
}

inline Extended Subtract(Extended a, Extended b, FloatStatus& status)
{
    // A NaN keeps its own sign, so only a number changes sign here.
    return Add(a, b.IsNaN() ? b : -b, status);
}

inline Extended Multiply(Extended a, Extended b, FloatStatus& status)
{
    using namespace extended_detail;
    if (!Ordinary(a) || !Ordinary(b)) [[unlikely]]
        return MultiplySpecial(a, b, status);
    const Unpacked x = Unpack(a), y = Unpack(b);
    const wide::Uint128 product = wide::Multiply(x.significand, y.significand);
    uint64_t high = product.high, low = product.low;
    int32_t exponent = x.exponent + y.exponent - Extended::Bias + 1;
    if ((high & Extended::IntegerBit) == 0) {
        high = (high << 1) | (low >> 63);
        low <<= 1;
        --exponent;
    }
    return RoundPack(a.SignBit() != b.SignBit(), exponent, high, low, status);
}

inline Extended Divide(Extended a, Extended b, FloatStatus& status)
{
    using namespace extended_detail;
    if (!Ordinary(a) || !Ordinary(b)) [[unlikely]]
        return DivideSpecial(a, b, status);
    const Unpacked x = Unpack(a), y = Unpack(b);
    // 64 quotient bits, the first of them set; the remainder tells where the rest lies
    // against half a unit of the last bit, which is all rounding needs.
    int32_t exponent = x.exponent - y.exponent + Extended::Bias;
    wide::QuotientRemainder division;
    if (x.significand < y.significand) {
        division = wide::Divide(x.significand, 0, y.significand);
        --exponent;
    } else {
        division = wide::Divide(x.significand >> 1, x.significand << 63, y.significand);
    }
    const uint64_t r = division.remainder;
    const uint64_t rest = y.significand - r;
    const uint64_t extra = r == 0 ? 0 : r > rest ? Half | (Half >> 1) : r == rest ? Half : Half >> 1;
    return RoundPack(a.SignBit() != b.SignBit(), exponent, division.quotient, extra, status);
}

inline std::partial_ordering Compare(Extended a, Extended b, FloatStatus& status)
{
    if (a.IsNaN() || b.IsNaN()) [[unlikely]] {
        if (a.IsSignalingNaN() || b.IsSignalingNaN())
            status.Raise(FloatStatus::Invalid);
        return std::partial_ordering::unordered;
    }
    if (a.IsZero() && b.IsZero())
        return std::partial_ordering::equivalent;
    // A subnormal value's exponent field 0 counts as 1, the exponent it stands for.
    const auto magnitude = [](Extended x) {
        const int exponent = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
        return std::pair{exponent, x.Significand()};
    };
    if (a.SignBit() != b.SignBit())
        return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    const auto order = magnitude(a) <=> magnitude(b);
    return a.SignBit() ? 0 <=> order : order;
}

inline bool operator==(Extended a, Extended b)
{
    FloatStatus ignored;
    return Compare(a, b, ignored) == std::partial_ordering::equivalent;
}

inline std::partial_ordering operator<=>(Extended a, Extended b)
{
    FloatStatus ignored;
    return Compare(a, b, ignored);
}

constexpr Extended Extended::FromDouble(double value, FloatStatus& status)
{
    constexpr int DoubleBias = 1023;
    constexpr uint64_t FractionMask = (uint64_t{1} << 52) - 1;
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & FractionMask;
    if (exponent == 0x7FF) [[unlikely]] {
        if (fraction == 0)
            return Infinity(negative);
        if ((fraction & (uint64_t{1} << 51)) == 0)
            status.Raise(FloatStatus::Invalid);
        return FromParts(negative, MaxBiasedExponent, IntegerBit | QuietBit | (fraction << 11));
    }
    if (exponent == 0) {
        if (fraction == 0)
            return FromParts(negative, 0, 0);
        // Subnormal: fraction * 2^-1074, normal in this format.
        const int shift = std::countl_zero(fraction);
        return FromParts(negative, Bias + 63 - 1074 - shift, fraction << shift);
    }
    return FromParts(negative, exponent - DoubleBias + Bias, (fraction | (uint64_t{1} << 52)) << 11);
}

inline double Extended::ToDouble(FloatStatus& status) const
{
    constexpr int DoubleBias = 1023;
    constexpr uint64_t FractionMask = (uint64_t{1} << 52) - 1;
    const uint64_t sign = static_cast<uint64_t>(SignBit()) << 63;
    if (!IsFinite()) [[unlikely]] {
        if (IsInfinity())
            return std::bit_cast<double>(sign | (uint64_t{0x7FF} << 52));
        // NaN: its payload's top bits, made quiet.
        if (IsSignalingNaN())
            status.Raise(FloatStatus::Invalid);
        return std::bit_cast<double>(sign | (uint64_t{0x7FF} << 52) | (uint64_t{1} << 51) |
                                     ((significand_ >> 11) & FractionMask));
    }
    if (IsZero())
        return std::bit_cast<double>(sign);
    const extended_detail::Unpacked x = extended_detail::Unpack(*this);
    int exponent = x.exponent - Bias + DoubleBias;
    if (exponent >= 1) [[likely]] {
        uint64_t kept = x.significand >> 11;
        const uint64_t rest = x.significand & 0x7FF;
        if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {
            if (++kept == uint64_t{1} << 53) {
                kept >>= 1;
                ++exponent;
            }
        }
        if (exponent >= 0x7FF) {
            status.Raise(FloatStatus::Overflow);
            return std::bit_cast<double>(sign | (uint64_t{0x7FF} << 52));
        }
        return std::bit_cast<double>(sign | (static_cast<uint64_t>(exponent) << 52) | (kept & FractionMask));
    }
    // A subnormal double, in units of 2^-1074; rounding up may reach the smallest normal one,
    // whose bits follow on naturally.
    const int shift = 12 - exponent;
    if (shift > 64)
        return std::bit_cast<double>(sign);
    const uint64_t kept = shift == 64 ? 0 : x.significand >> shift;
    const uint64_t rest = shift == 64 ? x.significand : x.significand & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    const bool up = rest > half || (rest == half && (kept & 1) != 0);
    return std::bit_cast<double>(sign | (kept + up));
}
