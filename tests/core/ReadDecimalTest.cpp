#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "tests/fuzz/ExactDecimal.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <ostream>
#include <string>
#include <string_view>

namespace {

struct DecimalCase {
    const char* name;
    char separator;
    std::string_view text;
    bool reads;
    long double expected;  // compared bit for bit, sign of zero included
};

void PrintTo(const DecimalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadDecimalTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalTest, ReadsOrFails)
{
    const DecimalCase& c = GetParam();
    long double value = 12345;
    const bool reads = TryReadDecimal(c.text, c.separator, value);
    ASSERT_EQ(reads, c.reads) << "text: '" << c.text << "'";
    if (!reads) {
        EXPECT_EQ(value, 12345) << "a failed conversion leaves the output alone";
        EXPECT_THROW(ReadDecimal(c.text, c.separator), EConvertError);
        return;
    }
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(std::signbit(value), std::signbit(c.expected));
    EXPECT_EQ(ReadDecimal(c.text, c.separator), c.expected);
}

constexpr long double Fails = 0;

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDecimalTest,
    testing::Values(
        DecimalCase{"BlanksAround", '.', " 2.5 ", true, 2.5L},
        DecimalCase{"SeparatorLast", '.', "2.", true, 2.0L},
        DecimalCase{"SeparatorFirst", '.', ".5", true, 0.5L},
        DecimalCase{"SeparatorAlone", '.', ".", true, 0.0L},
        DecimalCase{"MinusSeparatorAlone", '.', "-.", true, -0.0L},
        DecimalCase{"MinusZero", '.', "-0", true, -0.0L},
        DecimalCase{"PlusSign", '.', "+5", true, 5.0L},
        DecimalCase{"ExponentWithoutDigits", '.', "5e", true, 5.0L},
        DecimalCase{"NegativeExponent", '.', "5E-2", true, 5.0L / 100},
        DecimalCase{"ExponentAndFraction", '.', "-2.5e3", true, -2500.0L},
        DecimalCase{"FractionScaledByDivision", '.', "123.456", true, 123456.0L / 1000},
        DecimalCase{"OneTenth", '.', "0.1", true, 1.0L / 10},
        DecimalCase{"BeyondDoubleRange", '.', "1e400", true, 1e400L},
        DecimalCase{"ExponentJustBelowCap", '.', "1e499", true, 1e499L},
        DecimalCase{"ExponentAtCap", '.', "1e500", true, 1e500L},
        DecimalCase{"LeadingZeroInExponent", '.', "1e0500", true, 1e500L},
        DecimalCase{"LargestPowerOfTen", '.', "1e4932", true, 1e4932L},
        DecimalCase{"TooSmallBecomesZero", '.', "1e-4999", true, 0.0L},
        DecimalCase{"TooSmallKeepsSign", '.', "-1e-4999", true, -0.0L},
        DecimalCase{"ZeroWithHugeExponent", '.', "0e4999", true, 0.0L},
        DecimalCase{"CommaWhenPointIsSeparator", '.', "2,5", false, Fails},
        DecimalCase{"BlankAsThousandsSeparator", '.', "1 000", false, Fails},
        DecimalCase{"SecondSeparator", '.', "2.5.1", false, Fails},
        DecimalCase{"BlankBeforeExponent", '.', "5 e3", false, Fails},
        DecimalCase{"ExponentWithoutMantissa", '.', "e5", false, Fails},
        DecimalCase{"TwoSigns", '.', "+-5", false, Fails},
        DecimalCase{"MinusAlone", '.', "-", false, Fails},
        DecimalCase{"Empty", '.', "", false, Fails},
        DecimalCase{"BlanksOnly", '.', "   ", false, Fails},
        DecimalCase{"Infinity", '.', "INF", false, Fails},
        DecimalCase{"NotANumber", '.', "NAN", false, Fails},
        DecimalCase{"HexPrefix", '.', "0x10", false, Fails},
        DecimalCase{"TabBefore", '.', "\t2.5", false, Fails},
        DecimalCase{"TabAfter", '.', "2.5\t", false, Fails},
        DecimalCase{"DigitLeftAfterExponentCap", '.', "1e5000", false, Fails},
        DecimalCase{"NegativeDigitLeftAfterExponentCap", '.', "1e-5000", false, Fails},
        DecimalCase{"BeyondExtendedRange", '.', "1e4999", false, Fails},
        DecimalCase{"JustBeyondExtendedRange", '.', "1.2e4932", false, Fails},
        DecimalCase{"CommaSeparator", ',', "2,5", true, 2.5L},
        DecimalCase{"CommaSeparatorWithExponent", ',', " -1,25e1 ", true, -12.5L},
        DecimalCase{"PointWhenCommaIsSeparator", ',', "2.5", false, Fails}),
    [](const testing::TestParamInfo<DecimalCase>& info) { return std::string(info.param.name); });

// For ordinary texts the narrowed value is the double that the compiler makes of the literal.
TEST(ReadDecimalValue, OrdinaryTextsNarrowToTheNearestDouble)
{
    const struct {
        std::string_view text;
        double expected;
    } cases[] = {
        {"2.1", 2.1}, {"-3.2", -3.2}, {"0.001", 0.001}, {"0.01", 0.01}, {"0.3", 0.3},
        {"5e-10", 5e-10}, {"1e-10", 1e-10}, {"4e-10", 4e-10}, {"123.456", 123.456},
        {"100000000", 100000000.0}, {"6.02214076e23", 6.02214076e23},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"0.1000000000000000000000000001", 0.1},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<double>(ReadDecimal(c.text, '.')), c.expected) << c.text;
}

// Every power of ten in range comes out correctly rounded; the oracle is the C library's
// conversion, which is exact and locale-free for texts without a decimal mark.
TEST(ReadDecimalValue, PowersOfTenAreCorrectlyRounded)
{
    for (int n = 0; n <= 4932; ++n) {
        const std::string text = "1e" + std::to_string(n);
        ASSERT_EQ(ReadDecimal(text, '.'), std::strtold(text.c_str(), nullptr)) << text;
    }
}

std::string Decimal(const exact::cpp_int& n)
{
    return n.str();
}

std::string Zeros(std::size_t n)
{
    return std::string(n, '0');
}

// n / 10^places as the digits after the decimal mark.
std::string Fraction(const exact::cpp_int& n, std::size_t places)
{
    const std::string digits = Decimal(n);
    return Zeros(places - digits.size()) + digits;
}

// Texts beyond 19 significant digits read as the correctly rounded value: long runs of zeros,
// the halfway points between neighbouring values (ties go to the even one), and both ends of
// the range, where a text fails only when its rounded value is beyond the format.
TEST(ReadDecimalValue, LongTextsAreCorrectlyRounded)
{
    using exact::cpp_int;
    const cpp_int one = 1;
    const long double denormMin = std::numeric_limits<long double>::denorm_min();
    const cpp_int fiveTo64 = boost::multiprecision::pow(cpp_int(5), 64);
    // 1 + 2^-64 = 1 + 5^64 / 10^64: the halfway point between 1 and the next value, in full.
    const std::string halfwayAboveOne = "1." + Fraction(fiveTo64, 64);
    // 2^-16446 = 5^16446 / 10^16446, half the smallest subnormal value. The exponent rule
    // allows no such exponent, so the places are written out.
    const cpp_int fiveTo16446 = boost::multiprecision::pow(cpp_int(5), 16446);
    const std::string halfSubnormal = "0." + Fraction(fiveTo16446, 16446);
    const cpp_int overflowMidpoint = (one << 16384) - (one << 16319);
    const struct {
        const char* name;
        std::string text;
        std::optional<long double> expected;
    } cases[] = {
        {"OneWith5000Zeros", "1." + Zeros(5000), 1.0L},
        {"TWith4930Zeros", "2.417" + Zeros(4930), 2.417L},
        {"OneTenthWith40Digits", "0.1" + Zeros(38), 0.1L},
        {"ManyLeadingZeros", Zeros(6000) + "1", 1.0L},
        {"TwentyThreeDigits", "12345678901234567890123", 12345678901234567890123.0L},
        {"ManyDigitsSmallValue", "0." + Zeros(30) + "123456789012345678901234567", 0.123456789012345678901234567e-30L},
        {"HalfwayAboveOneGoesToEven", halfwayAboveOne, 1.0L},
        {"JustAboveHalfwayAboveOne", halfwayAboveOne + Zeros(100) + "1", 1.0L + 0x1p-63L},
        {"HalfwayToOddGoesUp", "1." + Fraction(3 * fiveTo64, 64), 1.0L + 0x1p-62L},
        {"HalfTheSmallestSubnormalIsZero", halfSubnormal, 0.0L},
        {"JustAboveHalfTheSmallestSubnormal", halfSubnormal + Zeros(1000) + "1", denormMin},
        {"ThreeHalvesOfTheSmallestSubnormal", "0." + Fraction(3 * fiveTo16446, 16446), 2 * denormMin},
        {"LargestFiniteWrittenOut", Decimal((one << 16384) - (one << 16320)), LDBL_MAX},
        {"JustBelowTheOverflowMidpoint", Decimal(overflowMidpoint - 1), LDBL_MAX},
        {"OverflowMidpointFails", Decimal(overflowMidpoint), std::nullopt},
        {"LongTextBeyondRangeFails", "1" + Zeros(5000), std::nullopt},
        {"LongTextBelowRangeIsZero", "0." + Zeros(5000) + "1", 0.0L},
    };
    for (const auto& c : cases) {
        long double value = 12345;
        const bool reads = TryReadDecimal(c.text, '.', value);
        ASSERT_EQ(reads, c.expected.has_value()) << c.name;
        if (reads) {
            EXPECT_EQ(value, *c.expected) << c.name;
        }
        ASSERT_EQ(exact::Read(c.text, '.'), c.expected) << c.name << " (the exact reading)";
    }
}

// Random texts of many shapes agree with the exact reading, value and failure alike.
TEST(ReadDecimalValue, RandomTextsAgreeWithTheExactReading)
{
    std::mt19937_64 random(20261215);
    const char alphabet[] = "0123456789";
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        if (random() % 4 == 0)
            text += '-';
        const std::size_t integerDigits = random() % 30;
        for (std::size_t k = 0; k < integerDigits; ++k)
            text += alphabet[random() % (random() % 3 == 0 ? 1 : 10)];
        if (random() % 2) {
            text += '.';
            const std::size_t fractionDigits = random() % 40;
            for (std::size_t k = 0; k < fractionDigits; ++k)
                text += alphabet[random() % 10];
        }
        if (random() % 2) {
            text += 'e';
            text += std::to_string(static_cast<int>(random() % 10001) - 5000);
        }
        long double value = 0;
        const bool reads = TryReadDecimal(text, '.', value);
        const std::optional<long double> expected = exact::Read(text, '.');
        ASSERT_EQ(reads, expected.has_value()) << text;
        if (reads) {
            ASSERT_EQ(value, *expected) << text;
            ASSERT_EQ(std::signbit(value), std::signbit(*expected)) << text;
        }
    }
}

TEST(ReadDecimalValue, TinyValuesBecomeSubnormal)
{
    const long double value = ReadDecimal("1e-4940", '.');
    EXPECT_GT(value, 0.0L);
    EXPECT_LT(value, LDBL_MIN);
}

// Inexact, underflowing, overflowing and failing conversions.
void ConvertTextsThatRaiseFlags()
{
    long double value = 0;
    for (std::string_view text : {"0.1", "1e-4950", "1e4999", "1.2e4932", "12345678901234567890123", "x"})
        TryReadDecimal(text, '.', value);
}

TEST(ReadDecimalState, LeavesNoFlagOfItsOwn)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    ConvertTextsThatRaiseFlags();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(ReadDecimalState, KeepsTheCallersFlagsAndRounding)
{
    const int savedRounding = std::fegetround();
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_DIVBYZERO);
    std::fesetround(FE_UPWARD);
    ConvertTextsThatRaiseFlags();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(savedRounding);
    std::feclearexcept(FE_ALL_EXCEPT);
}

// With a trap enabled an overflow inside the conversion would end the process.
TEST(ReadDecimalState, TrapsNothingAndKeepsEnabledTraps)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_OVERFLOW | FE_UNDERFLOW);
    ConvertTextsThatRaiseFlags();
    const int enabled = fegetexcept();
    const int raised = std::fetestexcept(FE_ALL_EXCEPT);
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(enabled, FE_OVERFLOW | FE_UNDERFLOW);
    EXPECT_EQ(raised, 0);
}

}
