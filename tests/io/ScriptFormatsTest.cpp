/*
 * Tests the script export layer. ScriptNumber turns a table cell into a number for a script.
 * AppendScriptLine joins cells into one line by tabs or commas, quoting CSV cells as needed.
 * WriteScriptFile writes a header line of column names and then one line per data set, for the
 * chosen columns only. The file tests build small FakeTables, write them to a TempDir and compare
 * the exact bytes.
 */
#include "io/ScriptFormats.h"

#include "tests/io/FakeTable.h"
#include "tests/io/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A cell's text as the table holds it, the user's decimal separator, and the text expected in the
// script.
struct NumberCase {
    const char* name;
    const char* text;
    char separator;
    const char* written;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ScriptNumberTest, TrimmedAndWithAPoint)
{
    EXPECT_EQ(ScriptNumber(GetParam().text, GetParam().separator), GetParam().written);
}

// From the cases: leading blanks go. A comma becomes a point only when ',' is the separator, so
// "2,5" under '.' is kept. Hex and plain text pass unchanged, and a blanks-only cell becomes
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptNumberTest,
    ::testing::Values(NumberCase{"PaddedResult", " 0.182", '.', "0.182"},
                      NumberCase{"PaddedResultUnderComma", " 0.182", ',', "0.182"},
                      NumberCase{"NegativeResult", "-0.500", '.', "-0.500"},
                      NumberCase{"DecimalCommaBecomesPoint", "2,5", ',', "2.5"},
                      NumberCase{"CommaWhereThePointIsTheSeparatorStays", "2,5", '.', "2,5"},
                      NumberCase{"WholeNumber", "10", ',', "10"},
                      NumberCase{"HexWholeNumberAsItStands", "$1A", ',', "$1A"},
                      NumberCase{"TextAsItStands", "x", ',', "x"},
                      NumberCase{"EmptyStaysEmpty", "", ',', ""},
                      NumberCase{"BlanksOnlyBecomeEmpty", "   ", '.', ""}),
    [](const auto& info) { return std::string(info.param.name); });

// AppendScriptLine appends to its string, so each call gets a fresh empty one to show exactly one
// line.
std::string Line(const std::vector<std::string>& fields, ScriptFormat format)
{
    std::string out;
    AppendScriptLine(out, fields, format);
    return out;
}

TEST(ScriptLineTest, TabsOrCommasAndOneLineFeed)
{
    // No separator after the last cell, and each line ends in a single "\n", unlike the result
    // file's "\r\n".
    EXPECT_EQ(Line({"10", "10", "2", "0.182", "0.222"}, ScriptFormat::Tsv), "10\t10\t2\t0.182\t0.222\n");
    EXPECT_EQ(Line({"10", "10", "2", "0.182", "0.222"}, ScriptFormat::Csv), "10,10,2,0.182,0.222\n");
    // Empty cells give adjacent commas, with nothing between them.
    EXPECT_EQ(Line({"5", "5", "x", "", ""}, ScriptFormat::Csv), "5,5,x,,\n");
}

TEST(ScriptLineTest, CsvQuotesAsRfc4180Does)
{
    // Cells holding a comma, a quote or a carriage return are quoted, with inner quotes doubled;
    // "plain" stays bare.
    EXPECT_EQ(Line({"2,5", "say \"hi\"", "plain", "a\rb"}, ScriptFormat::Csv),
              "\"2,5\",\"say \"\"hi\"\"\",plain,\"a\rb\"\n");
    // Tab-separated cells are never quoted: no cell can hold a tab or a line break.
    EXPECT_EQ(Line({"2,5", "say \"hi\""}, ScriptFormat::Tsv), "2,5\tsay \"hi\"\n");
}

// Two data sets: the first fills all six columns, and the second only columns 1 to 3, leaving 4
// and 5 empty.
TEST(ScriptFileTest, HeaderThenRowsInTheColumnsGiven)
{
    TempDir dir;
    FakeTable table;
    int32_t row = table.BeginDataSet();
    for (int col = 0; col < 6; ++col)
        table.SetCell(col, row, FakeTable::Row{"", "10", "10", "2,5", " 0.238", " 0.312"}[col]);
    table.EndDataSet();
    row = table.BeginDataSet();
    table.SetCell(1, row, "5");
    table.SetCell(2, row, "5");
    table.SetCell(3, row, "x");
    table.EndDataSet();

    // Columns 1 to 5 as numbers; column 0 is not chosen, so the header starts at n1.
    const std::vector<ScriptColumn> columns = {{1, ScriptCell::Number}, {2, ScriptCell::Number},
                                               {3, ScriptCell::Number}, {4, ScriptCell::Number},
                                               {5, ScriptCell::Number}};
    const auto tsv = dir.Path() / "out.tsv";
    // With ',' as separator, "2,5" becomes "2.5" and " 0.238" loses its blank.
    WriteScriptFile(tsv, table, columns, ScriptFormat::Tsv, ',');
    EXPECT_EQ(ReadBytes(tsv), "n1\tn2\tt\teta_squared\tf_squared\n10\t10\t2.5\t0.238\t0.312\n5\t5\tx\t\t\n");
    const auto csv = dir.Path() / "out.csv";
    WriteScriptFile(csv, table, columns, ScriptFormat::Csv, ',');
    EXPECT_EQ(ReadBytes(csv), "n1,n2,t,eta_squared,f_squared\n10,10,2.5,0.238,0.312\n5,5,x,,\n");
}

TEST(ScriptFileTest, TextColumnsStandAsTheyAre)
{
    TempDir dir;
    FakeTable table;
    const int32_t row = table.BeginDataSet();
    table.SetCell(0, row, " 7 ");
    table.EndDataSet();
    const auto out = dir.Path() / "out.tsv";
    // A Text column keeps its blanks and is headed "Nummer".
    WriteScriptFile(out, table, {{0, ScriptCell::Text}}, ScriptFormat::Tsv, '.');
    EXPECT_EQ(ReadBytes(out), "Nummer\n 7 \n");
}

TEST(ScriptFileTest, AFolderInTheWayIsReportedAndLeftAlone)
{
    TempDir dir;
    FakeTable table;
    std::filesystem::create_directory(dir.Path() / "taken");
    // The target is a folder, so the save must throw and leave the folder standing.
    EXPECT_THROW(WriteScriptFile(dir.Path() / "taken", table, {{1, ScriptCell::Number}}, ScriptFormat::Csv, '.'),
                 EFileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken"));
}

}  // namespace
