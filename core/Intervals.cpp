#include "core/Intervals.h"

#include "core/BoundSearch.h"
#include "core/Numbers.h"
#include "core/QuietFloatingPoint.h"

#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

namespace bm = boost::math;

using namespace boundsearch;

double Probability(double f, double dfError, double lambda)
{
    const bm::non_central_f_distribution<double, Policy> distribution(1.0, dfError, lambda);
    return bm::cdf(distribution, f);
}

// One bound: the delta = sqrt(lambda) at which P(F <= f) equals the target. Throws what Boost
// throws when the distribution cannot be evaluated there.
class BoundSearch {
public:
    BoundSearch(double f, double dfError, double target, double atZero)
        : f_(f), dfError_(dfError), target_(target), missAtZero_(atZero - target)
    {
    }

    // How far the probability at delta lies above the target; exactly 0 once close enough,
    // which ends the solver at once.
    double Miss(double delta) const
    {
        if (delta == 0)
            return missAtZero_;
        const double miss = Probability(f_, dfError_, delta * delta) - target_;
        if (std::isnan(miss))
            throw std::domain_error("noncentral F not evaluated");
        return std::fabs(miss) < ProbabilityTolerance ? 0.0 : miss;
    }

    // The normal approximation of the noncentral t (F = T*T with df1 = 1) gives the start and
    // the first step; the exact distribution then brackets the root and the solver closes in.
    std::optional<double> Lambda(double quantile) const
    {
        const double t = std::sqrt(f_);
        const double shrink = 1 - 1 / (4 * dfError_);
        const double spread = std::sqrt(1 + f_ / (2 * dfError_));

        double a = std::clamp(t * shrink - spread * quantile, 0.0, MaxDelta);
        double missA = Miss(a);
        if (missA == 0)
            return a * a;

        // A Newton step with the slope of the approximation, a little long so that it usually
        // crosses the root and the bracket is found with one more evaluation.
        const double z = (t * shrink - a) / spread;
        const double slope = std::exp(-0.5 * z * z) / (std::sqrt(2 * std::numbers::pi) * spread);
        double step = 1.05 * missA / std::max(slope, 1e-300);
        const double smallest = 1e-7 * std::max(1.0, a);
        if (std::fabs(step) < smallest)
            step = std::copysign(smallest, missA);

        double b = std::clamp(a + step, 0.0, MaxDelta);
        double missB = Miss(b);
        for (int widening = 0; missB != 0 && (missA > 0) == (missB > 0); ++widening) {
            if (widening == MaxWidenings || b == 0 || b == MaxDelta)
                return std::nullopt;
            a = b;
            missA = missB;
            step *= 2;
            b = std::clamp(a + step, 0.0, MaxDelta);
            missB = Miss(b);
        }
        if (missB == 0)
            return b * b;
        if (a > b) {
            std::swap(a, b);
            std::swap(missA, missB);
        }
        std::uintmax_t steps = MaxSolverSteps;
        const auto [low, high] = bm::tools::toms748_solve([this](double delta) { return Miss(delta); }, a, b, missA,
                                                          missB, bm::tools::eps_tolerance<double>(DeltaBits), steps,
                                                          Policy());
        const double delta = low == high ? low : (low + high) / 2;
        return delta * delta;
    }

private:
    double f_;
    double dfError_;
    double target_;
    double missAtZero_;
};

bool Usable(double f, double dfError, double coverage)
{
    return std::isfinite(f) && f >= 0 && std::isfinite(dfError) && dfError >= 1 && coverage > 0 && coverage < 1;
}

}  // namespace

std::optional<ConfidenceLevel> ConfidenceLevel::FromPercent(double percent)
{
    if (!(percent >= LowestPercent && percent <= HighestPercent))
        return std::nullopt;
    return ConfidenceLevel(percent);
}

std::optional<ConfidenceLevel> ConfidenceLevel::FromText(std::string_view text, char decimalMark)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '%')
        text.remove_suffix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // Digits with at most one decimal mark; ReadDecimal would also take exponents and signs.
    bool digits = false;
    bool mark = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == decimalMark && !mark)
            mark = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    Extended percent;
    if (!TryReadDecimal(text, decimalMark, percent))
        return std::nullopt;
    FloatStatus status;
    return FromPercent(percent.ToDouble(status));
}

double LevelPercent(ConfidenceLevel level)
{
    return level.Percent();
}

std::string LevelText(double percent, char decimalMark)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, percent);
    std::string written(text, result.ptr);
    for (char& c : written)
        if (c == '.')
            c = decimalMark;
    return written;
}

double LevelCoverage(ConfidenceLevel level)
{
    return level.Percent() / 100;
}

double NoncentralFProbability(double f, double dfError, double lambda)
{
    QuietFloatingPoint quiet;
    try {
        return Probability(f, dfError, lambda);
    } catch (const std::exception&) {
        return NaN;
    }
}

std::optional<NoncentralityInterval> NoncentralityBounds(double f, double dfError, double coverage)
{
    if (!Usable(f, dfError, coverage))
        return std::nullopt;
    QuietFloatingPoint quiet;
    try {
        const double alpha = 1 - coverage;
        const double lowTarget = 1 - alpha / 2;
        const double highTarget = alpha / 2;
        const double z = bm::quantile(bm::normal_distribution<double, Policy>(), lowTarget);
        // Both bounds start from P at lambda = 0: below a target, that bound is 0.
        const double atZero = Probability(f, dfError, 0);
        NoncentralityInterval bounds;
        if (atZero > lowTarget) {
            const std::optional<double> low = BoundSearch(f, dfError, lowTarget, atZero).Lambda(z);
            if (!low)
                return std::nullopt;
            bounds.low = *low;
        }
        if (atZero > highTarget) {
            const std::optional<double> high = BoundSearch(f, dfError, highTarget, atZero).Lambda(-z);
            if (!high)
                return std::nullopt;
            bounds.high = *high;
        }
        return bounds;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<EffectSizeInterval> EffectSizeBounds(double tSquared, double dfError, double coverage)
{
    const std::optional<NoncentralityInterval> lambda = NoncentralityBounds(tSquared, dfError, coverage);
    if (!lambda)
        return std::nullopt;
    EffectSizeInterval bounds;
    bounds.etaLow = lambda->low / (lambda->low + dfError);
    bounds.etaHigh = lambda->high / (lambda->high + dfError);
    bounds.fLow = lambda->low / dfError;
    bounds.fHigh = lambda->high / dfError;
    return bounds;
}

double TSquaredOf(Extended t)
{
    // Beyond the double range, t or its square has no usable F; that is no fault here.
    const double infinity = std::numeric_limits<double>::infinity();
    FloatStatus status;
    const double narrowed = t.ToDouble(status);
    if (!status.Clean())
        return infinity;
    const Extended x = Extended::FromDouble(narrowed);
    const Extended square = Multiply(x, x, status);
    // Also a square that would round down to the largest double counts as beyond it.
    if (square > Extended::FromDouble(std::numeric_limits<double>::max()))
        return infinity;
    return square.ToDouble(status);
}

double DfErrorOf(int32_t n1, int32_t n2)
{
    return static_cast<double>(static_cast<int64_t>(n1) + n2 - 2);
}

std::optional<EffectSizeInterval> EffectSizeBounds(int32_t n1, int32_t n2, Extended t, ConfidenceLevel level)
{
    if (level == ConfidenceLevel::None || n1 < 0 || n2 < 0)
        return std::nullopt;
    return EffectSizeBounds(TSquaredOf(t), DfErrorOf(n1, n2), LevelCoverage(level));
}
