#include "core/ReportText.h"

#include "core/Intervals.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

using Wide = unsigned __int128;

// |value| * 10^decimals rounded to a whole number, ties to even, exactly: the double is
// m * 2^e with m below 2^53, and m * 10^9 still fits 128 bits, so the rounding is a shift.
// False when the value is 2^53 or more; it is then a whole number already.
bool ScaledWhole(uint64_t bits, int decimals, Wide& scaled)
{
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t significand = biasedExponent == 0 ? fraction : fraction | (uint64_t{1} << 52);
    const int exponent = (biasedExponent == 0 ? 1 : biasedExponent) - 1075;
    if (exponent > 0)
        return false;

    Wide product = significand;
    for (int i = 0; i < decimals; ++i)
        product *= 10;
    const int shift = -exponent;
    if (shift == 0) {
        scaled = product;
        return true;
    }
    if (shift >= 127) {
        scaled = 0;  // the product is below 2^83, so the value is below half a unit
        return true;
    }
    Wide whole = product >> shift;
    const Wide rest = product & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0))
        ++whole;
    scaled = whole;
    return true;
}

std::string WithMark(std::string text, char decimalMark)
{
    for (char& c : text)
        if (c == '.')
            c = decimalMark;
    return text;
}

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

std::string FormatDecimal(double value, int decimals, char decimalMark, bool leadingZero)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 9)
        decimals = 9;
    const auto bits = std::bit_cast<uint64_t>(value);
    const bool isNegative = (bits >> 63) != 0;
    const bool isFinite = ((bits >> 52) & 0x7FF) != 0x7FF;

    Wide scaled = 0;
    if (!isFinite || !ScaledWhole(bits, decimals, scaled)) {
        char text[400];
        const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        return WithMark(std::string(text, result.ptr), decimalMark);
    }

    char text[64];
    char* begin = text + sizeof text;
    for (int i = 0; i < decimals; ++i) {
        *--begin = static_cast<char>('0' + static_cast<int>(scaled % 10));
        scaled /= 10;
    }
    if (decimals > 0)
        *--begin = decimalMark;
    if (scaled != 0 || leadingZero || decimals == 0) {
        do {
            *--begin = static_cast<char>('0' + static_cast<int>(scaled % 10));
            scaled /= 10;
        } while (scaled != 0);
    }
    if (isNegative)
        *--begin = '-';
    return std::string(begin, text + sizeof text);
}

std::string ReportText(const ReportValues& report, double levelPercent, char decimalMark)
{
    std::string text;
    if (!report.label.empty())
        text += report.label + ": ";
    text += "t(" + FormatDecimal(report.df, 0, decimalMark) + ") = " + FormatDecimal(report.t, 2, decimalMark);
    // APA: three decimals, and below .001 only that it is. Too few degrees of freedom give no p.
    const double p = report.values.Value(Measure::P);
    if (p < 0.001)
        text += ", p < " + FormatDecimal(0.001, 3, decimalMark, false);
    else if (!std::isnan(p))
        text += ", p = " + FormatDecimal(p, 3, decimalMark, false);

    for (const MeasureTraits& traits : AllMeasures()) {
        const bool shown = traits.caption.empty() || report.measures.Contains(traits.measure);
        const double value = report.values.Value(traits.measure);
        if (!shown || traits.symbol.empty() || std::isnan(value))
            continue;
        text += ", " + std::string(traits.symbol) + " = " + FormatDecimal(value, 2, decimalMark, traits.reportLeadingZero);
        if (const std::optional<EffectInterval>& interval = report.values.Interval(traits.measure);
            levelPercent > 0 && interval)
            text += Interval(*interval, levelPercent, decimalMark, traits.reportLeadingZero);
    }
    return text;
}
