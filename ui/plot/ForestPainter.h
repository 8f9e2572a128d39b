#pragma once

#include "ui/plot/PlotAxis.h"
#include "ui/plot/PlotRows.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <array>

class QPainter;

struct PlotStyle {
    Measure measure = Measure::EtaSquared;
    AxisScale fSquaredScale = AxisScale::Linear;
    char decimalMark = '.';
    // Black on white with labels never cut, for a saved picture; otherwise the screen's colours
    // and labels cut with "…" beyond a width.
    bool print = false;
};

// Draws the plot, one line at a time, on any QPainter: the window, an SVG and a PNG all go
// through here, so that they cannot differ. Lines are drawn below a header that holds the
// column titles and the value axis.
class ForestPainter {
public:
    ForestPainter(const PlotRows& rows, const PlotStyle& style, const QFont& font);

    // The label columns grow to hold the lines first to last - 1; they never shrink, so that
    // the plot does not shift while it scrolls.
    void FitColumns(int first, int last);
    // The whole width the plot may take; the value axis gets what the labels leave.
    void SetWidth(int width);
    // The width that shows every label and an axis of a readable length.
    int NaturalWidth() const;

    int LineHeight() const { return lineHeight_; }
    int HeaderHeight() const { return headerHeight_; }
    const PlotAxis& Axis() const { return axis_; }
    int AxisLeft() const { return axisLeft_; }
    int AxisRight() const { return axisRight_; }
    // Where a value falls; beyond the axis it is held at the axis' ends.
    double XOf(double value) const;

    // The measure and the level, for a title line.
    QString Title() const;
    // The value column's header: the measure, and the level its whiskers show.
    QString ValueHeader() const;

    void PaintHeader(QPainter& painter, int top) const;
    void PaintLine(QPainter& painter, int line, int top) const;
    // The lines first to last - 1 under the header, light guides at the ticks included.
    void PaintLines(QPainter& painter, int first, int last, int top) const;

private:
    enum Column { Label, N1, N2, T, Value, ColumnCount };

    QString ValueText(const PlotLine& line) const;
    void PaintMarks(QPainter& painter, const PlotLine& line, int centreY) const;
    void PaintText(QPainter& painter, Column column, int top, int height, const QString& text) const;
    void Arrange();

    const PlotRows& rows_;
    PlotStyle style_;
    QFont font_;
    QFontMetrics metrics_;
    PlotAxis axis_;
    int lineHeight_;
    int headerHeight_;
    int width_ = 0;
    std::array<int, ColumnCount> columnWidth_{};
    std::array<int, ColumnCount> columnLeft_{};
    int fittedFirst_ = -1;
    int fittedLast_ = -1;
    int axisLeft_ = 0;
    int axisRight_ = 0;
    QColor ink_;
    QColor markerColour_;
    QColor guideColour_;
};
