/*
 * Serves the plot and the report text from the main window's interval columns and the grid. Filled
 * bound cells show that a row has an interval, and the exact bounds are then computed again from
 * the row's inputs at the chosen level. RoughFSquaredBounds alone reads its numbers from the cell
 * texts. Each column index is checked against the grid's column count before a cell is read.
 */
#include "ui/plot/TableIntervals.h"

#include "core/Intervals.h"
#include "core/RowOrigins.h"
#include "platform/StringGrid.h"
#include "ui/main/IntervalColumns.h"
#include "ui/main/IntervalRun.h"

double TableIntervals::LevelPercent() const
{
    return ::LevelPercent(columns_.Level());
}

bool TableIntervals::Bounds(int row, EffectInterval& etaSquared, EffectInterval& fSquared) const
{
    const ConfidenceLevel level = columns_.Level();
    const int first = columns_.Columns().ColumnOf(Quantity::EtaSquared, Bound::Lower);
    // The eta_squared lower cell marks a row with intervals; when it is empty, absent or no level
    // is chosen, the result is false and the outputs are left as they were.
    if (level == ConfidenceLevel::None || first < 0 || grid_.ColCount() <= first || grid_.CellText(first, row).empty())
        return false;
    const std::optional<RowInputs> inputs = origins_.Inputs(row);
    if (!inputs)
        return false;
    // Both intervals come from the same computation on n1, n2 and t; when it gives nothing, the
    // outputs stay untouched.
    const auto bounds = EffectSizeBounds(inputs->n1, inputs->n2, inputs->t, level);
    if (!bounds)
        return false;
    etaSquared = {bounds->etaLow, bounds->etaHigh};
    fSquared = {bounds->fLow, bounds->fHigh};
    return true;
}

bool TableIntervals::RoughFSquaredBounds(int row, EffectInterval& fSquared) const
{
    const int lower = columns_.Columns().ColumnOf(Quantity::FSquared, Bound::Lower);
    const int upper = columns_.Columns().ColumnOf(Quantity::FSquared, Bound::Upper);
    if (lower < 0 || upper < 0 || grid_.ColCount() <= upper)
        return false;
    // When the upper text fails to parse, fSquared.lower may already have been written.
    return ReadResultText(grid_.CellText(lower, row), fSquared.lower) &&
           ReadResultText(grid_.CellText(upper, row), fSquared.upper);
}

MeasureSet TableIntervals::Measures() const
{
    return columns_.Measures();
}

bool TableIntervals::MeasureBounds(int row, StandardizedBounds& bounds) const
{
    const ResultColumns& columns = columns_.Columns();
    if (columns.Level() == ConfidenceLevel::None)
        return false;
    // d, g and r share their noncentrality bounds: any of their bound cells filled will do.
    bool filled = false;
    // Once one filled cell is found, the remaining columns are not read.
    for (const Quantity quantity : {Quantity::D, Quantity::G, Quantity::R}) {
        const int col = columns.ColumnOf(quantity, Bound::Lower);
        filled = filled || (col >= 0 && col < grid_.ColCount() && !grid_.CellText(col, row).empty());
    }
    if (!filled)
        return false;
    const std::optional<StandardizedBounds> exact =
        StandardizedBoundsOf(IntervalInputOf(origins_.Inputs(row)), LevelCoverage(columns.Level()));
    if (!exact)
        return false;
    bounds = *exact;
    return true;
}

std::string_view TableIntervals::ColumnText(int row, Quantity quantity, Bound bound) const
{
    const int col = columns_.Columns().ColumnOf(quantity, bound);
    // A measure without a column, or one beyond the grid, reads as empty text.
    if (col < 0 || col >= grid_.ColCount())
        return {};
    return grid_.CellText(col, row);
}
