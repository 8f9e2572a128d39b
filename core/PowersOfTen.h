#pragma once

#include "core/Extended.h"

// Largest n for which 10^n is finite in the extended format.
inline constexpr int MaxPowerOfTen = 4932;

// 5^27 < 2^64, so up to here 10^n = 5^n * 2^n fits the 64-bit significand exactly.
inline constexpr int ExactPowerLimit = 27;

// 10^n exactly, for 0 <= n <= ExactPowerLimit.
Extended PowerOfTen(int n);
