#include "app/BatchColumns.h"

#include "app/BatchTable.h"
#include "core/Format.h"

#include <QList>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int BlockRows = 2048;

}  // namespace

void AddComputedColumns(BatchTable& table, const TableLayout& layout)
{
    const int count = layout.ChosenCount();
    if (count == 0)
        return;
    const int first = TableColumn::FirstChosen;
    table.SetColCount(layout.ColCount());
    for (int col = first; col < layout.ColCount(); ++col)
        table.SetCell(col, 0, layout.Header(col));

    // Each block writes only its own rows' places.
    const int rows = table.RowCount();
    std::vector<double> values(static_cast<std::size_t>(rows) * count, std::numeric_limits<double>::quiet_NaN());
    QList<int> starts;
    for (int start = 1; start < rows; start += BlockRows)
        starts.append(start);
    const RowOrigins& origins = table.Origins();
    QtConcurrent::blockingMap(starts, [&](int start) {
        for (int row = start; row < std::min(start + BlockRows, rows); ++row)
            layout.Compute(origins.Inputs(row), &values[static_cast<std::size_t>(row) * count]);
    });

    char text[FormatResultMaxLength];
    for (int row = 1; row < rows; ++row)
        for (int i = 0; i < count; ++i) {
            const std::size_t length = layout.Format(first + i, values[static_cast<std::size_t>(row) * count + i], text);
            if (length > 0)
                table.SetCell(first + i, row, std::string_view(text, length));
        }
}
