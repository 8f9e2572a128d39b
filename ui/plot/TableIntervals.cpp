#include "ui/plot/TableIntervals.h"

#include "core/Intervals.h"
#include "platform/StringGrid.h"
#include "ui/main/IntervalColumns.h"

namespace {

constexpr int N1Col = 1;
constexpr int N2Col = 2;
constexpr int TCol = 3;

}

int TableIntervals::LevelPercent() const
{
    return ::LevelPercent(columns_.Level());
}

bool TableIntervals::Bounds(int row, EffectInterval& etaSquared, EffectInterval& fSquared) const
{
    const ConfidenceLevel level = columns_.Level();
    const int first = IntervalColumns::FirstBoundCol;
    if (level == ConfidenceLevel::None || grid_.ColCount() < first + IntervalColumns::BoundColCount ||
        grid_.CellText(first, row).empty())
        return false;
    const auto bounds = EffectSizeBounds(grid_.CellText(N1Col, row), grid_.CellText(N2Col, row),
                                         grid_.CellText(TCol, row), level);
    if (!bounds)
        return false;
    etaSquared = {bounds->etaLow, bounds->etaHigh};
    fSquared = {bounds->fLow, bounds->fHigh};
    return true;
}

bool TableIntervals::RoughFSquaredBounds(int row, EffectInterval& fSquared) const
{
    const int first = IntervalColumns::FirstBoundCol;
    if (columns_.Level() == ConfidenceLevel::None || grid_.ColCount() < first + IntervalColumns::BoundColCount)
        return false;
    return ReadResultText(grid_.CellText(first + 2, row), fSquared.lower) &&
           ReadResultText(grid_.CellText(first + 3, row), fSquared.upper);
}
