#pragma once

// The elementary functions that decide the bounds, p and Hedges' J, in the same bits on every
// processor and system. The C libraries differ here: glibc takes FMA variants of exp, log and
// pow on processors that have FMA, MinGW brings its own pow, exp and log (pow up to 498 units
// in the last place off near x = 1, y = 1e9). These use plain double arithmetic only, rounded
// to nearest, never fused (the project builds with -ffp-contract=off), and tables rounded once
// from exact values (scripts/portable-math-tables), so the same operations give the same bits.
// Each is within one unit in the last place of the exact value (tests/core/PortableMathTest.cpp).
//
// A result beyond the range of double, or without a value, is returned as it is (an infinity,
// zero or a quiet NaN) without raising a floating-point exception.
//
// The link sends the C library's names to these (core/PortableMathLink.cpp), so Boost.Math's
// templates use them as well.
namespace portable {

double Exp(double x);
double Log(double x);
double Pow(double x, double y);
double Log1p(double x);
double Expm1(double x);
double Asin(double x);

}  // namespace portable
