#pragma once

#include "ui/plot/TableRows.h"

#include <QString>
#include <vector>

class RowOrigins;

// More lines than a report holds; each may need its intervals computed exactly, so the copy
// stays within a second or two.
inline constexpr int MaxReportLines = 10000;

struct ReportCopy {
    QString text;
    int lines = 0;
    bool cut = false;  // more rows with results were selected than MaxReportLines
    int outOfDate = 0;  // selected rows left out because they changed after their computation
};

// The given table rows as report text, one line each, in the order given; rows without
// results, and rows changed since their results were computed, give no line.
// With the grid, each line starts with its row's "Nummer" text where that is not empty.
ReportCopy ReportTextOfRows(const RowOrigins& origins, const std::vector<int>& rows, const TableLayout* layout,
                            ReportStyle style, int maxLines = MaxReportLines, const TStringGrid* grid = nullptr);
