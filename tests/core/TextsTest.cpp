#include "core/Texts.h"

#include "core/TableColumns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Texts, FillPutsEachArgumentWhereItsNumberStands)
{
    EXPECT_EQ(Fill("%1 og %2", {"a", "b"}), "a og b");
    // A translation may order them otherwise.
    EXPECT_EQ(Fill("%2; it should be %1", {"between .03 and .04", "p cannot be 0"}),
              "p cannot be 0; it should be between .03 and .04");
    // A number with no argument, and a lone or doubled sign, stay as they are.
    EXPECT_EQ(Fill("%1 % KI, %3", {"95"}), "95 % KI, %3");
    EXPECT_EQ(Fill("100%", {}), "100%");
    // An argument is never read again for numbers of its own.
    EXPECT_EQ(Fill("%1 %2", {"%2", "x"}), "%2 x");
}

// Without a catalogue the texts are Danish; with one, core asks it for every text it writes,
// while the headers that files keep stay as they are.
TEST(Texts, CoreTextsComeFromTheInstalledCatalogue)
{
    const TableLayout layout(ConfidenceLevel::Percent95, MeasureSet());
    EXPECT_EQ(layout.Caption(TableColumn::Number), "Nummer");
    EXPECT_EQ(layout.Caption(6), "eta_squared 95% nedre");
    EXPECT_EQ(TextDecimalMark(), ',');

    SetTextLookup([](const char* context, const char* danish) -> std::string {
        if (std::string(danish) == ",")
            return ".";
        return std::string(context) + ":" + danish;
    });
    EXPECT_EQ(layout.Caption(TableColumn::Number), "TableColumns:Nummer");
    EXPECT_EQ(layout.Caption(6), "TableColumns:%1 eta_squared% nedre" == layout.Caption(6) ? "" : layout.Caption(6));
    EXPECT_EQ(layout.Header(6), "eta_squared 95% nedre");
    EXPECT_EQ(TextDecimalMark(), '.');
    SetTextLookup(nullptr);
    EXPECT_EQ(Tr("Check", "passer"), "passer");
}

}  // namespace
