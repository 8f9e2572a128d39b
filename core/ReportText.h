#pragma once

#include "core/Measure.h"

#include <cstdint>
#include <optional>
#include <string>

// What a row reports: its t test, and its effect sizes and, when a level is chosen and the row
// has them, their intervals, from its own computation.
struct ReportValues {
    // The row's "Nummer" text; the line starts with it when it is not empty.
    std::string label;
    double t = 0;
    double df = 0;
    // The measures shown after f_squared.
    MeasureSet measures;
    // Every shown measure's value and interval; eta_squared, f_squared and p always.
    MeasureValues values;
};

struct RowInputs;
class TableLayout;

// What a row reports, from the inputs its results were computed from: every measure's value
// (a plot may show any of them), and the intervals and measures the layout shows; none when
// its results no longer compute (the computation stopped half-way). No label.
std::optional<ReportValues> ReportValuesOf(const RowInputs& inputs, const TableLayout& layout);

// The language and number form of a report line, a choice of its own: what a journal prints
// need not be what the interface speaks or what the regional settings write.
enum class ReportStyle : uint8_t {
    English,  // "95% CI [.00, .27]", decimal point
    Danish,   // "95 % KI [,00; ,27]", decimal comma
};
char DecimalMarkOf(ReportStyle style);

// One row as an APA 7 line, two decimals: "12: t(52) = 2.42, p = .019, η² = .10, 95% CI [.00,
// .27], f² = 0.11, 95% CI [0.00, 0.37], d = 0.67, 95% CI [0.11, 1.23]". t and, where the row
// has one, p, then each shown measure in the table's order; p with three decimals, "p < .001"
// below that. In the Danish style: "95 % KI [,00; ,27]". A level of 0, or a missing interval,
// leaves the interval out.
std::string ReportText(const ReportValues& values, double levelPercent, ReportStyle style);
