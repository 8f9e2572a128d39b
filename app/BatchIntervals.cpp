/*
 * Computes the confidence-interval and measure columns of a table the reader has filled, from the
 * texts in its cells 1 to 3 and EtaCol. The inputs are parsed on this thread, the numbers are
 * computed on workers in runs of BlockRows rows, and the texts are formatted and stored on this
 * thread again.
 */
#include "app/BatchIntervals.h"

#include "app/BatchTable.h"
#include "core/Format.h"
#include "ui/main/IntervalRun.h"

#include <QList>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int EtaCol = 4;
constexpr int BlockRows = 2048;

}  // namespace

void AddComputedColumns(BatchTable& table, const ResultColumns& columns)
{
    const int count = columns.ComputedCount();
    // With no computed column the table stays as the reader left it, with no column added.
    if (count == 0)
        return;
    const int first = ResultColumns::FirstComputedCol;
    table.SetColCount(columns.ColCount());
    for (int i = 0; i < count; ++i)
        table.SetCell(first + i, 0, columns.Computed(i).header);

    const int rows = table.RowCount();
    std::vector<IntervalInput> inputs;
    inputs.reserve(static_cast<std::size_t>(rows));
    // Row 0, the header, gets NoInput, so that inputs[row] lines up with the table's rows.
    for (int row = 0; row < rows; ++row)
        inputs.push_back(row == 0 ? NoInput()
                                  : IntervalInputOf(table.Cell(1, row), table.Cell(2, row), table.Cell(3, row),
                                                    table.Cell(EtaCol, row)));

    // Each block writes only its own rows' places.
    std::vector<double> values(static_cast<std::size_t>(rows) * count, std::numeric_limits<double>::quiet_NaN());
    QList<int> starts;
    for (int start = 1; start < rows; start += BlockRows)
        starts.append(start);
    // Row r's count numbers sit at values[r*count] onward: with count 3, row 2 uses places 6 to 8.
    // No two workers ever share a place, so they need no lock.
    QtConcurrent::blockingMap(starts, [&](int start) {
        for (int row = start; row < std::min(start + BlockRows, rows); ++row)
            columns.Compute(inputs[static_cast<std::size_t>(row)], &values[static_cast<std::size_t>(row) * count]);
    });

    char text[FormatResultMaxLength];
    for (int row = 1; row < rows; ++row)
        for (int i = 0; i < count; ++i) {
            const std::size_t length = columns.Format(i, values[static_cast<std::size_t>(row) * count + i], text);
            // A length of 0 leaves the cell empty, as the added columns come.
            if (length > 0)
                table.SetCell(first + i, row, std::string_view(text, length));
        }
}
