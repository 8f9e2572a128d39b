/*
 * Checks the portable math functions against 50-digit Boost multiprecision values and against the
 * C standard's edge cases. The table test confirms the split constants and the two 128-row tables
 * the functions read. The accuracy test draws repeatable arguments through Arguments and scores
 * each result with UnitsOff, and the edge test compares results bit for bit. On glibc one test
 * checks that the edges raise no divide-by-zero, invalid or overflow flag. On GCC or Clang outside
 * Apple another checks that the standard library names give the same bits as the portable
 * functions.
 */
#include "core/PortableMath.h"
#include "core/PortableMathTables.h"

#include <gtest/gtest.h>

#include <boost/math/special_functions/expm1.hpp>
#include <boost/math/special_functions/log1p.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace {

using Exact = boost::multiprecision::cpp_bin_float_50;
using namespace portable_math_detail;

// Used both as arguments and as expected results in the edge table; a NaN expectation is matched
// with isnan, not by its bits.
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// How far a double lies from an exact value, in units in the last place of the double nearest
// to it (subnormal units below the normal range).
double UnitsOff(double got, const Exact& exact)
{
    // The unit is taken from the exact value rounded to a double, not from got, so a result on the
    // wrong side of a power of two is still measured in the right unit.
    const double nearest = exact.convert_to<double>();
    // Zero and infinity have no unit to measure by: an equal result scores 0 and anything else
    // scores infinity, which fails the one-unit check; == lets -0 match 0 here.
    if (nearest == 0 || std::isinf(nearest))
        return got == nearest ? 0 : Infinity;
    int exponent = 0;
    // frexp writes nearest as m * 2^exponent with m in [0.5, 1), so a double with that exponent
    // has its last bit at 2^(exponent - 53); for 3.0, exponent is 2 and the unit is 2^-51.
    std::frexp(nearest, &exponent);
    // Below the normal range doubles are spaced evenly by 2^-1074, so the unit stops shrinking
    // there: the smallest normal, 2^-1022, already gives 2^(-1021 - 53) = 2^-1074.
    const Exact unit = boost::multiprecision::ldexp(Exact(1), std::max(exponent - 53, -1074));
    // The difference is taken in 50 digits, so fractions of a unit survive; a result one double
    // above the exact value scores 1.
    return static_cast<double>(abs(Exact(got) - exact) / unit);
}

// Every platform draws the same arguments: raw bits from the engine, no std distribution.
class Arguments {
public:
    // std::mt19937_64 is fully specified by the standard, so a given seed yields the same raw
    // sequence on every platform.
    explicit Arguments(uint64_t seed) : engine_(seed) {}
    // Uniform in [low, high).
    double Between(double low, double high)
    {
        // The top 53 of the 64 bits form an integer below 2^53, and ldexp scales it into [0, 1) in
        // steps of 2^-53 without rounding; only the scaling to high - low and the addition round.
        return low + (high - low) * std::ldexp(static_cast<double>(engine_() >> 11), -53);
    }

private:
    std::mt19937_64 engine_;
};

TEST(PortableMathTables, HoldTheNearestDoublesToTheExactValues)
{
    // Two parts of which the first has 32 to 53 bits: together at least 85 bits.
    const auto splits = [](double high, double low, const Exact& exact) {
        // The check is relative: the sum of the two parts must lie within 2^-85 of the exact
        // value's size.
        return abs(Exact(high) + Exact(low) - exact) <= abs(exact) * boost::multiprecision::ldexp(Exact(1), -85);
    };
    const Exact ln2 = log(Exact(2));
    EXPECT_TRUE(splits(LnTwoHigh, LnTwoLow, ln2));
    // ln 2 / 128 is the natural log of 2^(1/128), the ratio between neighbouring ExpTable rows.
    EXPECT_TRUE(splits(ExpStepHigh, ExpStepLow, ln2 / 128));
    EXPECT_TRUE(splits(HalfPiHigh, HalfPiLow, boost::math::constants::half_pi<Exact>()));
    // Row j holds 2^(j/128) as the nearest double in column 0 and a second part that brings the
    // pair within 1e-31 of the exact power.
    for (int j = 0; j < 128; ++j) {
        const Exact value = pow(Exact(2), Exact(j) / 128);
        EXPECT_EQ(ExpTable[j][0], value.convert_to<double>()) << "2^(" << j << "/128)";
        EXPECT_LT(abs(Exact(ExpTable[j][0]) + Exact(ExpTable[j][1]) - value), Exact(1e-31)) << j;
    }
    for (int i = 0; i < 128; ++i) {
        // Each LogTable row pairs an argument in column 0 with minus its natural log, split into a
        // nearest double and a tail in the same way.
        const Exact value = -log(Exact(LogTable[i][0]));
        EXPECT_EQ(LogTable[i][1], value.convert_to<double>()) << "log entry " << i;
        EXPECT_LT(abs(Exact(LogTable[i][1]) + Exact(LogTable[i][2]) - value), Exact(1e-31)) << i;
    }
}

// One range of the accuracy table: a portable function, its 50-digit reference and the bounds of
// the draw.
struct AccuracyCase {
    const char* name;
    std::function<double(double)> ours;
    std::function<Exact(const Exact&)> exact;
    double low;
    double high;
    // The argument is 2 raised to a draw from [low, high), times a draw from [1, 2).
    bool powersOfTwo;
    // At most this share of the results is not the double nearest to the exact value.
    double otherwiseRounded = 0.05;
};

class PortableMathAccuracy : public testing::TestWithParam<AccuracyCase> {};

// Within one unit in the last place everywhere, and nearly always the double nearest to the
// exact value (asin, a rational approximation, one time in ten).
TEST_P(PortableMathAccuracy, WithinOneUnitOfTheExactValue)
{
    const AccuracyCase& c = GetParam();
    // A fixed seed gives the same 3000 arguments on every run, so a failure can be replayed.
    Arguments arguments(20261216);
    constexpr int Draws = 3000;
    double worst = 0;
    double worstAt = 0;
    int roundedOtherwise = 0;
    for (int i = 0; i < Draws; ++i) {
        double x = arguments.Between(c.low, c.high);
        if (c.powersOfTwo)
            x = std::ldexp(arguments.Between(1, 2), static_cast<int>(std::floor(x)));
        const double off = UnitsOff(c.ours(x), c.exact(Exact(x)));
        // More than half a unit off means the result is not the double nearest to the exact value.
        roundedOtherwise += off > 0.5;
        if (off > worst) {
            worst = off;
            worstAt = x;
        }
    }
    // hexfloat prints the worst argument exactly, so the failing call can be repeated.
    EXPECT_LE(worst, 1.0) << c.name << " at " << std::hexfloat << worstAt;
    // With the default share of 0.05, 150 of the 3000 draws may miss the nearest double; asin's
    // 0.12 allows 360.
    EXPECT_LE(roundedOtherwise, Draws * c.otherwiseRounded) << c.name;
}

// The exp_into_the_subnormals results fall below the normal range and are scored in subnormal
// units. pow_of_two_and_a_quarter runs from 2.25^-900, about 10^-317, to 2.25^870, about 10^306.
// In pow_near_1_to_a_billion, y times log x reaches about 500, so a relative error e in log x
// moves the result by about 500e.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PortableMathAccuracy,
    testing::Values(
        AccuracyCase{"exp_between_minus_1_and_1", portable::Exp, [](const Exact& x) { return exp(x); }, -1, 1, false},
        AccuracyCase{"exp_over_its_whole_range", portable::Exp, [](const Exact& x) { return exp(x); }, -708, 709.7, false},
        AccuracyCase{"exp_into_the_subnormals", portable::Exp, [](const Exact& x) { return exp(x); }, -745, -708, false},
        AccuracyCase{"log_over_every_exponent", portable::Log, [](const Exact& x) { return log(x); }, -1074, 1024, true},
        AccuracyCase{"log_near_1", portable::Log, [](const Exact& x) { return log(x); }, 0.95, 1.05, false},
        AccuracyCase{"log1p_small", portable::Log1p, [](const Exact& x) { return boost::math::log1p(x); }, -60, -1, true},
        AccuracyCase{"log1p_towards_minus_1", portable::Log1p, [](const Exact& x) { return boost::math::log1p(x); }, -0.9999, 0, false},
        AccuracyCase{"log1p_large", portable::Log1p, [](const Exact& x) { return boost::math::log1p(x); }, 0, 1000, true},
        AccuracyCase{"expm1_small", portable::Expm1, [](const Exact& x) { return boost::math::expm1(x); }, -0.4, 0.4, false},
        AccuracyCase{"expm1_tiny", portable::Expm1, [](const Exact& x) { return boost::math::expm1(x); }, -60, -5, true},
        AccuracyCase{"expm1_wide", portable::Expm1, [](const Exact& x) { return boost::math::expm1(x); }, -40, 700, false},
        AccuracyCase{"asin_whole_range", portable::Asin, [](const Exact& x) { return asin(x); }, -1, 1, false, 0.12},
        AccuracyCase{"asin_near_1", portable::Asin, [](const Exact& x) { return asin(x); }, 0.97, 1, false, 0.12},
        AccuracyCase{"pow_of_two_and_a_quarter", [](double y) { return portable::Pow(2.25, y); },
                     [](const Exact& y) { return pow(Exact(2.25), y); }, -900, 870, false},
        AccuracyCase{"pow_near_1_to_a_billion", [](double x) { return portable::Pow(x, 1e9); },
                     [](const Exact& x) { return pow(x, Exact(1e9)); }, 1 - 5e-7, 1 + 5e-7, false},
        AccuracyCase{"pow_to_a_half_degree_of_freedom", [](double x) { return portable::Pow(x, 0.5 * 12345); },
                     [](const Exact& x) { return pow(x, Exact(0.5 * 12345)); }, 0.9, 1.05, false}),
    [](const testing::TestParamInfo<AccuracyCase>& info) { return std::string(info.param.name); });

struct SpecialCase {
    const char* name;
    double got;
    double expected;
};

class PortableMathSpecial : public testing::TestWithParam<SpecialCase> {};

// The edges as the C standard gives them, but without raising a floating-point exception.
TEST_P(PortableMathSpecial, GivesTheStandardValue)
{
    const SpecialCase& c = GetParam();
    // NaN never compares equal and its payload is not fixed, so a NaN expectation asks only for
    // some NaN.
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(c.got)) << c.got;
        return;
    }
    // Comparing bits rather than values tells -0.0 from 0, which the minus-zero cases need.
    EXPECT_EQ(std::bit_cast<uint64_t>(c.got), std::bit_cast<uint64_t>(c.expected)) << c.got << " " << c.expected;
}

// Several rows need exact signs: an odd integer power of minus zero or minus infinity keeps the
// minus sign, an even one does not, and pow(NaN, 0) and pow(1, NaN) give 1 although one argument
// is NaN.
INSTANTIATE_TEST_SUITE_P(
    Edges, PortableMathSpecial,
    testing::Values(SpecialCase{"exp_of_0", portable::Exp(0), 1},
                    SpecialCase{"exp_beyond_overflow", portable::Exp(709.8), Infinity},
                    SpecialCase{"exp_of_infinity", portable::Exp(Infinity), Infinity},
                    SpecialCase{"exp_of_minus_infinity", portable::Exp(-Infinity), 0},
                    SpecialCase{"exp_below_the_subnormals", portable::Exp(-746), 0},
                    SpecialCase{"exp_of_nan", portable::Exp(NaN), NaN},
                    SpecialCase{"log_of_1", portable::Log(1), 0},
                    SpecialCase{"log_of_0", portable::Log(0), -Infinity},
                    SpecialCase{"log_of_minus_0", portable::Log(-0.0), -Infinity},
                    SpecialCase{"log_of_a_negative", portable::Log(-1), NaN},
                    SpecialCase{"log_of_infinity", portable::Log(Infinity), Infinity},
                    SpecialCase{"log_of_the_smallest_subnormal", portable::Log(0x1p-1074), -0x1.74385446d71c3p+9},
                    SpecialCase{"pow_to_0", portable::Pow(NaN, 0), 1},
                    SpecialCase{"pow_of_1", portable::Pow(1, NaN), 1},
                    SpecialCase{"pow_of_minus_2_cubed", portable::Pow(-2, 3), -8},
                    SpecialCase{"pow_of_a_negative_to_a_fraction", portable::Pow(-2, 0.5), NaN},
                    SpecialCase{"pow_of_minus_0_to_minus_3", portable::Pow(-0.0, -3), -Infinity},
                    SpecialCase{"pow_of_0_to_minus_2", portable::Pow(0.0, -2), Infinity},
                    SpecialCase{"pow_of_minus_0_to_3", portable::Pow(-0.0, 3), -0.0},
                    SpecialCase{"pow_of_a_half_to_infinity", portable::Pow(0.5, Infinity), 0},
                    SpecialCase{"pow_of_2_to_minus_infinity", portable::Pow(2, -Infinity), 0},
                    SpecialCase{"pow_of_minus_1_to_infinity", portable::Pow(-1, Infinity), 1},
                    SpecialCase{"pow_of_minus_infinity_to_3", portable::Pow(-Infinity, 3), -Infinity},
                    SpecialCase{"pow_of_minus_infinity_to_minus_2", portable::Pow(-Infinity, -2), 0},
                    SpecialCase{"pow_beyond_overflow", portable::Pow(10, 400), Infinity},
                    SpecialCase{"pow_below_the_subnormals", portable::Pow(10, -400), 0},
                    SpecialCase{"pow_of_2_to_10", portable::Pow(2, 10), 1024},
                    SpecialCase{"pow_of_10_to_minus_3", portable::Pow(10, -3), 0.001},
                    SpecialCase{"pow_of_9_to_a_half", portable::Pow(9, 0.5), 3},
                    SpecialCase{"log1p_of_minus_1", portable::Log1p(-1), -Infinity},
                    SpecialCase{"log1p_below_minus_1", portable::Log1p(-2), NaN},
                    SpecialCase{"log1p_of_minus_0", portable::Log1p(-0.0), -0.0},
                    SpecialCase{"expm1_of_minus_0", portable::Expm1(-0.0), -0.0},
                    SpecialCase{"expm1_of_minus_infinity", portable::Expm1(-Infinity), -1},
                    SpecialCase{"expm1_beyond_overflow", portable::Expm1(710), Infinity},
                    SpecialCase{"asin_of_1", portable::Asin(1), 0x1.921fb54442d18p+0},
                    SpecialCase{"asin_of_minus_0", portable::Asin(-0.0), -0.0},
                    SpecialCase{"asin_beyond_1", portable::Asin(1.5), NaN}),
    [](const testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

#if defined(__GLIBC__)
// The edges above raise none of the faults the error report knows, so they never trap.
TEST(PortableMath, RaisesNoFloatingPointException)
{
    // Flags are cleared first so that only those raised by the calls below are seen.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Storing every result in a volatile keeps the calls from being dropped, since their values
    // are otherwise never read.
    volatile double sink = 0;
    for (const double x : {0.0, -0.0, 1.0, -1.0, 2.0, 709.8, -746.0, 1e300, Infinity, -Infinity, NaN}) {
        sink = portable::Exp(x);
        sink = portable::Log(x);
        sink = portable::Log1p(x);
        sink = portable::Expm1(x);
        sink = portable::Asin(x);
        // Each x is also raised to zero, negative and fractional powers, to powers of ±400 that
        // leave the range, and to both infinities and NaN.
        for (const double y : {0.0, -3.0, 0.5, 400.0, -400.0, Infinity, -Infinity, NaN})
            sink = portable::Pow(x, y);
    }
    static_cast<void>(sink);
    // Only divide-by-zero, invalid and overflow are tested; inexact and underflow may stay raised.
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
}
#endif

#if (defined(__GNUC__) || defined(__clang__)) && !defined(__APPLE__)
// The link sends the C library's names here, so Boost's templates get the same bits.
TEST(PortableMath, TheCLibraryNamesReachIt)
{
    Arguments arguments(7);
    for (int i = 0; i < 2000; ++i) {
        // The ranges keep every call finite: exp on ±700, log and pow with bases below 3 and
        // exponents within ±7/3, and log1p, expm1 and asin on [-1, 1).
        volatile double x = arguments.Between(-700, 700);
        volatile double y = arguments.Between(0, 3);
        volatile double z = arguments.Between(-1, 1);
        // Bit equality, not nearness: the std name must reach the very same code as the portable
        // function.
        EXPECT_EQ(std::bit_cast<uint64_t>(std::exp(x)), std::bit_cast<uint64_t>(portable::Exp(x)));
        EXPECT_EQ(std::bit_cast<uint64_t>(std::log(y)), std::bit_cast<uint64_t>(portable::Log(y)));
        EXPECT_EQ(std::bit_cast<uint64_t>(std::pow(y, x / 300)), std::bit_cast<uint64_t>(portable::Pow(y, x / 300)));
        EXPECT_EQ(std::bit_cast<uint64_t>(std::log1p(z)), std::bit_cast<uint64_t>(portable::Log1p(z)));
        EXPECT_EQ(std::bit_cast<uint64_t>(std::expm1(z)), std::bit_cast<uint64_t>(portable::Expm1(z)));
        EXPECT_EQ(std::bit_cast<uint64_t>(std::asin(z)), std::bit_cast<uint64_t>(portable::Asin(z)));
    }
}
#endif

}  // namespace
