#pragma once

#include "core/Measures.h"

#include <boost/math/policies/policy.hpp>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

// The one search for the bounds of every interval: the noncentrality delta at which a
// distribution's probability, falling as delta grows, meets its target. The noncentral F with
// df1 = 1 (lambda = delta^2) gives the bounds of eta_squared and f_squared, the noncentral t
// those of d, g and r. Each distribution is a small functor that gives the probability with its
// derivatives (core/NoncentralSeries.h, or Boost's series beyond it); Halley's method finds the
// root from the normal approximation, and Boost.Math's TOMS 748 closes in where it does not
// settle. A bound is taken once the probability is within ProbabilityTolerance of its target.
namespace boundsearch {

// No promotion of double to long double: on x86-64 that is the x87 unit and six times slower,
// and elsewhere it gives other digits. The build says the same for Boost's default policy.
// Errors stay exceptions; Quietly turns them into an empty result.
using Policy = boost::math::policies::policy<boost::math::policies::promote_double<false>,
                                             boost::math::policies::promote_float<false>>;

inline constexpr double ProbabilityTolerance = 1e-11;
// TOMS 748 stops at this many correct bits of delta, if the tolerance has not stopped it.
inline constexpr int DeltaBits = 40;
inline constexpr std::uintmax_t MaxSolverSteps = 60;
// Boost's series counts from delta^2 / 2 upwards in an int; delta stays far enough below 65536
// that the count never overflows. A bound beyond it is not given.
inline constexpr double MaxDelta = 60000;

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// t*t is a finite double exactly when |t| < 2^512: the one rule for every value of a row. A
// quiet comparison, which raises nothing for a NaN.
inline bool TSquaredIsFinite(double t)
{
    return std::isless(std::fabs(t), 0x1p512);
}

// A row's degrees of freedom, n1 + n2 - 2.
inline double DfOf(const MeasureInput& input)
{
    return input.n1 + input.n2 - 2;
}

// Runs an evaluation through Boost.Math, which reports what it cannot evaluate by an exception,
// and gives the fallback instead.
template <class Compute, class Result>
Result Quietly(Compute compute, Result fallback) noexcept
{
    try {
        return compute();
    } catch (const std::exception&) {
        return fallback;
    }
}

// The bounds of a two-sided interval at a coverage from 0.5 to 0.999, alpha = 1 - coverage, as
// noncentralities: the lower delta solves P = 1 - alpha/2, the upper alpha/2. Each is empty
// when t is not finite or its square is not, df < 1, or a bound lies beyond MaxDelta.
//   f: P(F <= t*t) of the noncentral F with df1 = 1, df2 = df and lambda = delta^2; a bound is
//      0 where delta = 0 already gives less than its target.
//   t: P(T <= t) of the noncentral t with df and delta.
struct RowBounds {
    std::optional<DeltaInterval> f;
    std::optional<DeltaInterval> t;
};

// The bounds a row wants, from one series: t's first, whose noncentralities then start F's
// search, which end close beside them. twoSidedP is the row's p where the caller has it
// (TwoSidedP), else NaN.
RowBounds BoundsOfRow(const MeasureInput& input, double coverage, bool wantF, bool wantT, double twoSidedP = NaN);

}  // namespace boundsearch
