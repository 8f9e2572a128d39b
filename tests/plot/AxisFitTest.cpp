#include "ui/plot/MeasureSpread.h"
#include "ui/plot/PlotAxis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Whisker {
    double point;
    double lower;
    double upper;
};

struct SpreadCase {
    const char* name;
    std::vector<Whisker> lines;
    std::vector<double> covered;  // on the default axis
    std::vector<double> cut;      // beyond it, ending in an arrow
};

void PrintTo(const SpreadCase& c, std::ostream* os)
{
    *os << c.name;
}

// Ordinary studies: d from 0.3 up by 0.01, each with a whisker of 0.4 to either side.
std::vector<Whisker> Ordinary(int count)
{
    std::vector<Whisker> lines;
    for (int i = 0; i < count; ++i) {
        const double d = 0.3 + 0.01 * (i % 50);
        lines.push_back({d, d - 0.4, d + 0.4});
    }
    return lines;
}

std::vector<Whisker> With(std::vector<Whisker> lines, int count, Whisker far)
{
    lines.insert(lines.end(), static_cast<std::size_t>(count), far);
    return lines;
}

class DefaultAxis : public testing::TestWithParam<SpreadCase> {};

TEST_P(DefaultAxis, CoversThePointsAndMostWhiskers)
{
    const SpreadCase& c = GetParam();
    MeasureSpread spread;
    for (const Whisker& line : c.lines) {
        spread.AddPoint(line.point);
        if (line.lower < line.upper)
            spread.AddWhisker(line.lower, line.upper);
    }
    const PlotAxis axis = PlotAxis::Fitted(spread.Usual(), AxisScale::Linear, '.');
    for (const double value : c.covered) {
        EXPECT_GE(value, axis.Lowest()) << value;
        EXPECT_LE(value, axis.Highest()) << value;
    }
    for (const double value : c.cut)
        EXPECT_TRUE(value < axis.Lowest() || value > axis.Highest()) << value << " on " << axis.Lowest() << " to " << axis.Highest();
}

// A study of 2 + 2 with t 1: d 1.0 from about -10 to 30 at 95 %.
const Whisker TwoPlusTwo{1.0, -10.0, 30.0};

INSTANTIATE_TEST_SUITE_P(
    Spreads, DefaultAxis,
    testing::Values(
        SpreadCase{"AFewFarWhiskersAreCut", With(Ordinary(40), 2, TwoPlusTwo), {-0.1, 0.3, 1.0, 1.19}, {-10, 30}},
        // A point far out is always shown, its whisker too where it is no wider than the others.
        SpreadCase{"AFarPointIsShown", With(Ordinary(40), 1, {6, 5.6, 6.4}), {-0.1, 1.19, 5.6, 6, 6.4}, {}},
        SpreadCase{"OneLineIsShownWhole", {{1, 0.2, 1.8}}, {0.2, 1, 1.8}, {}},
        // When many studies are small, their whiskers are what the data are: all shown.
        SpreadCase{"ManyWideWhiskersAreCovered", With(Ordinary(3), 2, TwoPlusTwo), {-10, 30}, {}},
        SpreadCase{"PointsWithoutWhiskers", {{0.2, 0, 0}, {3, 0, 0}, {-1.5, 0, 0}}, {-1.5, 0.2, 3}, {}},
        // A long table is judged on a sample of its whiskers, with the same outcome.
        SpreadCase{"ALongTableIsSampled", With(Ordinary(100000), 300, TwoPlusTwo), {-0.1, 1.19}, {-10, 30}}),
    [](const testing::TestParamInfo<SpreadCase>& info) { return std::string(info.param.name); });

TEST(FixedAxis, RunsFromAndToAsSetWithTicksWithin)
{
    const PlotAxis axis = PlotAxis::Fixed({-0.15, 0.25}, AxisScale::Linear, ',');
    EXPECT_EQ(axis.Lowest(), -0.15);
    EXPECT_EQ(axis.Highest(), 0.25);
    std::vector<std::string> ticks;
    for (const AxisTick& tick : axis.Ticks())
        ticks.push_back(tick.label);
    EXPECT_EQ(ticks, (std::vector<std::string>{"-0,1", "0,0", "0,1", "0,2"}));

    const PlotAxis logarithmic = PlotAxis::Fixed({0.05, 20}, AxisScale::Logarithmic, '.');
    EXPECT_EQ(logarithmic.Lowest(), 0.05);
    EXPECT_EQ(logarithmic.Highest(), 20);
    std::vector<std::string> labels;
    for (const AxisTick& tick : logarithmic.Ticks())
        labels.push_back(tick.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"0.1", "1", "10"}));
}

}  // namespace
