#include "core/NoncentralSeries.h"

#include "core/BoundSearch.h"

#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

namespace bm = boost::math;
using boundsearch::Policy;

constexpr int TableSize = 660;

// 1 / (j + 1) and 1 / (j + 3/2), rounded once by the compiler: the recurrences multiply by them.
struct Reciprocals {
    double whole[TableSize];
    double half[TableSize];
    constexpr Reciprocals() : whole(), half()
    {
        for (int j = 0; j < TableSize; ++j) {
            whole[j] = 1.0 / (j + 1);
            half[j] = 1.0 / (j + 1.5);
        }
    }
};
constexpr Reciprocals Inverse;

// The Poisson weights of delta^2 / 2 = mu outside [First, Last] add up to less than 1e-20.
int First(double mu)
{
    const double first = mu - 10 * std::sqrt(mu) - 20;
    return first > 0 ? static_cast<int>(first) : 0;
}

int Last(double mu)
{
    return static_cast<int>(mu + 10 * std::sqrt(mu) + 20);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double RootTwoOverPi = std::numbers::sqrt2 * std::numbers::inv_sqrtpi;  // sqrt(2 / pi)
constexpr double InverseRootTwoPi = std::numbers::inv_sqrtpi / std::numbers::sqrt2;  // 1 / sqrt(2 pi)

}  // namespace

NoncentralSeries::NoncentralSeries(double t, double df, double twoSidedP) : halfDf_(df / 2), negative_(t < 0)
{
    const double absT = std::fabs(t);
    const double square = absT * absT;
    x_ = square / (square + df);
    // 2 P(T >= |t|) = I_y(df/2, 1/2), y = 1 - x; the first term is its complement.
    twoSidedP_ = std::isnan(twoSidedP)
                     ? 2 * bm::cdf(bm::complement(bm::students_t_distribution<double, Policy>(df), absT))
                     : twoSidedP;
    // At df = 1 Boost's Student t misses p by up to about 5e-9 where |t| is below 1e-6, more
    // than the search's tolerance; the ratio itself is exact there.
    const double firstTerm = df == 1 ? bm::ibeta(0.5, halfDf_, x_, Policy()) : 1 - twoSidedP_;
    const double logY = -std::log1p(square / df);
    yPower_ = std::exp(halfDf_ * logY);
    // I_x(a, b) - I_x(a + 1, b) = Gamma(a + b) / (Gamma(a + 1) Gamma(b)) x^a y^b at a = 1/2 and 1.
    const double gammaRatio = 1 / bm::tgamma_delta_ratio(halfDf_, 0.5, Policy());  // Gamma(b + 1/2) / Gamma(b)
    terms_[0] = {firstTerm, gammaRatio * (2 * std::numbers::inv_sqrtpi) * (absT / std::sqrt(square + df)) * yPower_,
                 -std::expm1(halfDf_ * logY), halfDf_ * x_ * yPower_};
}

void NoncentralSeries::Extend(int last)
{
    for (int j = built_; j < last; ++j) {
        const Term& term = terms_[j];
        terms_[j + 1] = {term.a - term.aStep, term.aStep * x_ * (j + 0.5 + halfDf_) * Inverse.half[j],
                         term.b - term.bStep, term.bStep * x_ * (j + 1 + halfDf_) * Inverse.whole[j + 1]};
    }
    if (last > built_)
        built_ = last;
}

Evaluation NoncentralSeries::F(double delta)
{
    // P = sum w_j a_j with w_j = e^-mu mu^j / j!; dw_j/dmu = w_(j-1) - w_j.
    const double mu = delta * delta / 2;
    if (!(mu <= MaxHalfSquare))
        return {NaN, NaN, NaN};
    const int first = First(mu);
    const int last = Last(mu);
    Extend(last + 1);
    double weight = std::exp(-mu);
    int j = 0;
    for (; j < first; ++j)
        weight *= mu * Inverse.whole[j];
    double sum = 0;
    double step = 0;
    double nextStep = 0;
    for (; j <= last; ++j) {
        const Term& term = terms_[j];
        sum += weight * term.a;
        step += weight * term.aStep;
        nextStep += weight * terms_[j + 1].aStep;
        weight *= mu * Inverse.whole[j];
    }
    const double perMu = -step;
    const double perMuSquared = step - nextStep;
    return {sum, delta * perMu, perMu + delta * delta * perMuSquared};
}

Evaluation NoncentralSeries::T(double delta)
{
    if (!negative_)
        return UpperHalf(delta);
    // P(T <= -|t|; delta) = 1 - P(T <= |t|; -delta).
    const Evaluation mirrored = UpperHalf(-delta);
    return {1 - mirrored.probability, mirrored.slope, -mirrored.curvature};
}

Evaluation NoncentralSeries::UpperHalf(double delta)
{
    // P = Phi(-delta) + (sum w_j a_j + sign(delta) sum v_j b_j) / 2, with the Poisson weights w_j
    // of mu = delta^2 / 2 and v_j = e^-mu mu^(j + 1/2) / Gamma(j + 3/2), the same at j + 1/2.
    const double mu = delta * delta / 2;
    const double absDelta = std::fabs(delta);
    const double sign = delta < 0 ? -1.0 : 1.0;
    if (!(mu <= MaxHalfSquare))
        return {NaN, NaN, NaN};
    const int first = First(mu);
    const int last = Last(mu);
    Extend(last + 1);
    const double atZero = std::exp(-mu);
    double weight = atZero;
    double halfWeight = atZero * absDelta * RootTwoOverPi;
    int j = 0;
    for (; j < first; ++j) {
        weight *= mu * Inverse.whole[j];
        halfWeight *= mu * Inverse.half[j];
    }
    double sumA = 0, stepA = 0, nextStepA = 0;
    double sumB = 0, stepB = 0, nextStepB = 0;
    for (; j <= last; ++j) {
        const Term& term = terms_[j];
        const Term& next = terms_[j + 1];
        sumA += weight * term.a;
        stepA += weight * term.aStep;
        nextStepA += weight * next.aStep;
        sumB += halfWeight * term.b;
        stepB += halfWeight * term.bStep;
        nextStepB += halfWeight * next.bStep;
        weight *= mu * Inverse.whole[j];
        halfWeight *= mu * Inverse.half[j];
    }
    const double density = atZero * InverseRootTwoPi;  // phi(delta)
    const double lower = bm::erfc(delta / std::numbers::sqrt2, Policy()) / 2;  // Phi(-delta)
    Evaluation result;
    result.probability = lower + (sumA + sign * sumB) / 2;
    result.slope = -(density * yPower_ + delta / 2 * stepA + absDelta / 2 * stepB);
    result.curvature = -(-delta * density * yPower_ + stepA / 2 + delta * delta / 2 * (nextStepA - stepA) +
                         sign / 2 * stepB +
                         absDelta / 2 * (sign * RootTwoOverPi * atZero * terms_[0].bStep + delta * (nextStepB - stepB)));
    return result;
}
