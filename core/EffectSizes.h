#pragma once

#include "core/Extended.h"

#include <cstdint>

// The two steps, in the extended format and in a fixed order of operations. They throw
// EOverflow, EInvalidOp or EZeroDivide exactly where the arithmetic reports that fault.
namespace ComputeEffectSizes {
double EtaSquaredStep(int32_t n1, int32_t n2, Extended t);
double FSquaredStep(double etaSquared);
}

// The exception for the first fault in the status, if any: invalid operation before division
// by zero before overflow.
void ThrowOnFault(const FloatStatus& status);
