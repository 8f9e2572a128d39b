/*
 * Checks ReadWholeNumber against a table of texts, each giving the int32 it should yield, with -1
 * for any text it must reject. Every case runs as its own test named after the case. A failure
 * prints the case name and the text in quotes. The table covers blanks, signs, leading zeros, the
 * int32 limits, several hex prefixes and texts that are not whole numbers.
 */
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string_view>

namespace {

// One row of the table. The name becomes the test's name, so it must be unique and made only of
// letters, digits and underscores.
struct WholeNumberCase {
    const char* name;
    std::string_view text;
    int32_t expected;
};

// Found by argument lookup, so failure messages show the case name rather than the struct's raw
// bytes.
void PrintTo(const WholeNumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadWholeNumberTest : public testing::TestWithParam<WholeNumberCase> {};

TEST_P(ReadWholeNumberTest, GivesValueOrMinusOne)
{
    // The quotes make blanks at either end visible, and those blanks decide cases such as
    // TrailingBlank and BlanksOnly.
    EXPECT_EQ(ReadWholeNumber(GetParam().text), GetParam().expected) << "text: '" << GetParam().text << "'";
}

// Only spaces may lead, never a tab, and nothing may follow the number. Hex is read up to 32 bits,
// so $80000000 gives INT32_MIN while $100000000 is rejected. No sign may stand before a hex
// prefix.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadWholeNumberTest,
    testing::Values(
        WholeNumberCase{"LeadingBlank", " 12", 12},
        WholeNumberCase{"TrailingBlank", "12 ", -1},
        WholeNumberCase{"PlusSign", "+12", 12},
        WholeNumberCase{"MinusZero", "-0", 0},
        WholeNumberCase{"LeadingZeros", "007", 7},
        WholeNumberCase{"ManyLeadingZeros", "0000000000000000000000012", 12},
        WholeNumberCase{"Largest", "2147483647", 2147483647},
        WholeNumberCase{"AboveLargest", "2147483648", -1},
        WholeNumberCase{"Smallest", "-2147483648", INT32_MIN},
        WholeNumberCase{"BelowSmallest", "-2147483649", -1},
        WholeNumberCase{"FarBeyondSixtyFourBits", "99999999999999999999999", -1},
        WholeNumberCase{"DollarHex", "$1A", 26},
        WholeNumberCase{"SmallXHex", "x1A", 26},
        WholeNumberCase{"CapitalXHex", "X1a", 26},
        WholeNumberCase{"ZeroCapitalXHex", "0X1a", 26},
        WholeNumberCase{"ZeroSmallXHex", "0xff", 255},
        WholeNumberCase{"BlankBeforeHex", "  $10", 16},
        WholeNumberCase{"MinusBeforeHex", "-$1A", -1},
        WholeNumberCase{"PlusBeforeHex", "+0x1A", -1},
        WholeNumberCase{"HexAllOnes", "$FFFFFFFF", -1},
        WholeNumberCase{"HexLargestPositive", "$7FFFFFFF", 2147483647},
        WholeNumberCase{"HexTopBitOnly", "$80000000", INT32_MIN},
        WholeNumberCase{"HexThirtyThreeBits", "$100000000", -1},
        WholeNumberCase{"HexLeadingZerosAreFree", "$0000000000000001A", 26},
        WholeNumberCase{"HexBadDigit", "$1G", -1},
        WholeNumberCase{"HexTrailingBlank", "$1A ", -1},
        WholeNumberCase{"DecimalMark", "1.0", -1},
        WholeNumberCase{"Exponent", "1e2", -1},
        WholeNumberCase{"Empty", "", -1},
        WholeNumberCase{"BlanksOnly", "   ", -1},
        WholeNumberCase{"PlusAlone", "+", -1},
        WholeNumberCase{"MinusAlone", "-", -1},
        WholeNumberCase{"DollarAlone", "$", -1},
        WholeNumberCase{"ZeroXAlone", "0x", -1},
        WholeNumberCase{"TabBeforeDigits", "\t12", -1},
        WholeNumberCase{"Zero", "0", 0}),
    [](const testing::TestParamInfo<WholeNumberCase>& info) { return std::string(info.param.name); });

}
