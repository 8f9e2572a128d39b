// Moving with Tab and Shift+Tab, and past the last row with Down or Enter, as in a spreadsheet.
#include "platform/StringGrid.h"

#include "platform/Application.h"

namespace {

constexpr int FirstDataCol = 1;

}  // namespace

bool TStringGrid::MoveByKey(int key, Qt::KeyboardModifiers modifiers, bool editorClosed)
{
    const int col = Col();
    const int row = Row();
    if (col < FirstDataCol || row < 1)
        return false;
    const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const bool lastRow = row == RowCount() - 1;
    switch (key) {
    case Qt::Key_Tab:
        if (!plain)
            return false;
        if (col + 1 < ColCount())
            MoveTo(col + 1, row);
        else if (!lastRow)
            MoveTo(FirstDataCol, row + 1);
        return true;
    case Qt::Key_Backtab:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (col > FirstDataCol)
            MoveTo(col - 1, row);
        else if (row > 1)
            MoveTo(ColCount() - 1, row - 1);
        return true;
    case Qt::Key_Down:
        // In the editor, Down comes here as the editor's unused key, the editor still open.
        if (!plain || !lastRow || !AddRowsPast(row))
            return false;
        MoveTo(col, row + 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the editor only closes it, there as on every row.
        if (editorClosed || !plain || !lastRow || !AddRowsPast(row))
            return false;
        MoveTo(FirstDataCol, row + 1);
        return true;
    default:
        return false;
    }
}

bool TStringGrid::AddRowsPast(int row)
{
    if (!OnPastLastRow)
        return false;
    try {
        return OnPastLastRow(this, row) && row + 1 < RowCount();
    } catch (...) {
        if (Application)
            Application->HandleException();
        return false;
    }
}
