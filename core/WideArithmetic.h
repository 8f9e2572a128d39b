#pragma once

#include <cstdint>

// Whole numbers of 128 bits as two words, for the extended format and for exact decimal
// rounding: 64 x 64 -> 128 bits, 128 / 64 bits, a shift that keeps what it drops as one bit,
// and the rounding to nearest, ties to even. Compilers with a 128-bit integer (GCC and Clang on
// x86-64, arm64, MinGW-w64, wasm32) multiply and divide with it; every other compiler, MSVC
// among them, uses the portable form, which the tests also build with
// MORVIK_PORTABLE_WIDE_ARITHMETIC. Nothing else in core/ names the 128-bit integer.
namespace wide {

struct Uint128 {
    uint64_t high;
    uint64_t low;
};

// a * b with every bit, in 32-bit halves.
constexpr Uint128 PortableMultiply(uint64_t a, uint64_t b)
{
    constexpr uint64_t Mask = 0xFFFFFFFFu;
    const uint64_t a0 = a & Mask, a1 = a >> 32;
    const uint64_t b0 = b & Mask, b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const uint64_t middle = (p00 >> 32) + (p01 & Mask) + (p10 & Mask);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & Mask)};
}

struct QuotientRemainder {
    uint64_t quotient;
    uint64_t remainder;
};

// (high:low) / divisor, for a divisor with its top bit set and high < divisor, so that the
// quotient fits 64 bits. Two steps of schoolbook division in 32-bit digits, each estimating
// its digit from the divisor's top half and correcting it at most twice.
constexpr QuotientRemainder PortableDivide(uint64_t high, uint64_t low, uint64_t divisor)
{
    constexpr uint64_t Base = uint64_t{1} << 32;
    const uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & (Base - 1);
    const uint64_t lowHigh = low >> 32, lowLow = low & (Base - 1);

    uint64_t q1 = high / divisorHigh;
    uint64_t rest = high - q1 * divisorHigh;
    while (q1 >= Base || q1 * divisorLow > ((rest << 32) | lowHigh)) {
        --q1;
        rest += divisorHigh;
        if (rest >= Base)
            break;
    }
    const uint64_t partial = (high << 32) + lowHigh - q1 * divisor;

    uint64_t q0 = partial / divisorHigh;
    rest = partial - q0 * divisorHigh;
    while (q0 >= Base || q0 * divisorLow > ((rest << 32) | lowLow)) {
        --q0;
        rest += divisorHigh;
        if (rest >= Base)
            break;
    }
    return {(q1 << 32) + q0, (partial << 32) + lowLow - q0 * divisor};
}

#if defined(__SIZEOF_INT128__) && !defined(MORVIK_PORTABLE_WIDE_ARITHMETIC)
inline constexpr bool Native = true;

constexpr Uint128 Multiply(uint64_t a, uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return {static_cast<uint64_t>(product >> 64), static_cast<uint64_t>(product)};
}

constexpr QuotientRemainder Divide(uint64_t high, uint64_t low, uint64_t divisor)
{
    const unsigned __int128 dividend = (static_cast<unsigned __int128>(high) << 64) | low;
    const uint64_t quotient = static_cast<uint64_t>(dividend / divisor);
    return {quotient, low - quotient * divisor};
}
#else
inline constexpr bool Native = false;

constexpr Uint128 Multiply(uint64_t a, uint64_t b)
{
    return PortableMultiply(a, b);
}

constexpr QuotientRemainder Divide(uint64_t high, uint64_t low, uint64_t divisor)
{
    return PortableDivide(high, low, divisor);
}
#endif

// The reciprocal of a divisor with its top bit set, floor((2^128 - 1) / divisor) - 2^64, for
// DivideByReciprocal. It costs a division itself, so it pays for divisors known in advance.
constexpr uint64_t Reciprocal(uint64_t divisor)
{
    return PortableDivide(~divisor, ~uint64_t{0}, divisor).quotient;
}

// Divide's quotient and remainder by two multiplications with the divisor's reciprocal: the
// estimate is too large by one or too small by one at the most (Moeller and Granlund,
// "Improved division by invariant integers", 2011). The first correction is as likely as
// not, so it is made with a mask.
constexpr QuotientRemainder DivideByReciprocal(uint64_t high, uint64_t low, uint64_t divisor, uint64_t reciprocal)
{
    const Uint128 product = Multiply(reciprocal, high);
    const uint64_t estimateLow = product.low + low;
    uint64_t quotient = product.high + high + (estimateLow < low) + 1;
    uint64_t remainder = low - quotient * divisor;
    const uint64_t tooLarge = uint64_t{0} - (remainder > estimateLow);
    quotient += tooLarge;
    remainder += divisor & tooLarge;
    if (remainder >= divisor) [[unlikely]] {
        ++quotient;
        remainder -= divisor;
    }
    return {quotient, remainder};
}

// x * 2^-distance, the bits shifted out kept as the lowest bit of the result: enough for
// rounding, which only asks whether anything below that bit was not zero.
constexpr Uint128 ShiftRightJam(Uint128 x, int32_t distance)
{
    if (distance < 64) {
        // (v << 1) << (63 - distance) is v << (64 - distance), and 0 for the distance 0, which
        // spares a branch on the operands of an addition.
        const uint64_t dropped = (x.low << 1) << (63 - distance);
        return {x.high >> distance, ((x.high << 1) << (63 - distance)) | (x.low >> distance) | (dropped != 0)};
    }
    if (distance == 64)
        return {0, x.high | (x.low != 0)};
    if (distance < 128)
        return {0, (x.high >> (distance - 64)) | (((x.high << (128 - distance)) | x.low) != 0)};
    return {0, (x.high | x.low) != 0};
}

// Whether whole + fraction * 2^-64 rounds up to a whole number: to the nearest, and of two
// equally near to the even one. Every rounding in the program ends here. Without branches,
// since the fraction is as good as random.
constexpr bool RoundsUp(uint64_t whole, uint64_t fraction)
{
    constexpr uint64_t Half = uint64_t{1} << 63;
    return (fraction > Half) | ((fraction == Half) & ((whole & 1) != 0));
}

}  // namespace wide
