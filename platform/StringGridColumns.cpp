// Changing the number of columns of a string grid at run time.
#include "platform/StringGrid.h"

#include <algorithm>
#include <cstring>

// Every chunk is reallocated at the new row stride, and the first min(old, new) cells of each row
// are copied bytewise. Example: 3 to 5 columns copies 3 cells into each 5-cell row; the two new
// cells are value-initialized by make_unique.
void CellStore::SetColCount(int colCount)
{
    colCount = std::max(colCount, 1);
    if (colCount == colCount_)
        return;
    const int kept = std::min(colCount, colCount_);
    for (auto& chunk : chunks_) {
        auto moved = std::make_unique<Cell[]>(static_cast<std::size_t>(RowsPerChunk) * colCount);
        for (int row = 0; row < RowsPerChunk; ++row)
            std::memcpy(&moved[static_cast<std::size_t>(row) * colCount],
                        &chunk[static_cast<std::size_t>(row) * colCount_], sizeof(Cell) * kept);
        chunk = std::move(moved);
    }
    colCount_ = colCount;
}

void StringGridModel::SetGridColCount(int colCount)
{
    // At least one column is kept.
    colCount = std::max(colCount, 1);
    const int old = store_.ColCount();
    if (colCount > old) {
        // The store changes only between the begin and end calls, as QAbstractItemModel requires,
        // so views never see a count that does not match the store.
        beginInsertColumns({}, old, colCount - 1);
        store_.SetColCount(colCount);
        endInsertColumns();
    } else if (colCount < old) {
        beginRemoveColumns({}, colCount, old - 1);
        store_.SetColCount(colCount);
        endRemoveColumns();
    }
    // The header hints shrink or grow with the column count.
    headerHints_.resize(static_cast<std::size_t>(colCount));
}

void StringGridModel::SetHeaderHint(int col, const QString& hint)
{
    // A hint for a column that does not exist is dropped.
    if (col < 0 || col >= store_.ColCount())
        return;
    if (static_cast<int>(headerHints_.size()) < store_.ColCount())
        headerHints_.resize(static_cast<std::size_t>(store_.ColCount()));
    headerHints_[static_cast<std::size_t>(col)] = hint;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void TStringGrid::SetColCount(int colCount)
{
    // At least the fixed column and one data column remain.
    colCount = std::max(colCount, 2);
    const QModelIndex current = currentIndex();
    // A current cell in a column about to go moves to the last column that stays. The base class's
    // setCurrentIndex is called directly, skipping StringGridSelection's override.
    if (current.isValid() && current.column() >= colCount)
        selectionModel()->QItemSelectionModel::setCurrentIndex(model_->index(current.row(), colCount - 1),
                                                               QItemSelectionModel::ClearAndSelect);
    model_->SetGridColCount(colCount);
}

void TStringGrid::SetColHint(int col, const QString& hint)
{
    model_->SetHeaderHint(col, hint);
}
