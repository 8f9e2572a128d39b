#pragma once

// Largest n for which 10^n is finite in the extended format.
inline constexpr int MaxPowerOfTen = 4932;

// 10^n correctly rounded to the extended format, for 0 <= n <= MaxPowerOfTen.
long double PowerOfTen(int n);
