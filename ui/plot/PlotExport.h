#pragma once

#include "ui/plot/ForestPainter.h"
#include "ui/plot/PlotRows.h"

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <vector>

enum class ImageFormat { Svg, Png };

// The lines that make one picture; more would not be readable on a page.
inline constexpr int PageLines = 200;

// Some lines of other rows, held as plain values, for a picture of part of the plot.
class PlotLineList : public PlotRows {
public:
    PlotLineList(std::vector<PlotLine> lines, double levelPercent);

    int LineCount() const override { return static_cast<int>(lines_.size()); }
    PlotLine Line(int line) const override { return lines_[static_cast<std::size_t>(line)]; }
    int LeftOut() const override { return 0; }
    double LevelPercent() const override { return level_; }
    ValueRange Range(Measure measure) const override { return ranges_[static_cast<int>(measure)]; }

private:
    std::vector<PlotLine> lines_;
    double level_;
    ValueRange ranges_[MeasureCount];
};

// The picture: a title line (measure and level), a note line when one is given, the header
// with the axis and every line, black on white, as wide as the labels need.
QByteArray RenderPlotImage(const PlotRows& rows, PlotStyle style, const QString& note, ImageFormat format);

// Renders and writes the picture through the result file's safe save (SafeFile); EFileError
// on failure, with the old file left as it was.
void SavePlotImage(const std::filesystem::path& path, const PlotRows& rows, const PlotStyle& style,
                   const QString& note, ImageFormat format);
