#include "ui/plot/TableRows.h"

#include "core/EffectSizes.h"
#include "core/Exceptions.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "platform/StringGrid.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

constexpr int NummerCol = 0;
constexpr int N1Col = 1;
constexpr int N2Col = 2;
constexpr int TCol = 3;
constexpr int EtaCol = 4;
constexpr int FCol = 5;

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A result text as FormatResult writes it ("  0.312", "2500.000"), for the range of the axis
// only: a fast path for the usual form, the general conversion for the rest.
bool ReadResultText(std::string_view text, double& value)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    uint64_t whole = 0;
    std::size_t i = 0;
    while (i < text.size() && i < 15 && text[i] >= '0' && text[i] <= '9')
        whole = whole * 10 + static_cast<uint64_t>(text[i++] - '0');
    if (i > 0 && text.size() == i + 4 && text[i] == '.') {
        uint64_t thousandths = 0;
        for (std::size_t j = i + 1; j < text.size(); ++j) {
            if (text[j] < '0' || text[j] > '9')
                return false;
            thousandths = thousandths * 10 + static_cast<uint64_t>(text[j] - '0');
        }
        value = static_cast<double>(whole) + static_cast<double>(thousandths) / 1000;
        if (negative)
            value = -value;
        return true;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    if (negative)
        value = -value;
    return true;
}

}

bool HasResults(const TStringGrid& grid, int row)
{
    return !grid.CellText(EtaCol, row).empty() && !grid.CellText(FCol, row).empty();
}

std::optional<ReportValues> RowResults(const TStringGrid& grid, int row, const RowIntervals* intervals)
{
    if (row < 1 || row >= grid.RowCount() || !HasResults(grid, row))
        return std::nullopt;
    // A row with results was computed under the table rule or, from the entry dialog, under
    // the wider dialog rule; reading it under the wider one covers both.
    const DataSetNumbers numbers = ReadDataSet(grid.CellText(N1Col, row), grid.CellText(N2Col, row), grid.CellText(TCol, row));
    if (!ValidByDialogRule(numbers))
        return std::nullopt;
    ReportValues values;
    try {
        values.etaSquared = ComputeEffectSizes::EtaSquaredStep(numbers.n1, numbers.n2, numbers.t);
        values.fSquared = ComputeEffectSizes::FSquaredStep(values.etaSquared);
    } catch (const Exception&) {
        return std::nullopt;
    }
    EffectInterval eta;
    EffectInterval f;
    if (intervals && intervals->LevelPercent() > 0 && intervals->Bounds(row, eta, f)) {
        values.etaSquaredInterval = eta;
        values.fSquaredInterval = f;
    }
    return values;
}

TablePlotRows::TablePlotRows(const TStringGrid& grid, const RowIntervals* intervals) : grid_(grid), intervals_(intervals)
{
    Reload();
}

void TablePlotRows::Reload()
{
    rows_.clear();
    leftOut_ = 0;
    fSquaredRange_.reset();
    const int count = grid_.RowCount();
    for (int row = 1; row < count; ++row) {
        if (HasResults(grid_, row))
            rows_.push_back(row);
        else if (!grid_.CellText(N1Col, row).empty() || !grid_.CellText(N2Col, row).empty() ||
                 !grid_.CellText(TCol, row).empty())
            ++leftOut_;  // a data set without results; wholly empty rows are no data set
    }
}

std::vector<int> TablePlotRows::LinesOfRows(const std::vector<int>& tableRows) const
{
    std::vector<int> lines;
    for (const int row : tableRows) {
        const auto found = std::lower_bound(rows_.begin(), rows_.end(), row);
        if (found != rows_.end() && *found == row)
            lines.push_back(static_cast<int>(found - rows_.begin()));
    }
    return lines;
}

PlotLine TablePlotRows::Line(int index) const
{
    const int row = TableRow(index);
    PlotLine line;
    const std::string_view nummer = grid_.CellText(NummerCol, row);
    line.label = nummer.empty() ? QString::fromStdString(FormatRowNumber(row)) : FromUtf8(nummer);
    line.n1 = FromUtf8(grid_.CellText(N1Col, row));
    line.n2 = FromUtf8(grid_.CellText(N2Col, row));
    line.t = FromUtf8(grid_.CellText(TCol, row));
    if (const std::optional<ReportValues> values = RowResults(grid_, row, intervals_)) {
        line.computed = true;
        line.values = *values;
    }
    return line;
}

int TablePlotRows::LevelPercent() const
{
    return intervals_ ? intervals_->LevelPercent() : 0;
}

ValueRange TablePlotRows::FSquaredRange() const
{
    if (fSquaredRange_)
        return *fSquaredRange_;
    // From the result texts, not from a computation per row: a million rows must take
    // milliseconds, and an axis needs no more than three decimals. A half thousandth of room
    // at the top keeps every exact value inside.
    ValueRange range;
    const bool bounds = intervals_ && intervals_->LevelPercent() > 0;
    for (const int32_t row : rows_) {
        double value = 0;
        if (ReadResultText(grid_.CellText(FCol, row), value))
            range.Include(value);
        EffectInterval eta;
        EffectInterval f;
        if (bounds && intervals_->Bounds(row, eta, f)) {
            range.Include(f.lower);
            range.Include(f.upper);
        }
    }
    if (range.any)
        range.highest += 0.0005;
    fSquaredRange_ = range;
    return range;
}
