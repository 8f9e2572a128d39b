/*
 * Widens the view's window when columns are inserted while it is shown, then scrolls the first new
 * column into view. MakeRoomForNewColumns listens for columnsInserted and defers the work twice
 * through zero-delay timers: first so that Widen measures the header once the new columns have
 * widths, then so that ShowColumn sees the layout after the resize. Each deferred step checks that
 * the first new column still exists, since columns can be removed in between.
 */
#include "platform/ColumnRoom.h"

#include "platform/Remembered.h"

#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {

void Widen(QTableView* view)
{
    QWidget* window = view->window();
    if (!window->isVisible() || window->isMaximized() || window->isFullScreen())
        return;
    // The header's length beyond the viewport is the width still needed: a header of 900 pixels in
    // a viewport of 700 is missing 200.
    const int missing = view->horizontalHeader()->length() - view->viewport()->width();
    QScreen* screen = window->screen();
    if (missing <= 0 || !screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The frame's extra width is the decoration around the client area; the new width is capped so
    // that the whole frame fits the available area. For example, 1920 available, border 16, window
    // 1000, missing 1200 gives min(2200, 1904) = 1904.
    const int border = frame.width() - window->width();
    const int width = std::min(window->width() + missing, available.width() - border);
    if (width <= window->width())
        return;
    const PlacementByProgram own(window);
    window->resize(width, window->height());
    // A QRect's right() is inclusive, hence the +1; the window moves left just enough, but never
    // past the available area's left edge.
    if (frame.left() + width + border > available.right() + 1)
        window->move(std::max(available.left(), available.right() + 1 - width - border), frame.top());
}

void ShowColumn(QTableView* view, int col)
{
    const int left = view->columnViewportPosition(col);
    // A column already wholly inside the viewport needs no scrolling.
    if (left >= 0 && left + view->columnWidth(col) <= view->viewport()->width())
        return;
    // rowAt(0) is -1 when no row is at the top, so row 0 is used; scrollTo needs a valid index, so
    // nothing scrolls when the model has no rows.
    const int row = std::max(view->rowAt(0), 0);
    if (view->model()->rowCount() > 0)
        view->scrollTo(view->model()->index(row, col), QAbstractItemView::EnsureVisible);
}

}  // namespace

void MakeRoomForNewColumns(QTableView* view)
{
    QObject::connect(view->model(), &QAbstractItemModel::columnsInserted, view,
                     [view](const QModelIndex&, int first, int) {
                         // Columns added to a hidden window (at start-up) leave its size alone.
                         if (!view->window()->isVisible())
                             return;
                         // The new columns get their widths after they are inserted.
                         QTimer::singleShot(0, view, [view, first] {
                             if (first >= view->model()->columnCount())
                                 return;
                             Widen(view);
                             // The layout follows the new width in the next round of events.
                             QTimer::singleShot(0, view, [view, first] {
                                 if (first < view->model()->columnCount() && view->isVisible())
                                     ShowColumn(view, first);
                             });
                         });
                     });
}
