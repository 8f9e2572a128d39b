/*
 * Runs the two effect size steps on fixed data sets and compares the texts they give: eta_squared
 * from n1, n2 and t, then f_squared from that eta_squared. Outcome turns a step's result into its
 * formatted text, or a caught overflow, invalid operation or zero division into the fault's class
 * name and message. That lets good results and faults be compared as plain strings. RunBothSteps
 * reads t with a point and runs f_squared only when eta_squared gave a number.
 */
#include "core/EffectSizes.h"
#include "core/Exceptions.h"
#include "core/Format.h"
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace {

// What a step gives: the formatted result, or the fault's class and message.
template <class Step>
std::string Outcome(Step step)
{
    // Any exception other than these three escapes Outcome and fails the test.
    try {
        return FormatResult(step());
    } catch (const EOverflow& e) {
        return "EOverflow: " + e.Message();
    } catch (const EInvalidOp& e) {
        return "EInvalidOp: " + e.Message();
    } catch (const EZeroDivide& e) {
        return "EZeroDivide: " + e.Message();
    }
}

const std::string OverflowMessage = "EOverflow: Floating point overflow";
const std::string InvalidOp = "EInvalidOp: Invalid floating point operation";
const std::string ZeroDivideMessage = "EZeroDivide: Floating point division by zero";
const std::string NotReached;

struct EffectSizeCase {
    const char* name;
    int32_t n1, n2;
    const char* t;
    std::string eta;
    std::string f;  // NotReached when the eta_squared step faults
};

void PrintTo(const EffectSizeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Both steps as a caller runs them: f_squared only after a good eta_squared, from its double.
std::pair<std::string, std::string> RunBothSteps(const EffectSizeCase& c)
{
    const Extended t = ReadDecimal(c.t, '.');
    double eta = 0;
    // The lambda returns eta_squared for formatting and also keeps the unrounded double for
    // f_squared. With 3, 3 and 100 the eta text reads 1.000, yet f_squared comes out 2500 rather
    // than a zero division.
    const std::string etaText = Outcome([&] { return eta = ComputeEffectSizes::EtaSquaredStep(c.n1, c.n2, t); });
    // Only fault texts begin with E. Formatted numbers begin with a blank, a minus sign or a
    // digit.
    if (etaText.starts_with('E'))
        return {etaText, NotReached};
    return {etaText, Outcome([&] { return ComputeEffectSizes::FSquaredStep(eta); })};
}

class EffectSizesTest : public testing::TestWithParam<EffectSizeCase> {};

TEST_P(EffectSizesTest, GivesTheDocumentedTextsOrFault)
{
    const EffectSizeCase& c = GetParam();
    // Twice: a fault leaves nothing behind, so the same data set behaves the same again.
    for (int round = 0; round < 2; ++round) {
        const auto [eta, f] = RunBothSteps(c);
        EXPECT_EQ(eta, c.eta) << "round " << round;
        EXPECT_EQ(f, c.f) << "round " << round;
    }
}

// For 10, 12 and 2.5 the expected eta text agrees with 6.25/(6.25+20) ≈ 0.2381, shown as 0.238.
// The f text 0.312 from 6.25/20 = 0.3125 is the tie to even the case is named for. The last three
// cases show t narrowed to double by rounding to nearest: 1.7976931348623158e308 lands on the
// largest double, while 1.7976931348623159e308 rounds past it and faults with overflow. With t
// beyond double, overflow is reported even for sizes of one, ahead of any division fault.
INSTANTIATE_TEST_SUITE_P(
    DataSets, EffectSizesTest,
    testing::Values(
        EffectSizeCase{"TenTwelveTwoPointFive_TieToEven", 10, 12, "2.5", " 0.238", " 0.312"},
        EffectSizeCase{"TwentyTwenty", 20, 20, "2.1", " 0.104", " 0.116"},
        EffectSizeCase{"SignOfTDoesNotMatter", 15, 17, "-3.2", " 0.254", " 0.341"},
        EffectSizeCase{"MinusZeroT", 10, 12, "-0", " 0.000", " 0.000"},
        EffectSizeCase{"EtaTextOneButNotOne", 3, 3, "100", " 1.000", "2500.000"},
        EffectSizeCase{"LargestSampleSizes", 2147483647, 2147483647, "2", " 0.000", " 0.000"},
        EffectSizeCase{"UnitSamplesZeroT", 1, 1, "0", InvalidOp, NotReached},
        EffectSizeCase{"UnitSamplesTwo", 1, 1, "2", " 1.000", ZeroDivideMessage},
        EffectSizeCase{"UnitSamplesHalf", 1, 1, "0.5", " 1.000", ZeroDivideMessage},
        EffectSizeCase{"UnitSamplesOrdinaryT", 1, 1, "123.456", " 1.000", ZeroDivideMessage},
        EffectSizeCase{"UnitSamplesHundredth", 1, 1, "0.01", " 1.000", "2251799813685247.000"},
        EffectSizeCase{"UnitSamplesThousandth", 1, 1, "0.001", " 1.000", "7537405234091.880"},
        EffectSizeCase{"UnitSamplesSTooSmallForD", 1, 1, "1e-10", ZeroDivideMessage, NotReached},
        EffectSizeCase{"UnitSamplesFourTenBillionths", 1, 1, "4e-10", ZeroDivideMessage, NotReached},
        EffectSizeCase{"UnitSamplesFiveTenBillionths", 1, 1, "5e-10", " 1.153", "-7.539"},
        EffectSizeCase{"LargeTJustBelowLimit", 1, 2, "100000000", " 1.000", "9007199254740991.000"},
        EffectSizeCase{"LargeTAtLimit", 1, 2, "200000000", " 1.000", ZeroDivideMessage},
        EffectSizeCase{"TenTenHugeT", 10, 10, "1000000000", " 1.000", ZeroDivideMessage},
        EffectSizeCase{"DialogZeroZeroOne", 0, 0, "1", "-1.000", "-0.500"},
        EffectSizeCase{"DialogZeroZeroZero_NegativeZero", 0, 0, "0", "-0.000", "-0.000"},
        EffectSizeCase{"DialogZeroZeroMinusZero", 0, 0, "-0", "-0.000", "-0.000"},
        EffectSizeCase{"DialogZeroOneTwo", 0, 1, "2", " 1.333", "-4.000"},
        EffectSizeCase{"DialogZeroOneOne", 0, 1, "1", ZeroDivideMessage, NotReached},
        EffectSizeCase{"DialogZeroOneMinusOne", 0, 1, "-1", ZeroDivideMessage, NotReached},
        EffectSizeCase{"DialogZeroTwoZero", 0, 2, "0", InvalidOp, NotReached},
        EffectSizeCase{"DialogTwoZeroThree", 2, 0, "3", " 1.000", ZeroDivideMessage},
        EffectSizeCase{"TBeyondDouble", 10, 12, "1e400", OverflowMessage, NotReached},
        EffectSizeCase{"NegativeTBeyondDouble", 10, 12, "-1e400", OverflowMessage, NotReached},
        EffectSizeCase{"OverflowComesBeforeDivisionFaults", 1, 1, "1e400", OverflowMessage, NotReached},
        EffectSizeCase{"LargestDouble", 10, 12, "1.7976931348623157e308", " 1.000", ZeroDivideMessage},
        EffectSizeCase{"RoundsDownToLargestDouble", 10, 12, "1.7976931348623158e308", " 1.000", ZeroDivideMessage},
        EffectSizeCase{"RoundsUpBeyondLargestDouble", 10, 12, "1.7976931348623159e308", OverflowMessage, NotReached}),
    [](const testing::TestParamInfo<EffectSizeCase>& info) { return std::string(info.param.name); });

}
