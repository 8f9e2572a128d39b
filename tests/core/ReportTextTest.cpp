/*
 * Checks how ReportText writes one row of results as a line of text. The Danish style uses decimal
 * commas, "KI" and a semicolon between bounds; the English style uses points, "CI" and a comma.
 * Each case gives the row, a confidence level in percent and both expected lines. Row, WithP,
 * WithMeasures and Labelled build a row step by step, each taking a copy and returning it changed.
 * Further tests pin FormatDecimal, which rounds the stored binary value of a double and can drop a
 * zero whole part.
 */
#include "core/ReportText.h"

#include "core/Format.h"
#include "core/Measures.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace {

// comma and point are whole lines compared exactly, so every space and sign counts, as does the
// space before '%' that only the Danish style has.
struct ReportCase {
    const char* name;
    ReportValues values;
    double levelPercent;
    std::string comma;  // in the Danish style, with a decimal comma
    std::string point;  // in the English style, with a decimal point
};

void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportTextTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportTextTest, InTheDanishStyle)
{
    // The level is passed unchanged to both styles; a level of 0 means no interval is written,
    // whatever bounds the row holds.
    EXPECT_EQ(ReportText(GetParam().values, GetParam().levelPercent, ReportStyle::Danish), GetParam().comma);
}

TEST_P(ReportTextTest, InTheEnglishStyle)
{
    EXPECT_EQ(ReportText(GetParam().values, GetParam().levelPercent, ReportStyle::English), GetParam().point);
}

// n1 10, n2 12, t 2.5: eta_squared 6.25 / 26.25, f_squared exactly 0.3125, p 0.0212.
constexpr double Eta = 6.25L / 26.25L;
// Marks a value the row lacks. As p it removes the p part of the line, and as a measure it removes
// that measure, as NoPWithoutADegreeOfFreedom and AMeasureWithoutValue show.
const double NotANumber = std::numeric_limits<double>::quiet_NaN();

using Interval = std::optional<IntervalBounds>;

// A row of 10 and 12 with t 2.5 and the given effect sizes.
ReportValues Row(double eta, double f, Interval etaInterval = std::nullopt, Interval fInterval = std::nullopt)
{
    // Fills only t, df, p and the two effect sizes. Other fields keep ReportValues' defaults, and
    // the expected lines of cases built without WithMeasures show no further measure.
    ReportValues values;
    values.t = 2.5;
    values.df = 20;
    // Measure is used through a cast to int as an index into the value and interval arrays.
    values.values.value[static_cast<int>(Measure::P)] = 0.021220;
    values.values.value[static_cast<int>(Measure::EtaSquared)] = eta;
    values.values.value[static_cast<int>(Measure::FSquared)] = f;
    values.values.interval[static_cast<int>(Measure::EtaSquared)] = etaInterval;
    values.values.interval[static_cast<int>(Measure::FSquared)] = fInterval;
    return values;
}

// A row with measures chosen: t, df and p, then d, g, r, omega_squared and epsilon_squared.
ReportValues WithMeasures(ReportValues values, MeasureSet measures, PointMeasures points, Interval d = std::nullopt,
                          Interval g = std::nullopt, Interval r = std::nullopt)
{
    // Only measures in this set are written, but points are stored for all six. points.p replaces
    // the p that Row or WithP set, so callers pass the same p again to keep the line's p.
    values.measures = measures;
    const std::pair<Measure, double> point[] = {{Measure::P, points.p},
                                                {Measure::D, points.d},
                                                {Measure::G, points.g},
                                                {Measure::R, points.r},
                                                {Measure::OmegaSquared, points.omegaSquared},
                                                {Measure::EpsilonSquared, points.epsilonSquared}};
    for (const auto& [measure, value] : point)
        values.values.value[static_cast<int>(measure)] = value;
    // Only d, g and r take intervals here. The expected lines show none for omega_squared and
    // epsilon_squared.
    values.values.interval[static_cast<int>(Measure::D)] = d;
    values.values.interval[static_cast<int>(Measure::G)] = g;
    values.values.interval[static_cast<int>(Measure::R)] = r;
    return values;
}

ReportValues Labelled(ReportValues values, std::string label)
{
    values.label = std::move(label);
    return values;
}

// The defaults repeat Row's t and df, so WithP(row, p) changes only p.
ReportValues WithP(ReportValues values, double p, double t = 2.5, double df = 20)
{
    values.values.value[static_cast<int>(Measure::P)] = p;
    values.t = t;
    values.df = df;
    return values;
}

// D adds d and its interval after f². All adds the six measures that WithMeasures sets, P
// included.
const MeasureSet D = MeasureSet().With(Measure::D);
const MeasureSet All = MeasureSet()
                           .With(Measure::P)
                           .With(Measure::D)
                           .With(Measure::G)
                           .With(Measure::R)
                           .With(Measure::OmegaSquared)
                           .With(Measure::EpsilonSquared);

// WithLevel95 works like this: η² = 6.25 / 26.25 ≈ 0.2381 is written as ,24 with its zero dropped.
// f² = 0.3125 keeps its zero as 0,31, and the f² bound 1.0504 becomes 1,05. Each interval follows
// its own measure. LevelWithoutBoundsForThisRow shows that a level without bounds writes no
// interval either. In the Danish style, 97.5 is written 97,5 with the same decimal comma as the
// values.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTextTest,
    testing::Values(
        ReportCase{"WithLevel95", Row(Eta, 0.3125, IntervalBounds{0.0, 0.5123}, IntervalBounds{0.0, 1.0504}), 95,
                   "t(20) = 2,50, p = ,021, η² = ,24, 95 % KI [,00; ,51], f² = 0,31, 95 % KI [0,00; 1,05]",
                   "t(20) = 2.50, p = .021, η² = .24, 95% CI [.00, .51], f² = 0.31, 95% CI [0.00, 1.05]"},
        ReportCase{"WithoutLevel", Row(Eta, 0.3125), 0, "t(20) = 2,50, p = ,021, η² = ,24, f² = 0,31",
                   "t(20) = 2.50, p = .021, η² = .24, f² = 0.31"},
        ReportCase{"LevelWithoutBoundsForThisRow", Row(0.5, 1.0), 90, "t(20) = 2,50, p = ,021, η² = ,50, f² = 1,00",
                   "t(20) = 2.50, p = .021, η² = .50, f² = 1.00"},
        ReportCase{"BoundsIgnoredWithoutLevel", Row(0.5, 1.0, IntervalBounds{0.1, 0.9}, IntervalBounds{0.11, 9.0}), 0,
                   "t(20) = 2,50, p = ,021, η² = ,50, f² = 1,00", "t(20) = 2.50, p = .021, η² = .50, f² = 1.00"},
        ReportCase{"Levels90And99", Row(0.5, 1.0, IntervalBounds{0.1, 0.9}, IntervalBounds{0.11, 9.0}), 99,
                   "t(20) = 2,50, p = ,021, η² = ,50, 99 % KI [,10; ,90], f² = 1,00, 99 % KI [0,11; 9,00]",
                   "t(20) = 2.50, p = .021, η² = .50, 99% CI [.10, .90], f² = 1.00, 99% CI [0.11, 9.00]"},
        // Exact binary ties go to the even digit: 0.125 and 0.375, 0.625 and 1.125.
        ReportCase{"TiesToEven", Row(0.125, 1.125, IntervalBounds{0.375, 0.625}, IntervalBounds{0.625, 2.875}), 95,
                   "t(20) = 2,50, p = ,021, η² = ,12, 95 % KI [,38; ,62], f² = 1,12, 95 % KI [0,62; 2,88]",
                   "t(20) = 2.50, p = .021, η² = .12, 95% CI [.38, .62], f² = 1.12, 95% CI [0.62, 2.88]"},
        // 0.005 is stored a little above, 0.015 a little below the decimal value.
        ReportCase{"RoundsTheStoredBinaryValue", Row(0.015, 0.005), 0, "t(20) = 2,50, p = ,021, η² = ,01, f² = 0,01",
                   "t(20) = 2.50, p = .021, η² = .01, f² = 0.01"},
        // The three-decimal texts 0.235 and 0.995 would round to ,24 and 1,00.
        ReportCase{"NeverFromTheThreeDecimalText", Row(0.2349, 0.9949), 0,
                   "t(20) = 2,50, p = ,021, η² = ,23, f² = 0,99", "t(20) = 2.50, p = .021, η² = .23, f² = 0.99"},
        ReportCase{"EtaOfOneKeepsItsWholePart",
                   WithP(Row(1.0, 2500.0, IntervalBounds{0.0, 1.0}, IntervalBounds{0.0, 12345.678}), 1e-40, 250, 10), 95,
                   "t(10) = 250,00, p < ,001, η² = 1,00, 95 % KI [,00; 1,00], f² = 2500,00, 95 % KI [0,00; 12345,68]",
                   "t(10) = 250.00, p < .001, η² = 1.00, 95% CI [.00, 1.00], f² = 2500.00, 95% CI [0.00, 12345.68]"},
        ReportCase{"HugeAndNegative", Row(-0.5, 9007199254740991.0), 0,
                   "t(20) = 2,50, p = ,021, η² = -,50, f² = 9007199254740991,00",
                   "t(20) = 2.50, p = .021, η² = -.50, f² = 9007199254740991.00"},
        // The example, its measures in the table's order: d after f².
        ReportCase{"DWithItsInterval",
                   WithMeasures(WithP(Row(0.1012, 0.1127, IntervalBounds{0.0, 0.2704}, IntervalBounds{0.0, 0.3706}),
                                      0.01904, 2.42, 52),
                                D, {0.01904, 0.6712, 0.6614, 0.3180, 0.08, 0.085}, IntervalBounds{0.1103, 1.2297}),
                   95,
                   "t(52) = 2,42, p = ,019, η² = ,10, 95 % KI [,00; ,27], f² = 0,11, 95 % KI [0,00; 0,37], d = 0,67, "
                   "95 % KI [0,11; 1,23]",
                   "t(52) = 2.42, p = .019, η² = .10, 95% CI [.00, .27], f² = 0.11, 95% CI [0.00, 0.37], d = 0.67, "
                   "95% CI [0.11, 1.23]"},
        // d and g keep their leading zero; r, omega_squared and epsilon_squared, which cannot
        // exceed 1, drop it; p chosen as a measure is not written twice; a level of 97.5.
        ReportCase{"EveryMeasureAtAnOddLevel",
                   WithMeasures(WithP(Row(0.104, 0.116), 0.04188, -2.1, 38), All,
                                {0.04188, -0.664, -0.651, -0.3225, 0.0792, 0.0802}, IntervalBounds{-1.389, 0.069},
                                IntervalBounds{-1.361, 0.068}, IntervalBounds{-0.580, 0.035}),
                   97.5,
                   "t(38) = -2,10, p = ,042, η² = ,10, f² = 0,12, d = -0,66, 97,5 % KI [-1,39; 0,07], g = -0,65, "
                   "97,5 % KI [-1,36; 0,07], r = -,32, 97,5 % KI [-,58; ,04], ω² = ,08, ε² = ,08",
                   "t(38) = -2.10, p = .042, η² = .10, f² = 0.12, d = -0.66, 97.5% CI [-1.39, 0.07], g = -0.65, "
                   "97.5% CI [-1.36, 0.07], r = -.32, 97.5% CI [-.58, .04], ω² = .08, ε² = .08"},
        // The row's "Nummer" text leads the line.
        ReportCase{"WithTheRowsNummer", Labelled(Row(Eta, 0.3125), "Studie 3"), 0,
                   "Studie 3: t(20) = 2,50, p = ,021, η² = ,24, f² = 0,31",
                   "Studie 3: t(20) = 2.50, p = .021, η² = .24, f² = 0.31"},
        // Below .001 only that it is; .001 itself is written, and 0.0045 and 0.0015 are rounded
        // from their binary values, a little below and a little above the decimal ones.
        ReportCase{"PBelowOneThousandth", WithP(Row(Eta, 0.3125), 0.000999), 0,
                   "t(20) = 2,50, p < ,001, η² = ,24, f² = 0,31", "t(20) = 2.50, p < .001, η² = .24, f² = 0.31"},
        ReportCase{"POfOneThousandth", WithP(Row(Eta, 0.3125), 0.001), 0, "t(20) = 2,50, p = ,001, η² = ,24, f² = 0,31",
                   "t(20) = 2.50, p = .001, η² = .24, f² = 0.31"},
        ReportCase{"PRoundedDownFromItsBinaryValue", WithP(Row(Eta, 0.3125), 0.0045), 0,
                   "t(20) = 2,50, p = ,004, η² = ,24, f² = 0,31", "t(20) = 2.50, p = .004, η² = .24, f² = 0.31"},
        ReportCase{"PRoundedUpFromItsBinaryValue", WithP(Row(Eta, 0.3125), 0.0015), 0,
                   "t(20) = 2,50, p = ,002, η² = ,24, f² = 0,31", "t(20) = 2.50, p = .002, η² = .24, f² = 0.31"},
        ReportCase{"POfOne", WithP(Row(0, 0), 1, 0, 20), 0, "t(20) = 0,00, p = 1,000, η² = ,00, f² = 0,00",
                   "t(20) = 0.00, p = 1.000, η² = .00, f² = 0.00"},
        // A row from the entry dialog with fewer than one degree of freedom has no p: it is left
        // out rather than written as "nan".
        ReportCase{"NoPWithoutADegreeOfFreedom", WithP(Row(-1.0, -0.5), NotANumber, 1, -2), 0,
                   "t(-2) = 1,00, η² = -1,00, f² = -0,50", "t(-2) = 1.00, η² = -1.00, f² = -0.50"},
        // A measure the row has no value of (d with an empty group) is left out.
        ReportCase{"AMeasureWithoutValue", WithMeasures(Row(Eta, 0.3125), D, {0.0212, NotANumber, NotANumber, 0.48, 0.19, 0.2}), 95,
                   "t(20) = 2,50, p = ,021, η² = ,24, f² = 0,31", "t(20) = 2.50, p = .021, η² = .24, f² = 0.31"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// text is compared exactly, and decimals is the number of digits after the comma.
struct DecimalCase {
    const char* name;
    double value;
    int decimals;
    std::string text;  // with a comma and a leading zero
};

void PrintTo(const DecimalCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatDecimalTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(FormatDecimalTest, RoundsExactly)
{
    // The comma is the decimal mark, and without a fourth argument a zero whole part is kept, as
    // in 0,00.
    EXPECT_EQ(FormatDecimal(GetParam().value, GetParam().decimals, ','), GetParam().text);
}

// 2.5 and 3.5 with no decimals give 2 and 4, because ties go to the even digit. 9.995 is stored
// below its decimal value and gives 9,99, while 9.9951 carries through both places to 10,00. 1e20
// is exact in a double, since 5^20 fits in 53 bits, so all 21 digits are expected. NegativeZero
// keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatDecimalTest,
    testing::Values(DecimalCase{"NoDecimals", 2.5, 0, "2"}, DecimalCase{"NoDecimalsUp", 3.5, 0, "4"},
                    DecimalCase{"Zero", 0.0, 2, "0,00"}, DecimalCase{"NegativeZero", -0.0, 1, "-0,0"},
                    DecimalCase{"Small", 0.0001, 4, "0,0001"}, DecimalCase{"NineDecimals", 1e-9, 9, "0,000000001"},
                    DecimalCase{"Subnormal", 4.9406564584124654e-324, 9, "0,000000000"},
                    DecimalCase{"Carry", 9.995, 2, "9,99"}, DecimalCase{"CarryUp", 9.9951, 2, "10,00"},
                    DecimalCase{"BeyondTwoTo53", 1e20, 2, "100000000000000000000,00"}),
    [](const testing::TestParamInfo<DecimalCase>& info) { return std::string(info.param.name); });

// With false, the whole part is dropped only when it is zero. -0.004 rounds to -.00 and keeps its
// sign, 1.5 keeps its 1, and 0 with no decimals stays "0".
TEST(FormatDecimal, DropsOnlyAZeroWholePart)
{
    EXPECT_EQ(FormatDecimal(0.24, 2, '.', false), ".24");
    EXPECT_EQ(FormatDecimal(-0.004, 2, '.', false), "-.00");
    EXPECT_EQ(FormatDecimal(1.5, 2, '.', false), "1.50");
    EXPECT_EQ(FormatDecimal(0.0, 0, '.', false), "0");
}

}
