#include "ui/plot/MeasureSpread.h"

#include <algorithm>
#include <cmath>

void MeasureSpread::AddPoint(double value)
{
    points_.Include(value);
}

void MeasureSpread::AddWhisker(double lower, double upper)
{
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return;
    whiskers_.Include(lower);
    whiskers_.Include(upper);
    Keep(lower, upper);
}

void MeasureSpread::Keep(double lower, double upper)
{
    ++seen_;
    if (lowers_.size() < SampleSize) {
        lowers_.push_back(lower);
        uppers_.push_back(upper);
        return;
    }
    // A uniform sample of all whiskers seen (reservoir sampling), the same for the same table.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 7;
    random_ ^= random_ << 17;
    const std::uint64_t slot = random_ % seen_;
    if (slot < SampleSize) {
        lowers_[slot] = lower;
        uppers_[slot] = upper;
    }
}

ValueRange MeasureSpread::Usual() const
{
    if (lowers_.empty())
        return points_;
    const std::size_t count = lowers_.size();
    // The outermost tenth on each side; none of fewer than ten whiskers.
    const std::size_t outer = count / 10;
    std::vector<double> lowers = lowers_;
    std::vector<double> uppers = uppers_;
    std::nth_element(lowers.begin(), lowers.begin() + static_cast<std::ptrdiff_t>(outer), lowers.end());
    std::nth_element(uppers.begin(), uppers.end() - 1 - static_cast<std::ptrdiff_t>(outer), uppers.end(),
                     std::less<double>());
    double coreLow = lowers[outer];
    double coreHigh = uppers[count - 1 - outer];
    if (points_.any) {
        coreLow = std::min(coreLow, points_.lowest);
        coreHigh = std::max(coreHigh, points_.highest);
    }
    // A tenth of the core's width as a margin: a whisker only a little longer is still whole.
    const double margin = (coreHigh - coreLow) / 10;
    ValueRange usual;
    usual.any = true;
    usual.lowest = std::max(whiskers_.lowest, coreLow - margin);
    usual.highest = std::min(whiskers_.highest, coreHigh + margin);
    if (points_.any) {
        usual.lowest = std::min(usual.lowest, points_.lowest);
        usual.highest = std::max(usual.highest, points_.highest);
    }
    // For a logarithmic axis: the smallest positive value it shows.
    for (const double value : {points_.smallestPositive, whiskers_.smallestPositive, usual.lowest})
        if (value > 0 && value >= usual.lowest && (usual.smallestPositive == 0 || value < usual.smallestPositive))
            usual.smallestPositive = value;
    return usual;
}
