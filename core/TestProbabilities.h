#pragma once

// The p values of the tests that manuscripts report besides t: the upper tail of chi-square
// (and so of Cochran's Q), of F with any numerator df, and the two-sided p of z. NaN where a
// value cannot be evaluated (a df below or at 0, a NaN statistic); an infinite statistic gives 0.

// P(X >= x) for chi-square with df degrees of freedom.
double ChiSquareUpperP(double x, double df);
// P(X >= f) for F with df1 and df2.
double FUpperP(double f, double df1, double df2);
// 2 P(Z >= |z|) for the standard normal.
double NormalTwoSidedP(double z);
