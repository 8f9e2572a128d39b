/*
 * Computes upper-tail p values for chi-square and F and the two-sided p of z. Each function first
 * settles its edge inputs itself, then passes the Boost complement-of-CDF call to Quietly with
 * NaN.
 */
#include "core/TestProbabilities.h"

#include "core/BoundSearch.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>

#include <cmath>

namespace {

namespace bm = boost::math;

using boundsearch::NaN;
using boundsearch::Policy;
using boundsearch::Quietly;

}  // namespace

double ChiSquareUpperP(double x, double df)
{
    // !(df > 0) is also true for a NaN df, so a NaN degree of freedom gives NaN too.
    if (!(df > 0) || std::isnan(x))
        return NaN;
    // A statistic at or below 0 has all of the distribution's mass at or above it, so p is 1.
    if (x <= 0)
        return 1;
    // An infinite statistic is answered here rather than by the distribution: p is 0.
    if (std::isinf(x))
        return 0;
    return Quietly([&] { return bm::cdf(bm::complement(bm::chi_squared_distribution<double, Policy>(df), x)); }, NaN);
}

double FUpperP(double f, double df1, double df2)
{
    if (!(df1 > 0) || !(df2 > 0) || std::isnan(f))
        return NaN;
    if (f <= 0)
        return 1;
    if (std::isinf(f))
        return 0;
    return Quietly([&] { return bm::cdf(bm::complement(bm::fisher_f_distribution<double, Policy>(df1, df2), f)); },
                   NaN);
}

double NormalTwoSidedP(double z)
{
    if (std::isnan(z))
        return NaN;
    if (std::isinf(z))
        return 0;
    // The complement at |z| is one tail and doubling gives both, so z = -1.96 gives about 0.05.
    return Quietly([&] { return 2 * bm::cdf(bm::complement(bm::normal_distribution<double, Policy>(), std::fabs(z))); },
                   NaN);
}
