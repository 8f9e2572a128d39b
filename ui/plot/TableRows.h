#pragma once

#include "core/ReportText.h"
#include "ui/plot/PlotRows.h"

#include <cstdint>
#include <optional>
#include <vector>

class TStringGrid;

// What the plot and the report text need of the confidence intervals: the chosen level and a
// row's bounds at that level. The main window hands in the one that computes them.
class RowIntervals {
public:
    virtual ~RowIntervals() = default;
    // 0 when no level is chosen.
    virtual int LevelPercent() const = 0;
    // False when the row has no bounds: not computed yet, or too few degrees of freedom.
    virtual bool Bounds(int row, EffectInterval& etaSquared, EffectInterval& fSquared) const = 0;
};

// A row has results when both result cells hold a text.
bool HasResults(const TStringGrid& grid, int row);

// The row's results from its own texts, computed again exactly as the table computed them, and
// its bounds when intervals give them. Nothing when the row has no results or its texts no
// longer give any; a fault of the computation never reaches the user from here.
std::optional<ReportValues> RowResults(const TStringGrid& grid, int row, const RowIntervals* intervals);

// The table's rows that have results, in table order, as the plot's lines.
class TablePlotRows : public PlotRows {
public:
    TablePlotRows(const TStringGrid& grid, const RowIntervals* intervals);

    // Finds the rows with results again, after a change of the table.
    void Reload();
    // The cached range of f_squared is found again on its next use, after a change of bounds.
    void ForgetRange() { fSquaredRange_.reset(); }

    int TableRow(int line) const { return rows_[static_cast<std::size_t>(line)]; }
    // The lines of the given table rows, in order; rows without results have none.
    std::vector<int> LinesOfRows(const std::vector<int>& tableRows) const;

    int LineCount() const override { return static_cast<int>(rows_.size()); }
    PlotLine Line(int line) const override;
    int LeftOut() const override { return leftOut_; }
    int LevelPercent() const override;
    ValueRange FSquaredRange() const override;

private:
    const TStringGrid& grid_;
    const RowIntervals* intervals_;
    std::vector<int32_t> rows_;
    int leftOut_ = 0;
    mutable std::optional<ValueRange> fSquaredRange_;
};
