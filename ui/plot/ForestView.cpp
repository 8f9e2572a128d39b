/*
 * A scroll area that shows the rows through a ForestPainter, which Refresh builds anew whenever
 * the rows or the style change and which is always given the viewport's width. The vertical scroll
 * bar counts pixels: its range is the height of all lines less the room under the header, and the
 * first line in view is its value divided by the line height. Each paint fits the label columns to
 * the lines in view, draws them clipped below the header, then covers the header band and draws
 * the header over it, so the header stays in place while the lines move.
 */
#include "ui/plot/ForestView.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>

ForestView::ForestView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ForestView::SetRows(const PlotRows* rows)
{
    rows_ = rows;
    Refresh();
}

void ForestView::SetStyle(const PlotStyle& style)
{
    style_ = style;
    Refresh();
}

void ForestView::Refresh()
{
    painter_.reset();
    if (rows_) {
        painter_ = std::make_unique<ForestPainter>(*rows_, style_, font());
        painter_->SetWidth(viewport()->width());
    }
    UpdateScrollBar();
    viewport()->update();
}

void ForestView::LinesAdded()
{
    UpdateScrollBar();
    viewport()->update();
}

int ForestView::LinesInView() const
{
    if (!painter_)
        return 0;
    // Rounded up so that a line cut off at the bottom still counts: 105 pixels of room at 20 a
    // line gives 6.
    const int room = std::max(viewport()->height() - painter_->HeaderHeight(), 0);
    return (room + painter_->LineHeight() - 1) / painter_->LineHeight();
}

void ForestView::UpdateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    if (!painter_ || !rows_) {
        bar->setRange(0, 0);
        return;
    }
    // Scrolled in pixels; a million lines of twenty pixels are far within an int.
    const int lineHeight = painter_->LineHeight();
    // At least one line of room, so the range always lets the last line be scrolled to the top,
    // even when the viewport is no taller than the header.
    const int room = std::max(viewport()->height() - painter_->HeaderHeight(), lineHeight);
    // Multiplied in long long before the range is cut to an int: 100 lines of 20 pixels under 500
    // pixels of room give a range of 1500.
    const long long content = static_cast<long long>(rows_->LineCount()) * lineHeight;
    bar->setRange(0, static_cast<int>(std::max<long long>(content - room, 0)));
    bar->setSingleStep(lineHeight);
    bar->setPageStep(room);
}

int ForestView::FirstVisibleLine() const
{
    return painter_ ? verticalScrollBar()->value() / painter_->LineHeight() : 0;
}

int ForestView::LineTop(int line) const
{
    if (!painter_)
        return -1;
    return painter_->HeaderHeight() + line * painter_->LineHeight() - verticalScrollBar()->value();
}

void ForestView::ScrollToLine(int line)
{
    if (painter_)
        verticalScrollBar()->setValue(line * painter_->LineHeight());
}

void ForestView::paintEvent(QPaintEvent*)
{
    if (!painter_ || !rows_)
        return;
    QPainter painter(viewport());
    const int header = painter_->HeaderHeight();
    const int first = FirstVisibleLine();
    // One line more than fits, since a scroll value between two line tops shows part of one more
    // line at the bottom; held at the line count.
    const int last = std::min(first + LinesInView() + 1, rows_->LineCount());
    // Before painting, so the column widths already hold the labels of these lines.
    painter_->FitColumns(first, last);

    painter.save();
    // The first line's top can lie above the header's bottom; the clip keeps the lines out of the
    // header band.
    painter.setClipRect(QRect(0, header, viewport()->width(), viewport()->height() - header));
    painter_->PaintLines(painter, first, last, LineTop(first));
    painter.restore();
    // The band is cleared in the base colour before the header is drawn over it, as the restored
    // painter no longer clips.
    painter.fillRect(QRect(0, 0, viewport()->width(), header), viewport()->palette().color(QPalette::Base));
    painter_->PaintHeader(painter, 0);
}

void ForestView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width gives the axis what the labels leave, so the painter must learn it before the
    // next paint.
    if (painter_)
        painter_->SetWidth(viewport()->width());
    UpdateScrollBar();
}

void ForestView::scrollContentsBy(int, int)
{
    // The whole viewport is repainted rather than its pixels shifted, because the header must not
    // move; paintEvent reads the scroll value itself.
    viewport()->update();
}
