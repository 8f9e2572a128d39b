/*
 * Adds to a block of the table the columns after the reader's own: for `--ci` and `--measures` the
 * chosen columns' headers and texts, and with digits other than those shown, the result columns
 * too, written again. The data rows are split into runs of BlockRows. Each run is computed on a
 * worker into one ChosenTexts, reading the layout, the digits and the row origins, which all
 * workers share and none changes. Only this thread writes into the table, storing the runs in row
 * and column order.
 */
#include "app/BatchColumns.h"

#include "app/BatchTable.h"
#include "core/Format.h"

#include <QList>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace {

constexpr int BlockRows = 2048;

// The row's results from eta_squared on, with the digits asked for; p keeps its full double.
void ComputeScriptTexts(const TableLayout& layout, ScriptDigits digits, const RowOrigins& origins, int row,
                        ChosenTexts& rows)
{
    // Places for the result columns that come before the chosen ones; the numbers for the chosen
    // columns go after them in values.
    constexpr int kResults = TableColumn::FirstChosen - TableColumn::FirstResult;
    double values[kResults + TableLayout::MaxChosen];
    const std::optional<RowResultValues> results = origins.CurrentResults(row);
    // A row without current results gets NaN for both eta_squared and f_squared.
    values[0] = results ? results->etaSquared : std::numeric_limits<double>::quiet_NaN();
    values[1] = results ? results->fSquared : std::numeric_limits<double>::quiet_NaN();
    layout.Compute(origins.Inputs(row), values + kResults);
    char text[FormatDecimalMaxLength];
    for (int i = 0; i < kResults + layout.ChosenCount(); ++i) {
        const int col = TableColumn::FirstResult + i;
        const ColumnInfo& column = layout.Column(col);
        // Each text is appended to one string with its length beside it, so the caller can walk
        // them back in the same order; a length must fit in uint16_t.
        const std::size_t length = column.fullValueForScripts ? layout.Format(col, values[i], text)
                                                              : ScriptResult(values[i], column.cell, digits, text);
        rows.texts.append(text, length);
        rows.lengths.push_back(static_cast<uint16_t>(length));
    }
}

}  // namespace

void AddComputedColumns(BatchTable& table, const TableLayout& layout, ScriptDigits digits)
{
    const bool shown = digits.kind == ScriptDigits::Kind::Shown;
    const int count = layout.ChosenCount();
    // With the shown digits and no chosen column nothing changes: the reader's result texts stand
    // and no column is added.
    if (count == 0 && shown)
        return;
    const int first = TableColumn::FirstChosen;
    if (count > 0) {
        table.SetColCount(layout.ColCount());
        for (int col = first; col < layout.ColCount(); ++col)
            table.SetCell(col, 0, layout.Header(col));
    }

    // The workers compute and write each block's texts; this thread only stores them.
    const int rows = table.RowCount();
    QList<int> starts;
    // The runs start at 1, 1+BlockRows and so on: with 5000 rows they start at 1, 2049 and 4097,
    // and the last ends at row 4999; row 0, the header, is never computed.
    for (int start = 1; start < rows; start += BlockRows)
        starts.append(start);
    const RowOrigins& origins = table.Origins();
    const std::function<ChosenTexts(int)> computeBlock = [&](int start) {
        ChosenTexts block;
        for (int row = start; row < std::min(start + BlockRows, rows); ++row) {
            if (shown)
                layout.ComputeTexts(origins.Inputs(row), block);
            else
                ComputeScriptTexts(layout, digits, origins, row, block);
        }
        return block;
    };
    // With the digits shown the two results stand as the reader wrote them; else they are
    // written again, an empty one too.
    const int from = shown ? first : TableColumn::FirstResult;
    const int written = layout.ColCount() - from;
    // blockingMapped gives back the runs' texts in the order of starts, so blocks[b] belongs to
    // starts[b].
    QList<ChosenTexts> blocks = QtConcurrent::blockingMapped(starts, computeBlock);
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        std::size_t place = 0;
        std::size_t offset = 0;
        for (int row = starts[b]; row < std::min(starts[b] + BlockRows, rows); ++row)
            for (int i = 0; i < written; ++i) {
                // Each row holds `written` texts, in the order the worker appended them, and place
                // and offset walk through them; a worker that stored another count per row would
                // shift every later cell.
                const std::string_view text = blocks[b].Text(place++, offset);
                // An empty chosen text is skipped, because added columns come empty; a result
                // column is set even when its text is empty, so the reader's own text does not
                // remain.
                if (!text.empty() || from + i < first)
                    table.SetCell(from + i, row, text);
            }
        // Each run's texts are freed once stored, so only the runs not yet stored stay in memory.
        blocks[b] = ChosenTexts();
    }
}
