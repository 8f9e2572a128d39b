// Taking changes to the cells back and making them again.
#include "platform/StringGrid.h"

#include "platform/StringGridSelection.h"

#include <algorithm>

void TStringGrid::CloseEditor()
{
    if (editor_ && state() == EditingState)
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
}

std::unique_ptr<CellChanges> TStringGrid::TakeChanges()
{
    return model_->TakeChanges();
}

void TStringGrid::ApplyChanges(CellChanges& changes)
{
    CloseEditor();
    const int col = Col();
    model_->ApplyChanges(changes);
    // The cells the change touched are marked, so that the user sees what came back or went;
    // when all of them are gone, the current cell stays in its column on the last row.
    const int top = std::max(changes.FirstRow(), 1);
    const int bottom = std::min(changes.LastRow(), RowCount() - 1);
    const int left = std::clamp(changes.FirstCol(), 1, ColCount() - 1);
    const int right = std::clamp(changes.LastCol(), left, ColCount() - 1);
    if (top <= bottom) {
        selection_->PlaceCurrent(model_->index(top - 1, left));
        SelectCells({left, top, right, bottom});
    } else if (RowCount() > 1) {
        selection_->PlaceCurrent(model_->index(RowCount() - 2, std::clamp(col, 1, ColCount() - 1)));
    }
    anchorCol_ = left;
    anchorRow_ = top;
    scrollTo(currentIndex());
}
