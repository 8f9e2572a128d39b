#pragma once

#include <boost/math/policies/policy.hpp>

#include <cstdint>
#include <limits>

// What the searches for interval bounds share, over the noncentral F and the noncentral t.
namespace boundsearch {

// Boost promotes double to long double inside by default; on x86-64 that is the x87 unit and
// six times slower, for digits the bounds do not need, and elsewhere it gives other digits.
// Errors stay exceptions and are caught.
using Policy = boost::math::policies::policy<boost::math::policies::promote_double<false>,
                                             boost::math::policies::promote_float<false>>;

// A bound is taken as found when the probability at it is this close to its target.
inline constexpr double ProbabilityTolerance = 1e-11;
// Otherwise the search in delta stops at this many correct bits.
inline constexpr int DeltaBits = 40;
inline constexpr std::uintmax_t MaxSolverSteps = 60;
inline constexpr int MaxWidenings = 64;
// Boost's series counts from delta^2 / 2 upwards in an int; delta stays far enough below
// 65536 that the count never overflows.
inline constexpr double MaxDelta = 60000;

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace boundsearch
