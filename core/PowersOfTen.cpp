#include "core/PowersOfTen.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// 5^27 < 2^64, so up to here 10^n = 5^n * 2^n fits the 64-bit significand exactly.
constexpr int ExactLimit = 27;

constexpr std::array<long double, ExactLimit + 1> ExactPowers = [] {
    std::array<long double, ExactLimit + 1> powers{};
    long double p = 1;
    for (auto& entry : powers) {
        entry = p;
        p *= 10;
    }
    return powers;
}();

// A whole number as 32-bit limbs, least significant first, with no zero limb on top.
using BigNumber = std::vector<uint32_t>;

void MultiplyByFive(BigNumber& number)
{
    uint64_t carry = 0;
    for (auto& limb : number) {
        const uint64_t product = uint64_t{limb} * 5 + carry;
        limb = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0)
        number.push_back(static_cast<uint32_t>(carry));
}

bool BitAt(const BigNumber& number, int index)
{
    return (number[index / 32] >> (index % 32)) & 1u;
}

bool AnyBitBelow(const BigNumber& number, int index)
{
    const int fullLimbs = index / 32;
    for (int i = 0; i < fullLimbs; ++i) {
        if (number[i] != 0)
            return true;
    }
    const int rest = index % 32;
    return rest != 0 && (number[fullLimbs] & ((uint32_t{1} << rest) - 1)) != 0;
}

// number * 2^twos, rounded once to 64 significant bits, ties to even.
long double RoundToExtended(const BigNumber& number, int twos)
{
    const int bitLength = 32 * static_cast<int>(number.size() - 1) + std::bit_width(number.back());
    const int dropped = bitLength > 64 ? bitLength - 64 : 0;

    uint64_t significand = 0;
    for (int i = bitLength - 1; i >= dropped; --i)
        significand = (significand << 1) | (BitAt(number, i) ? 1u : 0u);

    int exponent = dropped + twos;
    if (dropped > 0 && BitAt(number, dropped - 1)
        && (AnyBitBelow(number, dropped - 1) || (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = uint64_t{1} << 63;
            ++exponent;
        }
    }
    return std::ldexp(static_cast<long double>(significand), exponent);
}

// Built from the exact value of 5^n on first use, so no decimal constant has to be trusted.
struct LargePowers {
    std::array<long double, MaxPowerOfTen + 1> values{};

    LargePowers()
    {
        BigNumber five{1};
        for (int n = 0; n <= MaxPowerOfTen; ++n) {
            if (n > 0)
                MultiplyByFive(five);
            values[n] = n <= ExactLimit ? ExactPowers[n] : RoundToExtended(five, n);
        }
    }
};

}

long double PowerOfTen(int n)
{
    if (n <= ExactLimit)
        return ExactPowers[n];
    static const LargePowers large;
    return large.values[n];
}
