#pragma once

#include <cstdint>

// Rounding to nearest, 64-bit significand for long double; called at start-up and after a
// reported fault so the next computation starts clean.
void EstablishFloatingPointSettings();

// The two steps, in extended precision and in a fixed order of operations. They throw
// EOverflow, EInvalidOp or EZeroDivide exactly where the computation would fault.
namespace ComputeEffectSizes {
double EtaSquaredStep(int32_t n1, int32_t n2, long double t);
double FSquaredStep(double etaSquared);
}
