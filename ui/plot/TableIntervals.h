#pragma once

#include "ui/plot/TableRows.h"

class IntervalColumns;
class RowOrigins;
class TStringGrid;

// The main window's confidence intervals as the plot and the report text read them: the level
// chosen under "Vis" > "Konfidensinterval", and a row's bounds wherever its bound cells are
// filled, computed again exactly from the inputs of the row's results for the values that are
// drawn or reported.
class TableIntervals : public RowIntervals {
public:
    TableIntervals(const IntervalColumns& columns, const TStringGrid& grid, const RowOrigins& origins)
        : columns_(columns), grid_(grid), origins_(origins)
    {
    }

    double LevelPercent() const override;
    bool Bounds(int row, EffectInterval& etaSquared, EffectInterval& fSquared) const override;
    // From the bound texts in the table: a million rows in milliseconds.
    bool RoughFSquaredBounds(int row, EffectInterval& fSquared) const override;
    MeasureSet Measures() const override;
    bool MeasureBounds(int row, StandardizedBounds& bounds) const override;
    std::string_view ColumnText(int row, Quantity quantity, Bound bound) const override;

private:
    const IntervalColumns& columns_;
    const TStringGrid& grid_;
    const RowOrigins& origins_;
};
