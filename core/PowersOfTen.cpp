#include "core/PowersOfTen.h"

#include <array>

namespace {

// 10^n = 5^n * 2^n: the odd part as a whole number, the power of two in the exponent.
constexpr std::array<Extended, ExactPowerLimit + 1> ExactPowers = [] {
    std::array<Extended, ExactPowerLimit + 1> powers{};
    uint64_t five = 1;
    for (int n = 0; n <= ExactPowerLimit; ++n) {
        const Extended odd = Extended::FromUint64(five);
        powers[n] = Extended::FromParts(false, odd.BiasedExponent() + n, odd.Significand());
        five *= 5;
    }
    return powers;
}();

}

Extended PowerOfTen(int n)
{
    return ExactPowers[n];
}
