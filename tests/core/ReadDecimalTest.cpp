/*
 * Tests the decimal reader: TryReadDecimal, which reports failure, and ReadDecimal, which throws;
 * both turn text with a chosen separator into an Extended value. Fixed Extended bit patterns stand
 * for values no double holds, and on x86-64 they are checked against the compiler's long double
 * literals. A table covers accepted and rejected shapes. Longer tests compare with exact::Read, a
 * whole-number reading, on every power of ten, long texts at rounding ties and range ends, and
 * random texts. The last tests check that a conversion leaves no flag of its own and keeps the
 * caller's flags, rounding mode and enabled traps.
 */
#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "tests/core/ExtendedPrinting.h"
#include "tests/core/ExtendedValues.h"
#include "tests/fuzz/ExactDecimal.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// Values no double holds, as the compiler rounds the literal in the comment to the extended
// format; on x86-64, where long double is that format, a test below checks them against it.
const Extended FiveHundredths = Extended::FromBits(0x3FFA, 0xCCCCCCCCCCCCCCCD);        // 5.0L / 100
const Extended Point123456 = Extended::FromBits(0x4005, 0xF6E978D4FDF3B646);           // 123456.0L / 1000
const Extended OneTenth = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);              // 1.0L / 10
const Extended TenTo400 = Extended::FromBits(0x452F, 0xDA763FC8CB9FF9E6);              // 1e400L
const Extended TenTo499 = Extended::FromBits(0x4678, 0xC7C265EA160544AC);              // 1e499L
const Extended TenTo500 = Extended::FromBits(0x467B, 0xF9B2FF649B8695D7);              // 1e500L
const Extended TenTo4932 = Extended::FromBits(0x7FFE, 0xD72CB2A95C7EF6CD);             // 1e4932L
const Extended T2417 = Extended::FromBits(0x4000, 0x9AB020C49BA5E354);                 // 2.417L
const Extended TwentyThreeDigits = Extended::FromBits(0x4048, 0xA750AD939D9C5091);     // 12345678901234567890123.0L
const Extended ManyDigitsSmall = Extended::FromBits(0x3F98, 0xA0418E182A44DEAC);       // 0.123456789012345678901234567e-30L
// One and two units in the last place of the 64-bit significand above 1; the tie tests below round
// to one or the other.
const Extended OneAndOneUnit = Extended::FromBits(0x3FFF, 0x8000000000000001);         // 1.0L + 0x1p-63L
const Extended OneAndTwoUnits = Extended::FromBits(0x3FFF, 0x8000000000000002);        // 1.0L + 0x1p-62L
const Extended LargestFinite = Extended::Largest();                                    // LDBL_MAX

#if defined(__x86_64__) && __LDBL_MANT_DIG__ == 64
// On x86-64 the 80-bit long double keeps its 64-bit significand in the first 8 bytes and its sign
// and exponent in the next 2; memcpy reads them without reaching into the long double through
// another type.
Extended FromLongDouble(long double value)
{
    uint64_t significand = 0;
    uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return Extended::FromBits(signAndExponent, significand);
}

TEST(ReadDecimalValue, ConstantsAreTheCompilersLongDoubleLiterals)
{
    // OneTenth is checked against both 1.0L / 10 and the literal 0.1L, which must round to the
    // same value.
    const struct {
        Extended constant;
        long double literal;
    } cases[] = {
        {FiveHundredths, 5.0L / 100}, {Point123456, 123456.0L / 1000}, {OneTenth, 1.0L / 10},
        {OneTenth, 0.1L}, {TenTo400, 1e400L}, {TenTo499, 1e499L}, {TenTo500, 1e500L}, {TenTo4932, 1e4932L},
        {T2417, 2.417L}, {TwentyThreeDigits, 12345678901234567890123.0L},
        {ManyDigitsSmall, 0.123456789012345678901234567e-30L}, {OneAndOneUnit, 1.0L + 0x1p-63L},
        {OneAndTwoUnits, 1.0L + 0x1p-62L}, {DenormMin, std::numeric_limits<long double>::denorm_min()},
        {LargestFinite, LDBL_MAX}, {SmallestNormal, LDBL_MIN},
    };
    for (const auto& c : cases) {
        const Extended literal = FromLongDouble(c.literal);
        // Both fields are compared, so the sign, the exponent and every significand bit must
        // match.
        EXPECT_EQ(c.constant.SignAndExponent(), literal.SignAndExponent());
        EXPECT_EQ(c.constant.Significand(), literal.Significand());
    }
}
#endif

struct DecimalCase {
    const char* name;
    char separator;
    std::string_view text;
    bool reads;
    Extended expected;  // compared bit for bit, sign of zero included
};

// gtest prints a parameter through this overload, so a failing case is reported by its name rather
// than as raw bytes.
void PrintTo(const DecimalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadDecimalTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalTest, ReadsOrFails)
{
    const DecimalCase& c = GetParam();
    // The output starts at a value no case expects, so a failed read that still wrote to it is
    // caught.
    Extended value = X(12345);
    const bool reads = TryReadDecimal(c.text, c.separator, value);
    // ASSERT stops here when acceptance differs, so a rejected text's value is never compared.
    ASSERT_EQ(reads, c.reads) << "text: '" << c.text << "'";
    if (!reads) {
        EXPECT_EQ(value, X(12345)) << "a failed conversion leaves the output alone";
        // A text that TryReadDecimal rejects must also make ReadDecimal throw EConvertError.
        EXPECT_THROW(ReadDecimal(c.text, c.separator), EConvertError);
        return;
    }
    EXPECT_EQ(value, c.expected);
    // The sign bit is checked apart from ==, so the minus-zero rows test the sign directly.
    EXPECT_EQ(value.SignBit(), c.expected.SignBit());
    EXPECT_EQ(ReadDecimal(c.text, c.separator), c.expected);
}

// A failing row's expected value is never read, because the test returns before comparing it.
const Extended Fails;

// Blanks around the text are allowed but tabs are not. An exponent mark without digits is ignored,
// and a lone separator, signed or not, reads as zero. 1e-4999 becomes a signed zero, while 1e4999
// and 1.2e4932 fail as beyond the range and 1e5000 and 1e-5000 fail outright.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDecimalTest,
    testing::Values(
        DecimalCase{"BlanksAround", '.', " 2.5 ", true, X(2.5)},
        DecimalCase{"SeparatorLast", '.', "2.", true, X(2.0)},
        DecimalCase{"SeparatorFirst", '.', ".5", true, X(0.5)},
        DecimalCase{"SeparatorAlone", '.', ".", true, X(0.0)},
        DecimalCase{"MinusSeparatorAlone", '.', "-.", true, X(-0.0)},
        DecimalCase{"MinusZero", '.', "-0", true, X(-0.0)},
        DecimalCase{"PlusSign", '.', "+5", true, X(5.0)},
        DecimalCase{"ExponentWithoutDigits", '.', "5e", true, X(5.0)},
        DecimalCase{"NegativeExponent", '.', "5E-2", true, FiveHundredths},
        DecimalCase{"ExponentAndFraction", '.', "-2.5e3", true, X(-2500.0)},
        DecimalCase{"FractionScaledByDivision", '.', "123.456", true, Point123456},
        DecimalCase{"OneTenth", '.', "0.1", true, OneTenth},
        DecimalCase{"BeyondDoubleRange", '.', "1e400", true, TenTo400},
        DecimalCase{"ExponentJustBelowCap", '.', "1e499", true, TenTo499},
        DecimalCase{"ExponentAtCap", '.', "1e500", true, TenTo500},
        DecimalCase{"LeadingZeroInExponent", '.', "1e0500", true, TenTo500},
        DecimalCase{"LargestPowerOfTen", '.', "1e4932", true, TenTo4932},
        DecimalCase{"TooSmallBecomesZero", '.', "1e-4999", true, X(0.0)},
        DecimalCase{"TooSmallKeepsSign", '.', "-1e-4999", true, X(-0.0)},
        DecimalCase{"ZeroWithHugeExponent", '.', "0e4999", true, X(0.0)},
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
        DecimalCase{"CommaSeparator", ',', "2,5", true, X(2.5)},
        DecimalCase{"CommaSeparatorWithExponent", ',', " -1,25e1 ", true, X(-12.5)},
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
    for (const auto& c : cases) {
        // A fresh FloatStatus for each text, so no mark carries over from an earlier narrowing.
        FloatStatus status;
        EXPECT_EQ(ReadDecimal(c.text, '.').ToDouble(status), c.expected) << c.text;
        EXPECT_TRUE(status.Clean()) << c.text;
    }
}

// Every power of ten in range comes out correctly rounded; the oracle is the exact reading in
// whole numbers, compared bit for bit.
TEST(ReadDecimalValue, PowersOfTenAreCorrectlyRounded)
{
    // All 4933 texts from 1e0 to 1e4932, the largest power of ten the format holds.
    for (int n = 0; n <= 4932; ++n) {
        const std::string text = "1e" + std::to_string(n);
        const std::optional<Extended> expected = exact::Read(text, '.');
        ASSERT_TRUE(expected) << text;
        const Extended value = ReadDecimal(text, '.');
        // ASSERT stops at the first mismatch rather than reporting thousands of them.
        ASSERT_EQ(value.SignAndExponent(), expected->SignAndExponent()) << text;
        ASSERT_EQ(value.Significand(), expected->Significand()) << text;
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
    // Zeros pad the digits to the given places; n = 25 with 4 places gives "0025", that is 0.0025.
    // places must be at least the number of digits of n.
    return Zeros(places - digits.size()) + digits;
}

// Texts beyond 19 significant digits read as the correctly rounded value: long runs of zeros,
// the halfway points between neighbouring values (ties go to the even one), and both ends of
// the range, where a text fails only when its rounded value is beyond the format.
TEST(ReadDecimalValue, LongTextsAreCorrectlyRounded)
{
    using exact::cpp_int;
    const cpp_int one = 1;
    const cpp_int fiveTo64 = boost::multiprecision::pow(cpp_int(5), 64);
    // 1 + 2^-64 = 1 + 5^64 / 10^64: the halfway point between 1 and the next value, in full.
    const std::string halfwayAboveOne = "1." + Fraction(fiveTo64, 64);
    // 2^-16446 = 5^16446 / 10^16446, half the smallest subnormal value. The exponent rule
    // allows no such exponent, so the places are written out.
    const cpp_int fiveTo16446 = boost::multiprecision::pow(cpp_int(5), 16446);
    const std::string halfSubnormal = "0." + Fraction(fiveTo16446, 16446);
    // The largest finite value is 2^16384 - 2^16320 and the next step up, 2^16384, overflows;
    // halfway between them lies 2^16384 - 2^16319. The largest value's significand is all ones, so
    // this tie goes up and fails.
    const cpp_int overflowMidpoint = (one << 16384) - (one << 16319);
    // 1 + 3 * 2^-64 is one and a half units above 1: it ties between an odd and an even last bit
    // and goes to the even one, OneAndTwoUnits. Likewise 3 * 2^-16446, one and a half smallest
    // subnormals, goes to two of them, and half the smallest subnormal goes to zero.
    const struct {
        const char* name;
        std::string text;
        std::optional<Extended> expected;
    } cases[] = {
        {"OneWith5000Zeros", "1." + Zeros(5000), X(1.0)},
        {"TWith4930Zeros", "2.417" + Zeros(4930), T2417},
        {"OneTenthWith40Digits", "0.1" + Zeros(38), OneTenth},
        {"ManyLeadingZeros", Zeros(6000) + "1", X(1.0)},
        {"TwentyThreeDigits", "12345678901234567890123", TwentyThreeDigits},
        {"ManyDigitsSmallValue", "0." + Zeros(30) + "123456789012345678901234567", ManyDigitsSmall},
        {"HalfwayAboveOneGoesToEven", halfwayAboveOne, X(1.0)},
        {"JustAboveHalfwayAboveOne", halfwayAboveOne + Zeros(100) + "1", OneAndOneUnit},
        {"HalfwayToOddGoesUp", "1." + Fraction(3 * fiveTo64, 64), OneAndTwoUnits},
        {"HalfTheSmallestSubnormalIsZero", halfSubnormal, X(0.0)},
        {"JustAboveHalfTheSmallestSubnormal", halfSubnormal + Zeros(1000) + "1", DenormMin},
        {"ThreeHalvesOfTheSmallestSubnormal", "0." + Fraction(3 * fiveTo16446, 16446), Extended::FromBits(0, 2)},
        {"LargestFiniteWrittenOut", Decimal((one << 16384) - (one << 16320)), LargestFinite},
        {"JustBelowTheOverflowMidpoint", Decimal(overflowMidpoint - 1), LargestFinite},
        {"OverflowMidpointFails", Decimal(overflowMidpoint), std::nullopt},
        {"LongTextBeyondRangeFails", "1" + Zeros(5000), std::nullopt},
        {"LongTextBelowRangeIsZero", "0." + Zeros(5000) + "1", X(0.0)},
    };
    for (const auto& c : cases) {
        Extended value = X(12345);
        const bool reads = TryReadDecimal(c.text, '.', value);
        ASSERT_EQ(reads, c.expected.has_value()) << c.name;
        if (reads) {
            EXPECT_EQ(value, *c.expected) << c.name;
        }
        // The oracle must meet the same expectations, so it is checked here before the random test
        // relies on it.
        ASSERT_EQ(exact::Read(c.text, '.'), c.expected) << c.name << " (the exact reading)";
    }
}

// Random texts of many shapes agree with the exact reading, value and failure alike.
TEST(ReadDecimalValue, RandomTextsAgreeWithTheExactReading)
{
    // A fixed seed makes every run draw the same 3000 texts.
    std::mt19937_64 random(20261215);
    const char alphabet[] = "0123456789";
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        // A quarter of the texts are negative, so zero and underflow cases also test the sign.
        if (random() % 4 == 0)
            text += '-';
        // Zero integer digits are allowed, so texts such as ".", "-" and "e12" arise and must fail
        // or read exactly as the oracle says.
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
            // Exponents from -5000 to 5000 fall on both sides of the exponent caps and range ends
            // seen in the table.
            text += std::to_string(static_cast<int>(random() % 10001) - 5000);
        }
        Extended value;
        const bool reads = TryReadDecimal(text, '.', value);
        const std::optional<Extended> expected = exact::Read(text, '.');
        ASSERT_EQ(reads, expected.has_value()) << text;
        if (reads) {
            ASSERT_EQ(value, *expected) << text;
            ASSERT_EQ(value.SignBit(), expected->SignBit()) << text;
        }
    }
}

TEST(ReadDecimalValue, TinyValuesBecomeSubnormal)
{
    // 1e-4940 lies below the smallest normal long double, about 3.4e-4932, but above the smallest
    // subnormal, so it must read as a positive subnormal, not as zero.
    const Extended value = ReadDecimal("1e-4940", '.');
    EXPECT_GT(value, X(0.0));
    EXPECT_LT(value, SmallestNormal);
}

// Inexact, underflowing, overflowing and failing conversions.
void ConvertTextsThatRaiseFlags()
{
    Extended value;
    // Results are ignored: 0.1 is inexact, 1e-4950 underflows, 1e4999 and 1.2e4932 overflow, the
    // 23-digit text exceeds the significand and "x" fails to read.
    for (std::string_view text : {"0.1", "1e-4950", "1e4999", "1.2e4932", "12345678901234567890123", "x"})
        TryReadDecimal(text, '.', value);
}

TEST(ReadDecimalState, LeavesNoFlagOfItsOwn)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    ConvertTextsThatRaiseFlags();
    // FE_ALL_EXCEPT includes inexact, so even the rounding of 0.1 must not leave a flag behind.
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(ReadDecimalState, KeepsTheCallersFlagsAndRounding)
{
    const int savedRounding = std::fegetround();
    std::feclearexcept(FE_ALL_EXCEPT);
    // A flag raised before the call must still be raised after it.
    std::feraiseexcept(FE_DIVBYZERO);
    // Upward rounding must stay set after the call; it would also change any result read under it.
    std::fesetround(FE_UPWARD);
    ConvertTextsThatRaiseFlags();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    // Restoring the mode and clearing the flags keeps this test from affecting later ones.
    std::fesetround(savedRounding);
    std::feclearexcept(FE_ALL_EXCEPT);
}

#if defined(__GLIBC__)
// With a trap enabled an overflow inside the conversion would end the process.
TEST(ReadDecimalState, TrapsNothingAndKeepsEnabledTraps)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    // feenableexcept returns -1 where traps cannot be enabled, and the test is then skipped.
    if (feenableexcept(FE_OVERFLOW | FE_UNDERFLOW) == -1)
        GTEST_SKIP() << "this processor does not trap floating-point faults (arm64 among them)";
    ConvertTextsThatRaiseFlags();
    // The traps and flags are read before the traps are disabled, and the traps are disabled
    // before any assertion runs.
    const int enabled = fegetexcept();
    const int raised = std::fetestexcept(FE_ALL_EXCEPT);
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(enabled, FE_OVERFLOW | FE_UNDERFLOW);
    EXPECT_EQ(raised, 0);
}
#endif

}
