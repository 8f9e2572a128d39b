#include "ui/plot/ReportCopy.h"

#include "core/ReportText.h"

#include <string>

QString ReportTextOfRows(const TStringGrid& grid, const std::vector<int>& rows, const RowIntervals* intervals,
                         char decimalMark)
{
    const int level = intervals ? intervals->LevelPercent() : 0;
    std::string text;
    for (const int row : rows) {
        if (const std::optional<ReportValues> values = RowResults(grid, row, intervals)) {
            text += ReportText(*values, level, decimalMark);
            text += '\n';
        }
    }
    return QString::fromStdString(text);
}
