#pragma once

#include <optional>
#include <string>

// The lower and upper bound of one measure's interval.
struct EffectInterval {
    double lower = 0;
    double upper = 0;
};

// What a row reports: its two effect sizes from its own computation and, when a level is
// chosen and the row has them, the two intervals.
struct ReportValues {
    double etaSquared = 0;
    double fSquared = 0;
    std::optional<EffectInterval> etaSquaredInterval;
    std::optional<EffectInterval> fSquaredInterval;
};

// The value rounded exactly to `decimals` places (0 to 9), ties to the even digit, written
// with decimalMark and no thousands separators. Without leadingZero a whole part of 0 is
// dropped (".24", "-.50"), as reports write measures that cannot exceed 1.
std::string FormatDecimal(double value, int decimals, char decimalMark, bool leadingZero = true);

// One row as report text in APA style, two decimals: "η² = .24, 95% CI [.00, .51], f² = 0.31,
// 95% CI [0.00, 1.05]". With a decimal comma the Danish form: "95 % KI [,00; ,51]". A level of
// 0, or a missing interval, leaves the interval out.
std::string ReportText(const ReportValues& values, int levelPercent, char decimalMark);
