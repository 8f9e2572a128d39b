#include "core/PortableMath.h"

#include "core/PortableMathTables.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace {

using namespace portable_math_detail;

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Beyond these, exp overflows to infinity or rounds to 0.
constexpr double ExpHighest = 0x1.62e42fefa39efp+9;  // ln(DBL_MAX), 709.78
constexpr double ExpLowest = -0x1.74910d52d3051p+9;  // -745.13, below half the smallest subnormal

std::uint64_t Bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

double FromBits(std::uint64_t bits)
{
    return std::bit_cast<double>(bits);
}

// 2^e for a normal power of two.
double PowerOfTwo(int e)
{
    return FromBits(static_cast<std::uint64_t>(1023 + e) << 52);
}

// A value as the sum of two doubles that do not overlap, the second below half a unit of the
// first: the exact results of a sum and of a product.
struct Pair {
    double hi;
    double lo;
};

// a + b exactly, where a is 0 or its exponent is not below b's.
Pair FastTwoSum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

Pair TwoSum(double a, double b)
{
    const double s = a + b;
    const double bPart = s - a;
    return {s, (a - (s - bPart)) + (b - bPart)};
}

// a in two halves of 26 bits each, for |a| below 2^995.
Pair Split(double a)
{
    const double scaled = 134217729.0 * a;  // 2^27 + 1
    const double hi = scaled - (scaled - a);
    return {hi, a - hi};
}

// a * b exactly, without a fused multiply-add, while nothing overflows or underflows.
Pair TwoProduct(double a, double b)
{
    const double p = a * b;
    const Pair x = Split(a);
    const Pair y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// exp(x + tail) for x from ExpLowest to ExpHighest (a little beyond for pow) and |tail| far below
// a unit of x: x = k ln2 / 128 + r, exp(x) = 2^(k/128) exp(r), the first from the table and
// the second from a short series, since |r| <= ln2 / 256.
double ExpOf(double x, double tail)
{
    constexpr double shift = 0x1.8p52;  // adding it rounds to a whole number, ties to even
    const double shifted = x * ExpStepsPerUnit + shift;
    const auto k = static_cast<std::int64_t>(Bits(shifted)) - static_cast<std::int64_t>(Bits(shift));
    const double kd = shifted - shift;
    const double r = (x - kd * ExpStepHigh) - kd * ExpStepLow + tail;  // the first difference is exact
    const double expm1r = r + r * r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120))));
    const double* entry = ExpTable[k & 127];
    const double s = entry[0] + (entry[1] + entry[0] * expm1r);
    const auto e = static_cast<int>(k >> 7);
    if (e > 1023) {
        // Only where x is just below the overflow bound and s below 1.
        if (s >= 1)
            return Infinity;
        return (s * 2) * PowerOfTwo(1023);
    }
    if (e < -1022)
        return (s * PowerOfTwo(e + 1000)) * PowerOfTwo(-1000);  // rounded once, to a subnormal
    return s * PowerOfTwo(e);
}

// log(x) as hi + lo, to about 2^-68 of its value, for a finite x > 0: x = 2^k z with z in
// [0.6875, 1.375), and log(x) = k ln2 - ln(c) + log1p(z c - 1), c from the table, so that
// |z c - 1| <= 2^-7.
Pair LogOf(double x)
{
    std::uint64_t bits = Bits(x);
    int k = 0;
    if (bits < 0x0010000000000000) {  // subnormal
        bits = Bits(x * 0x1p54);
        k = -54;
    }
    const std::uint64_t offset = bits - 0x3fe6000000000000;
    const double* entry = LogTable[(offset >> 45) & 127];
    k += static_cast<int>(static_cast<std::int64_t>(offset) >> 52);
    const double z = FromBits(bits - (offset & 0xfff0000000000000));

    const Pair product = TwoProduct(z, entry[0]);
    const Pair r = FastTwoSum(product.hi - 1, product.lo);  // the difference is exact
    const Pair square = TwoProduct(r.hi, r.hi);
    const Pair lead = TwoSum(r.hi, -0.5 * square.hi);
    const double h = r.hi;
    const double series =
        h * square.hi *
        (1.0 / 3 -
         h * (0.25 - h * (0.2 - h * (1.0 / 6 - h * (1.0 / 7 - h * (0.125 - h * (1.0 / 9 - h * 0.1)))))));
    const double rest = lead.lo - 0.5 * square.lo + r.lo - r.lo * h + series;

    const double kd = k;
    const Pair head = TwoSum(kd * LnTwoHigh, entry[1]);  // the product is exact
    const Pair sum = TwoSum(head.hi, lead.hi);
    return FastTwoSum(sum.hi, head.lo + sum.lo + (kd * LnTwoLow + entry[2] + rest));
}

// pow's case analysis needs to know whether y is an odd whole number.
enum class Whole { No, Odd, Even };

Whole WholeOf(double y)
{
    if (std::fabs(y) >= 0x1p53)
        return Whole::Even;  // every double from 2^53 on is even, infinities count so
    if (y != std::floor(y))
        return Whole::No;
    return (static_cast<std::int64_t>(y) & 1) != 0 ? Whole::Odd : Whole::Even;
}

// pow(|x|, y) for a finite x != 0 and 1, and a finite y != 0.
double PowOf(double ax, double y)
{
    const bool grows = (ax > 1) == (y > 0);
    // From here |y log x| >= 2^64 * 2^-53: far beyond either end.
    if (std::fabs(y) >= 0x1p64)
        return grows ? Infinity : 0;
    const Pair log = LogOf(ax);
    const Pair product = TwoProduct(y, log.hi);
    const double tail = product.lo + y * log.lo;
    if (product.hi > ExpHighest)
        return Infinity;
    if (product.hi + tail < ExpLowest)
        return 0;
    return ExpOf(product.hi, tail);
}

}  // namespace

namespace portable {

double Exp(double x)
{
    if (std::isnan(x))
        return x;
    if (x > ExpHighest)
        return Infinity;
    if (x < ExpLowest)
        return 0;
    if (std::fabs(x) < 0x1p-54)
        return 1 + x;
    return ExpOf(x, 0);
}

double Log(double x)
{
    if (std::isnan(x) || x == Infinity)
        return x;
    if (x < 0)
        return NaN;
    if (x == 0)
        return -Infinity;
    if (x == 1)
        return 0;
    return LogOf(x).hi;
}

double Pow(double x, double y)
{
    if (y == 0 || x == 1)
        return 1;
    if (std::isnan(x) || std::isnan(y))
        return NaN;
    const Whole whole = WholeOf(y);
    const double sign = std::signbit(x) && whole == Whole::Odd ? -1.0 : 1.0;
    const double ax = std::fabs(x);
    if (std::isinf(y)) {
        if (ax == 1)
            return 1;
        return (ax < 1) == (y > 0) ? 0 : Infinity;
    }
    if (ax == 0)
        return sign * (y < 0 ? Infinity : 0.0);
    if (ax == Infinity)
        return sign * (y < 0 ? 0.0 : Infinity);
    if (x < 0 && whole == Whole::No)
        return NaN;
    return sign * PowOf(ax, y);
}

double Log1p(double x)
{
    if (std::isnan(x) || x == Infinity)
        return x;
    if (x < -1)
        return NaN;
    if (x == -1)
        return -Infinity;
    if (std::fabs(x) < 0x1p-54)
        return x;
    // log(1 + x) = log(u) + log1p(v / u), where u + v = 1 + x exactly.
    const Pair sum = TwoSum(1.0, x);
    const Pair log = LogOf(sum.hi);
    return log.hi + (log.lo + sum.lo / sum.hi);
}

double Expm1(double x)
{
    if (std::isnan(x) || x > 709)
        return Exp(x);  // NaN, or so large that the 1 does not count
    if (x < -40)
        return -1;  // exp(x) is below half a unit of 1
    if (std::fabs(x) < 0x1p-54)
        return x;
    if (std::fabs(x) < 0.35) {
        // The series, its first two terms summed exactly: x + x^2/2 + x^3 (1/3! + x/4! + ...).
        double tail = 1.0 / 355687428096000;  // 1/17!
        for (const double inverse : {1.0 / 20922789888000, 1.0 / 1307674368000, 1.0 / 87178291200,
                                     1.0 / 6227020800, 1.0 / 479001600, 1.0 / 39916800, 1.0 / 3628800,
                                     1.0 / 362880, 1.0 / 40320, 1.0 / 5040, 1.0 / 720, 1.0 / 120, 1.0 / 24,
                                     1.0 / 6})
            tail = inverse + x * tail;
        const Pair square = TwoProduct(x, x);
        const Pair lead = TwoSum(x, 0.5 * square.hi);
        return lead.hi + (lead.lo + 0.5 * square.lo + x * square.hi * tail);
    }
    constexpr double shift = 0x1.8p52;
    const double shifted = x * ExpStepsPerUnit + shift;
    const auto k = static_cast<std::int64_t>(Bits(shifted)) - static_cast<std::int64_t>(Bits(shift));
    const double kd = shifted - shift;
    const double r = (x - kd * ExpStepHigh) - kd * ExpStepLow;
    const double expm1r = r + r * r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720)))));
    if (k == 0)
        return expm1r;
    // exp(x) - 1 = (2^e t - 1) + 2^e (t' + t expm1(r)), with 2^(k/128) = 2^e (t + t').
    const double* entry = ExpTable[k & 127];
    const double scale = PowerOfTwo(static_cast<int>(k >> 7));
    const Pair head = TwoSum(entry[0] * scale, -1.0);
    const Pair product = TwoProduct(entry[0], expm1r);
    const Pair sum = TwoSum(head.hi, product.hi * scale);
    return sum.hi + (sum.lo + head.lo + (product.lo + entry[1] + entry[1] * expm1r) * scale);
}

double Asin(double x)
{
    constexpr double p0 = 1.66666666666666657415e-01;
    constexpr double p1 = -3.25565818622400915405e-01;
    constexpr double p2 = 2.01212532134862925881e-01;
    constexpr double p3 = -4.00555345006794114027e-02;
    constexpr double p4 = 7.91534994289814532176e-04;
    constexpr double p5 = 3.47933107596021167570e-05;
    constexpr double q1 = -2.40339491173441421878e+00;
    constexpr double q2 = 2.02094576023350569471e+00;
    constexpr double q3 = -6.88283971605453293030e-01;
    constexpr double q4 = 7.70381505559019352791e-02;
    // (asin(s) - s) / s^3 as a rational function of t = s^2, for s^2 <= 1/4.
    const auto ratio = [&](double t) {
        const double p = t * (p0 + t * (p1 + t * (p2 + t * (p3 + t * (p4 + t * p5)))));
        const double q = 1 + t * (q1 + t * (q2 + t * (q3 + t * q4)));
        return p / q;
    };

    const double ax = std::fabs(x);
    if (std::isnan(x) || ax > 1)
        return NaN;
    if (ax == 1)
        return x * HalfPiHigh + x * HalfPiLow;
    if (ax < 0.5) {
        if (ax < 0x1p-26)
            return x;
        return x + x * ratio(x * x);
    }
    // asin(x) = pi/2 - 2 asin(sqrt((1 - x) / 2)), with that square root in two parts near 1/2.
    const double t = (1 - ax) * 0.5;
    const double s = std::sqrt(t);
    const double w = ratio(t);
    double result;
    if (ax >= 0.975) {
        result = HalfPiHigh - (2.0 * (s + s * w) - HalfPiLow);
    } else {
        const double sHigh = FromBits(Bits(s) & 0xffffffff00000000);
        const double c = (t - sHigh * sHigh) / (s + sHigh);
        const double p = 2.0 * s * w - (HalfPiLow - 2.0 * c);
        const double q = QuarterPiHigh - 2.0 * sHigh;
        result = QuarterPiHigh - (p - q);
    }
    return x > 0 ? result : -result;
}

}  // namespace portable
