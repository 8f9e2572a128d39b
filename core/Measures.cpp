/*
 * Computes the point values of the t-based measures from one row's n1, n2 and t, and the
 * noncentral-t intervals for d, g and r. Both entry points first check the row with Usable. The
 * bounds come from the shared bound search as noncentralities delta and are then scaled: d by
 * sqrt(1/n1 + 1/n2), g further by Hedges' J, and r as delta / sqrt(delta² + df). Boost evaluations
 * run through Quietly with NaN as the fallback value.
 */
#include "core/Measures.h"

#include "core/BoundSearch.h"

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <cmath>

namespace {

namespace bm = boost::math;

using namespace boundsearch;

bool Usable(const MeasureInput& input)
{
    const double df = DfOf(input);
    // Requires df of at least 1 and a t whose square is still finite.
    return std::isfinite(input.t) && TSquaredIsFinite(input.t) && std::isfinite(df) && df >= 1;
}

// sqrt(1/n1 + 1/n2), or NaN when a group has fewer than one member.
double DScale(const MeasureInput& input)
{
    // The negated tests also reject NaN counts. n1 = n2 = 10 gives sqrt(0.2) = 0.447.
    if (!(input.n1 >= 1) || !(input.n2 >= 1))
        return NaN;
    return std::sqrt(1.0 / input.n1 + 1.0 / input.n2);
}

}  // namespace

double TwoSidedP(double t, double df)
{
    return Quietly(
        [&] {
            const bm::students_t_distribution<double, Policy> distribution(df);
            // Twice the upper tail at |t|, so t = 2 and t = -2 get the same p.
            return 2 * bm::cdf(bm::complement(distribution, std::fabs(t)));
        },
        NaN);
}

double HedgesJ(double df)
{
    if (!(df >= 1))
        return NaN;
    // At df 1 the first gamma argument, half - 0.5, is 0.
    if (df == 1)
        return 0;  // Gamma(0) is infinite
    // Gamma((df-1)/2) / Gamma(df/2) as Boost's ratio of gamma functions: like a difference of
    // log-gammas it never overflows, and unlike one it keeps every digit when df runs into the
    // millions, where two log-gammas of 10^10 cancel.
    return Quietly(
        [&] {
            const double half = df / 2;
            // Gamma(half - 0.5) / Gamma(half). For df 2: half 1, ratio sqrt(pi) = 1.772, J = 1 /
            // 1.772 = 0.564.
            const double ratio = bm::tgamma_delta_ratio(half - 0.5, 0.5, Policy());
            return 1 / (ratio * std::sqrt(half));
        },
        NaN);
}

std::optional<PointMeasures> PointMeasuresOf(const MeasureInput& input, bool withP)
{
    if (!Usable(input))
        return std::nullopt;
    const double df = DfOf(input);
    const double t = input.t;
    const double square = t * t;
    PointMeasures values;
    // Without withP the t distribution is not evaluated and p stays NaN.
    values.p = withP ? TwoSidedP(input.t, df) : NaN;
    const double d = t * DScale(input);
    values.d = d;
    values.g = d * HedgesJ(df);
    // The sign follows t: t = 2 with df 12 gives 2 / 4 = 0.5.
    values.r = t / std::sqrt(square + df);
    // For |t| below 1 the fraction is negative and is clamped: t = 0.5 gives 0.
    values.omegaSquared = std::max(0.0, (square - 1) / (square + df + 1));
    values.epsilonSquared = std::max(0.0, (square - 1) / (square + df));
    return values;
}

double NoncentralTProbability(double t, double df, double delta)
{
    return Quietly(
        [&] {
            const bm::non_central_t_distribution<double, Policy> distribution(df, delta);
            return bm::cdf(distribution, t);
        },
        NaN);
}

std::optional<DeltaInterval> NoncentralTBounds(double t, double df, double coverage)
{
    // A row with these degrees of freedom: n1 = 1, n2 = df + 1.
    return BoundsOfRow({1, df + 1, t}, coverage, false, true).t;
}

std::optional<StandardizedBounds> StandardizedBoundsOf(const MeasureInput& input, double coverage)
{
    if (!Usable(input))
        return std::nullopt;
    // Takes the search's t result, the delta bounds of the noncentral t.
    const std::optional<DeltaInterval> delta = BoundsOfRow(input, coverage, false, true).t;
    if (!delta)
        return std::nullopt;
    return StandardizedBoundsOf(input, *delta);
}

StandardizedBounds StandardizedBoundsOf(const MeasureInput& input, const DeltaInterval& delta)
{
    const double df = DfOf(input);
    const double scale = DScale(input);
    const double j = HedgesJ(df);
    // Increasing in delta, so the low delta bound stays the low r bound.
    const auto r = [df](double bound) { return bound / std::sqrt(bound * bound + df); };
    StandardizedBounds bounds;
    bounds.d.low = delta.low * scale;
    bounds.d.high = delta.high * scale;
    bounds.g.low = delta.low * scale * j;
    bounds.g.high = delta.high * scale * j;
    bounds.r.low = r(delta.low);
    bounds.r.high = r(delta.high);
    return bounds;
}
