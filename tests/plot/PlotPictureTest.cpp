/*
 * Renders plots offscreen through RenderPlotImage and checks them in two ways: PNGs go through
 * PictureProbe to find where marks stand along the axis, and SVGs are parsed for markers and
 * texts. Line builds every plot row with the same n1 and n2, so only eta_squared, f_squared and
 * their intervals vary. ForestPainter is also asked directly for the header of the value column.
 */
#include "tests/plot/PictureProbe.h"

#include "ui/plot/PlotExport.h"

#include <gtest/gtest.h>

#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <optional>

namespace {

// The numbers go straight into the row's values, so the given eta_squared and f_squared need not
// match the texts n1 10, n2 8 and t 4.
PlotLine Line(const char* label, double eta, double f, std::optional<IntervalBounds> etaInterval = {},
              std::optional<IntervalBounds> fInterval = {})
{
    PlotLine line;
    line.label = QString::fromUtf8(label);
    line.n1 = QStringLiteral("10");
    line.n2 = QStringLiteral("8");
    line.t = QStringLiteral("4");
    line.computed = true;
    line.values.values.value[static_cast<int>(Measure::EtaSquared)] = eta;
    line.values.values.value[static_cast<int>(Measure::FSquared)] = f;
    line.values.values.interval[static_cast<int>(Measure::EtaSquared)] = etaInterval;
    line.values.values.interval[static_cast<int>(Measure::FSquared)] = fInterval;
    return line;
}

// Encodes to PNG and decodes it again, so the probe sees what a saved file would hold; a failed
// decode leaves an empty image, in which the probe finds no axis.
PictureProbe RenderedPng(const PlotRows& rows, const PlotStyle& style)
{
    QImage image;
    EXPECT_TRUE(image.loadFromData(RenderPlotImage(rows, style, QString(), ImageFormat::Png), "PNG"));
    return PictureProbe(image);
}

// Where each line's mark stands along the axis: its centre, or its ends for a whisker.
std::vector<double> Centres(const PictureProbe& probe)
{
    std::vector<double> centres;
    for (const QRect& mark : probe.marks)
        centres.push_back(probe.Fraction((mark.left() + mark.right()) / 2.0));
    return centres;
}

constexpr double Tolerance = 0.006;  // about three pixels of the axis

// One rendering: the measure and scale, each line's eta_squared and f_squared at the same index,
// and the expected centre of each line's mark as a fraction of the axis, top to bottom.
struct MarkerCase {
    const char* name;
    Measure measure;
    AxisScale scale;
    std::vector<double> eta;
    std::vector<double> f;
    std::vector<double> fractions;
};

// Lets gtest name a failing case instead of dumping its bytes.
void PrintTo(const MarkerCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkerPlacement : public testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerPlacement, MarkersLandWhereTheirValuesLieOnTheAxis)
{
    const MarkerCase& c = GetParam();
    std::vector<PlotLine> lines;
    for (std::size_t i = 0; i < c.eta.size(); ++i)
        lines.push_back(Line("r", c.eta[i], c.f[i]));
    // A level of 0 draws no whiskers, so each mark is only a marker, and its centre is its value.
    const PlotLineList rows(lines, 0);
    const PictureProbe probe = RenderedPng(rows, {c.measure, c.scale, '.', true, std::nullopt});
    ASSERT_GE(probe.axisY, 0);
    const std::vector<double> centres = Centres(probe);
    ASSERT_EQ(centres.size(), c.fractions.size());
    // On the logarithmic axis from 0.1 to 10, the value 0.25 lies at (log10 0.25 + 1) / 2, about
    // 0.199; on the fitted axis from 0 to 4 it lies at 0.0625.
    for (std::size_t i = 0; i < centres.size(); ++i)
        EXPECT_NEAR(centres[i], c.fractions[i], Tolerance) << "line " << i;
}

// n1 10, n2 8 and t 2, 4, 8: eta_squared 0.2, 0.5, 0.8 and f_squared 0.25, 1, 4.
INSTANTIATE_TEST_SUITE_P(
    Axes, MarkerPlacement,
    testing::Values(
        MarkerCase{"EtaSquaredOnTheUnitAxis", Measure::EtaSquared, AxisScale::Linear,
                   {0.2, 0.5, 0.8}, {0.25, 1, 4}, {0.2, 0.5, 0.8}},
        // Fitted from 0 to 4 in whole steps.
        MarkerCase{"FSquaredOnAFittedAxis", Measure::FSquared, AxisScale::Linear,
                   {0.2, 0.5, 0.8}, {0.25, 1, 4}, {0.0625, 0.25, 1}},
        // From 0.1 to 10: 1 in the middle, 0.25 and 4 mirrored around it.
        MarkerCase{"FSquaredOnALogarithmicAxis", Measure::FSquared, AxisScale::Logarithmic,
                   {0.2, 0.5, 0.8}, {0.25, 1, 4}, {0.19897, 0.5, 0.80103}},
        // Values beyond the axis are held at its ends, pointing outwards.
        MarkerCase{"BeyondTheUnitAxis", Measure::EtaSquared, AxisScale::Linear,
                   {-0.5, 1.333}, {-0.333, -4}, {-0.005, 1.005}}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST(PlotPicture, WhiskersReachFromTheLowerToTheUpperBound)
{
    // Level 95 draws the stored intervals as whiskers; row a spans 0.25 to 0.75 of eta_squared on
    // the unit axis, so the outer pixels of its mark lie at those fractions.
    const PlotLineList rows({Line("a", 0.5, 1, IntervalBounds{0.25, 0.75}, IntervalBounds{0.5, 2}),
                             Line("b", 0.1, 0.2, IntervalBounds{0.0, 0.4}, IntervalBounds{0, 0.6})},
                            95);
    const PictureProbe probe = RenderedPng(rows, {Measure::EtaSquared, AxisScale::Linear, '.', true, std::nullopt});
    ASSERT_EQ(probe.marks.size(), 2u);
    EXPECT_NEAR(probe.Fraction(probe.marks[0].left()), 0.25, Tolerance);
    EXPECT_NEAR(probe.Fraction(probe.marks[0].right()), 0.75, Tolerance);
    EXPECT_NEAR(probe.Fraction(probe.marks[1].left()), 0.0, Tolerance);
    EXPECT_NEAR(probe.Fraction(probe.marks[1].right()), 0.4, Tolerance);

    // Without a level the same rows have markers only.
    const PlotLineList noLevel({Line("a", 0.5, 1, IntervalBounds{0.25, 0.75}, IntervalBounds{0.5, 2})}, 0);
    // At level 0 the stored interval is not drawn, so the mark stays narrower than 30 pixels, far
    // less than a whisker across half the axis.
    const PictureProbe bare = RenderedPng(noLevel, {Measure::EtaSquared, AxisScale::Linear, '.', true, std::nullopt});
    ASSERT_EQ(bare.marks.size(), 1u);
    EXPECT_LT(bare.marks[0].width(), 30);
}

TEST(PlotPicture, PrintedBlackOnWhite)
{
    // With false in the style's fourth field, the corner must be pure white and no pixel may have
    // a saturation above 8.
    const PlotLineList rows({Line("a", 0.5, 1, IntervalBounds{0.25, 0.75}, IntervalBounds{0.5, 2})}, 95);
    const PictureProbe probe = RenderedPng(rows, {Measure::EtaSquared, AxisScale::Linear, ',', false, std::nullopt});
    EXPECT_EQ(probe.image.pixel(0, 0), qRgb(255, 255, 255));
    for (int y = 0; y < probe.image.height(); ++y)
        for (int x = 0; x < probe.image.width(); ++x) {
            const QColor colour(probe.image.pixel(x, y));
            ASSERT_LE(colour.saturation(), 8) << "a coloured pixel at " << x << "," << y;
        }
}

struct SvgContents {
    bool valid = false;
    int ellipses = 0;
    QStringList texts;
};

// Ellipse and circle elements both count as markers, and a text element's content includes that of
// nested elements, trimmed. The picture counts as valid only if Qt's renderer accepts it and the
// XML reads to its end without error.
SvgContents ReadSvg(const QByteArray& svg)
{
    SvgContents contents;
    contents.valid = QSvgRenderer(svg).isValid();
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && (reader.name() == QLatin1String("ellipse") || reader.name() == QLatin1String("circle")))
            ++contents.ellipses;
        if (reader.isStartElement() && reader.name() == QLatin1String("text"))
            contents.texts << reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    if (reader.hasError())
        contents.valid = false;
    return contents;
}

TEST(PlotPicture, SvgParsesAndHoldsOneMarkerPerShownLine)
{
    std::vector<PlotLine> lines;
    for (int i = 0; i < 7; ++i)
        lines.push_back(Line(std::to_string(i + 1).c_str(), 0.1 * i + 0.05, 0.2 * i + 0.1, IntervalBounds{0.01, 0.9},
                             IntervalBounds{0.01, 3}));
    // A row whose texts no longer compute keeps its labels and has no marker.
    PlotLine stale = Line("8", 0, 0);
    stale.computed = false;
    lines.push_back(stale);
    const PlotLineList rows(lines, 99);
    const SvgContents svg =
        ReadSvg(RenderPlotImage(rows, {Measure::FSquared, AxisScale::Linear, ',', false, std::nullopt},
                                QStringLiteral("De første 8 af 9 linjer."), ImageFormat::Svg));
    EXPECT_TRUE(svg.valid);
    // Eight rows but seven markers: the stale row adds none.
    EXPECT_EQ(svg.ellipses, 7);
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Effektplot: f_squared, 99 % konfidensinterval")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("De første 8 af 9 linjer.")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("0,30 [0,01; 3,00]")));  // the user's decimal comma
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("8")));
}

struct LevelHeaderCase {
    const char* name;
    double level;
    char mark;
    const char* header;
};

class PlotLevelHeader : public ::testing::TestWithParam<LevelHeaderCase> {};

// The value column's header names the level as the title does, with its decimals: a level of
// 97.5 is not cut to 97, in the window (the same painter) and in the saved picture.
TEST_P(PlotLevelHeader, NamesTheWholeLevel)
{
    // The same rows go through a ForestPainter and into an SVG, so the header is checked in both;
    // the style's decimal mark decides between "97,5" and "97.5".
    const PlotLineList rows({Line("1", 0.3, 0.4, IntervalBounds{0.1, 0.5}, IntervalBounds{0.1, 1})}, GetParam().level);
    const PlotStyle style{Measure::EtaSquared, AxisScale::Linear, GetParam().mark, false, std::nullopt};
    const ForestPainter painter(rows, style, QFont());
    EXPECT_EQ(painter.ValueHeader(), QString::fromUtf8(GetParam().header));
    const SvgContents svg = ReadSvg(RenderPlotImage(rows, style, QString(), ImageFormat::Svg));
    EXPECT_TRUE(svg.texts.contains(QString::fromUtf8(GetParam().header))) << svg.texts.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Levels, PlotLevelHeader,
                         ::testing::Values(LevelHeaderCase{"NinetyFive", 95, '.', "eta_squared, 95 % KI"},
                                           LevelHeaderCase{"NinetySevenAndAHalfWithAComma", 97.5, ',',
                                                           "eta_squared, 97,5 % KI"},
                                           LevelHeaderCase{"NinetySevenAndAHalfWithAPoint", 97.5, '.',
                                                           "eta_squared, 97.5 % KI"}),
                         [](const ::testing::TestParamInfo<LevelHeaderCase>& info) { return std::string(info.param.name); });

// Nothing a label says is cut: a long "Nummer" text and a long t are written whole.
TEST(PlotPicture, LongLabelsAreWrittenWhole)
{
    PlotLine line = Line("Forsøg 12, gruppe B mod kontrolgruppen", 0.5, 1);
    line.t = QStringLiteral("4.00000000000000000000000000");
    const PlotLineList rows({line}, 0);
    // An all-default style plots eta_squared, as the header test shows, so the 0.5 marker should
    // stand at the middle of the axis.
    const SvgContents svg = ReadSvg(RenderPlotImage(rows, {}, QString(), ImageFormat::Svg));
    EXPECT_TRUE(svg.texts.contains(line.label));
    EXPECT_TRUE(svg.texts.contains(line.t));

    const PictureProbe probe = RenderedPng(rows, {});
    ASSERT_EQ(probe.marks.size(), 1u);
    EXPECT_NEAR(Centres(probe)[0], 0.5, Tolerance);
}

}
