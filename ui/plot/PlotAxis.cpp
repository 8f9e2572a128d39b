/*
 * Collects finite values into a range and turns a range into a value axis with labelled ticks.
 * Unit gives the fixed axis from 0 to 1 with ticks at fifths. Fitted gives either whole powers of
 * ten around the positive values or a linear axis from 0 (or below) whose ends and ticks are
 * multiples of a step of 1, 2 or 5 times a power of ten. Fraction places a value along whichever
 * axis was built.
 */
#include "ui/plot/PlotAxis.h"

#include "core/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

void ValueRange::Include(double value)
{
    // Infinite and NaN values are passed over, so they never stretch the range.
    if (!std::isfinite(value))
        return;
    if (!any) {
        lowest = highest = value;
        any = true;
    } else {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // A smallestPositive of 0 means that no positive value has come yet.
    if (value > 0 && (smallestPositive == 0 || value < smallestPositive))
        smallestPositive = value;
}

namespace {

// A step of 1, 2 or 5 times a power of ten that parts the span into about five.
double NiceStep(double span, int& decimals)
{
    // A span of 0.37 gives rough 0.074, power -2, unit 0.01 and mantissa 7.4, so factor 10 and a
    // step of 0.1 with 1 decimal; a span of 3 gives a step of 1 with 0 decimals.
    const double rough = span / 5;
    const int power = static_cast<int>(std::floor(std::log10(rough)));
    const double unit = std::pow(10.0, power);
    const double mantissa = rough / unit;
    const double factor = mantissa <= 1 ? 1 : mantissa <= 2 ? 2 : mantissa <= 5 ? 5 : 10;
    // With factor 10 the step is a whole power higher and needs one decimal fewer; decimals stay
    // between 0 and 9.
    decimals = std::clamp(factor == 10 ? -(power + 1) : -power, 0, 9);
    return factor * unit;
}

}

PlotAxis PlotAxis::Unit(char decimalMark)
{
    PlotAxis axis(0, 1, AxisScale::Linear);
    for (int i = 0; i <= 5; ++i) {
        const double value = i / 5.0;
        axis.ticks_.push_back({value, FormatDecimal(value, 1, decimalMark)});
    }
    return axis;
}

PlotAxis PlotAxis::Fitted(const ValueRange& range, AxisScale scale, char decimalMark)
{
    if (scale == AxisScale::Logarithmic) {
        // Whole powers of ten around the positive values; without any, the decades 0.01 to 1.
        double low = range.smallestPositive > 0 ? range.smallestPositive : 0.01;
        // The top decade is never below the bottom one, even when every value is 0 or below.
        double high = range.any && range.highest > low ? range.highest : low;
        int lowPower = static_cast<int>(std::floor(std::log10(low)));
        int highPower = static_cast<int>(std::ceil(std::log10(high)));
        lowPower = std::max(lowPower, -9);
        // At least one decade, so both ends never coincide.
        if (highPower <= lowPower)
            highPower = lowPower + 1;
        PlotAxis axis(std::pow(10.0, lowPower), std::pow(10.0, highPower), AxisScale::Logarithmic);
        // Thins the ticks of a wide axis: 12 decades give (12 + 7) / 8 = 2, a tick at every second
        // power; 8 decades or fewer tick at each power.
        const int every = std::max(1, (highPower - lowPower + 7) / 8);
        for (int power = lowPower; power <= highPower; power += every) {
            const double value = std::pow(10.0, power);
            // Small powers get as many decimals as they need: 0.01 is written with 2.
            axis.ticks_.push_back({value, FormatDecimal(value, std::max(0, -power), decimalMark)});
        }
        return axis;
    }

    // The linear axis always reaches 0, and further down when a value lies below it.
    const double low = range.any ? std::min(0.0, range.lowest) : 0;
    double high = range.any ? std::max(range.highest, low) : 1;
    // A span of nearly nothing is widened to 0.001 so that NiceStep's logarithm stays finite.
    if (high - low < 1e-9)
        high = low + 1e-3;
    int decimals = 0;
    const double step = NiceStep(high - low, decimals);
    const double first = std::floor(low / step) * step;
    // The small allowance keeps a high end that is a step's multiple but for rounding from gaining
    // a whole extra step.
    const double last = std::ceil(high / step - 1e-9) * step;
    PlotAxis axis(first, last, AxisScale::Linear);
    // Rounded, since the quotient of two doubles may fall just below the whole count.
    const int count = static_cast<int>(std::lround((last - first) / step));
    for (int i = 0; i <= count; ++i) {
        const double value = first + i * step;
        // A zero that arrives negative is written as plain 0.
        axis.ticks_.push_back({value, FormatDecimal(value == 0 ? 0.0 : value, decimals, decimalMark)});
    }
    return axis;
}

double PlotAxis::Fraction(double value) const
{
    if (scale_ == AxisScale::Logarithmic) {
        // The negated test also sends NaN to minus infinity.
        if (!(value > 0))
            return -std::numeric_limits<double>::infinity();
        return (std::log10(value) - std::log10(lowest_)) / (std::log10(highest_) - std::log10(lowest_));
    }
    return (value - lowest_) / (highest_ - lowest_);
}
