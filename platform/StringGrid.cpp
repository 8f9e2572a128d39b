#include "platform/StringGrid.h"

#include "platform/Application.h"
#include "platform/Design.h"

#include <QHeaderView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int HeaderRow = 0;
constexpr int FixedCol = 0;

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

StringGridModel::StringGridModel(int colCount, int rowCount, QObject* parent)
    : QAbstractTableModel(parent), store_(colCount), announcedRows_(std::max(rowCount, 1))
{
    store_.SetRowCount(announcedRows_);
}

void StringGridModel::SetGridRowCount(int rowCount)
{
    rowCount = std::max(rowCount, 1);
    if (updateDepth_ > 0) {
        store_.SetRowCount(rowCount);
        return;
    }
    AnnounceRows(rowCount);
}

void StringGridModel::AnnounceRows(int gridRowCount)
{
    const int old = announcedRows_;
    if (gridRowCount > old) {
        store_.SetRowCount(gridRowCount);
        beginInsertRows({}, old - 1, gridRowCount - 2);
        announcedRows_ = gridRowCount;
        endInsertRows();
    } else if (gridRowCount < old) {
        beginRemoveRows({}, gridRowCount - 1, old - 2);
        announcedRows_ = gridRowCount;
        store_.SetRowCount(gridRowCount);
        endRemoveRows();
    }
}

void StringGridModel::SetCell(int col, int row, std::string_view text)
{
    store_.Set(col, row, text);
    if (updateDepth_ > 0) {
        dirtyFirst_ = dirtyFirst_ < 0 ? row : std::min(dirtyFirst_, row);
        dirtyLast_ = std::max(dirtyLast_, row);
        return;
    }
    if (row == HeaderRow)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else if (row < announcedRows_) {
        const QModelIndex changed = index(row - 1, col);
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
}

void StringGridModel::BeginUpdate()
{
    ++updateDepth_;
}

void StringGridModel::EndUpdate()
{
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    const int knownRows = announcedRows_;
    AnnounceRows(store_.RowCount());
    if (dirtyFirst_ >= 0) {
        if (dirtyFirst_ == HeaderRow)
            emit headerDataChanged(Qt::Horizontal, 0, store_.ColCount() - 1);
        const int first = std::max(dirtyFirst_, 1);
        const int last = std::min(dirtyLast_, std::min(knownRows, announcedRows_) - 1);
        if (first <= last)
            emit dataChanged(index(first - 1, 0), index(last - 1, store_.ColCount() - 1),
                             {Qt::DisplayRole, Qt::EditRole});
    }
    dirtyFirst_ = dirtyLast_ = -1;
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : announcedRows_ - 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : store_.ColCount();
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= announcedRows_ - 1)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return FromUtf8(store_.Get(index.column(), index.row() + 1));
    return {};
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == FixedCol)
        return false;
    const QByteArray text = value.toString().toUtf8();
    SetCell(index.column(), index.row() + 1, std::string_view(text.constData(), text.size()));
    return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return FromUtf8(store_.Get(section, HeaderRow));
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section >= 0 &&
        section < static_cast<int>(headerHints_.size()) && !headerHints_[section].isEmpty())
        return headerHints_[section];
    return {};
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    // The fixed column is drawn like the header and is never current, selected or edited.
    if (!index.isValid() || index.column() == FixedCol)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Asks the grid before the current cell moves; a refused move leaves the selection alone too,
// for the rest of the input event that tried it.
class StringGridSelection : public QItemSelectionModel {
public:
    StringGridSelection(QAbstractItemModel* model, TStringGrid* grid) : QItemSelectionModel(model, grid), grid_(grid) {}

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override
    {
        if (index.isValid() && index != currentIndex() && !grid_->AllowMove(index.column(), index.row() + 1)) {
            refused_ = true;
            return;
        }
        QItemSelectionModel::setCurrentIndex(index, command);
    }
    void select(const QModelIndex& index, SelectionFlags command) override
    {
        if (!refused_)
            QItemSelectionModel::select(index, command);
    }
    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        if (!refused_)
            QItemSelectionModel::select(selection, command);
    }

    void PlaceCurrent(const QModelIndex& index) { QItemSelectionModel::setCurrentIndex(index, ClearAndSelect); }
    void StartInputEvent() { refused_ = false; }

private:
    TStringGrid* grid_;
    bool refused_ = false;
};

namespace {

// The cell editor: the cell follows every keystroke; Escape and Tab do nothing.
class StringGridDelegate : public QStyledItemDelegate {
public:
    StringGridDelegate(QObject* parent, QPointer<QLineEdit>& editor) : QStyledItemDelegate(parent), editor_(editor) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        QPersistentModelIndex target(index);
        auto* model = const_cast<QAbstractItemModel*>(index.model());
        QObject::connect(editor, &QLineEdit::textEdited, editor, [model, target](const QString& text) {
            if (target.isValid())
                model->setData(target, text, Qt::EditRole);
        });
        editor_ = editor;
        return editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != FixedCol) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, option.palette.button());
        // The fixed column is not a selectable item, but its texts read like the header's.
        painter->setPen(option.palette.color(QPalette::Active, QPalette::ButtonText));
        painter->drawText(option.rect.adjusted(Px(3), 0, -Px(3), 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Escape:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                return true;
            default:
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QPointer<QLineEdit>& editor_;
};

}  // namespace

TStringGrid::TStringGrid(int colCount, int rowCount, QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(colCount, rowCount, this))
{
    setModel(model_);
    QItemSelectionModel* defaultSelection = selectionModel();
    selection_ = new StringGridSelection(model_, this);
    setSelectionModel(selection_);
    delete defaultSelection;

    setItemDelegate(new StringGridDelegate(this, editor_));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);

    // Fixed sizes everywhere: nothing is measured per row, so a million rows cost nothing.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(1);
    SetDefaultColWidth(64);
    SetDefaultRowHeight(24);

    if (model_->rowCount() > 0 && colCount > 1)
        selection_->PlaceCurrent(model_->index(0, 1));
}

QString TStringGrid::Cells(int col, int row) const
{
    return FromUtf8(CellText(col, row));
}

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    SetCellText(col, row, std::string_view(bytes.constData(), bytes.size()));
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
    verticalHeader()->setDefaultSectionSize(Px(designPixels));
    horizontalHeader()->setFixedHeight(Px(designPixels));
}

int TStringGrid::Col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

int TStringGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : -1;
}

bool TStringGrid::MoveTo(int col, int row)
{
    if (row < 1 || row >= RowCount() || col < 1 || col >= ColCount())
        return false;
    const QModelIndex target = model_->index(row - 1, col);
    selection_->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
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
    if (col <= FixedCol || row <= HeaderRow)
        return false;
    bool canSelect = true;
    if (OnSelectCell) {
        try {
            OnSelectCell(this, col, row, canSelect);
        } catch (...) {
            if (Application)
                Application->HandleException();
            return false;
        }
    }
    return canSelect;
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain && state() != EditingState) {
        edit(currentIndex(), EditKeyPressed, nullptr);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && plain && state() != EditingState) {
        // Opens the editor with the whole text selected, which the key then deletes.
        if (edit(currentIndex(), EditKeyPressed, nullptr) && editor_)
            QCoreApplication::sendEvent(editor_, event);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TStringGrid::wheelEvent(QWheelEvent* event)
{
    // The wheel moves the current cell a row at a time, as the keyboard would.
    wheelRemainder_ += event->angleDelta().y();
    while (std::abs(wheelRemainder_) >= 120) {
        const int step = wheelRemainder_ > 0 ? -1 : 1;
        wheelRemainder_ += step * 120;
        const int target = Row() + step;
        if (target < 1 || target >= RowCount())
            continue;
        if (!MoveTo(Col(), target)) {
            wheelRemainder_ = 0;
            break;
        }
    }
    event->accept();
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool opened = QTableView::edit(index, trigger, event);
    // F2 leaves the caret after the text; every other way in selects the whole text.
    if (opened && editor_ && event && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        editor_->deselect();
        editor_->end(false);
    }
    return opened;
}

bool TStringGrid::viewportEvent(QEvent* event)
{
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
