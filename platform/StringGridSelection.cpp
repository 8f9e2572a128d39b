/*
 * Checks each current-cell change with the grid's AllowMove. A refusal sets refused_, and both
 * select overloads then do nothing until StartInputEvent clears it.
 */
#include "platform/StringGridSelection.h"

#include "platform/StringGrid.h"

StringGridSelection::StringGridSelection(QAbstractItemModel* model, TStringGrid* grid)
    : QItemSelectionModel(model, grid), grid_(grid)
{
}

void StringGridSelection::setCurrentIndex(const QModelIndex& index, SelectionFlags command)
{
    // An invalid index, or the cell that is already current, passes without asking. The grid gets
    // the row plus one, so model row 0 is asked as row 1.
    if (index.isValid() && index != currentIndex() && !grid_->AllowMove(index.column(), index.row() + 1)) {
        refused_ = true;
        return;
    }
    QItemSelectionModel::setCurrentIndex(index, command);
}

void StringGridSelection::select(const QModelIndex& index, SelectionFlags command)
{
    if (!refused_)
        QItemSelectionModel::select(index, command);
}

void StringGridSelection::select(const QItemSelection& selection, SelectionFlags command)
{
    if (!refused_)
        QItemSelectionModel::select(selection, command);
}
