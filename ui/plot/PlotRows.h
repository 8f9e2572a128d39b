#pragma once

#include "core/Measure.h"
#include "core/ReportText.h"

#include <QString>
#include <optional>

// The measures the plot can show: every one that has an interval.
bool Plotted(Measure measure);
// Larger values (f_squared of an eta_squared within 1e-12 of 1) make no readable axis.
inline constexpr double MaxPlotValue = 1e12;
// A value the plot can place on an axis.
bool Plottable(double value);

// One line of the plot: a table row that has results.
struct PlotLine {
    QString label;  // the row's "Nummer" text, or its row number
    QString n1;
    QString n2;
    QString t;
    // False when the row's texts no longer give results (edited since they were computed):
    // the line keeps its place and labels but has no marker.
    bool computed = false;
    ReportValues values;
};

// A line's value of a measure, and its interval when it has one.
inline double PlotValueOf(const PlotLine& line, Measure measure)
{
    return line.values.values.Value(measure);
}

inline const IntervalBounds* PlotIntervalOf(const PlotLine& line, Measure measure)
{
    const std::optional<IntervalBounds>& interval = line.values.values.Interval(measure);
    return interval ? &*interval : nullptr;
}

// The smallest and largest value a measure takes over all lines, bounds included, and the
// smallest positive one, for an axis fitted to them.
struct ValueRange {
    bool any = false;
    double lowest = 0;
    double highest = 0;
    double smallestPositive = 0;  // 0 when no value is positive

    void Include(double value);
};

// The rows as the plot sees them: a plain list, read one line at a time, so that only the
// lines on screen are ever looked at.
class PlotRows {
public:
    virtual ~PlotRows() = default;

    virtual int LineCount() const = 0;
    virtual PlotLine Line(int line) const = 0;
    // Rows of the table that were left out because they have no results (or none a plot can
    // show: not finite, or beyond MaxPlotValue).
    virtual int LeftOut() const = 0;
    // Rows left out because they changed after their results were computed.
    virtual int OutOfDate() const { return 0; }
    // The interval level in percent, 0 when none is chosen.
    virtual double LevelPercent() const = 0;
    // The range of a measure over all lines, bounds included, for a fitted axis.
    virtual ValueRange Range(Measure measure) const = 0;
};
