/*
 * Checks the number formatters against fixed case tables and against the C library's printf, which
 * serves as the reference. FormatResult is held to "%6.3f". Its table pins exact binary ties that
 * round to even, sign handling, and values past 2^53 and 2^64. Randomised loops compare it with
 * snprintf under the "C" locale. FormatDecimal gets the same comparison with "%.*f" for each count
 * of decimals. Further tests cover the size of the result buffer, a decimal point written under a
 * comma locale, row numbers, the signed variant that drops a minus before zero, and p-values.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

namespace {

// One table row: name becomes the test's suffix through the naming lambda, value is the input and
// text the exact expected output.
struct FormatCase {
    const char* name;
    double value;
    std::string text;
};

// Lets gtest show a failing parameter by its name instead of dumping the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatResultTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultTest, WritesSixPointThreeF)
{
    EXPECT_EQ(FormatResult(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatResultTest,
    testing::Values(
        FormatCase{"TieGoesToEvenDown", 0.3125, " 0.312"},
        FormatCase{"TieGoesToEvenDownAgain", 0.0625, " 0.062"},
        FormatCase{"TieGoesToEvenUp", 0.1875, " 0.188"},
        FormatCase{"LargeTieDown", 562949953421311.0625, "562949953421311.062"},
        FormatCase{"LargeTieUp", 562949953421311.9375, "562949953421311.938"},
        FormatCase{"RoundsUp", 0.2208, " 0.221"},
        FormatCase{"One", 1.0, " 1.000"},
        FormatCase{"Negative", -0.5, "-0.500"},
        FormatCase{"TwoWholeDigits", 12.3456, "12.346"},
        FormatCase{"WiderThanSix", 123.4567, "123.457"},
        FormatCase{"CarryIntoWholePart", 9.9996, "10.000"},
        FormatCase{"Zero", 0.0, " 0.000"},
        FormatCase{"NegativeZero", -0.0, "-0.000"},
        FormatCase{"NegativeRoundsToZero", -0.0004, "-0.000"},
        FormatCase{"SmallestSubnormal", 4.9406564584124654e-324, " 0.000"},
        FormatCase{"LargestBelowTwoTo53", 9007199254740991.0, "9007199254740991.000"},
        FormatCase{"TwoTo53", 9007199254740992.0, "9007199254740992.000"},
        FormatCase{"TwoTo64", 18446744073709551616.0, "18446744073709551616.000"},
        FormatCase{"NegativeLarge", -1e20, "-100000000000000000000.000"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The reference text. 400 bytes hold "%6.3f" of any finite double: -DBL_MAX needs a minus, 309
// whole digits, a point, three decimals and the NUL.
std::string PrintfText(double value)
{
    char text[400];
    std::snprintf(text, sizeof text, "%6.3f", value);
    return text;
}

// The C library's "%6.3f" under the "C" locale is the reference: random doubles of every
// magnitude, plus sixteenths, where the exact ties lie.
TEST(FormatResultAgainstPrintf, AgreesOnRandomValuesAndTies)
{
    // printf matches the point that FormatResult writes only in the "C" numeric locale, so the
    // test stops at once if the runner changed it.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 200000; ++i) {
        // Reinterpreting 64 random bits spreads values over every exponent, so most are enormous
        // or tiny. Infinities and NaNs are skipped, leaving only finite inputs.
        double value = std::bit_cast<double>(random());
        if (!std::isfinite(value))
            continue;
        ASSERT_EQ(FormatResult(value), PrintfText(value)) << std::hexfloat << value;
    }
    for (int i = 0; i < 200000; ++i) {
        const int magnitude = static_cast<int>(random() % 60);
        // random() >> 11 leaves a 53-bit integer, exact in a double. Scaling by 2^(magnitude-60)
        // with magnitude 0..59 places it anywhere from below 2^-7 up to 2^52, where the three
        // decimals vary.
        const double value = std::ldexp(static_cast<double>(random() >> 11), magnitude - 60);
        ASSERT_EQ(FormatResult(value), PrintfText(value)) << std::hexfloat << value;
        // Shifting off 11 to 60 bits keeps the integer within 53 bits, so the division by 16 is
        // exact. An odd count of sixteenths, such as 3/16 = 0.1875, is an exact tie at the third
        // decimal. The value is negated so the sign path is exercised too.
        const double sixteenths = static_cast<double>(static_cast<int64_t>(random() >> (11 + magnitude % 50))) / 16;
        ASSERT_EQ(FormatResult(-sixteenths), PrintfText(-sixteenths)) << sixteenths;
    }
}

// The same reference for every number of decimals: random doubles of every magnitude, and the
// ties of each count of decimals (odd multiples of 2^-k, whose last bit decides the rounding).
TEST(FormatDecimalAgainstPrintf, AgreesForEveryNumberOfDecimals)
{
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 100000; ++i) {
        // decimals runs from 0 to FormatDecimalMaxDecimals inclusive.
        const int decimals = static_cast<int>(random() % (FormatDecimalMaxDecimals + 1));
        const int magnitude = static_cast<int>(random() % 140);
        // The scale 2^(magnitude-120) reaches from deep fractions up to 2^72, beyond the range
        // where a double holds every integer.
        const double value = std::ldexp(static_cast<double>(random() >> 11), magnitude - 120);
        // An odd integer below 2^24 times 2^-k (k from 1 to 12) has exactly k decimals ending in
        // 5, so rounding it to k-1 decimals is an exact tie. For example, 3 * 2^-2 = 0.75 to one
        // decimal lies halfway between 0.7 and 0.8.
        const double tie = std::ldexp(static_cast<double>((random() >> 40) | 1), -1 - static_cast<int>(random() % 12));
        for (const double v : {value, -value, tie, -tie}) {
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
            // FormatDecimal takes the decimal mark as an argument, so '.' matches the "C" locale's
            // printf.
            ASSERT_EQ(FormatDecimal(v, decimals, '.'), expected) << std::hexfloat << v << " to " << decimals;
        }
    }
}

TEST(FormatResultBuffer, HoldsTheLongestText)
{
    char text[FormatResultMaxLength];
    // -DBL_MAX gives the longest "%6.3f" text. The result is read by its returned length, so the
    // array needs no room for a terminating NUL.
    const std::size_t length = FormatResult(-DBL_MAX, text);
    ASSERT_LE(length, FormatResultMaxLength);
    EXPECT_EQ(std::string(text, length), PrintfText(-DBL_MAX));
}

// Under Danish regional settings the C library writes a decimal comma; the result text must not.
TEST(FormatResultLocale, WritesAPointUnderDanishSettings)
{
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // call. The locale is restored before any expectation runs, so a failure does not leave Danish
    // settings for later tests.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "da_DK.UTF-8") == nullptr)
        GTEST_SKIP() << "da_DK.UTF-8 is not installed";
    // Both texts are taken while the Danish locale is active. Checking printf's comma proves that
    // the locale really changed, so the point in the result is a real test.
    const std::string danishPrintf = PrintfText(2.5);
    const std::string result = FormatResult(2.5);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(danishPrintf, " 2,500");
    EXPECT_EQ(result, " 2.500");
}

struct RowNumberCase {
    const char* name;
    int32_t number;
    std::string text;
};

void PrintTo(const RowNumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatRowNumberTest : public testing::TestWithParam<RowNumberCase> {};

TEST_P(FormatRowNumberTest, WritesPercentI)
{
    // Like "%i": no padding, and both INT32_MAX and INT32_MIN come out in full.
    EXPECT_EQ(FormatRowNumber(GetParam().number), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatRowNumberTest,
    testing::Values(
        RowNumberCase{"Zero", 0, "0"},
        RowNumberCase{"One", 1, "1"},
        RowNumberCase{"NoPadding", 1234567, "1234567"},
        RowNumberCase{"Negative", -42, "-42"},
        RowNumberCase{"Largest", INT32_MAX, "2147483647"},
        RowNumberCase{"Smallest", INT32_MIN, "-2147483648"}),
    [](const testing::TestParamInfo<RowNumberCase>& info) { return std::string(info.param.name); });

}

namespace {

// What FormatResult does with a minus sign, and its signed sibling, which never writes a
// minus before a zero.
struct SignedCase {
    const char* name;
    double value;
    const char* result;
    // What FormatSignedResult writes. It equals result except that a value whose text rounds to
    // zero gets a blank in place of the minus.
    const char* signedResult;
};

class SignedFormat : public testing::TestWithParam<SignedCase> {};

TEST_P(SignedFormat, WritesTheSignOnlyBeforeANonZeroValue)
{
    EXPECT_EQ(FormatResult(GetParam().value), GetParam().result);
    EXPECT_EQ(FormatSignedResult(GetParam().value), GetParam().signedResult);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignedFormat,
    testing::Values(SignedCase{"Negative", -0.5, "-0.500", "-0.500"},
                    SignedCase{"NegativeBeyondTheWidth", -12.3456, "-12.346", "-12.346"},
                    SignedCase{"NegativeZero", -0.0, "-0.000", " 0.000"},
                    SignedCase{"TinyNegativeRoundsToZero", -0.0004, "-0.000", " 0.000"},
                    SignedCase{"HalfAThousandthTiesToEvenZero", -0.0005, "-0.001", "-0.001"},
                    SignedCase{"SmallestNegativeShown", -0.00051, "-0.001", "-0.001"},
                    SignedCase{"Positive", 0.6712, " 0.671", " 0.671"},
                    SignedCase{"HugeNegative", -1e20, "-100000000000000000000.000", "-100000000000000000000.000"}),
    [](const testing::TestParamInfo<SignedCase>& info) { return std::string(info.param.name); });

struct PCase {
    const char* name;
    double p;
    const char* text;
};

class PValueFormat : public testing::TestWithParam<PCase> {};

TEST_P(PValueFormat, ThreeSignificantDigits)
{
    // Three significant digits with trailing zeros kept. The plain-or-scientific choice follows
    // the rounded value: 0.00099951 rounds to 0.00100 and stays plain, while 0.000999 is written
    // 9.99e-04. 0.03125 = 1/32 is an exact tie and goes to the even 0.0312, and 0 gives "<1e-307".
    EXPECT_EQ(FormatPValue(GetParam().p), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PValueFormat,
    testing::Values(PCase{"PlainWithItsTrailingZero", 0.019049, "0.0190"}, PCase{"One", 1.0, "1.00"},
                    PCase{"RoundsUpToOne", 0.99951, "1.00"}, PCase{"Half", 0.5, "0.500"},
                    PCase{"OneThousandth", 0.001, "0.00100"}, PCase{"RoundsUpToOneThousandth", 0.00099951, "0.00100"},
                    PCase{"JustBelowOneThousandth", 0.000999, "9.99e-04"},
                    PCase{"Scientific", 2.3145e-07, "2.31e-07"}, PCase{"TiesToEven", 0.03125, "0.0312"},
                    PCase{"Tiny", 8.39e-97, "8.39e-97"}, PCase{"Subnormal", 4.9406564584124654e-324, "4.94e-324"},
                    PCase{"BelowTheSmallestDouble", 0.0, "<1e-307"}),
    [](const testing::TestParamInfo<PCase>& info) { return std::string(info.param.name); });

}  // namespace
