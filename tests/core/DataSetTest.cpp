/*
 * Tests ReadDataSet, which reads one data set's n1, n2 and t texts with the decimal mark it is
 * handed, and the table and dialog validity rules applied to what it read. Each DataSetCase gives
 * the texts, the mark, the expected sizes, whether t was read and both rules' verdicts. Two
 * further tests check that the user's decimal setting never reaches the parsers and that a t of
 * minus zero keeps its sign.
 */
#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "tests/core/ExtendedPrinting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace {

struct DataSetCase {
    const char* name;
    char separator;
    std::string_view n1, n2, t;
    // A size that is not a 32-bit whole number, whether it is text like abc or too large like
    // 2147483648, is expected back as -1.
    int32_t expectedN1, expectedN2;
    bool tRead;
    bool validByTable, validByDialog;
};

void PrintTo(const DataSetCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadDataSetTest : public testing::TestWithParam<DataSetCase> {};

TEST_P(ReadDataSetTest, ReadsAllThreeAndAppliesBothRules)
{
    const DataSetCase& c = GetParam();
    const DataSetNumbers numbers = ReadDataSet(c.n1, c.n2, c.t, c.separator);
    EXPECT_EQ(numbers.n1, c.expectedN1);
    EXPECT_EQ(numbers.n2, c.expectedN2);
    EXPECT_EQ(numbers.tRead, c.tRead);
    EXPECT_EQ(ValidByTableRule(numbers), c.validByTable);
    EXPECT_EQ(ValidByDialogRule(numbers), c.validByDialog);
    EXPECT_EQ(numbers.decimalMark, c.separator) << "the numbers keep the mark they were read with";
}

// By these cases the table rule wants both sizes above zero, while the dialog rule also accepts
// zero. Both rules reject a negative size and an unread t. A t beyond double but within the
// extended range still counts as read.
INSTANTIATE_TEST_SUITE_P(
    DataSets, ReadDataSetTest,
    testing::Values(
        DataSetCase{"Ordinary", '.', "10", "12", "2.5", 10, 12, true, true, true},
        DataSetCase{"ZeroN1OnlyForTheDialog", '.', "0", "1", "2", 0, 1, true, false, true},
        DataSetCase{"ZeroN2OnlyForTheDialog", '.', "1", "0", "2", 1, 0, true, false, true},
        DataSetCase{"NegativeN1", '.', "-3", "5", "2", -3, 5, true, false, false},
        DataSetCase{"N1BeyondWholeNumbers", '.', "2147483648", "1", "2", -1, 1, true, false, false},
        DataSetCase{"LaterTextsReadAfterAFailure", '.', "abc", "7", "1e400", -1, 7, true, false, false},
        DataSetCase{"ZeroN1WithTBeyondDouble", '.', "0", "5", "1e400", 0, 5, true, false, true},
        DataSetCase{"TBeyondDoubleCountsAsRead", '.', "1", "1", "1e400", 1, 1, true, true, true},
        DataSetCase{"TBeyondExtended", '.', "1", "1", "1e4999", 1, 1, false, false, false},
        DataSetCase{"TEmpty", '.', "1", "1", "", 1, 1, false, false, false},
        DataSetCase{"CommaWhilePointIsSeparator", '.', "10", "12", "2,5", 10, 12, false, false, false},
        DataSetCase{"CommaSeparator", ',', "10", "12", "2,5", 10, 12, true, true, true},
        DataSetCase{"PointWhileCommaIsSeparator", ',', "10", "12", "2.5", 10, 12, false, false, false}),
    [](const testing::TestParamInfo<DataSetCase>& info) { return std::string(info.param.name); });

TEST(DecimalSeparator, IsAPointUntilSetAndReadsNothingItself)
{
    EXPECT_EQ(DecimalSeparator(), '.');
    SetDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    // The parsers take their mark as an argument; the user's setting does not reach them.
    EXPECT_EQ(ReadDecimal("2.5", '.'), Extended::FromDouble(2.5));
    EXPECT_EQ(ReadDataSet("10", "12", "2.5", '.').t, Extended::FromDouble(2.5));
    EXPECT_THROW(ReadDecimal("2,5", '.'), EConvertError);
    // Restores the point for the tests that follow. The comma read after it still works because
    // the mark is passed in, not taken from the setting.
    SetDecimalSeparator('.');
    EXPECT_EQ(ReadDecimal("2,5", ','), Extended::FromDouble(2.5));
}

TEST(DecimalSeparator, MinusZeroIsReadAsNegativeZero)
{
    const DataSetNumbers numbers = ReadDataSet("3", "3", " -0 ", '.');
    ASSERT_TRUE(numbers.tRead);
    // Zero and minus zero compare equal, so the sign is checked on its own.
    EXPECT_EQ(numbers.t, Extended());
    EXPECT_TRUE(numbers.t.SignBit());
}

}
