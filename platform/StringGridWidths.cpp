// Sizing columns to their texts, and headers shown on more than one line.
#include "platform/StringGrid.h"

#include "platform/Design.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// A character's advance is looked up rather than laid out, so that many rows measure fast;
// texts beyond ASCII are laid out (their bounded prefix only).
class TStringGrid::TextWidths {
public:
    explicit TextWidths(const TStringGrid& grid) : metrics_(grid.font())
    {
        for (int c = 32; c < 128; ++c)
            advance_[static_cast<std::size_t>(c)] = metrics_.horizontalAdvance(QChar(c));
        const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        padding_ = 2 * margin + 2;
    }

    // The column width that shows the text whole.
    int CellWidth(std::string_view text) const
    {
        if (text.empty())
            return 0;
        double width = 0;
        if (text.size() <= 4 * StringGridModel::DisplayLimit && IsAscii(text)) {
            for (const char c : text)
                width += advance_[static_cast<unsigned char>(c) < 32 ? 32 : static_cast<unsigned char>(c)];
        } else {
            const std::string_view prefix = Utf8Prefix(text, 4 * StringGridModel::DisplayLimit);
            width = metrics_.horizontalAdvance(QString::fromUtf8(prefix.data(), static_cast<qsizetype>(prefix.size()))
                                                   .left(StringGridModel::DisplayLimit));
        }
        return static_cast<int>(std::ceil(width)) + padding_;
    }

private:
    QFontMetricsF metrics_;
    std::array<double, 128> advance_{};
    int padding_ = 0;
};

void TStringGrid::SetUpSizes()
{
    SetDefaultColWidth(64);
    SetDefaultRowHeight(24);
    // Fewer columns may leave no header of two lines.
    connect(model_, &QAbstractItemModel::columnsRemoved, this, &TStringGrid::FitHeaderHeight);
}

void TStringGrid::SetColWidth(int col, int designPixels)
{
    horizontalHeader()->resizeSection(col, Px(designPixels));
}

void TStringGrid::SetDefaultColWidth(int designPixels)
{
    horizontalHeader()->setDefaultSectionSize(Px(designPixels));
}

void TStringGrid::SetDefaultRowHeight(int designPixels)
{
    rowHeight_ = designPixels;
    verticalHeader()->setDefaultSectionSize(Px(designPixels));
    FitHeaderHeight();
}

int TStringGrid::CellWidthFor(std::string_view text) const
{
    return TextWidths(*this).CellWidth(text);
}

int TStringGrid::WidestCellWidth(int col, int firstRow, int lastRow, int sampleRows) const
{
    if (col < 0 || col >= ColCount())
        return 0;
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, RowCount() - 1);
    const TextWidths widths(*this);
    int widest = 0;
    const auto measure = [&](int from, int to) {
        for (int row = from; row <= to; ++row)
            widest = std::max(widest, widths.CellWidth(CellText(col, row)));
    };
    // The first and the last rows of a long range.
    if (sampleRows > 0 && lastRow - firstRow + 1 > 2 * sampleRows) {
        measure(firstRow, firstRow + sampleRows - 1);
        measure(lastRow - sampleRows + 1, lastRow);
    } else {
        measure(firstRow, lastRow);
    }
    return widest;
}

int TStringGrid::HeaderWidth(int col) const
{
    return horizontalHeader()->sectionSizeHint(col);
}

void TStringGrid::FitColWidth(int col)
{
    if (col < 0 || col >= ColCount())
        return;
    int width = WidestCellWidth(col, 1, RowCount() - 1);
    width = std::max(width, HeaderWidth(col));
    width = std::min(width, std::max(viewport()->width(), horizontalHeader()->minimumSectionSize()));
    horizontalHeader()->resizeSection(col, width);
}

void TStringGrid::SetHeaderCaption(int col, const QString& text)
{
    model_->SetHeaderCaption(col, text);
    FitHeaderHeight();
}

void TStringGrid::FitHeaderHeight()
{
    // As many lines as the tallest header, each line as far apart as the font wants, and the
    // same room around them as a row has around its one line.
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    const int lines = model_->HeaderLines();
    const int single = Px(rowHeight_);
    horizontalHeader()->setFixedHeight(single + std::max(lines - 1, 0) * metrics.lineSpacing());
}
