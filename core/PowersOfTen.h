#pragma once

#include "core/Extended.h"
#include "core/WideArithmetic.h"

#include <array>
#include <cstdint>

// Largest n for which 10^n is finite in the extended format.
inline constexpr int MaxPowerOfTen = 4932;

// 5^27 < 2^64, so up to here 10^n = 5^n * 2^n fits the 64-bit significand exactly.
inline constexpr int ExactPowerLimit = 27;

// 10^n exactly, with the reciprocal of its significand, which makes a division by it two
// multiplications.
struct ExactPowerOfTen {
    Extended value;
    uint64_t reciprocal;
};

// 10^n = 5^n * 2^n: the odd part as a whole number, the power of two in the exponent; for
// 0 <= n <= ExactPowerLimit.
inline constexpr std::array<ExactPowerOfTen, ExactPowerLimit + 1> ExactPowersOfTen = [] {
    std::array<ExactPowerOfTen, ExactPowerLimit + 1> powers{};
    uint64_t five = 1;
    for (int n = 0; n <= ExactPowerLimit; ++n) {
        const Extended odd = Extended::FromUint64(five);
        powers[n] = {Extended::FromParts(false, odd.BiasedExponent() + n, odd.Significand()),
                     wide::Reciprocal(odd.Significand())};
        five *= 5;
    }
    return powers;
}();
