/*
 * Draws a picture of some rows, in print style, into SVG or PNG bytes and writes them through
 * SafeFile. MeasurePage first fits the plot's columns to every line and works out the page's size
 * and the title and note heights; Paint then fills that page with the title, the optional note,
 * the header and every line. Both formats go through the same Paint with the same Page, so they
 * differ only in the device. PlotLineList holds plain copies of lines and gathers where each
 * plotted measure's values lie among them.
 */
#include "ui/plot/PlotExport.h"

#include "io/SafeFile.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <string_view>

namespace {

constexpr int Margin = 16;
constexpr int PlotIndent = 8;  // the plot keeps a margin of its own
constexpr int PngScale = 2;  // twice the screen's pixels, sharp enough for print

QFont PictureFont()
{
    // A set font at a set pixel size, so the picture does not follow the window's font.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

struct Page {
    QSize size;
    int titleHeight;
    int noteHeight;
};

Page MeasurePage(ForestPainter& plot, const PlotRows& rows, const QFont& titleFont, const QString& title,
             const QString& note, const QFont& font)
{
    // Every line before NaturalWidth, so that the page is wide enough for every label.
    plot.FitColumns(0, rows.LineCount());
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics metrics(font);
    const int titleWidth = titleMetrics.horizontalAdvance(title);
    const int noteWidth = note.isEmpty() ? 0 : metrics.horizontalAdvance(note);
    // The widest of the three: the plot with its indent on both sides, the title and the note with
    // the page margin on both sides.
    const int width = std::max({plot.NaturalWidth() + 2 * PlotIndent, titleWidth + 2 * Margin, noteWidth + 2 * Margin});
    // The plot gets the page less its indent on each side, which the translation in Paint turns
    // into equal margins left and right.
    plot.SetWidth(width - 2 * PlotIndent);
    Page page;
    page.titleHeight = titleMetrics.height() + 6;
    page.noteHeight = note.isEmpty() ? 0 : metrics.height() + 4;
    // With, say, a title height of 24, no note, a header of 40 and 10 lines of 20 this is 16 + 24
    // + 0 + 6 + 40 + 200 + 16 = 302.
    const int height = Margin + page.titleHeight + page.noteHeight + 6 + plot.HeaderHeight() +
                       rows.LineCount() * plot.LineHeight() + Margin;
    page.size = QSize(width, height);
    return page;
}

void Paint(QPainter& painter, const ForestPainter& plot, const PlotRows& rows, const Page& page,
           const QFont& titleFont, const QString& title, const QString& note, const QFont& font)
{
    // The whole page is filled first, since the PNG's image starts with undefined pixels and the
    // SVG has no background of its own.
    painter.fillRect(QRect(QPoint(0, 0), page.size), Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    int top = Margin;
    painter.drawText(QRect(Margin, top, page.size.width() - 2 * Margin, page.titleHeight), Qt::AlignLeft | Qt::AlignTop, title);
    top += page.titleHeight;
    if (!note.isEmpty()) {
        painter.setFont(font);
        painter.drawText(QRect(Margin, top, page.size.width() - 2 * Margin, page.noteHeight), Qt::AlignLeft | Qt::AlignTop, note);
        top += page.noteHeight;
    }
    // A gap of 6 between the text lines and the plot, counted in MeasurePage too.
    top += 6;
    // Moves only the plot in; the title and note above keep the page margin.
    painter.translate(PlotIndent, 0);
    plot.PaintHeader(painter, top);
    plot.PaintLines(painter, 0, rows.LineCount(), top + plot.HeaderHeight());
}

}

PlotLineList::PlotLineList(std::vector<PlotLine> lines, double levelPercent) : lines_(std::move(lines)), level_(levelPercent)
{
    // Fitted to the exact values of these lines only.
    for (const PlotLine& line : lines_) {
        // Lines without results add nothing to any measure's spread.
        if (!line.computed)
            continue;
        for (const MeasureTraits& traits : AllMeasures()) {
            if (!Plotted(traits.measure))
                continue;
            MeasureSpread& spread = spreads_[static_cast<int>(traits.measure)];
            if (const double value = PlotValueOf(line, traits.measure); Plottable(value))
                spread.AddPoint(value);
            // Whiskers count only when a level is set and both ends can be plotted.
            if (const IntervalBounds* interval = PlotIntervalOf(line, traits.measure);
                interval && levelPercent > 0 && Plottable(interval->low) && Plottable(interval->high))
                spread.AddWhisker(interval->low, interval->high);
        }
    }
}

QByteArray RenderPlotImage(const PlotRows& rows, PlotStyle style, const QString& note, ImageFormat format)
{
    // Forced on, so a saved picture is black on white with whole labels whatever the screen shows.
    style.print = true;
    const QFont font = PictureFont();
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    ForestPainter plot(rows, style, font);
    const QString title = QCoreApplication::translate("PlotExport", "Effektplot: %1").arg(plot.Title());
    const Page page = MeasurePage(plot, rows, titleFont, title, note, font);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ImageFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // A view box as large as the size, so one SVG unit is one page pixel.
        svg.setSize(page.size);
        svg.setViewBox(QRect(QPoint(0, 0), page.size));
        svg.setTitle(title);
        svg.setDescription(note);
        QPainter painter(&svg);
        Paint(painter, plot, rows, page, titleFont, title, note, font);
    } else {
        // Twice as many pixels, with a pixel ratio of 2 so that Paint still draws in page
        // coordinates.
        QImage image(page.size * PngScale, QImage::Format_RGB32);
        image.setDevicePixelRatio(PngScale);
        // 96 dots an inch times 2, in dots per metre, so the image prints at the size it has on a
        // screen.
        image.setDotsPerMeterX(static_cast<int>(96 * PngScale / 0.0254));
        image.setDotsPerMeterY(static_cast<int>(96 * PngScale / 0.0254));
        {
            QPainter painter(&image);
            Paint(painter, plot, rows, page, titleFont, title, note, font);
        }
        image.save(&buffer, "PNG");
    }
    return bytes;
}

void SavePlotImage(const std::filesystem::path& path, const PlotRows& rows, const PlotStyle& style,
                   const QString& note, ImageFormat format)
{
    // The picture is rendered in memory in full before the file is opened.
    const QByteArray bytes = RenderPlotImage(rows, style, note, format);
    SafeFile file(path);
    file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    file.Commit();
}
