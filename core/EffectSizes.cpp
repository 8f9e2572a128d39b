#include "core/EffectSizes.h"

#include "core/Exceptions.h"

namespace {

[[noreturn]] void ThrowFault(const FloatStatus& status)
{
    if (status.Raised(FloatStatus::Invalid))
        throw EInvalidOp();
    if (status.Raised(FloatStatus::DivideByZero))
        throw EZeroDivide();
    throw EOverflow();
}

}

// The check stays small enough to go inline in the steps; the throwing does not need to.
void ThrowOnFault(const FloatStatus& status)
{
    if (!status.Clean()) [[unlikely]]
        ThrowFault(status);
}

namespace ComputeEffectSizes {

double EtaSquaredStep(int32_t n1, int32_t n2, Extended t)
{
    FloatStatus status;
    // A t beyond the double range faults here, before anything else.
    const double narrowed = t.ToDouble(status);
    ThrowOnFault(status);

    // The order of the additions is part of the result: for n1 = n2 = 1 the low digits of s
    // are lost in s + n1, which is what makes some small t fault or give odd values.
    const Extended x = Extended::FromDouble(narrowed);
    const Extended s = Multiply(x, x, status);
    const Extended d = Subtract(Add(Add(s, Extended::FromInt32(n1), status), Extended::FromInt32(n2), status),
                                Extended::FromInt32(2), status);
    // d = 0 gives the invalid operation when s is 0 too, else the division by zero.
    const Extended q = Divide(s, d, status);
    const double etaSquared = q.ToDouble(status);
    ThrowOnFault(status);
    return etaSquared;
}

double FSquaredStep(double etaSquared)
{
    FloatStatus status;
    // eta_squared exactly 1 divides by zero.
    const Extended eta = Extended::FromDouble(etaSquared);
    const Extended r = Divide(eta, Subtract(Extended::FromInt32(1), eta, status), status);
    const double fSquared = r.ToDouble(status);
    ThrowOnFault(status);
    return fSquared;
}

}
