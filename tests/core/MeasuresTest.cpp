#include "core/Measures.h"
#include "tests/support/BuildPaths.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A reference value with the precision its text gives.
struct Printed {
    double value = 0;
    double halfUnit = 0;  // half a unit in the last printed digit
};

Printed Read(const std::string& text)
{
    Printed printed{std::stod(text), 0};
    const std::size_t point = text.find('.');
    const std::size_t exponent = text.find_first_of("eE");
    const int decimals = point == std::string::npos ? 0
                                                    : static_cast<int>((exponent == std::string::npos ? text.size() : exponent) - point - 1);
    const int power = exponent == std::string::npos ? 0 : std::stoi(text.substr(exponent + 1));
    printed.halfUnit = 0.5 * std::pow(10.0, power - decimals);
    return printed;
}

// One row of the reference table, computed independently with R's pt and uniroot.
struct ReferenceRow {
    std::string line;
    MeasureInput input;
    double coverage = 0;
    Printed p, d, dLow, dHigh, g, gLow, gHigh, r, rLow, rHigh, omega2, epsilon2;
};

std::vector<ReferenceRow> ReadReference()
{
    std::ifstream in(buildpaths::measuresReference);
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.starts_with("n1\t"))
            continue;
        std::istringstream fields(line);
        std::string f[16];
        for (std::string& field : f)
            fields >> field;
        ReferenceRow row;
        row.line = line;
        row.input = {std::stod(f[0]), std::stod(f[1]), std::stod(f[2])};
        row.coverage = std::stod(f[3]);
        Printed* targets[] = {&row.p, &row.d, &row.dLow, &row.dHigh, &row.g, &row.gLow,
                              &row.gHigh, &row.r, &row.rLow, &row.rHigh, &row.omega2, &row.epsilon2};
        for (int i = 0; i < 12; ++i)
            *targets[i] = Read(f[4 + i]);
        rows.push_back(row);
    }
    return rows;
}

// Within 1e-12 relative; the reference gives 12 significant digits, so its own rounding is
// allowed for as well.
bool Agrees(double ours, const Printed& reference, double relative = 1e-12)
{
    return std::fabs(ours - reference.value) <= std::max(relative * std::fabs(reference.value), reference.halfUnit);
}

TEST(MeasuresReference, PointValuesAgreeOnEveryRow)
{
    const std::vector<ReferenceRow> rows = ReadReference();
    ASSERT_EQ(rows.size(), 356u);
    std::vector<std::string> misses;
    for (const ReferenceRow& row : rows) {
        const std::optional<PointMeasures> values = PointMeasuresOf(row.input);
        if (!values) {
            misses.push_back("no values: " + row.line);
            continue;
        }
        const bool pGood = Agrees(values->p, row.p) || std::fabs(values->p - row.p.value) <= 1e-300;
        const std::pair<const char*, bool> checks[] = {
            {"p", pGood},
            {"d", Agrees(values->d, row.d)},
            // The reference's g carries the rounding of R's double log-gamma difference, up to
            // 3e-12 relative at df 4998; J itself is checked to 1e-15 below.
            {"g", Agrees(values->g, row.g, 5e-12)},
            {"r", Agrees(values->r, row.r)},
            {"omega_squared", Agrees(values->omegaSquared, row.omega2)},
            {"epsilon_squared", Agrees(values->epsilonSquared, row.epsilon2)},
        };
        for (const auto& [name, good] : checks)
            if (!good)
                misses.push_back(std::string(name) + ": " + row.line);
    }
    EXPECT_TRUE(misses.empty()) << misses.size() << " misses, the first: " << misses.front() << "\n" << [&] { std::string all; for (auto& m : misses) all += m + "\n"; return all; }();
}

double DfOf(const MeasureInput& input)
{
    return input.n1 + input.n2 - 2;
}

// The bounds: P at each of our bounds is its target within 1e-9, our distribution at R's bound
// gives the target too, and the bounds agree with R's.
TEST(MeasuresReference, BoundsMeetTheirTargetsAndAgreeWithTheReference)
{
    std::vector<std::string> misses;
    for (const ReferenceRow& row : ReadReference()) {
        const double df = DfOf(row.input);
        const double scale = std::sqrt(1 / row.input.n1 + 1 / row.input.n2);
        const std::optional<DeltaInterval> delta = NoncentralTBounds(row.input.t, df, row.coverage);
        const std::optional<StandardizedBounds> bounds = StandardizedBoundsOf(row.input, row.coverage);
        if (!delta || !bounds) {
            misses.push_back("no bounds: " + row.line);
            continue;
        }
        const double alpha = 1 - row.coverage;
        const double target[2] = {1 - alpha / 2, alpha / 2};
        const double ours[2] = {delta->low, delta->high};
        const double theirs[2] = {row.dLow.value / scale, row.dHigh.value / scale};
        for (int i = 0; i < 2; ++i) {
            const char* which = i == 0 ? "lower" : "upper";
            if (!(std::fabs(NoncentralTProbability(row.input.t, df, ours[i]) - target[i]) <= 1e-9))
                misses.push_back(std::string("P at our ") + which + ": " + row.line);
            if (!(std::fabs(NoncentralTProbability(row.input.t, df, theirs[i]) - target[i]) <= 1e-9))
                misses.push_back(std::string("P at R's ") + which + ": " + row.line);
        }
        const std::pair<double, const Printed*> pairs[] = {
            {bounds->d.low, &row.dLow}, {bounds->d.high, &row.dHigh}, {bounds->g.low, &row.gLow},
            {bounds->g.high, &row.gHigh}, {bounds->r.low, &row.rLow}, {bounds->r.high, &row.rHigh}};
        for (const auto& [value, reference] : pairs)
            if (!Agrees(value, *reference, 1e-7))
                misses.push_back("bound " + std::to_string(value) + ": " + row.line);
    }
    EXPECT_TRUE(misses.empty()) << misses.size() << " misses, the first: " << misses.front() << "\n" << [&] { std::string all; for (auto& m : misses) all += m + "\n"; return all; }();
}

// P(T <= t; df, delta) as an integral over the chi-squared variable V of Phi(t sqrt(V/df) - delta),
// in long double with Boost's quadrature: shares nothing with the series the program uses.
long double IntegratedProbability(double t, double df, double delta)
{
    using boost::math::chi_squared_distribution;
    using boost::math::normal_distribution;
    const chi_squared_distribution<long double> chi(df);
    const normal_distribution<long double> normal;
    boost::math::quadrature::tanh_sinh<long double> integrator;
    const auto integrand = [&](long double v) {
        const long double density = boost::math::pdf(chi, v);
        if (density == 0)
            return 0.0L;
        return boost::math::cdf(normal, t * std::sqrt(v / df) - delta) * density;
    };
    // Over all of V but 1e-40 at each end, so that a narrow peak at large df is not missed.
    const long double low = boost::math::quantile(chi, 1e-40L);
    const long double high = boost::math::quantile(boost::math::complement(chi, 1e-40L));
    return integrator.integrate(integrand, low, high);
}

struct FarCase {
    const char* name;
    MeasureInput input;
    double coverage;
};

void PrintTo(const FarCase& c, std::ostream* os)
{
    *os << c.name;
}

class FarOut : public testing::TestWithParam<FarCase> {};

// Far beyond |delta| = 37.62, where R's pt is no longer accurate, the defining property still
// holds, checked with the program's distribution and with an independent integral.
TEST_P(FarOut, EachBoundHasItsProbability)
{
    const FarCase& c = GetParam();
    const double df = DfOf(c.input);
    const std::optional<DeltaInterval> delta = NoncentralTBounds(c.input.t, df, c.coverage);
    ASSERT_TRUE(delta);
    const double alpha = 1 - c.coverage;
    EXPECT_GT(std::max(std::fabs(delta->low), std::fabs(delta->high)), 37.62);
    EXPECT_LT(delta->low, delta->high);
    EXPECT_NEAR(NoncentralTProbability(c.input.t, df, delta->low), 1 - alpha / 2, 1e-9);
    EXPECT_NEAR(NoncentralTProbability(c.input.t, df, delta->high), alpha / 2, 1e-9);
    EXPECT_NEAR(static_cast<double>(IntegratedProbability(c.input.t, df, delta->low)), 1 - alpha / 2, 1e-9);
    EXPECT_NEAR(static_cast<double>(IntegratedProbability(c.input.t, df, delta->high)), alpha / 2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FarOut,
    testing::Values(FarCase{"T60OnThreeAndThreeAt95", {3, 3, 60}, 0.95},
                    FarCase{"T60OnThreeAndThreeAt99", {3, 3, 60}, 0.99},
                    FarCase{"TMinus60OnThreeAndThreeAt90", {3, 3, -60}, 0.90},
                    FarCase{"T150OnTwoAndFiveAt80", {2, 5, 150}, 0.80},
                    FarCase{"T45OnFiftyAndFiftyAt97point5", {50, 50, 45}, 0.975},
                    FarCase{"T400On500And400At999", {500, 400, 400}, 0.999}),
    [](const testing::TestParamInfo<FarCase>& info) { return std::string(info.param.name); });

TEST(Measures, SignsFollowTAndTheBoundsAreMirrored)
{
    const auto positive = StandardizedBoundsOf({8, 12, 2.4}, 0.95);
    const auto negative = StandardizedBoundsOf({8, 12, -2.4}, 0.95);
    ASSERT_TRUE(positive && negative);
    EXPECT_NEAR(positive->d.low, -negative->d.high, 1e-9);
    EXPECT_NEAR(positive->r.high, -negative->r.low, 1e-9);
    const auto values = PointMeasuresOf({8, 12, -2.4});
    ASSERT_TRUE(values);
    EXPECT_LT(values->d, 0);
    EXPECT_LT(values->g, 0);
    EXPECT_LT(values->r, 0);
    EXPECT_GT(values->omegaSquared, 0);
    EXPECT_LT(positive->g.low, positive->d.low);  // J < 1 pulls g towards 0
}

TEST(Measures, UnequalGroupsUseBothSizes)
{
    // 2t/sqrt(df) would give 0.8 here; the exact value for 10 and 40 is t sqrt(1/10 + 1/40).
    const auto values = PointMeasuresOf({10, 40, 2.0});
    ASSERT_TRUE(values);
    EXPECT_DOUBLE_EQ(values->d, 2.0 * std::sqrt(0.125));
    // p alone may be left out, for the paths that do not show it.
    const auto withoutP = PointMeasuresOf({10, 40, 2.0}, false);
    ASSERT_TRUE(withoutP);
    EXPECT_TRUE(std::isnan(withoutP->p));
    EXPECT_EQ(withoutP->g, values->g);
}

// J to 40 digits from mpmath's log-gamma.
TEST(Measures, HedgesJIsExactToTheLastBits)
{
    const std::pair<double, double> cases[] = {{2, 0.56418958354775628695},      {3, 0.72360125455826765936},
                                               {8, 0.90270333367641005912},      {18, 0.95764642702371810467},
                                               {898, 0.99916453932735552943},    {4998, 0.99984993121842306456},
                                               {2147483646, 0.99999999965075403415}};
    for (const auto& [df, j] : cases)
        EXPECT_NEAR(HedgesJ(df), j, 1e-15) << "df " << df;
}

TEST(Measures, HedgesJNeverTheApproximation)
{
    EXPECT_EQ(HedgesJ(1), 0);
    EXPECT_NEAR(HedgesJ(2), std::sqrt(1 / std::numbers::pi), 1e-15);  // Gamma(1) / (1 * Gamma(1/2))
    // Far from the 1 - 3/(4 df - 1) approximation at small df, near it at large df.
    EXPECT_GT(std::fabs(HedgesJ(3) - (1 - 3.0 / 11)), 1e-3);
    EXPECT_NEAR(HedgesJ(4998), 1 - 3.0 / (4 * 4998 - 1), 1e-8);
    EXPECT_TRUE(std::isnan(HedgesJ(0.5)));
}

TEST(Measures, OmegaAndEpsilonAreZeroBelowTOfOne)
{
    const auto values = PointMeasuresOf({10, 10, 0.5});
    ASSERT_TRUE(values);
    EXPECT_EQ(values->omegaSquared, 0);
    EXPECT_EQ(values->epsilonSquared, 0);
    EXPECT_EQ(values->p, TwoSidedP(-0.5, 18));
}

struct NoValuesCase {
    const char* name;
    MeasureInput input;
};

void PrintTo(const NoValuesCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoValues : public testing::TestWithParam<NoValuesCase> {};

TEST_P(NoValues, GiveNeitherValuesNorBounds)
{
    EXPECT_FALSE(PointMeasuresOf(GetParam().input));
    EXPECT_FALSE(StandardizedBoundsOf(GetParam().input, 0.95));
}

INSTANTIATE_TEST_SUITE_P(Cases, NoValues,
                         testing::Values(NoValuesCase{"NoDegreeOfFreedom", {1, 1, 2}},
                                         NoValuesCase{"SquareOfTNotFinite", {10, 10, 1e200}},
                                         NoValuesCase{"TNotFinite", {10, 10, std::numeric_limits<double>::infinity()}},
                                         NoValuesCase{"TNotANumber", {10, 10, std::numeric_limits<double>::quiet_NaN()}}),
                         [](const testing::TestParamInfo<NoValuesCase>& info) { return std::string(info.param.name); });

TEST(Measures, AnEmptyGroupLeavesDAndGEmptyButNotTheRest)
{
    // n1 0 comes only from the entry dialog.
    const auto values = PointMeasuresOf({0, 4, 2.5});
    const auto bounds = StandardizedBoundsOf({0, 4, 2.5}, 0.9);
    ASSERT_TRUE(values && bounds);
    EXPECT_TRUE(std::isnan(values->d) && std::isnan(values->g));
    EXPECT_TRUE(std::isnan(bounds->d.low) && std::isnan(bounds->g.high));
    EXPECT_FALSE(std::isnan(values->r) || std::isnan(bounds->r.low) || std::isnan(values->p));
}

TEST(Measures, BoundsBeyondWhatTheSeriesReachesAreEmpty)
{
    EXPECT_FALSE(StandardizedBoundsOf({1, 2, 1e7}, 0.95));
}

#if defined(__GLIBC__)
// Whatever the input, nothing raises one of the three faults, even with their traps on. (Traps
// are enabled through glibc's extension; a processor without traps, such as arm64, says no.)
TEST(Measures, LeaveTheFloatingPointStateAsTheyFoundIt)
{
    const double ts[] = {0.0, 1e-300, 2.5, -3, 1e5, 1e150, 1e200, std::numeric_limits<double>::infinity()};
    const double sizes[][2] = {{1, 1}, {1, 2}, {0, 0}, {0, 5}, {2147483647.0, 2147483647.0}, {10, 12}};
    std::fenv_t saved;
    std::fegetenv(&saved);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) == -1) {
        std::fesetenv(&saved);
        GTEST_SKIP() << "this processor has no floating-point traps";
    }
    int computed = 0;
    for (const double t : ts)
        for (const auto& n : sizes) {
            computed += PointMeasuresOf({n[0], n[1], t}).has_value();
            computed += StandardizedBoundsOf({n[0], n[1], t}, 0.95).has_value();
        }
    const int enabled = fegetexcept();
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    std::fesetenv(&saved);
    EXPECT_EQ(enabled, FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    EXPECT_EQ(raised, 0);
    EXPECT_GT(computed, 10);
}
#endif

}  // namespace
