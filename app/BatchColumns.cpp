#include "app/BatchColumns.h"

#include "app/BatchTable.h"

#include <QList>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <functional>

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

    // The workers compute and write each block's texts; this thread only stores them.
    const int rows = table.RowCount();
    QList<int> starts;
    for (int start = 1; start < rows; start += BlockRows)
        starts.append(start);
    const RowOrigins& origins = table.Origins();
    const std::function<ChosenTexts(int)> computeBlock = [&](int start) {
        ChosenTexts block;
        for (int row = start; row < std::min(start + BlockRows, rows); ++row)
            layout.ComputeTexts(origins.Inputs(row), block);
        return block;
    };
    QList<ChosenTexts> blocks = QtConcurrent::blockingMapped(starts, computeBlock);
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        std::size_t place = 0;
        std::size_t offset = 0;
        for (int row = starts[b]; row < std::min(starts[b] + BlockRows, rows); ++row)
            for (int i = 0; i < count; ++i) {
                const std::string_view text = blocks[b].Text(place++, offset);
                if (!text.empty())
                    table.SetCell(first + i, row, text);
            }
        blocks[b] = ChosenTexts();
    }
}
