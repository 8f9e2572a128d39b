#include "app/BatchIntervals.h"

#include "app/BatchTable.h"
#include "core/Format.h"
#include "ui/main/IntervalColumns.h"
#include "ui/main/IntervalRun.h"

#include <QList>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int EtaCol = 4;
constexpr int BlockRows = 2048;

}  // namespace

void AddIntervalColumns(BatchTable& table, ConfidenceLevel level)
{
    if (level == ConfidenceLevel::None)
        return;
    const int first = IntervalColumns::FirstBoundCol;
    const int count = IntervalColumns::BoundColCount;
    table.SetColCount(first + count);
    for (int i = 0; i < count; ++i)
        table.SetCell(first + i, 0, IntervalHeader(i, level));

    const int rows = table.RowCount();
    std::vector<IntervalInput> inputs;
    inputs.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        inputs.push_back(row == 0 ? IntervalInput{std::nan(""), std::nan("")}
                                  : IntervalInputOf(table.Cell(1, row), table.Cell(2, row), table.Cell(3, row),
                                                    table.Cell(EtaCol, row)));

    // Each block writes only its own rows' places.
    std::vector<double> bounds(static_cast<std::size_t>(rows) * count, std::numeric_limits<double>::quiet_NaN());
    QList<int> starts;
    for (int start = 1; start < rows; start += BlockRows)
        starts.append(start);
    const double coverage = LevelCoverage(level);
    QtConcurrent::blockingMap(starts, [&](int start) {
        for (int row = start; row < std::min(start + BlockRows, rows); ++row) {
            const IntervalInput& input = inputs[static_cast<std::size_t>(row)];
            if (std::isnan(input.dfError))
                continue;
            if (const auto interval = EffectSizeBounds(input.tSquared, input.dfError, coverage)) {
                double* out = &bounds[static_cast<std::size_t>(row) * count];
                out[0] = interval->etaLow;
                out[1] = interval->etaHigh;
                out[2] = interval->fLow;
                out[3] = interval->fHigh;
            }
        }
    });

    char text[FormatResultMaxLength];
    for (int row = 1; row < rows; ++row)
        for (int i = 0; i < count; ++i) {
            const double value = bounds[static_cast<std::size_t>(row) * count + i];
            if (!std::isnan(value))
                table.SetCell(first + i, row, std::string_view(text, FormatResult(value, text)));
        }
}
