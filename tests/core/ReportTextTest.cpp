#include "core/ReportText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct ReportCase {
    const char* name;
    ReportValues values;
    int levelPercent;
    std::string comma;  // under a decimal comma
    std::string point;  // under a decimal point
};

void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportTextTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportTextTest, UnderDecimalComma)
{
    EXPECT_EQ(ReportText(GetParam().values, GetParam().levelPercent, ','), GetParam().comma);
}

TEST_P(ReportTextTest, UnderDecimalPoint)
{
    EXPECT_EQ(ReportText(GetParam().values, GetParam().levelPercent, '.'), GetParam().point);
}

// n1 10, n2 12, t 2.5: eta_squared 6.25 / 26.25, f_squared exactly 0.3125.
constexpr double Eta = 6.25L / 26.25L;

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTextTest,
    testing::Values(
        ReportCase{"WithLevel95", {Eta, 0.3125, EffectInterval{0.0, 0.5123}, EffectInterval{0.0, 1.0504}}, 95,
                   "η² = ,24, 95 % KI [,00; ,51], f² = 0,31, 95 % KI [0,00; 1,05]",
                   "η² = .24, 95% CI [.00, .51], f² = 0.31, 95% CI [0.00, 1.05]"},
        ReportCase{"WithoutLevel", {Eta, 0.3125, std::nullopt, std::nullopt}, 0,
                   "η² = ,24, f² = 0,31", "η² = .24, f² = 0.31"},
        ReportCase{"LevelWithoutBoundsForThisRow", {0.5, 1.0, std::nullopt, std::nullopt}, 90,
                   "η² = ,50, f² = 1,00", "η² = .50, f² = 1.00"},
        ReportCase{"BoundsIgnoredWithoutLevel", {0.5, 1.0, EffectInterval{0.1, 0.9}, EffectInterval{0.11, 9.0}}, 0,
                   "η² = ,50, f² = 1,00", "η² = .50, f² = 1.00"},
        ReportCase{"Levels90And99", {0.5, 1.0, EffectInterval{0.1, 0.9}, EffectInterval{0.11, 9.0}}, 99,
                   "η² = ,50, 99 % KI [,10; ,90], f² = 1,00, 99 % KI [0,11; 9,00]",
                   "η² = .50, 99% CI [.10, .90], f² = 1.00, 99% CI [0.11, 9.00]"},
        // Exact binary ties go to the even digit: 0.125 and 0.375, 0.625 and 1.125.
        ReportCase{"TiesToEven", {0.125, 1.125, EffectInterval{0.375, 0.625}, EffectInterval{0.625, 2.875}}, 95,
                   "η² = ,12, 95 % KI [,38; ,62], f² = 1,12, 95 % KI [0,62; 2,88]",
                   "η² = .12, 95% CI [.38, .62], f² = 1.12, 95% CI [0.62, 2.88]"},
        // 0.005 is stored a little above, 0.015 a little below the decimal value.
        ReportCase{"RoundsTheStoredBinaryValue", {0.015, 0.005, std::nullopt, std::nullopt}, 0,
                   "η² = ,01, f² = 0,01", "η² = .01, f² = 0.01"},
        // The three-decimal texts 0.235 and 0.995 would round to ,24 and 1,00.
        ReportCase{"NeverFromTheThreeDecimalText", {0.2349, 0.9949, std::nullopt, std::nullopt}, 0,
                   "η² = ,23, f² = 0,99", "η² = .23, f² = 0.99"},
        ReportCase{"EtaOfOneKeepsItsWholePart", {1.0, 2500.0, EffectInterval{0.0, 1.0}, EffectInterval{0.0, 12345.678}}, 95,
                   "η² = 1,00, 95 % KI [,00; 1,00], f² = 2500,00, 95 % KI [0,00; 12345,68]",
                   "η² = 1.00, 95% CI [.00, 1.00], f² = 2500.00, 95% CI [0.00, 12345.68]"},
        ReportCase{"HugeAndNegative", {-0.5, 9007199254740991.0, std::nullopt, std::nullopt}, 0,
                   "η² = -,50, f² = 9007199254740991,00", "η² = -.50, f² = 9007199254740991.00"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(FormatDecimal(GetParam().value, GetParam().decimals, ','), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatDecimalTest,
    testing::Values(DecimalCase{"NoDecimals", 2.5, 0, "2"}, DecimalCase{"NoDecimalsUp", 3.5, 0, "4"},
                    DecimalCase{"Zero", 0.0, 2, "0,00"}, DecimalCase{"NegativeZero", -0.0, 1, "-0,0"},
                    DecimalCase{"Small", 0.0001, 4, "0,0001"}, DecimalCase{"NineDecimals", 1e-9, 9, "0,000000001"},
                    DecimalCase{"Subnormal", 4.9406564584124654e-324, 9, "0,000000000"},
                    DecimalCase{"Carry", 9.995, 2, "9,99"}, DecimalCase{"CarryUp", 9.9951, 2, "10,00"},
                    DecimalCase{"BeyondTwoTo53", 1e20, 2, "100000000000000000000,00"}),
    [](const testing::TestParamInfo<DecimalCase>& info) { return std::string(info.param.name); });

TEST(FormatDecimal, DropsOnlyAZeroWholePart)
{
    EXPECT_EQ(FormatDecimal(0.24, 2, '.', false), ".24");
    EXPECT_EQ(FormatDecimal(-0.004, 2, '.', false), "-.00");
    EXPECT_EQ(FormatDecimal(1.5, 2, '.', false), "1.50");
    EXPECT_EQ(FormatDecimal(0.0, 0, '.', false), "0");
}

}
