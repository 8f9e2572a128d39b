#pragma once

#include <string>

// Recomputed values as the reasons show them: always with ".", rounded outwards, so that the
// range shown holds the range computed.

// p in the manner of a manuscript, without a leading zero and to three significant digits
// (".0355"); below 10^-6 in E notation ("1.23e-08").
std::string PText(double p, bool roundUp);
// "mellem .0355 og .0366".
std::string PRangeText(double low, double high);

// A value with this many decimals, rounded down or up; without the leading zero when
// leadingZero is false (".135").
std::string ValueText(double value, int decimals, bool roundUp, bool leadingZero = true);
// "mellem 0.770 og 0.773".
std::string RangeText(double low, double high, int decimals, bool leadingZero = true);
