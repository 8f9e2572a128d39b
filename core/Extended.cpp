#include "core/Extended.h"

namespace extended_detail {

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

}  // namespace

Extended RoundPackTiny(bool negative, int32_t exponent, uint64_t significand, uint64_t extra)
{
    // Down to the subnormal grid, whose unit is 2^(1 - Bias - 63), keeping a sticky bit.
    const int32_t shift = 1 - exponent;
    uint64_t kept = 0;
    uint64_t rest = 0;
    if (shift < 64) {
        kept = significand >> shift;
        rest = (significand << (64 - shift)) | (extra >> shift) | ((extra << (64 - shift)) != 0);
    } else if (shift == 64) {
        rest = significand | (extra != 0);
    } else if (shift < 128) {
        rest = (significand >> (shift - 64)) | (((significand << (128 - shift)) | extra) != 0);
    } else {
        rest = 1;
    }
    if (rest > Half || (rest == Half && (kept & 1) != 0))
        ++kept;
    // Rounded up to the smallest normal value, the integer bit is set and the exponent is 1.
    return Extended::FromParts(negative, (kept & Extended::IntegerBit) != 0 ? 1 : 0, kept);
}

Extended AddSpecial(Extended a, Extended b, FloatStatus& status)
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

Extended MultiplySpecial(Extended a, Extended b, FloatStatus& status)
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

Extended DivideSpecial(Extended a, Extended b, FloatStatus& status)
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

}  // namespace extended_detail
