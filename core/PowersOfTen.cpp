#include "core/PowersOfTen.h"

#include <array>

namespace {

constexpr std::array<long double, ExactPowerLimit + 1> ExactPowers = [] {
    std::array<long double, ExactPowerLimit + 1> powers{};
    long double p = 1;
    for (auto& entry : powers) {
        entry = p;
        p *= 10;
    }
    return powers;
}();

}

long double PowerOfTen(int n)
{
    return ExactPowers[n];
}
