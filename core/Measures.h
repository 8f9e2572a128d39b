#pragma once

#include "core/IntervalBounds.h"

#include <optional>

// The rest of a t test's report, from n1, n2 and t of two independent groups with pooled
// variance and df = n1 + n2 - 2: the two-sided p value, Cohen's d, Hedges' g, the
// point-biserial r, omega_squared and epsilon_squared, and exact intervals for d, g and r
// through the noncentral t distribution.

// The inputs as the bounds read them: n1 and n2 as read, t narrowed to double.
struct MeasureInput {
    double n1 = 0;
    double n2 = 0;
    double t = 0;
};

// The point values; NaN for a value the row does not have (d and g need n1 and n2 of at
// least 1).
struct PointMeasures {
    double p = 0;
    double d = 0;
    double g = 0;
    double r = 0;
    double omegaSquared = 0;
    double epsilonSquared = 0;
};

// Empty when df < 1 or t*t is not a finite double. Without withP, p is left NaN: it costs more
// than all the others together.
std::optional<PointMeasures> PointMeasuresOf(const MeasureInput& input, bool withP = true);

// p = 2 P(T_df >= |t|) from the central t distribution; NaN where it cannot be evaluated.
double TwoSidedP(double t, double df);
// J(df) = Gamma(df/2) / (sqrt(df/2) Gamma((df-1)/2)), exact without ever forming a gamma
// function that overflows; 0 at df = 1.
double HedgesJ(double df);

// P(T <= t) for the noncentral t distribution; NaN where it cannot be evaluated.
double NoncentralTProbability(double t, double df, double delta);

// The bounds of the noncentrality delta.
using DeltaInterval = IntervalBounds;

// The bounds of the noncentrality delta: the lower solves P(T <= t; df, delta) = 1 - alpha/2,
// the upper alpha/2, with alpha = 1 - coverage. Empty when df < 1, t is not finite, or a
// bound lies beyond |delta| = 60000, where the distribution's series cannot be evaluated.
std::optional<DeltaInterval> NoncentralTBounds(double t, double df, double coverage);

struct StandardizedBounds {
    IntervalBounds d;
    IntervalBounds g;
    IntervalBounds r;
};

// d bound = delta sqrt(1/n1 + 1/n2), g bound = d bound J(df), r bound = delta / sqrt(delta^2 +
// df). d and g bounds are NaN where n1 or n2 is below 1. Empty as for NoncentralTBounds, or
// when t*t is not finite.
std::optional<StandardizedBounds> StandardizedBoundsOf(const MeasureInput& input, double coverage);
// The same from the noncentralities of the bounds, where they are known already.
StandardizedBounds StandardizedBoundsOf(const MeasureInput& input, const DeltaInterval& delta);
