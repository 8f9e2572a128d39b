/*
 * Lays out and paints a forest plot. Each line has four text columns (label, n1, n2, t), a mark
 * with its interval on a shared axis, and a value column to the right of the axis. The constructor
 * picks the colours, sizes the columns from their titles and a sample value, and arranges them.
 * FitColumns widens columns for the lines about to be painted, and SetWidth re-arranges for the
 * available width. Painting is PaintHeader once, then PaintLines for a range of lines, which calls
 * PaintLine and PaintMarks for each. Print style uses black ink and never cuts text.
 */
#include "ui/plot/ForestPainter.h"

#include "core/Format.h"
#include "core/Intervals.h"
#include "core/TableColumns.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

constexpr int Margin = 8;
constexpr int Gap = 12;
// The axis keeps at least this width even when width_ is too small, so the plot then runs past the
// right edge.
constexpr int MinimumAxisWidth = 160;
// Used only by NaturalWidth, as the axis width it asks for.
constexpr int NaturalAxisWidth = 480;
constexpr int ScreenLabelLimit = 160;  // wider labels are cut with "…" on screen
constexpr int MarkerRadius = 4;
constexpr int CapHalfHeight = 4;

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// The label column's title: the table's own header of that column, in the interface's language.
QString NumberTitle()
{
    return QString::fromStdString(TableLayout().Caption(TableColumn::Number));
}

const IntervalBounds* IntervalOf(const PlotLine& line, Measure measure)
{
    return PlotIntervalOf(line, measure);
}

double ValueOf(const PlotLine& line, Measure measure)
{
    return PlotValueOf(line, measure);
}

// The measure's name is taken as Latin-1 text.
QString NameOf(Measure measure)
{
    const std::string_view name = TraitsOf(measure).name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A fixed range chosen by the user wins. Otherwise eta squared gets the unit axis, f squared a
// fitted axis in its chosen scale, and every other measure a fitted linear axis. Only f squared
// can be non-linear, and that holds for a fixed range too.
PlotAxis AxisFor(const PlotRows& rows, const PlotStyle& style)
{
    const AxisScale scale = style.measure == Measure::FSquared ? style.fSquaredScale : AxisScale::Linear;
    if (style.axisRange)
        return PlotAxis::Fixed(*style.axisRange, scale, style.decimalMark);
    if (style.measure == Measure::EtaSquared)
        return PlotAxis::Unit(style.decimalMark);
    if (style.measure == Measure::FSquared)
        return PlotAxis::Fitted(rows.Range(Measure::FSquared), style.fSquaredScale, style.decimalMark);
    return PlotAxis::Fitted(rows.Range(style.measure), AxisScale::Linear, style.decimalMark);
}

}

ForestPainter::ForestPainter(const PlotRows& rows, const PlotStyle& style, const QFont& font)
    : rows_(rows), style_(style), font_(font), metrics_(font), axis_(AxisFor(rows, style)),
      lineHeight_(metrics_.height() + 6), headerHeight_(metrics_.height() + 12)
{
    const QPalette palette;
    ink_ = style_.print ? QColor(Qt::black) : palette.color(QPalette::Text);
    markerColour_ = style_.print ? QColor(Qt::black) : QColor(0x1f, 0x4e, 0x99);
    guideColour_ = style_.print ? QColor(0xd0, 0xd0, 0xd0) : palette.color(QPalette::Midlight);

    // The value column's title is left empty here because it is measured separately below.
    const QString titles[ColumnCount] = {NumberTitle(), QStringLiteral("n1"), QStringLiteral("n2"),
                                         QStringLiteral("t"), QString()};
    for (int column = 0; column < ColumnCount; ++column)
        columnWidth_[column] = metrics_.horizontalAdvance(titles[column]);
    // The value column holds a value with its interval; make room for a usual one at once.
    columnWidth_[Value] = std::max(metrics_.horizontalAdvance(style_.decimalMark == ',' ? QStringLiteral("0,00 [0,00; 0,00]")
                                                                                         : QStringLiteral("0.00 [0.00, 0.00]")),
                                   metrics_.horizontalAdvance(ValueHeader()));
    Arrange();
}

// Lines are measured only within the clamped range. Columns only ever grow, so a later range
// cannot shrink them. On screen, every column but the value column is capped at ScreenLabelLimit:
// a label 300 pixels wide counts as 160, and PaintText elides it. Rearranging happens only when a
// column grew.
void ForestPainter::FitColumns(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, rows_.LineCount());
    // A repaint of the same lines needs no second measuring.
    if (first == fittedFirst_ && last == fittedLast_)
        return;
    fittedFirst_ = first;
    fittedLast_ = last;
    bool grown = false;
    for (int index = first; index < last; ++index) {
        const PlotLine line = rows_.Line(index);
        const QString texts[ColumnCount] = {line.label, line.n1, line.n2, line.t, ValueText(line)};
        for (int column = 0; column < ColumnCount; ++column) {
            int width = metrics_.horizontalAdvance(texts[column]);
            if (!style_.print && column != Value)
                width = std::min(width, ScreenLabelLimit);
            if (width > columnWidth_[column]) {
                columnWidth_[column] = width;
                grown = true;
            }
        }
    }
    if (grown)
        Arrange();
}

void ForestPainter::SetWidth(int width)
{
    width_ = width;
    Arrange();
}

// Adds all five columns with a gap after each, both margins and NaturalAxisWidth. Unlike Arrange,
// it leaves out the tick label overhang.
int ForestPainter::NaturalWidth() const
{
    int labels = 0;
    for (int column = 0; column < ColumnCount; ++column)
        labels += columnWidth_[column] + Gap;
    return 2 * Margin + labels + NaturalAxisWidth;
}

// Places the columns left to right: label, n1, n2 and t from Margin, then the axis, then the value
// column. This relies on Label through T being consecutive values. The axis's right end is what
// the width leaves after the value column. For example, a width of 800, a value column of 150 and
// an overhang of 14 give 800 − 8 − 150 − 12 − 14 = 616, unless that leaves less than
// MinimumAxisWidth.
void ForestPainter::Arrange()
{
    int x = Margin;
    for (int column = Label; column <= T; ++column) {
        columnLeft_[column] = x;
        x += columnWidth_[column] + Gap;
    }
    // Half a tick label may stand out on each side of the axis.
    const int overhang = metrics_.horizontalAdvance(QStringLiteral("0000")) / 2;
    axisLeft_ = x + overhang;
    const int right = std::max(width_, 0) - Margin - columnWidth_[Value] - Gap - overhang;
    axisRight_ = std::max(right, axisLeft_ + MinimumAxisWidth);
    columnLeft_[Value] = axisRight_ + overhang + Gap;
}

// Clamping puts a value outside the axis at the axis's end, which is where PaintMarks draws its
// arrow.
double ForestPainter::XOf(double value) const
{
    // A value that is not a number stands at the start rather than breaking the drawing.
    const double raw = axis_.Fraction(value);
    const double fraction = std::isnan(raw) ? 0.0 : std::clamp(raw, 0.0, 1.0);
    return axisLeft_ + fraction * (axisRight_ - axisLeft_);
}

// Without an interval level, the title says so, instead of naming the level.
QString ForestPainter::Title() const
{
    QString title = NameOf(style_.measure);
    if (style_.measure == Measure::FSquared && style_.fSquaredScale == AxisScale::Logarithmic)
        title += QStringLiteral(", ") + QCoreApplication::translate("ForestPainter", "logaritmisk akse");
    const double level = rows_.LevelPercent();
    if (level > 0)
        title += QStringLiteral(", ") + QCoreApplication::translate("ForestPainter", "%1 % konfidensinterval")
                                            .arg(QString::fromStdString(LevelText(level, style_.decimalMark)));
    else
        title += QStringLiteral(", ") + QCoreApplication::translate("ForestPainter", "uden konfidensinterval");
    return title;
}

QString ForestPainter::ValueHeader() const
{
    QString header = NameOf(style_.measure);
    if (const double level = rows_.LevelPercent(); level > 0)
        header += QStringLiteral(", ") + QCoreApplication::translate("ForestPainter", "%1 % KI")
                                             .arg(QString::fromStdString(LevelText(level, style_.decimalMark)));
    return header;
}

// Gives empty text for an uncomputed line or a non-finite value. The interval is added only when
// the line has one and a level is set. With a comma decimal mark, the bounds are separated by "; "
// so the separator is not mistaken for a decimal point, as in "0,50 [0,20; 0,80]".
QString ForestPainter::ValueText(const PlotLine& line) const
{
    if (!line.computed || !std::isfinite(ValueOf(line, style_.measure)))
        return QString();
    QString text = FromStd(FormatDecimal(ValueOf(line, style_.measure), 2, style_.decimalMark));
    if (const IntervalBounds* interval = IntervalOf(line, style_.measure); interval && rows_.LevelPercent() > 0) {
        const QString separator = style_.decimalMark == ',' ? QStringLiteral("; ") : QStringLiteral(", ");
        text += QStringLiteral(" [") + FromStd(FormatDecimal(interval->low, 2, style_.decimalMark)) + separator +
                FromStd(FormatDecimal(interval->high, 2, style_.decimalMark)) + QStringLiteral("]");
    }
    return text;
}

// Labels and values are aligned left, and the numbers n1, n2 and t right. Only screen text wider
// than its column is elided.
void ForestPainter::PaintText(QPainter& painter, Column column, int top, int height, const QString& text) const
{
    const QRect box(columnLeft_[column], top, columnWidth_[column], height);
    const Qt::Alignment alignment = (column == Label || column == Value ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    // Measured widths are whole pixels, so a text exactly as wide as its column is not cut.
    const bool fits = style_.print || metrics_.horizontalAdvance(text) <= columnWidth_[column];
    const QString shown = fits ? text : metrics_.elidedText(text, Qt::ElideRight, columnWidth_[column]);
    painter.drawText(box, alignment, shown);
}

// The axis line lies on the header's bottom pixel row, with each tick rising 4 pixels from it.
// Tick labels sit in the header's text row, centred on their tick.
void ForestPainter::PaintHeader(QPainter& painter, int top) const
{
    painter.setFont(font_);
    painter.setPen(ink_);
    const int textHeight = metrics_.height();
    const int textTop = top + 2;
    PaintText(painter, Label, textTop, textHeight, NumberTitle());
    PaintText(painter, N1, textTop, textHeight, QStringLiteral("n1"));
    PaintText(painter, N2, textTop, textHeight, QStringLiteral("n2"));
    PaintText(painter, T, textTop, textHeight, QStringLiteral("t"));
    PaintText(painter, Value, textTop, textHeight, ValueHeader());

    const int axisY = top + headerHeight_ - 1;
    painter.drawLine(QPointF(axisLeft_, axisY + 0.5), QPointF(axisRight_ + 1, axisY + 0.5));
    for (const AxisTick& tick : axis_.Ticks()) {
        const double x = XOf(tick.value);
        painter.drawLine(QPointF(x + 0.5, axisY - 4), QPointF(x + 0.5, axisY));
        const QString label = FromStd(tick.label);
        const int width = metrics_.horizontalAdvance(label);
        painter.drawText(QRectF(x - width / 2.0 - 1, textTop, width + 2, textHeight), Qt::AlignCenter, label);
    }
}

// Guides are drawn first so the texts and marks of the lines cover them. They span only the lines
// painted, from top to top plus the lines times lineHeight_.
void ForestPainter::PaintLines(QPainter& painter, int first, int last, int top) const
{
    first = std::max(first, 0);
    last = std::min(last, rows_.LineCount());
    if (first >= last)
        return;
    const int bottom = top + (last - first) * lineHeight_;
    painter.setPen(QPen(guideColour_, 1, Qt::DotLine));
    for (const AxisTick& tick : axis_.Ticks()) {
        const double x = XOf(tick.value) + 0.5;
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
    // The zero line is drawn only for measures with a signed axis.
    if (TraitsOf(style_.measure).signedAxis) {
        // The line at 0, where a difference would be none: solid, and lighter than the marks.
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        const double zero = XOf(0) + 0.5;
        painter.drawLine(QPointF(zero, top), QPointF(zero, bottom));
    }
    for (int line = first; line < last; ++line)
        PaintLine(painter, line, top + (line - first) * lineHeight_);
}

void ForestPainter::PaintLine(QPainter& painter, int index, int top) const
{
    const PlotLine line = rows_.Line(index);
    painter.setFont(font_);
    painter.setPen(ink_);
    PaintText(painter, Label, top, lineHeight_, line.label);
    PaintText(painter, N1, top, lineHeight_, line.n1);
    PaintText(painter, N2, top, lineHeight_, line.n2);
    PaintText(painter, T, top, lineHeight_, line.t);
    PaintText(painter, Value, top, lineHeight_, ValueText(line));
    // The same test as in ValueText, so a line without a value text gets no mark either.
    if (line.computed && std::isfinite(ValueOf(line, style_.measure)))
        PaintMarks(painter, line, top + lineHeight_ / 2);
}

// Antialiasing is switched off again on both exits, so later text and guides are drawn as before.
void ForestPainter::PaintMarks(QPainter& painter, const PlotLine& line, int centreY) const
{
    const double y = centreY + 0.5;
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A bound or value beyond the axis ends in an arrow at the axis' end.
    auto arrow = [&](double x, double pointing, const QColor& colour) {
        // The tip lies 5 pixels past x in the pointing direction, with an 8-pixel base at x.
        const QPolygonF head({QPointF(x + pointing * 5, y), QPointF(x, y - 4), QPointF(x, y + 4)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(head);
    };
    auto beyond = [&](double value) {
        const double fraction = axis_.Fraction(value);
        // The raw fraction is used, not the clamped one. A NaN fraction fails both comparisons and
        // counts as inside.
        return fraction < 0 ? -1 : fraction > 1 ? 1 : 0;
    };

    // The interval is drawn only with a level set and both bounds plottable, and it goes under the
    // value's mark.
    if (const IntervalBounds* interval = IntervalOf(line, style_.measure);
        interval && rows_.LevelPercent() > 0 && Plottable(interval->low) && Plottable(interval->high)) {
        const double left = XOf(interval->low);
        const double right = XOf(interval->high);
        painter.setPen(QPen(ink_, 1.5));
        painter.drawLine(QPointF(left, y), QPointF(right, y));
        for (const auto& [x, value] : {std::pair{left, interval->low}, std::pair{right, interval->high}}) {
            if (const int side = beyond(value); side != 0) {
                arrow(x, side, ink_);
                // The arrow drops the pen, so the pen is set again for the other end's cap.
                painter.setPen(QPen(ink_, 1.5));
            } else {
                painter.drawLine(QPointF(x, y - CapHalfHeight), QPointF(x, y + CapHalfHeight));
            }
        }
    }

    const double value = ValueOf(line, style_.measure);
    if (!Plottable(value)) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    const double x = XOf(value);
    if (const int side = beyond(value); side != 0) {
        arrow(x, side, markerColour_);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(markerColour_);
        painter.drawEllipse(QRectF(x - MarkerRadius, y - MarkerRadius, 2 * MarkerRadius, 2 * MarkerRadius));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
}
