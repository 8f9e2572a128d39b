#pragma once

#include "ui/plot/PlotRows.h"

#include <string>
#include <vector>

enum class AxisScale { Linear, Logarithmic };

// The axis' ends as the user set them under "Akse", from below to.
struct AxisRange {
    double from = 0;
    double to = 1;
    bool operator==(const AxisRange&) const = default;
};

struct AxisTick {
    double value = 0;
    std::string label;  // in the user's decimal notation
};

// A value axis: where a value falls along it, and its ticks.
class PlotAxis {
public:
    // eta_squared: the fixed axis from 0 to 1.
    static PlotAxis Unit(char decimalMark);
    // f_squared: fitted to the range, linear from 0 or logarithmic over powers of ten.
    static PlotAxis Fitted(const ValueRange& range, AxisScale scale, char decimalMark);
    // From and to exactly as set, ticks within; a logarithmic axis needs from above 0.
    static PlotAxis Fixed(const AxisRange& range, AxisScale scale, char decimalMark);

    double Lowest() const { return lowest_; }
    double Highest() const { return highest_; }
    AxisScale Scale() const { return scale_; }
    // 0 at the lowest value, 1 at the highest; outside for values beyond the axis. Values at
    // or below 0 on a logarithmic axis lie at minus infinity.
    double Fraction(double value) const;
    const std::vector<AxisTick>& Ticks() const { return ticks_; }

private:
    PlotAxis(double lowest, double highest, AxisScale scale) : lowest_(lowest), highest_(highest), scale_(scale) {}

    double lowest_;
    double highest_;
    AxisScale scale_;
    std::vector<AxisTick> ticks_;
};
