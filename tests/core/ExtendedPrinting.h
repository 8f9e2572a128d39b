#pragma once

// How the tests show an extended value: its bits and, for reading, the nearest double.

#include "core/Extended.h"

#include <cstdio>
#include <ostream>

inline void PrintTo(const Extended& x, std::ostream* os)
{
    char text[80];
    FloatStatus ignored;
    std::snprintf(text, sizeof text, "%04X:%016llX (%.17g)", x.SignAndExponent(),
                  static_cast<unsigned long long>(x.Significand()), x.ToDouble(ignored));
    *os << text;
}
