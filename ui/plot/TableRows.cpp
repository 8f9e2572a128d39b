#include "ui/plot/TableRows.h"

#include "core/Format.h"
#include "core/Numbers.h"
#include "core/RowOrigins.h"
#include "platform/StringGrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

using namespace TableColumn;

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}

// A fast path for the usual form, the general conversion for the rest.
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

bool Plottable(double value)
{
    return std::isfinite(value) && std::fabs(value) <= MaxPlotValue;
}

bool Plotted(Measure measure)
{
    return HasBounds(measure);
}

std::optional<ReportValues> RowResults(const RowOrigins& origins, int row, const TableLayout* layout,
                                       const TStringGrid* grid)
{
    const std::optional<RowInputs> inputs = origins.Inputs(row);
    if (!origins.IsCurrent(row) || !inputs)
        return std::nullopt;
    std::optional<ReportValues> report = ReportValuesOf(*inputs, layout ? *layout : TableLayout());
    if (report && grid)
        report->label = std::string(grid->CellText(Number, row));
    return report;
}

TablePlotRows::TablePlotRows(const TStringGrid& grid, const RowOrigins& origins, const TableLayout* layout)
    : grid_(grid), origins_(origins), layout_(layout)
{
    Reload();
}

namespace {

// A data set without results; wholly empty rows are no data set and are not counted.
bool HasDataOnly(const TStringGrid& grid, int row)
{
    return !grid.CellText(N1, row).empty() || !grid.CellText(N2, row).empty() || !grid.CellText(T, row).empty();
}

}

// Rows looked at before the window first paints: several screens, a millisecond's work.
constexpr int FirstScan = 20000;

void TablePlotRows::Reload()
{
    const int count = grid_.RowCount();
    withResults_.Reset(count);
    dataOnly_.Reset(count);
    outOfDate_.Reset(count);
    scanned_ = 1;
    for (ValueRange& range : scannedRanges_)
        range = ValueRange();
    ScanMore(FirstScan);
}

bool TablePlotRows::ScanMore(int rows)
{
    const int end = static_cast<int>(std::min<long long>(static_cast<long long>(scanned_) + rows, grid_.RowCount()));
    for (int row = scanned_; row < end; ++row)
        Classify(row, true);
    scanned_ = std::max(scanned_, end);
    withResults_.Recount();
    dataOnly_.Recount();
    outOfDate_.Recount();
    return !Complete();
}

bool TablePlotRows::Complete() const
{
    return scanned_ >= grid_.RowCount();
}

void TablePlotRows::ScanAll() const
{
    if (!Complete())
        const_cast<TablePlotRows*>(this)->ScanMore(grid_.RowCount());
}

void TablePlotRows::RowsChanged(int first, int last)
{
    // Up to this many rows are looked at at once, a millisecond or two; more start a new scan.
    constexpr int FewRows = 65536;
    first = std::max(first, 1);
    last = std::min(last, grid_.RowCount() - 1);
    if (last - first >= FewRows) {
        Reload();
        return;
    }
    // Rows not looked at yet are left to the scan.
    for (int row = first; row <= std::min(last, scanned_ - 1); ++row)
        Classify(row, false);
    withResults_.Recount();
    dataOnly_.Recount();
    outOfDate_.Recount();
    // A few rows added below rows all looked at are looked at now.
    if (!Complete() && grid_.RowCount() - scanned_ <= FewRows)
        ScanMore(FewRows);
}

std::vector<int> TablePlotRows::LinesOfRows(const std::vector<int>& tableRows) const
{
    ScanAll();
    std::vector<int> lines;
    for (const int row : tableRows)
        if (withResults_.Contains(row))
            lines.push_back(withResults_.Before(row));
    return lines;
}

PlotLine TablePlotRows::Line(int index) const
{
    const int row = TableRow(index);
    PlotLine line;
    const std::string_view nummer = grid_.CellText(Number, row);
    line.label = nummer.empty() ? QString::fromStdString(FormatRowNumber(row)) : FromUtf8(nummer);
    line.n1 = FromUtf8(grid_.CellText(N1, row));
    line.n2 = FromUtf8(grid_.CellText(N2, row));
    line.t = FromUtf8(grid_.CellText(T, row));
    if (const std::optional<ReportValues> values = RowResults(origins_, row, layout_, &grid_)) {
        line.computed = true;
        line.values = *values;
    }
    return line;
}

double TablePlotRows::LevelPercent() const
{
    return layout_ ? ::LevelPercent(layout_->Level()) : 0;
}

ValueRange TablePlotRows::Range(Measure measure) const
{
    // From the result texts as the scan reads them, not from a computation per row: a million
    // rows must take milliseconds, and an axis needs no more than three decimals.
    return scannedRanges_[static_cast<int>(measure)];
}

void TablePlotRows::Classify(int row, bool fresh) const
{
    const RowState state = origins_.State(row);
    // The texts of a current row are exactly what its computation wrote, so reading them is
    // as good as computing again, and a million rows take milliseconds. Its eta_squared lies
    // in [0, 1]; only f_squared can be too large for an axis.
    double f = 0;
    const bool line = state == RowState::Current && ReadResultText(grid_.CellText(FSquared, row), f) && Plottable(f) &&
                      !grid_.CellText(EtaSquared, row).empty();
    const bool dataOnly =
        !line && state != RowState::Stale && (state == RowState::Current || HasDataOnly(grid_, row));
    // Rows looked at for the first time start out in no set.
    if (!fresh || line)
        withResults_.Set(row, line);
    if (!fresh || state == RowState::Stale)
        outOfDate_.Set(row, state == RowState::Stale);
    if (!fresh || dataOnly)
        dataOnly_.Set(row, dataOnly);
    if (line)
        IncludeInRange(row, f);
}

std::string_view TablePlotRows::ShownText(int row, Measure measure, Bound bound) const
{
    const int col = layout_ ? layout_->ColumnOf(measure, bound) : -1;
    if (col < 0 || col >= grid_.ColCount())
        return {};
    return grid_.CellText(col, row);
}

void TablePlotRows::IncludeInRange(int row, double fSquared) const
{
    const auto include = [](ValueRange& range, std::string_view text) {
        double value = 0;
        if (!ReadResultText(text, value) || !Plottable(value))
            return false;
        range.Include(value);
        range.highest = std::max(range.highest, value + 0.0005);
        range.lowest = std::min(range.lowest, value - 0.0005);
        return true;
    };
    ValueRange& range = scannedRanges_[static_cast<int>(Measure::FSquared)];
    range.Include(fSquared);
    // Room for the largest exact value behind the text; not a value of its own.
    range.highest = std::max(range.highest, fSquared + 0.0005);
    const bool level = layout_ && layout_->Level() != ConfidenceLevel::None;
    double lower = 0;
    double upper = 0;
    if (level && ReadResultText(ShownText(row, Measure::FSquared, Bound::Lower), lower) &&
        ReadResultText(ShownText(row, Measure::FSquared, Bound::Upper), upper) && Plottable(lower) && Plottable(upper)) {
        range.Include(lower);
        range.Include(upper);
        range.highest = std::max(range.highest, upper + 0.0005);
    }

    // The signed measures from their cells where they are shown; otherwise the point values from
    // the row's inputs, which are cheap without p.
    std::optional<MeasureValues> points;
    for (const MeasureTraits& traits : AllMeasures()) {
        if (!Plotted(traits.measure) || traits.bounds != MeasureBounds::NoncentralT)
            continue;
        ValueRange& measureRange = scannedRanges_[static_cast<int>(traits.measure)];
        if (!include(measureRange, ShownText(row, traits.measure, Bound::None))) {
            if (!points) {
                const std::optional<RowInputs> inputs = origins_.Inputs(row);
                points = inputs ? ValuesOf(*inputs, MeasureSet().With(Measure::D).With(Measure::G).With(Measure::R), {},
                                           ConfidenceLevel::None)
                                : MeasureValues();
            }
            if (const double point = points->Value(traits.measure); Plottable(point))
                measureRange.Include(point);
        }
        if (level) {
            include(measureRange, ShownText(row, traits.measure, Bound::Lower));
            include(measureRange, ShownText(row, traits.measure, Bound::Upper));
        }
    }
}
