#include "core/BoundSearch.h"
#include "core/NoncentralSeries.h"

#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

namespace bm = boost::math;
using Exact = boost::multiprecision::cpp_bin_float_50;

struct SeriesCase {
    const char* name;
    double t;
    double df;
    double delta;
};

class NoncentralSeriesAgrees : public testing::TestWithParam<SeriesCase> {};

// The series against Boost's own series computed with 50 digits.
TEST_P(NoncentralSeriesAgrees, WithFiftyDigitsOfBoostsSeries)
{
    const SeriesCase& c = GetParam();
    NoncentralSeries series(c.t, c.df);
    const Exact t = c.t;
    const Exact tProbability = bm::cdf(bm::non_central_t_distribution<Exact>(c.df, c.delta), t);
    EXPECT_NEAR(series.T(c.delta).probability, tProbability.convert_to<double>(), 2e-14);
    if (c.delta >= 0) {
        const Exact fProbability =
            bm::cdf(bm::non_central_f_distribution<Exact>(1, c.df, Exact(c.delta) * c.delta), t * t);
        EXPECT_NEAR(series.F(c.delta).probability, fProbability.convert_to<double>(), 2e-14);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoncentralSeriesAgrees,
    testing::Values(SeriesCase{"t_2_4_on_52_at_2", 2.417, 52, 2},
                    SeriesCase{"t_minus_3_on_24_at_minus_1_5", -3, 24, -1.5},
                    SeriesCase{"t_minus_3_on_24_at_0_7", -3, 24, 0.7},
                    SeriesCase{"t_0_on_10_at_1_96", 0, 10, 1.96},
                    SeriesCase{"t_1e_minus_8_on_3_at_0", 1e-8, 3, 0},
                    SeriesCase{"t_2_5_on_1_at_6", 2.5, 1, 6},
                    SeriesCase{"t_2_5_on_2_at_minus_4", 2.5, 2, -4},
                    SeriesCase{"t_12_on_7_at_9", 12, 7, 9},
                    SeriesCase{"t_27_on_400_at_28", 27, 400, 28},
                    SeriesCase{"t_minus_26_on_30_at_minus_28", -26, 30, -28},
                    SeriesCase{"t_0_5_on_a_million_at_0_3", 0.5, 1e6, 0.3},
                    SeriesCase{"t_4_on_four_billion_at_2", 4, 4294967294.0, 2},
                    SeriesCase{"t_300_on_1_at_20", 300, 1, 20}),
    [](const testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.name); });

// Halley's method takes both derivatives from the same sums; central differences of the
// probability agree with them.
TEST(NoncentralSeries, DerivativesAreThoseOfTheProbability)
{
    const SeriesCase cases[] = {{"", 2.417, 52, 1.3}, {"", -3, 24, -2}, {"", 2.5, 1, 4},
                                {"", 12, 7, 11},     {"", 0.4, 200, 0}, {"", 6, 30, 24}};
    for (const SeriesCase& c : cases) {
        NoncentralSeries series(c.t, c.df);
        constexpr double h = 1e-4;
        for (const bool f : {false, true}) {
            if (f && c.delta < h)
                continue;
            const auto at = [&](double delta) { return f ? series.F(delta) : series.T(delta); };
            const Evaluation centre = at(c.delta);
            const Evaluation below = at(c.delta - h);
            const Evaluation above = at(c.delta + h);
            const double slope = (above.probability - below.probability) / (2 * h);
            const double curvature = (above.slope - below.slope) / (2 * h);
            EXPECT_NEAR(centre.slope, slope, 1e-7) << (f ? "F" : "T") << " t " << c.t << " df " << c.df;
            EXPECT_NEAR(centre.curvature, curvature, 1e-6) << (f ? "F" : "T") << " t " << c.t << " df " << c.df;
            EXPECT_LT(centre.slope, f && c.delta == 0 ? 1e-300 : 0.0);
        }
    }
}

// The probability falls as delta grows, as far as it stands above the sums' rounding (about
// 1e-16, far below any target), and F's at delta = 0 is the central t's two-sided complement
// of the p value.
TEST(NoncentralSeries, FallsWithDeltaAndStartsFromTheCentralT)
{
    NoncentralSeries series(2.417, 52);
    EXPECT_NEAR(series.F(0).probability, 1 - series.TwoSidedP(), 1e-16);
    EXPECT_NEAR(series.TwoSidedP(), 0.0192, 5e-5);
    double previousT = 1;
    double previousF = 1;
    for (double delta = -5; delta <= 28; delta += 0.25) {
        const double t = series.T(delta).probability;
        EXPECT_GT(t, -1e-15) << delta;
        if (t > 1e-14) {
            EXPECT_LT(t, previousT) << delta;
        }
        previousT = t;
        if (delta >= 0) {
            const double f = series.F(delta).probability;
            if (f > 1e-14) {
                EXPECT_LT(f, previousF) << delta;
            }
            previousF = f;
        }
    }
    EXPECT_FALSE(series.Reaches(28.3));
    EXPECT_TRUE(std::isnan(series.T(30).probability));
}

struct SearchCase {
    const char* name;
    MeasureInput input;
    double coverage;
};

class BoundSearchRoot : public testing::TestWithParam<SearchCase> {};

// The last step puts a bound on the root itself: the probability there meets its target far
// closer than the tolerance that ends the search, by Boost's own evaluation, wherever the
// series serves and beyond it.
TEST_P(BoundSearchRoot, MeetsItsTargetBeyondTheTolerance)
{
    const SearchCase& c = GetParam();
    const double df = boundsearch::DfOf(c.input);
    const double alpha = 1 - c.coverage;
    const boundsearch::RowBounds both = boundsearch::BoundsOfRow(c.input, c.coverage, true, true);
    const boundsearch::RowBounds tAlone = boundsearch::BoundsOfRow(c.input, c.coverage, false, true);
    const boundsearch::RowBounds fAlone = boundsearch::BoundsOfRow(c.input, c.coverage, true, false);
    const std::optional<DeltaInterval>& t = both.t;
    ASSERT_TRUE(t);
    const auto tAt = [&](double delta) {
        return bm::cdf(bm::non_central_t_distribution<double, boundsearch::Policy>(df, delta), c.input.t);
    };
    EXPECT_NEAR(tAt(t->low), 1 - alpha / 2, 1e-13);
    EXPECT_NEAR(tAt(t->high), alpha / 2, 1e-13);

    const std::optional<DeltaInterval>& f = both.f;
    ASSERT_TRUE(f);
    const auto fAt = [&](double delta) {
        return bm::cdf(bm::non_central_f_distribution<double, boundsearch::Policy>(1, df, delta * delta),
                       c.input.t * c.input.t);
    };
    if (f->low > 0) {
        EXPECT_NEAR(fAt(f->low), 1 - alpha / 2, 1e-13);
    }
    if (f->high > 0) {
        EXPECT_NEAR(fAt(f->high), alpha / 2, 1e-13);
    }

    // F's search started from t's bounds, or alone from the approximation, ends at the same root.
    ASSERT_TRUE(tAlone.t && fAlone.f);
    EXPECT_NEAR(tAlone.t->low, t->low, 1e-12 * std::max(1.0, std::fabs(t->low)));
    EXPECT_NEAR(fAlone.f->low, f->low, 1e-12 * std::max(1.0, f->low));
    EXPECT_NEAR(fAlone.f->high, f->high, 1e-12 * std::max(1.0, f->high));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundSearchRoot,
    testing::Values(SearchCase{"t_2_4_on_23_and_31_at_95", {23, 31, 2.417}, 0.95},
                    SearchCase{"t_minus_3_on_12_and_14_at_99", {12, 14, -3}, 0.99},
                    SearchCase{"t_1_9_on_12_and_14_at_90", {12, 14, 1.9}, 0.90},
                    SearchCase{"t_2_5_on_1_and_2_at_99_9", {1, 2, 2.5}, 0.999},
                    SearchCase{"t_0_3_on_500_and_700_at_50", {500, 700, 0.3}, 0.5},
                    SearchCase{"t_0_9_on_500_and_700_at_50", {500, 700, 0.9}, 0.5},
                    SearchCase{"t_20_on_2_and_3_at_95_across_the_series_end", {2, 3, 20}, 0.95},
                    SearchCase{"t_35_on_40_and_40_at_97_5_beyond_the_series", {40, 40, 35}, 0.975},
                    // Where the two-sided p lies within 1e-8 of 1 and Boost's Student t gives it
                    // only to about 1e-9, so the first term cannot be its complement.
                    SearchCase{"t_8e_minus_9_on_1_and_2_at_95", {1, 2, 7.9214131819705576e-09}, 0.95},
                    SearchCase{"t_minus_5e_minus_9_on_2_and_1_at_90", {2, 1, -5.1072565134807979e-09}, 0.90}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// One rule for t*t: every double below 2^512 in size has a finite square, and no larger one.
TEST(BoundSearch, TSquaredIsFiniteBelowTwoToThe512)
{
    const double largest = std::nextafter(0x1p512, 0);
    EXPECT_TRUE(boundsearch::TSquaredIsFinite(largest));
    EXPECT_TRUE(std::isfinite(largest * largest));
    EXPECT_FALSE(boundsearch::TSquaredIsFinite(0x1p512));
    EXPECT_FALSE(boundsearch::TSquaredIsFinite(-0x1p512));
    EXPECT_FALSE(boundsearch::TSquaredIsFinite(std::nan("")));
    EXPECT_FALSE(boundsearch::BoundsOfRow({10, 10, 0x1p512}, 0.95, true, true).t);
}

}  // namespace
