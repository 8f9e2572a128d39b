#pragma once

#include "ui/plot/PlotRows.h"

#include <cstdint>
#include <vector>

// Where a measure's values lie over the plot's lines: the points and the whiskers' ends, and
// the span an axis shows of them by default. That span covers every point and the whiskers but
// the few that reach far beyond the others (a study of 2 + 2 has d 8 from 1.4 to 15.6): the
// core span holds the points and the ends but the outermost tenth on each side, and an end that
// lies beyond the core by more than a tenth of its width is cut at the axis' end.
class MeasureSpread {
public:
    void AddPoint(double value);
    void AddWhisker(double lower, double upper);

    // The default span; every value when no whisker is known.
    ValueRange Usual() const;
    bool Any() const { return points_.any || whiskers_.any; }

    // Ends kept to estimate the outermost tenth: a fixed sample of a long table, so that a
    // million lines take no more memory than a few thousand.
    static constexpr std::size_t SampleSize = 4096;

private:
    void Keep(double lower, double upper);

    ValueRange points_;
    ValueRange whiskers_;  // every end, the outermost included
    std::vector<double> lowers_;
    std::vector<double> uppers_;
    std::uint64_t seen_ = 0;
    std::uint64_t random_ = 0x9e3779b97f4a7c15u;
};
