#pragma once

#include "check/Reported.h"

#include <limits>
#include <optional>
#include <string>

// How a reported result, or the effect sizes printed with it, stand against what its test
// statistic and df give.
enum class Status {
    Consistent,    // some value within the printed intervals gives what was reported
    OneTailed,     // only the one-sided p fits, and the text nowhere says one-sided
    Inconsistent,  // no reading fits
    Decision,      // inconsistent, and the reported and recomputed p lie on different sides of .05
    NotChecked,    // a result that cannot be read safely, a result without p, or an effect size
                   // whose readings cannot all be known
    None,          // effect sizes only: none printed
};

struct Verdict {
    Status status = Status::NotChecked;
    // The two-sided p that the printed statistic and df allow; NaN where none was computed.
    double pLow = std::numeric_limits<double>::quiet_NaN();
    double pHigh = std::numeric_limits<double>::quiet_NaN();
    std::string pReason;  // Danish, with the recomputed values
    Status effectStatus = Status::None;
    std::string effectReason;
};

// Judges p and every effect size of one result. Every printed number stands for the interval
// of values that would print as it; p, d, g, r, eta squared and the interval bounds are
// computed exactly at the ends of those intervals. A result that could not be read safely
// (ReadProblem) is not checked.
Verdict Judge(const ReportedResult& result);

// The t of a checked test as printed: F(1, df) gives its square root, r(df) gives
// r sqrt(df / (1 - r^2)), with the sign printed. Empty for the tests that are only counted or
// an r of 1 or more.
std::optional<double> PrintedT(const ReportedResult& result);

// Whether a t stands behind the test: t, F(1, df), r. Only these can become a row of t.
bool HasT(TestKind test);
