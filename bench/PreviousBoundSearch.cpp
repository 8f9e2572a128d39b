/*
 * Finds the two noncentrality bounds of a confidence interval by inverting Boost's noncentral t
 * and F cumulative distributions in delta. Search starts from a normal approximation of delta,
 * takes one Newton-like step with that approximation's density as the slope, doubles the step
 * until the probability minus its target changes sign, then narrows the bracket with TOMS 748.
 * NoncentralT searches delta over both signs; NoncentralF uses delta as the square root of lambda,
 * keeps it at zero or above, and leaves a bound at zero when the probability at zero does not
 * exceed that bound's target. A NaN probability or any exception from Boost ends in nullopt.
 */
#include "bench/PreviousBoundSearch.h"

#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace {

namespace bm = boost::math;
using Policy = bm::policies::policy<bm::policies::promote_double<false>, bm::policies::promote_float<false>>;

// A probability this close to its target counts as an exact root: miss then returns 0 and the
// search ends at that delta.
constexpr double ProbabilityTolerance = 1e-11;
// Bits of delta the TOMS 748 stop asks for, relative to delta's size.
constexpr int DeltaBits = 40;
constexpr std::uintmax_t MaxSolverSteps = 60;
// The step doubles with each widening, so this caps the search at 64 doublings before giving up.
constexpr int MaxWidenings = 64;
// Delta stays within plus and minus this for t and within 0 to this for F.
constexpr double MaxDelta = 60000;

// One bound of delta; probability(delta) falls as delta grows.
template <class Probability>
std::optional<double> Search(Probability probability, double target, double t, double df, double quantile,
                             double lowest)
{
    // A NaN probability throws instead of steering the bracket; the callers catch it and return
    // nullopt.
    const auto miss = [&](double delta) {
        const double value = probability(delta) - target;
        if (std::isnan(value))
            throw std::domain_error("not evaluated");
        return std::fabs(value) < ProbabilityTolerance ? 0.0 : value;
    };
    // A normal approximation of delta given t: centre t(1 - 1/(4df)), spread sqrt(1 + t²/(2df)); t
    // = 2, df = 20 gives centre 1.975 and spread 1.049.
    const double shrink = 1 - 1 / (4 * df);
    const double spread = std::sqrt(1 + t * t / (2 * df));
    const double centre = t * shrink;

    // The start point: quantile z puts the lower bound below the centre, -z the upper bound above
    // it; with z = 1.96 in the example, 1.975 - 2.056 = -0.081.
    double a = std::clamp(centre - spread * quantile, lowest, MaxDelta);
    double missA = miss(a);
    if (missA == 0)
        return a;
    const double z = (centre - a) / spread;
    const double slope = std::exp(-0.5 * z * z) / (std::sqrt(2 * std::numbers::pi) * spread);
    // A Newton step on the approximation's density, 5 % longer; a positive miss means the
    // probability is above target, so delta must grow, and the step is positive.
    double step = 1.05 * missA / std::max(slope, 1e-300);
    // The step is kept to at least 1e-7 of delta's size, and at least 1e-7, so b differs from a.
    const double smallest = 1e-7 * std::max(1.0, std::fabs(a));
    if (std::fabs(step) < smallest)
        step = std::copysign(smallest, missA);
    double b = std::clamp(a + step, lowest, MaxDelta);
    double missB = miss(b);
    // While both ends miss on the same side, a moves to b and the step doubles.
    for (int widening = 0; missB != 0 && (missA > 0) == (missB > 0); ++widening) {
        // Gives up at the widening cap or when b stops at a clamp limit with no change of sign.
        if (widening == MaxWidenings || b == lowest || b == MaxDelta)
            return std::nullopt;
        a = b;
        missA = missB;
        step *= 2;
        b = std::clamp(a + step, lowest, MaxDelta);
        missB = miss(b);
    }
    if (missB == 0)
        return b;
    // TOMS 748 needs a below b, so a negative step swaps the ends with their misses.
    if (a > b) {
        std::swap(a, b);
        std::swap(missA, missB);
    }
    std::uintmax_t steps = MaxSolverSteps;
    // The known misses at both ends are passed so the ends are not evaluated again; steps caps the
    // solver's iterations.
    const auto [low, high] = bm::tools::toms748_solve(miss, a, b, missA, missB,
                                                      bm::tools::eps_tolerance<double>(DeltaBits), steps, Policy());
    // The middle of the final bracket, or its single point when it has closed.
    return low == high ? low : (low + high) / 2;
}

}  // namespace

namespace previous {

std::optional<Bounds> NoncentralF(const MeasureInput& input, double coverage)
{
    const double df = input.n1 + input.n2 - 2;
    // F is t², so its sign is lost, and Search is given |t| for the start point.
    const double f = input.t * input.t;
    try {
        const auto probability = [&](double delta) {
            return bm::cdf(bm::non_central_f_distribution<double, Policy>(1.0, df, delta * delta), f);
        };
        const double alpha = 1 - coverage;
        const double z = bm::quantile(bm::normal_distribution<double, Policy>(), 1 - alpha / 2);
        // The probability at delta 0; a bound whose target this does not exceed stays at 0.
        const double atZero = probability(0);
        Bounds bounds;
        // At coverage 0.95 the low bound is searched only when the probability at zero is above
        // 0.975.
        if (atZero > 1 - alpha / 2) {
            const auto low = Search(probability, 1 - alpha / 2, std::fabs(input.t), df, z, 0);
            if (!low)
                return std::nullopt;
            bounds.low = *low;
        }
        if (atZero > alpha / 2) {
            const auto high = Search(probability, alpha / 2, std::fabs(input.t), df, -z, 0);
            if (!high)
                return std::nullopt;
            bounds.high = *high;
        }
        return bounds;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Bounds> NoncentralT(const MeasureInput& input, double coverage)
{
    const double df = input.n1 + input.n2 - 2;
    try {
        const auto probability = [&](double delta) {
            return bm::cdf(bm::non_central_t_distribution<double, Policy>(df, delta), input.t);
        };
        const double alpha = 1 - coverage;
        const double z = bm::quantile(bm::normal_distribution<double, Policy>(), 1 - alpha / 2);
        const auto low = Search(probability, 1 - alpha / 2, input.t, df, z, -MaxDelta);
        // The upper bound is searched only when the lower one was found.
        const auto high = low ? Search(probability, alpha / 2, input.t, df, -z, -MaxDelta) : std::nullopt;
        if (!low || !high)
            return std::nullopt;
        return Bounds{*low, *high};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace previous
