#include "core/ReportText.h"

#include "core/Format.h"
#include "core/Intervals.h"

#include <cmath>

namespace {

std::string Interval(const EffectInterval& interval, double levelPercent, char decimalMark, bool leadingZero)
{
    // With a decimal comma the bounds are parted by a semicolon, and Danish names the interval.
    const bool comma = decimalMark == ',';
    std::string text = ", " + LevelText(levelPercent, decimalMark) + (comma ? " % KI [" : "% CI [");
    text += FormatDecimal(interval.lower, 2, decimalMark, leadingZero);
    text += comma ? "; " : ", ";
    text += FormatDecimal(interval.upper, 2, decimalMark, leadingZero);
    text += "]";
    return text;
}

}

std::string ReportText(const ReportValues& values, double levelPercent, char decimalMark)
{
    std::string text;
    if (!values.label.empty())
        text += values.label + ": ";
    text += "t(" + FormatDecimal(values.df, 0, decimalMark) + ") = " + FormatDecimal(values.t, 2, decimalMark);
    // APA: three decimals, and below .001 only that it is.
    if (values.p < 0.001)
        text += ", p < " + FormatDecimal(0.001, 3, decimalMark, false);
    else
        text += ", p = " + FormatDecimal(values.p, 3, decimalMark, false);

    const auto add = [&](const char* name, double value, const std::optional<EffectInterval>& interval,
                         bool leadingZero) {
        text += std::string(", ") + name + " = " + FormatDecimal(value, 2, decimalMark, leadingZero);
        if (levelPercent > 0 && interval)
            text += Interval(*interval, levelPercent, decimalMark, leadingZero);
    };
    add("η²", values.etaSquared, values.etaSquaredInterval, false);
    add("f²", values.fSquared, values.fSquaredInterval, true);
    for (const Measure measure : AllMeasures) {
        if (!values.measures.Contains(measure))
            continue;
        const double value = ValueOf(values.points, measure);
        if (std::isnan(value))
            continue;
        switch (measure) {
        case Measure::P:
            break;  // already in the line
        case Measure::D:
            add("d", value, values.dInterval, true);
            break;
        case Measure::G:
            add("g", value, values.gInterval, true);
            break;
        case Measure::R:
            add("r", value, values.rInterval, false);
            break;
        case Measure::OmegaSquared:
            add("ω²", value, std::nullopt, false);
            break;
        case Measure::EpsilonSquared:
            add("ε²", value, std::nullopt, false);
            break;
        }
    }
    return text;
}
