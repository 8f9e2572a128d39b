#include "core/PortableMath.h"

// The link (core/CMakeLists.txt) renames every call of these C library functions in the
// program's own objects, Boost.Math's templates among them, to __wrap_<name>: one
// implementation on every platform, whatever the C library brings.
extern "C" {

double __wrap_exp(double x)
{
    return portable::Exp(x);
}

double __wrap_log(double x)
{
    return portable::Log(x);
}

double __wrap_pow(double x, double y)
{
    return portable::Pow(x, y);
}

double __wrap_log1p(double x)
{
    return portable::Log1p(x);
}

double __wrap_expm1(double x)
{
    return portable::Expm1(x);
}

double __wrap_asin(double x)
{
    return portable::Asin(x);
}

}
