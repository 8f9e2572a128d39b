#pragma once

#include "ui/plot/TableRows.h"

#include <QString>
#include <vector>

class TStringGrid;

// The given table rows as report text, one line each, in the order given; rows without
// results give no line.
QString ReportTextOfRows(const TStringGrid& grid, const std::vector<int>& rows, const RowIntervals* intervals,
                         char decimalMark);
