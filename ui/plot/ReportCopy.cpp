/*
 * Turns the given table rows into report text, one line per row that is current and whose results
 * RowResults can rebuild, and returns the text with its line count, the number of stale rows
 * skipped and whether the cap was hit.
 */
#include "ui/plot/ReportCopy.h"

#include "core/ReportText.h"
#include "core/RowOrigins.h"

#include <string>

ReportCopy ReportTextOfRows(const RowOrigins& origins, const std::vector<int>& rows, const TableLayout* layout,
                            ReportStyle style, int maxLines, const TStringGrid* grid)
{
    const double level = layout ? LevelPercent(layout->Level()) : 0;
    ReportCopy copy;
    std::string text;
    for (const int row : rows) {
        const RowState state = origins.State(row);
        if (state == RowState::Stale)
            ++copy.outOfDate;
        if (state != RowState::Current)
            continue;
        // The cap is checked only when another current row follows, so exactly maxLines rows with
        // results do not set cut.
        if (copy.lines == maxLines) {
            copy.cut = true;
            break;
        }
        if (const std::optional<ReportValues> values = RowResults(origins, row, layout, grid)) {
            text += ReportText(*values, level, style);
            text += '\n';
            ++copy.lines;
        }
    }
    copy.text = QString::fromStdString(text);
    return copy;
}
