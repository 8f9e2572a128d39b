#include "ui/plot/TableIntervals.h"

#include "core/Intervals.h"
#include "core/RowOrigins.h"
#include "platform/StringGrid.h"
#include "ui/main/IntervalColumns.h"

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
    const std::optional<RowInputs> inputs = origins_.Inputs(row);
    if (!inputs)
        return false;
    const auto bounds = EffectSizeBounds(inputs->n1, inputs->n2, inputs->t, level);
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
