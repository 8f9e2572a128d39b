#pragma once

#include <bit>
#include <compare>
#include <cstdint>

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

    // The same bits: unlike ==, tells -0 from +0 and one NaN from another.
    constexpr bool SameBits(Extended other) const
    {
        return signAndExponent_ == other.signAndExponent_ && significand_ == other.significand_;
    }

private:
    uint64_t significand_ = 0;
    uint16_t signAndExponent_ = 0;
};

// Each rounds to nearest, ties to even, and adds its faults to the status.
Extended Add(Extended a, Extended b, FloatStatus& status);
Extended Multiply(Extended a, Extended b, FloatStatus& status);
Extended Divide(Extended a, Extended b, FloatStatus& status);

inline Extended Subtract(Extended a, Extended b, FloatStatus& status)
{
    // A NaN keeps its own sign, so only a number changes sign here.
    return Add(a, b.IsNaN() ? b : -b, status);
}

// Quiet comparison: NaNs are unordered, and only a signalling NaN raises Invalid.
std::partial_ordering Compare(Extended a, Extended b, FloatStatus& status);

// Equality of numbers: -0 equals +0, and a NaN equals nothing. SameBits tells every value apart.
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
