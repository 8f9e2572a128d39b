/*
 * Turns the inputs a row's results were computed from into the numbers of a report line, and those
 * numbers into an APA-style text. ReportValuesOf asks ValuesOf for every measure's value but only
 * for the intervals the layout shows, and gives nothing when eta squared comes out NaN. ReportText
 * then writes t with its degrees of freedom, p, and each shown measure with its interval, all with
 * the decimal mark of the chosen style. Interval is the helper that appends one bracketed
 * interval.
 */
#include "core/ReportText.h"

#include "core/Format.h"
#include "core/Intervals.h"
#include "core/TableColumns.h"

#include <cmath>

namespace {

std::string Interval(const IntervalBounds& interval, double levelPercent, ReportStyle style, bool leadingZero)
{
    // With a decimal comma the bounds are parted by a semicolon, and Danish names the interval.
    const bool danish = style == ReportStyle::Danish;
    const char decimalMark = DecimalMarkOf(style);
    // With a level of 95 this starts ", 95% CI [" in English and ", 95 % KI [" in Danish, so the
    // whole interval reads ", 95% CI [.00, .27]" or ", 95 % KI [,00; ,27]" when leadingZero is
    // false.
    std::string text = ", " + LevelText(levelPercent, decimalMark) + (danish ? " % KI [" : "% CI [");
    text += FormatDecimal(interval.low, 2, decimalMark, leadingZero);
    text += danish ? "; " : ", ";
    text += FormatDecimal(interval.high, 2, decimalMark, leadingZero);
    text += "]";
    return text;
}

}

std::optional<ReportValues> ReportValuesOf(const RowInputs& inputs, const TableLayout& layout)
{
    ReportValues report;
    MeasureSet every;
    // Every measure is asked for, not only the shown ones, so the values can serve any plot; the
    // intervals stay limited to those the layout computes.
    for (const MeasureTraits& traits : AllMeasures())
        every = every.With(traits.measure);
    report.values = ValuesOf(inputs, every, layout.Intervals(), layout.Level());
    // A NaN eta squared is taken to mean that the row's results no longer compute, and then there
    // is no report at all.
    if (std::isnan(report.values.Value(Measure::EtaSquared)))
        return std::nullopt;
    report.measures = layout.Measures();
    FloatStatus status;
    report.t = inputs.t.ToDouble(status);
    // n1 is made a double before the sum, so n2 is added as a double and no 32-bit overflow can
    // occur: n1 = 30 and n2 = 24 give df = 52.
    report.df = static_cast<double>(inputs.n1) + inputs.n2 - 2;
    return report;
}

char DecimalMarkOf(ReportStyle style)
{
    return style == ReportStyle::Danish ? ',' : '.';
}

std::string ReportText(const ReportValues& report, double levelPercent, ReportStyle style)
{
    const char decimalMark = DecimalMarkOf(style);
    std::string text;
    if (!report.label.empty())
        text += report.label + ": ";
    text += "t(" + FormatDecimal(report.df, 0, decimalMark) + ") = " + FormatDecimal(report.t, 2, decimalMark);
    // APA: three decimals, and below .001 only that it is. Too few degrees of freedom give no p.
    const double p = report.values.Value(Measure::P);
    // A NaN p fails both comparisons, so no p is written; 0.0004 gives "p < .001".
    if (p < 0.001)
        text += ", p < " + FormatDecimal(0.001, 3, decimalMark, false);
    else if (!std::isnan(p))
        text += ", p = " + FormatDecimal(p, 3, decimalMark, false);

    for (const MeasureTraits& traits : AllMeasures()) {
        // A measure with an empty caption is always shown, any other only when the layout chose
        // it; a measure without a symbol is never written.
        const bool shown = traits.caption.empty() || report.measures.Contains(traits.measure);
        const double value = report.values.Value(traits.measure);
        if (!shown || traits.symbol.empty() || std::isnan(value))
            continue;
        text += ", " + std::string(traits.symbol) + " = " + FormatDecimal(value, 2, decimalMark, traits.reportLeadingZero);
        if (const std::optional<IntervalBounds>& interval = report.values.Interval(traits.measure);
            levelPercent > 0 && interval)
            text += Interval(*interval, levelPercent, style, traits.reportLeadingZero);
    }
    return text;
}
