#pragma once

// Extended values that the tests of the core name: one from a double, and the two smallest.

#include "core/Extended.h"

inline Extended X(double value)
{
    return Extended::FromDouble(value);
}

inline const Extended DenormMin = Extended::FromBits(0x0000, 1);                      // denorm_min()
inline const Extended SmallestNormal = Extended::FromBits(0x0001, 0x8000000000000000); // LDBL_MIN
