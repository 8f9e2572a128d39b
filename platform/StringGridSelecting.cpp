// Selecting rows, columns and all.
#include "platform/StringGrid.h"

#include "platform/StringGridSelection.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace {

// Column 0 serves as the row header: clicking it selects rows, and its header cell selects
// everything.
constexpr int FixedCol = 0;

}  // namespace

void TStringGrid::SetUpHeaderSelection()
{
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    // The view's own handlers would make the current cell follow, and would fit a column to its
    // visible rows only.
    disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
    disconnect(header, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(header, &QHeaderView::sectionPressed, this, &TStringGrid::HeaderPressed);
    connect(header, &QHeaderView::sectionEntered, this, [this](int col) {
        // Dragging over header sections while holding the left button widens the column selection
        // from the anchor; not after the fixed column's header was pressed, since that selected
        // all.
        if (col != FixedCol && anchorCol_ != FixedCol && (QGuiApplication::mouseButtons() & Qt::LeftButton))
            SelectCols(anchorCol_, col);
    });
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, &TStringGrid::FitColWidth);
}

// A press on the fixed column's header selects all and leaves FixedCol as anchor, so the next
// Shift+click on a column starts a new anchor instead of extending from it.
void TStringGrid::HeaderPressed(int col)
{
    if (col == FixedCol) {
        anchorCol_ = FixedCol;
        selectAll();
        return;
    }
    if (!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) || anchorCol_ == FixedCol)
        anchorCol_ = col;
    SelectCols(anchorCol_, col);
}

TGridRect TStringGrid::Selection() const
{
    TGridRect box;
    for (const QItemSelectionRange& range : selection_->selection()) {
        const TGridRect part{std::max(range.left(), 1), range.top() + 1, range.right(), range.bottom() + 1};
        if (part.Empty())
            continue;
        if (box.Empty()) {
            box = part;
            continue;
        }
        box = {std::min(box.Left, part.Left), std::min(box.Top, part.Top), std::max(box.Right, part.Right),
               std::max(box.Bottom, part.Bottom)};
    }
    if (box.Empty() && Col() >= 1)
        box = {Col(), Row(), Col(), Row()};
    return box;
}

std::vector<std::pair<int, int>> TStringGrid::SelectedRowSpans() const
{
    // Grid row spans, sorted and merged when they overlap or touch: (1,2), (3,5), (8,8) become
    // (1,5), (8,8).
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : selection_->selection()) {
        if (range.right() >= 1)
            spans.emplace_back(range.top() + 1, range.bottom() + 1);
    }
    if (spans.empty() && Row() >= 1)
        spans.emplace_back(Row(), Row());
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    return merged;
}

void TStringGrid::SelectCells(const TGridRect& block)
{
    const int left = std::max(block.Left, 1);
    const int right = std::min(block.Right, ColCount() - 1);
    const int top = std::max(block.Top, 1);
    // The model's row count equals the last grid row, since the header takes one grid row and no
    // model row.
    const int bottom = std::min(block.Bottom, model_->rowCount());
    if (left > right || top > bottom)
        return;
    // Not an input event: a move refused earlier must not keep this selection out.
    selection_->StartInputEvent();
    selection_->select(QItemSelection(model_->index(top - 1, left), model_->index(bottom - 1, right)),
                       QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::SelectRows(int first, int last)
{
    SelectCells({1, std::min(first, last), ColCount() - 1, std::max(first, last)});
}

void TStringGrid::SelectCols(int first, int last)
{
    // A whole column is grid rows 1 up to the last.
    SelectCells({std::min(first, last), 1, std::max(first, last), model_->rowCount()});
}

void TStringGrid::selectAll()
{
    SelectCells({1, 1, ColCount() - 1, model_->rowCount()});
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == FixedCol) {
        // The fixed column serves as the row header.
        const int row = index.row() + 1;
        // A Shift+click keeps the earlier anchorRow_ and extends to the clicked row.
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            // The next key types into the row that was clicked, not into the cell before.
            if (!MoveTo(1, row)) {
                event->accept();
                return;
            }
            anchorRow_ = row;
        }
        // Until the button is released, mouse moves select rows instead of cells.
        selectingRows_ = true;
        SelectRows(anchorRow_, row);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (selectingRows_) {
        // Clamped so that dragging above or below the viewport still reaches the edge row.
        const int y = std::clamp(event->position().toPoint().y(), 0, viewport()->height() - 1);
        const int row = rowAt(y);
        if (row >= 0)
            SelectRows(anchorRow_, row + 1);
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (selectingRows_) {
        selectingRows_ = false;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}
