#include "core/EffectSizes.h"

#include "core/Exceptions.h"

#include <cfenv>
#include <cmath>

void EstablishFloatingPointSettings()
{
#if defined(__x86_64__) || defined(__i386__)
    // x87 control word: precision control 11 (64-bit significand), rounding 00 (to nearest),
    // all six exceptions masked, because faults are detected by explicit tests, not traps.
    unsigned short controlWord = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord));
    controlWord = static_cast<unsigned short>((controlWord & ~0x0F00u) | 0x0300u | 0x003Fu);
    asm volatile("fldcw %0" : : "m"(controlWord));
#endif
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

namespace ComputeEffectSizes {

double EtaSquaredStep(int32_t n1, int32_t n2, long double t)
{
    const double narrowed = static_cast<double>(t);
    if (std::isinf(narrowed))
        throw EOverflow();

    // The order of the additions is part of the result: for n1 = n2 = 1 the low digits of s
    // are lost in s + n1, which is what makes some small t fault or give odd values.
    const long double s = static_cast<long double>(narrowed) * static_cast<long double>(narrowed);
    const long double d = ((s + static_cast<long double>(n1)) + static_cast<long double>(n2)) - 2.0L;
    if (d == 0) {
        if (s == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const long double q = s / d;
    return static_cast<double>(q);
}

double FSquaredStep(double etaSquared)
{
    if (etaSquared == 1)
        throw EZeroDivide();
    const long double eta = etaSquared;
    const long double r = eta / (1.0L - eta);
    return static_cast<double>(r);
}

}
