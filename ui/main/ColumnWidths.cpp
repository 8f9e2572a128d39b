/*
 * Sizes the grid's columns to their contents. Fit sets every column from scratch, and FitHeaders
 * only widens columns that are narrower than their header. Row changes in the model are collected
 * and measured together in Grow on the next pass of the event loop. Columns the user resized are
 * kept in userSized_ and are left alone by SetWidth until they are removed. The sizing_ flag lets
 * the header's resize handler tell this object's own changes from the user's.
 */
#include "ui/main/ColumnWidths.h"

#include "core/TableColumns.h"
#include "platform/ColumnRoom.h"
#include "platform/Design.h"
#include "platform/StringGrid.h"

#include <QHeaderView>
#include <QTimer>

#include <algorithm>

ColumnWidths::ColumnWidths(TStringGrid& grid, const TableLayout& layout, QObject* parent)
    : QObject(parent), grid_(grid), layout_(layout)
{
    // Model row r is table row r + 1, below the header.
    const QAbstractItemModel* model = grid_.model();
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    RowsChanged(topLeft.row() + 1, bottomRight.row() + 1);
            });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { RowsChanged(first + 1, last + 1); });
    // Sized by the user: any change of a width while the table is shown that is not made here.
    connect(grid_.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col) {
        if (!sizing_ && grid_.isVisible())
            userSized_.insert(col);
    });
    connect(model, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int) {
        // Forgets the user's widths from column first to the end, because after a removal those
        // indexes name different columns.
        userSized_.erase(userSized_.lower_bound(first), userSized_.end());
    });
    // "Ryd tabel": back to the widths of an empty table.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        pendingFirst_ = pendingLast_ = -1;
        Fit();
    });
}

bool ColumnWidths::Chosen() const
{
    return layout_.ChosenCount() > 0;
}

int ColumnWidths::ContentWidth(int col, int first, int last) const
{
    // Measures at most SampleRows rows and caps the result at the width of the layout's
    // widestText, so one odd cell cannot widen the column past that.
    return std::min(grid_.WidestCellWidth(col, first, last, SampleRows),
                    grid_.CellWidthFor(layout_.Column(col).widestText));
}

void ColumnWidths::Fit()
{
    const int cols = std::min(grid_.ColCount(), layout_.ColCount());
    for (int col = 0; col < cols; ++col) {
        const ColumnInfo& column = layout_.Column(col);
        const int content = ContentWidth(col, 1, grid_.RowCount() - 1);
        // With columns chosen, the width is the largest of header, usual text and content.
        // Otherwise it is the design width, scaled by Px, unless the content is wider.
        const int width = Chosen() ? std::max({grid_.HeaderWidth(col), grid_.CellWidthFor(column.usualText), content})
                                   : std::max(Px(column.designWidth), content);
        SetWidth(col, width);
    }
}

void ColumnWidths::FitHeaders()
{
    if (!Chosen())
        return;
    const int cols = std::min(grid_.ColCount(), layout_.ColCount());
    for (int col = 0; col < cols; ++col)
        if (grid_.HeaderWidth(col) > grid_.columnWidth(col))
            SetWidth(col, grid_.HeaderWidth(col));
}

void ColumnWidths::SetWidth(int col, int width)
{
    if (userSized_.count(col) > 0)
        return;
    sizing_ = true;
    grid_.setColumnWidth(col, width);
    sizing_ = false;
}

void ColumnWidths::RowsChanged(int first, int last)
{
    // A load or a paste announces many changes at once; they are measured together.
    if (pendingFirst_ < 0)
        QTimer::singleShot(0, this, &ColumnWidths::Grow);
    // Example: changes to rows 3 to 5 and then 10 to 12 before the timer fires give one Grow over
    // rows 3 to 12. Only the first change starts the timer.
    pendingFirst_ = pendingFirst_ < 0 ? first : std::min(pendingFirst_, first);
    pendingLast_ = std::max(pendingLast_, last);
}

void ColumnWidths::Grow()
{
    if (pendingFirst_ < 0)
        return;
    const int first = pendingFirst_;
    const int last = pendingLast_;
    pendingFirst_ = pendingLast_ = -1;
    bool grown = false;
    const int cols = std::min(grid_.ColCount(), layout_.ColCount());
    for (int col = 0; col < cols; ++col) {
        const int content = ContentWidth(col, first, last);
        // Grow only ever widens: a column whose content became narrower keeps its width until Fit
        // runs.
        if (content > grid_.columnWidth(col) && userSized_.count(col) == 0) {
            SetWidth(col, content);
            grown = true;
        }
    }
    // As for new columns, the window makes room for them where the screen has it.
    if (grown)
        WidenForColumns(&grid_);
}
