#pragma once

#include "core/Measures.h"

#include <optional>
#include <string>

// The lower and upper bound of one measure's interval.
struct EffectInterval {
    double lower = 0;
    double upper = 0;
};

// What a row reports: its t test and effect sizes from its own computation and, when a level
// is chosen and the row has them, the intervals.
struct ReportValues {
    // The row's "Nummer" text; the line starts with it when it is not empty.
    std::string label;
    double t = 0;
    double df = 0;
    double p = 0;
    double etaSquared = 0;
    double fSquared = 0;
    std::optional<EffectInterval> etaSquaredInterval;
    std::optional<EffectInterval> fSquaredInterval;
    // The measures shown after f_squared, with their values and, for d, g and r, intervals.
    MeasureSet measures;
    PointMeasures points;
    std::optional<EffectInterval> dInterval;
    std::optional<EffectInterval> gInterval;
    std::optional<EffectInterval> rInterval;
};

// One row as an APA 7 line, two decimals: "12: t(52) = 2.42, p = .019, η² = .10, 95% CI [.00,
// .27], f² = 0.11, 95% CI [0.00, 0.37], d = 0.67, 95% CI [0.11, 1.23]". t and p always, then
// each shown measure in the table's order; p with three decimals, "p < .001" below that. With
// a decimal comma the Danish form: "95 % KI [,00; ,27]". A level of 0, or a missing interval,
// leaves the interval out.
std::string ReportText(const ReportValues& values, double levelPercent, char decimalMark);
