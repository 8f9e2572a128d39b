#include "core/Measures.h"

#include "core/BoundSearch.h"
#include "core/QuietFloatingPoint.h"

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

namespace bm = boost::math;

using namespace boundsearch;

double DfOf(const MeasureInput& input)
{
    return input.n1 + input.n2 - 2;
}

// Called under QuietFloatingPoint: the square of a large t overflows.
bool Usable(const MeasureInput& input)
{
    const double df = DfOf(input);
    return std::isfinite(input.t) && std::isfinite(input.t * input.t) && std::isfinite(df) && df >= 1;
}

// sqrt(1/n1 + 1/n2), or NaN when a group has fewer than one member.
double DScale(const MeasureInput& input)
{
    if (!(input.n1 >= 1) || !(input.n2 >= 1))
        return NaN;
    return std::sqrt(1.0 / input.n1 + 1.0 / input.n2);
}

double Probability(double t, double df, double delta)
{
    const bm::non_central_t_distribution<double, Policy> distribution(df, delta);
    return bm::cdf(distribution, t);
}

// One bound: the delta at which P(T <= t) equals the target. P falls as delta grows. Throws
// what Boost throws where the distribution cannot be evaluated.
class DeltaSearch {
public:
    DeltaSearch(double t, double df, double target) : t_(t), df_(df), target_(target) {}

    double Miss(double delta) const
    {
        const double miss = Probability(t_, df_, delta) - target_;
        if (std::isnan(miss))
            throw std::domain_error("noncentral t not evaluated");
        return std::fabs(miss) < ProbabilityTolerance ? 0.0 : miss;
    }

    // The normal approximation P(T <= t) ~ Phi((t (1 - 1/(4 df)) - delta) / sqrt(1 + t^2 / (2 df)))
    // gives the start and the first step; the exact distribution brackets the root and the
    // solver closes in.
    std::optional<double> Delta(double quantile) const
    {
        const double shrink = 1 - 1 / (4 * df_);
        const double spread = std::sqrt(1 + t_ * t_ / (2 * df_));
        const double centre = t_ * shrink;

        double a = std::clamp(centre - spread * quantile, -MaxDelta, MaxDelta);
        double missA = Miss(a);
        if (missA == 0)
            return a;

        const double z = (centre - a) / spread;
        const double slope = std::exp(-0.5 * z * z) / (std::sqrt(2 * std::numbers::pi) * spread);
        double step = 1.05 * missA / std::max(slope, 1e-300);
        const double smallest = 1e-7 * std::max(1.0, std::fabs(a));
        if (std::fabs(step) < smallest)
            step = std::copysign(smallest, missA);

        double b = std::clamp(a + step, -MaxDelta, MaxDelta);
        double missB = Miss(b);
        for (int widening = 0; missB != 0 && (missA > 0) == (missB > 0); ++widening) {
            if (widening == MaxWidenings || std::fabs(b) == MaxDelta)
                return std::nullopt;
            a = b;
            missA = missB;
            step *= 2;
            b = std::clamp(a + step, -MaxDelta, MaxDelta);
            missB = Miss(b);
        }
        if (missB == 0)
            return b;
        if (a > b) {
            std::swap(a, b);
            std::swap(missA, missB);
        }
        std::uintmax_t steps = MaxSolverSteps;
        const auto [low, high] =
            bm::tools::toms748_solve([this](double delta) { return Miss(delta); }, a, b, missA, missB,
                                     bm::tools::eps_tolerance<double>(DeltaBits), steps, Policy());
        return low == high ? low : (low + high) / 2;
    }

private:
    double t_;
    double df_;
    double target_;
};

}  // namespace

double TwoSidedP(double t, double df)
{
    QuietFloatingPoint quiet;
    try {
        const bm::students_t_distribution<double, Policy> distribution(df);
        return 2 * bm::cdf(bm::complement(distribution, std::fabs(t)));
    } catch (const std::exception&) {
        return NaN;
    }
}

double HedgesJ(double df)
{
    if (!(df >= 1))
        return NaN;
    if (df == 1)
        return 0;  // Gamma(0) is infinite
    QuietFloatingPoint quiet;
    try {
        // Gamma((df-1)/2) / Gamma(df/2) as Boost's ratio of gamma functions: like a difference
        // of log-gammas it never overflows, and unlike one it keeps every digit when df runs
        // into the millions, where two log-gammas of 10^10 cancel.
        const double half = df / 2;
        const double ratio = bm::tgamma_delta_ratio(half - 0.5, 0.5, Policy());
        return 1 / (ratio * std::sqrt(half));
    } catch (const std::exception&) {
        return NaN;
    }
}

std::optional<PointMeasures> PointMeasuresOf(const MeasureInput& input, bool withP)
{
    QuietFloatingPoint quiet;
    if (!Usable(input))
        return std::nullopt;
    const double df = DfOf(input);
    const double t = input.t;
    const double square = t * t;
    PointMeasures values;
    values.p = withP ? TwoSidedP(input.t, df) : NaN;
    const double d = t * DScale(input);
    values.d = d;
    values.g = d * HedgesJ(df);
    values.r = t / std::sqrt(square + df);
    values.omegaSquared = std::max(0.0, (square - 1) / (square + df + 1));
    values.epsilonSquared = std::max(0.0, (square - 1) / (square + df));
    return values;
}

double NoncentralTProbability(double t, double df, double delta)
{
    QuietFloatingPoint quiet;
    try {
        return Probability(t, df, delta);
    } catch (const std::exception&) {
        return NaN;
    }
}

std::optional<DeltaInterval> NoncentralTBounds(double t, double df, double coverage)
{
    if (!std::isfinite(t) || !std::isfinite(df) || !(df >= 1) || !(coverage > 0 && coverage < 1))
        return std::nullopt;
    QuietFloatingPoint quiet;
    try {
        const double alpha = 1 - coverage;
        const double z = bm::quantile(bm::normal_distribution<double, Policy>(), 1 - alpha / 2);
        const std::optional<double> low = DeltaSearch(t, df, 1 - alpha / 2).Delta(z);
        if (!low)
            return std::nullopt;
        const std::optional<double> high = DeltaSearch(t, df, alpha / 2).Delta(-z);
        if (!high)
            return std::nullopt;
        return DeltaInterval{*low, *high};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<StandardizedBounds> StandardizedBoundsOf(const MeasureInput& input, double coverage)
{
    QuietFloatingPoint quiet;
    if (!Usable(input))
        return std::nullopt;
    const double df = DfOf(input);
    const std::optional<DeltaInterval> delta = NoncentralTBounds(input.t, df, coverage);
    if (!delta)
        return std::nullopt;
    const double scale = DScale(input);
    const double j = HedgesJ(df);
    const auto r = [df](double bound) { return bound / std::sqrt(bound * bound + df); };
    StandardizedBounds bounds;
    bounds.dLow = delta->low * scale;
    bounds.dHigh = delta->high * scale;
    bounds.gLow = delta->low * scale * j;
    bounds.gHigh = delta->high * scale * j;
    bounds.rLow = r(delta->low);
    bounds.rHigh = r(delta->high);
    return bounds;
}
