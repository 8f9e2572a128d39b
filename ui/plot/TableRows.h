#pragma once

#include "core/ReportText.h"
#include "core/TableColumns.h"
#include "ui/plot/PlotRows.h"
#include "ui/plot/RowSet.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class RowOrigins;
class TStringGrid;

// A result text as FormatResult writes it ("  0.312", "2500.000"), read fast; for axis ranges,
// never for reported values.
bool ReadResultText(std::string_view text, double& value);

// The row's results, computed again exactly from the inputs they were computed from, with p, the
// measures the layout shows and, at its level, their intervals. Nothing when the row has no
// results or has changed since; a fault of the computation never reaches the user from here.
// With the grid, the line's label is the row's "Nummer" text.
std::optional<ReportValues> RowResults(const RowOrigins& origins, int row, const TableLayout* layout,
                                       const TStringGrid* grid = nullptr);

// The table's rows that have results, in table order, as the plot's lines.
class TablePlotRows : public PlotRows {
public:
    TablePlotRows(const TStringGrid& grid, const RowOrigins& origins, const TableLayout* layout);

    // Finds the rows with results again, after a change of the table: the first rows at once,
    // the others by ScanMore, so that a million rows never hold up the window.
    void Reload();
    // Looks at up to `rows` more rows; false once every row has been looked at.
    bool ScanMore(int rows);
    bool Complete() const;
    // What asks about all lines finishes the scan first.
    void ScanAll() const;
    // Only the table rows first to last have changed. A few rows are looked at one by one; a
    // range of f_squared already found only widens until the next Reload.
    void RowsChanged(int first, int last);

    int TableRow(int line) const { return withResults_.At(line); }
    // The lines of the given table rows, in order; rows without results have none.
    std::vector<int> LinesOfRows(const std::vector<int>& tableRows) const;

    int LineCount() const override { return withResults_.Count(); }
    PlotLine Line(int line) const override;
    int LeftOut() const override { return dataOnly_.Count(); }
    int OutOfDate() const override { return outOfDate_.Count(); }
    double LevelPercent() const override;
    // Over the lines found so far while the scan runs; the window fits its axis again at the end.
    ValueRange Range(Measure measure) const override;

private:
    void IncludeInRange(int row, double fSquared) const;
    // The text of a shown column of the row, for fitting an axis; empty when it is not shown.
    std::string_view ShownText(int row, Measure measure, Bound bound) const;
    // Files the row under one of the three sets, and a line of the plot in the range of
    // f_squared; fresh when the row was in no set before.
    void Classify(int row, bool fresh) const;

    const TStringGrid& grid_;
    const RowOrigins& origins_;
    const TableLayout* layout_;
    // The table rows with current results, the data sets without, and the rows changed since.
    // Both are complete up to row scanned_; a cache of the table, so filled in by const calls too.
    mutable RowSet withResults_;
    mutable RowSet dataOnly_;
    mutable RowSet outOfDate_;
    mutable int scanned_ = 1;
    // The ranges of the fitted measures over the rows looked at so far; once all have been,
    // the ranges.
    mutable ValueRange scannedRanges_[MeasureCount];
};
