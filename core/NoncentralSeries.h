#pragma once

#include <array>
#include <limits>

// The noncentral t distribution and the noncentral F distribution with df1 = 1 at one observed
// t, as functions of the noncentrality delta (lambda = delta^2 for F = t^2): the series of
// Poisson weights in delta^2 / 2 over the incomplete beta ratios I_x(j + 1/2, df/2) and
// I_x(j + 1, df/2), x = t^2 / (t^2 + df). Those ratios do not depend on delta, so they are
// computed once for a row, one from the next, and every evaluation of every bound of the row
// only sums them again with new weights. Each evaluation gives the probability together with
// its first and second derivative in delta, for Halley's method.
//
// The series is used where delta^2 / 2 <= MaxHalfSquare, where its sums stay within the terms
// kept here and are exact to about 1e-14; beyond, the bound search takes Boost's own series.

// A probability P and its derivatives dP/ddelta and d2P/ddelta2.
struct Evaluation {
    double probability = 0;
    double slope = 0;
    double curvature = 0;
};

class NoncentralSeries {
public:
    static constexpr double MaxHalfSquare = 400;

    // For a finite t whose square is finite, and df >= 1, with the two-sided p value of t where
    // the caller has it already (as TwoSidedP gives it), else NaN. Throws what Boost.Math throws
    // where the incomplete beta ratio of the first term cannot be evaluated.
    NoncentralSeries(double t, double df, double twoSidedP = std::numeric_limits<double>::quiet_NaN());

    // True where the series serves this noncentrality.
    bool Reaches(double delta) const { return delta * delta / 2 <= MaxHalfSquare; }

    // P(F <= t^2) for df1 = 1, df2 = df and lambda = delta^2, delta >= 0.
    Evaluation F(double delta);
    // P(T <= t) for df and noncentrality delta.
    Evaluation T(double delta);

    // The two-sided p value of t, 2 P(T_df >= |t|), which the first term needs anyway.
    double TwoSidedP() const { return twoSidedP_; }

private:
    // Enough terms for delta^2 / 2 = MaxHalfSquare: the weights beyond this many are below 1e-20.
    static constexpr int MaxTerms = 640;

    struct Term {
        double a;        // I_x(j + 1/2, df/2)
        double aStep;    // I_x(j + 1/2, df/2) - I_x(j + 3/2, df/2)
        double b;        // I_x(j + 1, df/2)
        double bStep;    // I_x(j + 1, df/2) - I_x(j + 2, df/2)
    };

    // |t| >= 0: P(T <= |t|) with its derivatives.
    Evaluation UpperHalf(double delta);
    void Extend(int last);

    double x_;
    double halfDf_;
    double yPower_;  // (1 - x)^(df/2)
    double twoSidedP_;
    bool negative_;
    int built_ = 0;
    std::array<Term, MaxTerms + 1> terms_;
};
