/*
 * Builds the grid view on a StringGridModel, puts a StringGridSelection in place of the view's own
 * selection model, and turns keys, wheel turns and edit triggers into spreadsheet-like moves and
 * edits. Grid rows count the header as row 0, while model rows start at the first data row, so
 * each conversion adds or subtracts one; columns map one to one, column 0 being the fixed one.
 * MoveTo sets the current index on the selection model and judges success by whether it actually
 * changed. A text longer than EditLimit bytes is never opened in the editor: typing a key empties
 * the cell first, and the row is reported through RowsEdited.
 */
#include "platform/StringGrid.h"

#include "platform/Application.h"
#include "platform/Design.h"
#include "platform/StringGridDelegate.h"
#include "platform/StringGridSelection.h"

#include <QHeaderView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace {

// Grid row 0 is the header and column 0 the fixed column; neither can hold the current cell.
constexpr int HeaderRow = 0;
constexpr int FixedCol = 0;

}  // namespace

TStringGrid::TStringGrid(int colCount, int rowCount, QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(colCount, rowCount, this))
{
    setModel(model_);
    // The view's own selection model is kept here and deleted once the replacement is installed,
    // because setSelectionModel does not delete it.
    QItemSelectionModel* defaultSelection = selectionModel();
    selection_ = new StringGridSelection(model_, this);
    setSelectionModel(selection_);
    delete defaultSelection;
    // An edit made in the cell editor touches one cell, so RowsEdited gets that row as both ends,
    // and CellEdited follows it.
    connect(model_, &StringGridModel::EditedByUser, this, [this](int col, int row) { emit RowsEdited(row, row); emit CellEdited(col, row); });

    auto* delegate = new StringGridDelegate(this, editor_);
    setItemDelegate(delegate);
    // A key that closed the editor (Tab, Enter and the like) is handled as if pressed in the
    // table, with editorClosed set.
    connect(delegate, &StringGridDelegate::ClosedByKey, this, [this](int key) {
        MoveByKey(key, Qt::NoModifier, true);
    });
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Tab reaches keyPressEvent, which moves from cell to cell as a spreadsheet does.
    setTabKeyNavigation(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setCornerButtonEnabled(false);

    // Fixed row heights: nothing is measured per row, so a million rows cost nothing. Columns
    // are sized to their texts and by the user.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(Px(8));
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    SetUpSizes();
    SetUpHeaderSelection();
    SetUpContextMenu();

    // The first current cell is column 1, grid row 1 (model row 0), and only when there is at
    // least one data row and one data column.
    if (model_->rowCount() > 0 && colCount > 1)
        selection_->PlaceCurrent(model_->index(0, 1));
}

QString TStringGrid::Cells(int col, int row) const
{
    // Cells are kept as UTF-8 bytes; Cells and SetCells convert to and from QString.
    const std::string_view text = CellText(col, row);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    SetCellText(col, row, std::string_view(bytes.constData(), bytes.size()));
}

int TStringGrid::Col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

int TStringGrid::Row() const
{
    const QModelIndex current = currentIndex();
    // Model row 0 is grid row 1; -1 when there is no current cell.
    return current.isValid() ? current.row() + 1 : -1;
}

bool TStringGrid::MoveTo(int col, int row)
{
    // The header row, the fixed column and anything past the last row or column are refused before
    // the selection model is asked.
    if (row < 1 || row >= RowCount() || col < 1 || col >= ColCount())
        return false;
    const QModelIndex target = model_->index(row - 1, col);
    selection_->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    // When the move is refused, the current index stays where it was, and this comparison is the
    // only sign of it.
    if (currentIndex() != target)
        return false;
    scrollTo(target);
    return true;
}

QRect TStringGrid::CellRect(int col, int row) const
{
    return visualRect(model_->index(row - 1, col));
}

QLineEdit* TStringGrid::InplaceEditor() const
{
    return editor_ && editor_->isVisible() ? editor_.data() : nullptr;
}

bool TStringGrid::AllowMove(int col, int row)
{
    // Checked before OnSelectCell, so the handler never hears of the header row or the fixed
    // column.
    if (col <= FixedCol || row <= HeaderRow)
        return false;
    bool canSelect = true;
    if (OnSelectCell) {
        try {
            OnSelectCell(this, col, row, canSelect);
        } catch (...) {
            // A throwing handler is reported, not passed on, and counts as a refusal.
            if (Application)
                Application->HandleException();
            return false;
        }
    }
    return canSelect;
}

bool TStringGrid::TooLongToEdit(const QModelIndex& index) const
{
    // The model row is turned into a grid row before the text is looked up.
    return index.isValid() && CellText(index.column(), index.row() + 1).size() > EditLimit;
}

void TStringGrid::ReplaceTooLongText(const QModelIndex& index)
{
    const int row = index.row() + 1;
    // Empties the cell so the editor can open on an empty text; the row counts as edited.
    SetCellText(index.column(), row, {});
    emit RowsEdited(row, row);
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    // Tab and the last-row moves come first, so they win over every other meaning of the key.
    if (MoveByKey(event->key(), event->modifiers(), false)) {
        event->accept();
        return;
    }
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // Enter opens the editor only outside editing and without Shift, Ctrl or Alt; with them the
    // view handles it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain && state() != EditingState) {
        edit(currentIndex(), EditKeyPressed, nullptr);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && plain && state() != EditingState) {
        // Opens the editor with the whole text selected, which the key then deletes.
        if (TooLongToEdit(currentIndex())) {
            // The text is emptied instead of opened, which is the same as deleting it all.
            ReplaceTooLongText(currentIndex());
            edit(currentIndex(), EditKeyPressed, nullptr);
        } else if (edit(currentIndex(), EditKeyPressed, nullptr) && editor_) {
            // The editor opened with all text selected, so sending the same Backspace to it
            // deletes that text.
            QCoreApplication::sendEvent(editor_, event);
        }
        event->accept();
        return;
    }
    if (state() != EditingState) {
        // Copy and paste are taken only outside editing; inside, the editor's own shortcuts apply.
        if (event->matches(QKeySequence::Copy)) {
            CopyToClipboard();
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            PasteFromClipboard();
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TStringGrid::wheelEvent(QWheelEvent* event)
{
    // The wheel moves the current cell a row at a time, as the keyboard would.
    wheelRemainder_ += event->angleDelta().y();
    // A wheel notch is 120 units of angleDelta. Smaller deltas add up: three deltas of 40 make one
    // step. A positive delta (away from the user) moves up.
    while (std::abs(wheelRemainder_) >= 120) {
        const int step = wheelRemainder_ > 0 ? -1 : 1;
        wheelRemainder_ += step * 120;
        const int target = Row() + step;
        // A step past the first or last row is used up without moving.
        if (target < 1 || target >= RowCount())
            continue;
        if (!MoveTo(Col(), target)) {
            // A refused move drops the pending notches, so they do not keep retrying the same
            // refused cell.
            wheelRemainder_ = 0;
            break;
        }
    }
    event->accept();
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A text too long for the editor can be replaced by typing, but not opened.
    if (trigger != NoEditTriggers && state() != EditingState && TooLongToEdit(index)) {
        // Only a typed key may replace the long text, and only while AnyKeyPressed is among the
        // edit triggers; Enter, F2 and clicks do nothing.
        if (trigger != AnyKeyPressed || !(editTriggers() & AnyKeyPressed))
            return false;
        ReplaceTooLongText(index);
    }
    // The text was emptied first, so the editor opens on the empty cell and takes the typed key.
    const bool opened = QTableView::edit(index, trigger, event);
    // F2 leaves the caret after the text; every other way in selects the whole text.
    if (opened && editor_ && event && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        // Undoes the whole-text selection for F2 only.
        static_cast<GridCellEditor*>(editor_.data())->PlaceCaretAtEnd();
    }
    return opened;
}

bool TStringGrid::viewportEvent(QEvent* event)
{
    // Mouse presses reach the view through its viewport, so they are marked here; key presses are
    // marked in event().
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
        event->type() == QEvent::Wheel)
        selection_->StartInputEvent();
    return QTableView::viewportEvent(event);
}

bool TStringGrid::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel)
        selection_->StartInputEvent();
    return QTableView::event(event);
}
