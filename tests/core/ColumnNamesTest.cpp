/*
 * Checks how ColumnsNamedBy maps a header line's fields to the table's columns. A line that does
 * not name n1, n2 and t gives no mapping. Otherwise each field gets a column or Left, and at most
 * one field becomes the label. Each NamingCase holds a line and the mapping it should give, and
 * one parameterized test checks every case, with each run named after its case.
 */
#include "core/ColumnNames.h"
#include "core/TableColumns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Marks a field that goes to no column; the cases expect it for unknown, computed and repeated
// fields.
constexpr int Left = -1;
using namespace TableColumn;

struct NamingCase {
    const char* name;
    std::vector<std::string_view> line;
    bool names;               // the line names n1, n2 and t
    std::vector<int> columns;  // where each field goes
    // Index of the field mapped to Number, or -1 when no field is.
    int labelField;
};

void PrintTo(const NamingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColumnNaming : public ::testing::TestWithParam<NamingCase> {};

TEST_P(ColumnNaming, SendsEachFieldToTheColumnItNames)
{
    const NamingCase& c = GetParam();
    const std::optional<NamedColumns> named = ColumnsNamedBy(c.line);
    // ASSERT stops the test here on a wrong verdict, so the mapping is read only when both the
    // result and the case have one.
    ASSERT_EQ(named.has_value(), c.names);
    if (!named)
        return;
    EXPECT_EQ(named->columns, c.columns);
    EXPECT_EQ(named->labelField, c.labelField);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ColumnNaming,
    ::testing::Values(
        NamingCase{"TheThreeInputsInTheTablesOrder", {"n1", "n2", "t"}, true, {N1, N2, T}, -1},
        NamingCase{"AnyOrderAndCaseWithBlanks", {" T", "N2 ", "n1"}, true, {T, N2, N1}, -1},
        NamingCase{"ALabelColumnFirst", {"Studie", "n1", "n2", "t"}, true, {Number, N1, N2, T}, 0},
        NamingCase{"ALabelColumnLast", {"n1", "n2", "t", "Studie"}, true, {N1, N2, T, Number}, 3},
        NamingCase{"OnlyTheFirstUnknownColumnIsTheLabel", {"Studie", "År", "n1", "n2", "t"}, true,
                   {Number, Left, N1, N2, T}, 0},
        NamingCase{"NummerIsTheLabelWhereverItStands", {"Studie", "n1", "n2", "t", "nummer"}, true,
                   {Left, N1, N2, T, Number}, 4},
        // A block copied with its headers, or a saved result file with its leading tab.
        NamingCase{"ComputedColumnsAreLeftOut",
                   {"", "Nummer", "n1", "n2", "t", "eta_squared", "f_squared", "d 95% nedre", "p"}, true,
                   {Left, Number, N1, N2, T, Left, Left, Left, Left}, 1},
        NamingCase{"AnUnnamedFirstColumnIsTheLabel", {"", "n1", "n2", "t"}, true, {Number, N1, N2, T}, 0},
        NamingCase{"ATwiceNamedColumnTakesTheFirst", {"n1", "n2", "t", "t"}, true, {N1, N2, T, Left}, -1},
        NamingCase{"NumbersAreNoNames", {"10", "12", "2.5"}, false, {}, -1},
        NamingCase{"AnInputMissing", {"Studie", "n1", "t"}, false, {}, -1},
        NamingCase{"NamesThatOnlyResembleThem", {"n1", "n 2", "t-værdi"}, false, {}, -1},
        NamingCase{"AnEmptyLine", {}, false, {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
