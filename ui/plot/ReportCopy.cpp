#include "ui/plot/ReportCopy.h"

#include "core/ReportText.h"

#include <string>

ReportCopy ReportTextOfRows(const TStringGrid& grid, const std::vector<int>& rows, const RowIntervals* intervals,
                            char decimalMark, int maxLines)
{
    const double level = intervals ? intervals->LevelPercent() : 0;
    ReportCopy copy;
    std::string text;
    for (const int row : rows) {
        if (!HasResults(grid, row))
            continue;
        if (copy.lines == maxLines) {
            copy.cut = true;
            break;
        }
        if (const std::optional<ReportValues> values = RowResults(grid, row, intervals)) {
            text += ReportText(*values, level, decimalMark);
            text += '\n';
            ++copy.lines;
        }
    }
    copy.text = QString::fromStdString(text);
    return copy;
}
