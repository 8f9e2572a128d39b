#include "core/BoundSearch.h"

#include "core/NoncentralSeries.h"

#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

namespace bm = boost::math;
using namespace boundsearch;

// Steps of Halley's method before TOMS 748 takes over; the series needs two or three.
constexpr int MaxHalleySteps = 12;
constexpr int MaxWidenings = 64;
// Below this a derivative counts as 0: a step divided by it would overflow.
constexpr double SmallestSlope = 1e-280;

// The normal approximation of the noncentral t, P(T <= t) ~ Phi((t (1 - 1/(4 df)) - delta) /
// sqrt(1 + t^2 / (2 df))): where each search starts, and its slope where Boost's series has none.
class NormalApproximation {
public:
    NormalApproximation(double t, double df) : centre_(t * (1 - 1 / (4 * df))), spread_(std::sqrt(1 + t * t / (2 * df)))
    {
    }
    double Start(double quantile) const { return centre_ - spread_ * quantile; }
    double Slope(double delta) const
    {
        const double z = (centre_ - delta) / spread_;
        return -std::exp(-0.5 * z * z) / (std::sqrt(2 * std::numbers::pi) * spread_);
    }

private:
    double centre_;
    double spread_;
};

// What a search sees of a distribution at one delta: the series' probability with its own
// derivatives, or Boost's probability with the approximation's slope.
struct Point {
    Evaluation evaluation;
    bool exactDerivatives = true;
};

// P(F <= t*t) for df1 = 1, df2 = df, lambda = delta^2, delta >= 0.
class NoncentralFDistribution {
public:
    NoncentralFDistribution(NoncentralSeries& series, const MeasureInput& input)
        : series_(series), f_(input.t * input.t), df_(DfOf(input)), approximation_(std::fabs(input.t), df_)
    {
    }
    Point operator()(double delta) const
    {
        if (series_.Reaches(delta))
            return {series_.F(delta)};
        const bm::non_central_f_distribution<double, Policy> distribution(1.0, df_, delta * delta);
        return {{bm::cdf(distribution, f_), approximation_.Slope(delta), 0}, false};
    }

private:
    NoncentralSeries& series_;
    double f_;
    double df_;
    NormalApproximation approximation_;
};

// P(T <= t) for df and delta.
class NoncentralTDistribution {
public:
    NoncentralTDistribution(NoncentralSeries& series, const MeasureInput& input)
        : series_(series), t_(input.t), df_(DfOf(input)), approximation_(t_, df_)
    {
    }
    Point operator()(double delta) const
    {
        if (series_.Reaches(delta))
            return {series_.T(delta)};
        const bm::non_central_t_distribution<double, Policy> distribution(df_, delta);
        return {{bm::cdf(distribution, t_), approximation_.Slope(delta), 0}, false};
    }

private:
    NoncentralSeries& series_;
    double t_;
    double df_;
    NormalApproximation approximation_;
};

// How far the probability lies above the target. Throws where the distribution could not be
// evaluated.
double MissOf(double probability, double target)
{
    const double miss = probability - target;
    if (std::isnan(miss))
        throw std::domain_error("distribution not evaluated");
    return miss;
}

bool WithinTolerance(double miss)
{
    return std::fabs(miss) < ProbabilityTolerance;
}

// A point the search has evaluated.
struct Sample {
    double delta = NaN;
    double miss = NaN;
    double slope = NaN;
    bool exactSlope = false;
};

// The last two points a search evaluated. Once the probability is within the tolerance, one
// more step from the last point, with its own slope or else the secant through the last two
// when they lie close, puts the bound on the root itself rather than anywhere within the
// tolerance, so that its printed digits are the root's; it costs no evaluation.
class Samples {
public:
    void Add(const Sample& sample)
    {
        previous_ = last_;
        last_ = sample;
    }
    const Sample& Last() const { return last_; }
    double Corrected() const
    {
        double slope = NaN;
        const double apart = std::fabs(last_.delta - previous_.delta);
        if (last_.exactSlope)
            slope = last_.slope;
        else if (apart > 0 && apart <= 1e-3 * std::max(1.0, std::fabs(last_.delta)))
            slope = (last_.miss - previous_.miss) / (last_.delta - previous_.delta);
        if (!(slope < -SmallestSlope))
            return last_.delta;
        return last_.delta - last_.miss / slope;
    }

private:
    Sample last_;
    Sample previous_;
};

// The delta in [lowest, highest] at which the probability equals the target, from a start near
// it; missAtLowest is the miss at lowest where the caller knows it, else NaN. Empty when the
// root lies beyond the range.
template <class Distribution>
std::optional<double> FindBound(const Distribution& distribution, double target, double start, double lowest,
                                double highest, double missAtLowest)
{
    Samples samples;
    const auto evaluate = [&](double delta) {
        const Point point = distribution(delta);
        const double miss = MissOf(point.evaluation.probability, target);
        samples.Add({delta, miss, point.evaluation.slope, point.exactDerivatives});
        return point;
    };
    // The root lies in [low, high]; a miss is NaN while its end has not been evaluated.
    double low = lowest;
    double high = highest;
    double missLow = missAtLowest;
    double missHigh = NaN;
    double x = std::clamp(start, lowest, highest);
    // Before the root is bracketed, no step goes further than this, which doubles each time.
    double reach = std::max(1.0, std::fabs(x));
    bool bracketed = false;
    for (int step = 0; step < MaxHalleySteps + MaxWidenings; ++step) {
        const Point point = evaluate(x);
        const Evaluation& at = point.evaluation;
        const double miss = samples.Last().miss;
        if (WithinTolerance(miss))
            return samples.Corrected();
        if (miss > 0) {
            low = x;
            missLow = miss;
        } else {
            high = x;
            missHigh = miss;
        }
        bracketed = !std::isnan(missLow) && !std::isnan(missHigh);
        if (!bracketed && ((miss > 0 && x == highest) || (miss < 0 && x == lowest)))
            return std::nullopt;
        if (bracketed && (!point.exactDerivatives || step >= MaxHalleySteps))
            break;

        // Newton's step, or where P is flat (at lambda = 0, where it falls as delta^2) the step of
        // its parabola; an estimated slope takes a step a little long, so that it usually
        // crosses the root. Nothing here divides by 0 or overflows.
        double newton = NaN;
        if (at.slope < -SmallestSlope)
            newton = x - (point.exactDerivatives ? 1.0 : 1.05) * miss / at.slope;
        else if (at.curvature < -SmallestSlope && miss > 0)
            newton = x + std::sqrt(-2 * miss / at.curvature);
        double next = newton;
        const double denominator = 2 * at.slope * at.slope - miss * at.curvature;
        if (point.exactDerivatives && at.slope < -SmallestSlope && denominator > SmallestSlope) {
            const double halley = x - 2 * miss * at.slope / denominator;
            if ((halley - x) * (newton - x) > 0 && halley > low && halley < high)
                next = halley;
        }
        if (!(next > low && next < high)) {
            if (bracketed)
                break;
            next = miss > 0 ? x + reach : x - reach;
        }
        if (!bracketed) {
            next = std::clamp(next, x - reach, x + reach);
            next = std::clamp(next, lowest, highest);
            reach *= 2;
        }
        x = next;
    }
    if (!bracketed)
        return std::nullopt;
    // TOMS 748 ends at once on a miss of exactly 0, which stands for one within the tolerance.
    std::uintmax_t steps = MaxSolverSteps;
    const auto [a, b] = bm::tools::toms748_solve(
        [&](double delta) {
            evaluate(delta);
            const double miss = samples.Last().miss;
            return WithinTolerance(miss) ? 0.0 : miss;
        },
        low, high, missLow, missHigh, bm::tools::eps_tolerance<double>(DeltaBits), steps, Policy());
    const double corrected = samples.Corrected();
    if (a == b || (corrected >= a && corrected <= b))
        return corrected;
    return (a + b) / 2;
}

bool Usable(const MeasureInput& input, double coverage)
{
    const double df = DfOf(input);
    return std::isfinite(input.t) && TSquaredIsFinite(input.t) && std::isfinite(df) && df >= 1 && coverage > 0 &&
           coverage < 1;
}

}  // namespace

namespace boundsearch {

RowBounds BoundsOfRow(const MeasureInput& input, double coverage, bool wantF, bool wantT, double twoSidedP)
{
    if (!Usable(input, coverage) || !(wantF || wantT))
        return {};
    const double df = DfOf(input);
    const double lowTarget = 1 - (1 - coverage) / 2;
    const double highTarget = (1 - coverage) / 2;
    return Quietly(
        [&] {
            NoncentralSeries series(input.t, df, twoSidedP);
            const double z = bm::quantile(bm::normal_distribution<double, Policy>(), lowTarget);
            RowBounds bounds;

            const NoncentralTDistribution t(series, input);
            const NormalApproximation approximation(input.t, df);
            if (wantT) {
                const std::optional<double> low =
                    FindBound(t, lowTarget, approximation.Start(z), -MaxDelta, MaxDelta, NaN);
                const std::optional<double> high =
                    low ? FindBound(t, highTarget, approximation.Start(-z), -MaxDelta, MaxDelta, NaN) : std::nullopt;
                if (high)
                    bounds.t = DeltaInterval{*low, *high};
            }
            if (!wantF)
                return bounds;

            // F = T^2 counts both tails of t: its bounds lie just below those of |t|'s noncentral t,
            // or, without them, where the approximation puts them.
            const NoncentralFDistribution f(series, input);
            const NormalApproximation absolute(std::fabs(input.t), df);
            double lowStart = absolute.Start(z);
            double highStart = absolute.Start(-z);
            if (bounds.t) {
                lowStart = input.t < 0 ? -bounds.t->high : bounds.t->low;
                highStart = input.t < 0 ? -bounds.t->low : bounds.t->high;
            }
            // A bound whose target lambda = 0 already misses stays 0.
            const double atZero = f(0).evaluation.probability;
            DeltaInterval interval;
            if (atZero > lowTarget) {
                const std::optional<double> low = FindBound(f, lowTarget, lowStart, 0, MaxDelta, atZero - lowTarget);
                if (!low)
                    return bounds;
                interval.low = *low;
            }
            if (atZero > highTarget) {
                const std::optional<double> high =
                    FindBound(f, highTarget, highStart, 0, MaxDelta, atZero - highTarget);
                if (!high)
                    return bounds;
                interval.high = *high;
            }
            bounds.f = interval;
            return bounds;
        },
        RowBounds());
}

}  // namespace boundsearch
