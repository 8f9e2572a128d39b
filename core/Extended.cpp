#include "core/Extended.h"

#include "core/ExtendedInternals.h"

#include <utility>

using namespace extended_detail;

namespace {

Extended Zero(bool negative)
{
    return Extended::FromParts(negative, 0, 0);
}

Extended Quiet(Extended nan)
{
    return Extended::FromBits(nan.SignAndExponent(), nan.Significand() | Extended::QuietBit);
}

Extended Invalid(FloatStatus& status)
{
    status.Raise(FloatStatus::Invalid);
    return Extended::DefaultNaN();
}

// The x87 unit's choice among NaN operands: a quiet NaN before a signalling one, else the
// larger significand, and of two equal ones the positive; the result is always quiet.
Extended PropagateNaN(Extended a, Extended b, FloatStatus& status)
{
    if (a.IsSignalingNaN() || b.IsSignalingNaN())
        status.Raise(FloatStatus::Invalid);
    if (!a.IsNaN())
        return Quiet(b);
    if (!b.IsNaN())
        return Quiet(a);
    if (a.IsSignalingNaN() != b.IsSignalingNaN())
        return a.IsSignalingNaN() ? b : a;
    if (a.Significand() != b.Significand())
        return Quiet(a.Significand() > b.Significand() ? a : b);
    return Quiet(a.SignBit() ? b : a);
}

constexpr bool Ordinary(Extended x)
{
    return x.IsFinite() && !x.IsZero();
}

// Operands with a NaN, an infinity or a zero.
[[gnu::noinline]] Extended AddSpecial(Extended a, Extended b, FloatStatus& status)
{
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b, status);
    if (a.IsInfinity()) {
        if (b.IsInfinity() && a.SignBit() != b.SignBit())
            return Invalid(status);
        return a;
    }
    if (b.IsInfinity())
        return b;
    if (a.IsZero()) {
        if (b.IsZero())
            return a.SignBit() == b.SignBit() ? a : Extended();
        return b;
    }
    return a;
}

[[gnu::noinline]] Extended MultiplySpecial(Extended a, Extended b, FloatStatus& status)
{
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b, status);
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsInfinity() || b.IsInfinity()) {
        if (a.IsZero() || b.IsZero())
            return Invalid(status);
        return Extended::Infinity(negative);
    }
    return Zero(negative);
}

[[gnu::noinline]] Extended DivideSpecial(Extended a, Extended b, FloatStatus& status)
{
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b, status);
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsInfinity())
        return b.IsInfinity() ? Invalid(status) : Extended::Infinity(negative);
    if (b.IsInfinity())
        return Zero(negative);
    if (b.IsZero()) {
        if (a.IsZero())
            return Invalid(status);
        status.Raise(FloatStatus::DivideByZero);
        return Extended::Infinity(negative);
    }
    return Zero(negative);
}

// The branches that depend on the operands' values are written as masks: their outcome is as
// good as random, and a mispredicted branch costs more than the arithmetic. A mask is all ones
// or all zeros.
template <typename T>
constexpr T Select(T mask, T ifSet, T ifClear)
{
    return (ifSet & mask) | (ifClear & ~mask);
}

Extended AddMagnitudes(bool negative, Unpacked a, Unpacked b, FloatStatus& status)
{
    const bool swap = a.exponent < b.exponent;
    const auto exponentMask = -static_cast<int32_t>(swap);
    const auto significandMask = uint64_t{0} - swap;
    const Unpacked larger{Select(exponentMask, b.exponent, a.exponent),
                          Select(significandMask, b.significand, a.significand)};
    const Unpacked smaller{Select(exponentMask, a.exponent, b.exponent),
                           Select(significandMask, a.significand, b.significand)};
    const wide::Uint128 shifted = wide::ShiftRightJam({smaller.significand, 0}, larger.exponent - smaller.exponent);
    uint64_t high = larger.significand + shifted.high;
    uint64_t low = shifted.low;
    // A carry out of the top takes the sum one place down.
    const uint64_t carry = high < larger.significand;
    low = (low >> carry) | (low & carry) | ((high << 63) & (uint64_t{0} - carry));
    high = (high >> carry) | (carry << 63);
    return RoundPackToExtended(negative, larger.exponent + static_cast<int32_t>(carry), high, low, status);
}

// |a| - |b| with a's sign, or the other sign when |b| is the larger; exact cancellation
// gives +0, as rounding to nearest does.
Extended SubtractMagnitudes(bool negative, Unpacked a, Unpacked b, FloatStatus& status)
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
    const wide::Uint128 shifted = wide::ShiftRightJam({b.significand, 0}, a.exponent - b.exponent);
    uint64_t low = uint64_t{0} - shifted.low;
    uint64_t high = a.significand - shifted.high - (shifted.low != 0);
    int32_t exponent = a.exponent;
    if (high == 0) [[unlikely]] {
        high = low;
        low = 0;
        exponent -= 64;
    }
    const int shift = std::countl_zero(high);
    high = (high << shift) | ((low >> 1) >> (63 - shift));
    low <<= shift;
    return RoundPackToExtended(negative, exponent - shift, high, low, status);
}

}  // namespace

Extended Add(Extended a, Extended b, FloatStatus& status)
{
    if (!Ordinary(a) || !Ordinary(b)) [[unlikely]]
        return AddSpecial(a, b, status);
    if (a.SignBit() == b.SignBit())
        return AddMagnitudes(a.SignBit(), Unpack(a), Unpack(b), status);
    return SubtractMagnitudes(a.SignBit(), Unpack(a), Unpack(b), status);
}

Extended Multiply(Extended a, Extended b, FloatStatus& status)
{
    if (!Ordinary(a) || !Ordinary(b)) [[unlikely]]
        return MultiplySpecial(a, b, status);
    const Unpacked x = Unpack(a), y = Unpack(b);
    const wide::Uint128 product = wide::Multiply(x.significand, y.significand);
    // The product of two normalised significands has its top bit in one of two places.
    const int shift = static_cast<int>(~product.high >> 63);
    const uint64_t high = (product.high << shift) | ((product.low >> 1) >> (63 - shift));
    const uint64_t low = product.low << shift;
    const int32_t exponent = x.exponent + y.exponent - Extended::Bias + 1 - shift;
    return RoundPackToExtended(a.SignBit() != b.SignBit(), exponent, high, low, status);
}

Extended Divide(Extended a, Extended b, FloatStatus& status)
{
    if (!Ordinary(a) || !Ordinary(b)) [[unlikely]]
        return DivideSpecial(a, b, status);
    const Unpacked y = Unpack(b);
    const auto divideBy = [divisor = y.significand](uint64_t high, uint64_t low) {
        return wide::Divide(high, low, divisor);
    };
    return DivideUnpacked(a.SignBit() != b.SignBit(), Unpack(a), y, divideBy, status);
}

std::partial_ordering Compare(Extended a, Extended b, FloatStatus& status)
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

double Extended::ToDouble(FloatStatus& status) const
{
    const uint64_t sign = static_cast<uint64_t>(SignBit()) << 63;
    if (!IsFinite()) [[unlikely]] {
        constexpr uint64_t InfinityBits = uint64_t{0x7FF} << 52;
        if (IsInfinity())
            return std::bit_cast<double>(sign | InfinityBits);
        // NaN: its payload's top bits, made quiet.
        if (IsSignalingNaN())
            status.Raise(FloatStatus::Invalid);
        return std::bit_cast<double>(sign | InfinityBits | (uint64_t{1} << 51) |
                                     ((significand_ >> 11) & ((uint64_t{1} << 52) - 1)));
    }
    if (IsZero())
        return std::bit_cast<double>(sign);
    const Unpacked x = Unpack(*this);
    return RoundPackToDouble(SignBit(), x.exponent, x.significand, status);
}
