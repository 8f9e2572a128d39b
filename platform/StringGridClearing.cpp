// Emptying cells: a selected block, or the whole table down to its header.
#include "platform/StringGrid.h"

#include "platform/StringGridSelection.h"

#include <QScrollBar>
#include <algorithm>

// Empties only data cells: a block reaching into the header row or the fixed column is cut back to
// row 1 and column 1, so a click on a header over column 3 empties column 3 from row 1 down.
bool TStringGrid::ClearSelectedCells()
{
    const TGridRect block = Selection();
    const int left = std::max(block.Left, 1);
    const int top = std::max(block.Top, 1);
    if (block.Empty() || left > block.Right || top > block.Bottom)
        return false;
    // The open editor is closed first, so it is not left showing a cell that is being emptied.
    if (editor_ && state() == EditingState)
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
    {
        // The bracket ends before RowsEdited, so the views are refreshed once before listeners
        // hear of it.
        StringGridUpdate update(*this);
        for (int row = top; row <= block.Bottom; ++row)
            for (int col = left; col <= block.Right; ++col)
                SetCellText(col, row, {});
    }
    emit RowsEdited(top, block.Bottom);
    return true;
}

// Rebuilds the rows, puts the current cell at column 1, row 1 when one exists, resets the Shift
// anchor to the same cell, and scrolls back to the top left.
void TStringGrid::ClearRows(int rowCount)
{
    if (editor_ && state() == EditingState)
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
    model_->ResetRows(rowCount);
    if (model_->rowCount() > 0 && ColCount() > 1)
        selection_->PlaceCurrent(model_->index(0, 1));
    anchorCol_ = 1;
    anchorRow_ = 1;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}
