/*
 * Checks RowOrigins, which keeps for each table row the inputs its results came from and whether
 * those results are missing, current or stale. Computed stores inputs and makes a row current,
 * Changed makes a current row stale, and Confirmed makes it current again. Truncate clears rows
 * from an index on, and Save and Restore carry one row across a truncation. Between RecordChanges
 * and TakeChanges, changes that alter records are gathered into a Changes object, and applying
 * that object repeatedly moves the rows back and forth between the two recorded states.
 */
#include "core/EffectSizes.h"
#include "core/RowOrigins.h"
#include "tests/core/ExtendedPrinting.h"
#include "tests/core/ExtendedValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>


namespace {

TEST(RowOrigins, ARowIsCurrentFromItsComputationUntilItChanges)
{
    RowOrigins origins;
    EXPECT_EQ(origins.State(3), RowState::NoResults);
    origins.Changed(3);
    EXPECT_EQ(origins.State(3), RowState::NoResults) << "a row without results cannot go out of date";

    origins.Computed(3, RowInputs{10, 12, X(2.5)});
    EXPECT_EQ(origins.State(3), RowState::Current);
    EXPECT_EQ(origins.State(2), RowState::NoResults);
    origins.Changed(3);
    EXPECT_EQ(origins.State(3), RowState::Stale);
    // A stale row gives no current results even though it still holds its inputs.
    EXPECT_FALSE(origins.CurrentResults(3));
    ASSERT_TRUE(origins.Inputs(3)) << "a stale row keeps the inputs of its results";
    EXPECT_EQ(origins.Inputs(3)->t, X(2.5));
    // Returns the stale row to Current with the inputs it already had.
    origins.Confirmed(3);
    EXPECT_EQ(origins.State(3), RowState::Current);
}

TEST(RowOrigins, KeepsTheExtendedValueBitForBit)
{
    RowOrigins origins;
    // 0.1, -0, the smallest subnormal, 1e4000 and the value after 2.5.
    for (const Extended t : {Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD), -Extended(), Extended::FromBits(0, 1),
                             Extended::FromBits(0x73E6, 0xD1BA8323FE558C61),
                             Extended::FromBits(0x4000, 0xA000000000000001)}) {
        // The counts come back unchanged, even the int32 maximum and a negative one.
        origins.Computed(1, RowInputs{2147483647, -5, t});
        const RowInputs inputs = *origins.Inputs(1);
        // Sign with exponent and significand are compared separately rather than by value, so -0
        // must come back as -0 and every significand bit must survive.
        EXPECT_EQ(inputs.t.SignAndExponent(), t.SignAndExponent()) << testing::PrintToString(t);
        EXPECT_EQ(inputs.t.Significand(), t.Significand()) << testing::PrintToString(t);
        EXPECT_EQ(inputs.n1, 2147483647);
        EXPECT_EQ(inputs.n2, -5);
    }
}

TEST(RowOrigins, ResultsComeFromTheStoredInputsExactly)
{
    RowOrigins origins;
    const Extended t = ReadDecimal("2.417", '.');
    origins.Computed(1, RowInputs{23, 31, t});
    const auto values = origins.CurrentResults(1);
    ASSERT_TRUE(values);
    // Both sides apply the same steps to the same Extended t, so exact equality is expected, not
    // closeness.
    const double eta = ComputeEffectSizes::EtaSquaredStep(23, 31, t);
    EXPECT_EQ(values->etaSquared, eta);
    EXPECT_EQ(values->fSquared, ComputeEffectSizes::FSquaredStep(eta));
    // A computation that faults gives nothing rather than a fault.
    EXPECT_FALSE(ResultsOf(RowInputs{1, 1, Extended()}));
}

TEST(RowOrigins, TruncateSaveAndRestore)
{
    RowOrigins origins;
    origins.Computed(1, RowInputs{10, 10, X(2)});
    origins.Computed(5, RowInputs{12, 14, X(-3)});
    origins.Changed(5);
    const RowOrigins::Saved saved = origins.Save(5);
    // Truncate(2) clears row 5 but leaves row 1, which lies below 2.
    origins.Truncate(2);
    EXPECT_EQ(origins.State(5), RowState::NoResults);
    EXPECT_EQ(origins.State(1), RowState::Current);
    // Restore brings back the stale state as well as the inputs.
    origins.Restore(5, saved);
    EXPECT_EQ(origins.State(5), RowState::Stale);
    EXPECT_EQ(origins.Inputs(5)->t, X(-3));
}

// What the records of a table of rows say: state and inputs, row by row.
std::vector<std::string> Records(const RowOrigins& origins)
{
    std::vector<std::string> records;
    for (int row = 0; row < origins.Size(); ++row) {
        const std::optional<RowInputs> inputs = origins.Inputs(row);
        // Each record is the state as a number, then n1, n2, t and the decimal mark. A row without
        // inputs in state 0 gives "0 ", which the loop below trims from the end.
        records.push_back(std::to_string(static_cast<int>(origins.State(row))) + " " +
                          (inputs ? std::to_string(inputs->n1) + " " + std::to_string(inputs->n2) + " " +
                                        testing::PrintToString(inputs->t) + " " + inputs->decimalMark
                                  : std::string()));
    }
    // Rows without results at the end say nothing that a shorter table does not.
    while (!records.empty() && records.back() == "0 ")
        records.pop_back();
    return records;
}

struct OriginsChange {
    const char* name;
    std::function<void(RowOrigins&)> change;
};

void PrintTo(const OriginsChange& c, std::ostream* os)
{
    *os << c.name;
}

class RowOriginsChange : public ::testing::TestWithParam<OriginsChange> {};

// Whatever changed, taking it back gives the records it started from and making it again the
// records it left, as often as the user goes back and forth.
TEST_P(RowOriginsChange, TakingBackAndMakingAgainGivesBothRecordsExactly)
{
    // Rows 1, 4, …, 2998 get results, 1000 rows in all, with t = row / 8 and an alternating
    // decimal mark: row 1 gets ',' and row 4 gets '.'.
    RowOrigins origins;
    for (int row = 1; row < 3000; row += 3)
        origins.Computed(row, RowInputs{row, 7, X(row / 8.0), row % 2 ? ',' : '.'});
    // Row 4 goes stale, so the starting records hold all three states.
    origins.Changed(4);
    const auto before = Records(origins);

    // Recording starts after the setup, so the Changes hold only what the case's lambda does.
    origins.RecordChanges();
    GetParam().change(origins);
    std::unique_ptr<RowOrigins::Changes> changes = origins.TakeChanges();
    ASSERT_TRUE(changes);
    const auto after = Records(origins);
    // A change that left the records as they were would let the rounds below pass without testing
    // anything.
    ASSERT_NE(after, before);

    for (int round = 0; round < 3; ++round) {
        // The same Changes object is applied each time: the first application takes the change
        // back, and the next one makes it again.
        origins.ApplyChanges(*changes);
        ASSERT_EQ(Records(origins), before) << "round " << round;
        origins.ApplyChanges(*changes);
        ASSERT_EQ(Records(origins), after) << "round " << round;
    }
    EXPECT_FALSE(origins.TakeChanges()) << "taking back and making again is not itself recorded";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RowOriginsChange,
    ::testing::Values(
        OriginsChange{"ARowEditedThenComputedAgain",
                      [](RowOrigins& o) {
                          // Row 7 had results and ends stale with the new inputs 1 and 2. Taking
                          // the change back must restore both its old inputs and its old state.
                          o.Changed(7);
                          o.Computed(7, RowInputs{1, 2, X(3)});
                          o.Changed(7);
                      }},
        OriginsChange{"RowsAddedPastTheEnd", [](RowOrigins& o) { o.Computed(5000, RowInputs{9, 9, X(1)}); }},
        OriginsChange{"TheTableCleared", [](RowOrigins& o) { o.Truncate(1); }},
        OriginsChange{"AStaleRowConfirmedAndARestoredOne",
                      [](RowOrigins& o) {
                          o.Confirmed(4);
                          // Row 10 had results and is given a default Saved in their place.
                          o.Restore(10, RowOrigins::Saved{});
                      }},
        OriginsChange{"CutAfterEditsThenLoadedAgain",
                      [](RowOrigins& o) {
                          // Rows are added past the end, then cut together with older ones, and
                          // row 2600 is added and cut within the same recording. The net change is
                          // row 10 stale and every row from 2000 up gone except 2999, which ends
                          // current.
                          o.Computed(3000, RowInputs{5, 5, X(5)});
                          o.Changed(2800);
                          o.Changed(10);
                          o.Truncate(2500);
                          o.Computed(2600, RowInputs{6, 6, X(6)});
                          o.Truncate(2000);
                          o.Computed(2999, RowInputs{7, 7, X(7)});
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RowOrigins, NothingIsRecordedBeforeRecordingStartsNorAChangeThatChangesNothing)
{
    RowOrigins origins;
    origins.Computed(1, RowInputs{10, 10, X(2)});
    EXPECT_FALSE(origins.TakeChanges());
    // No call after this alters a record. Row 1 is already current, row 2 has no results that
    // could go stale, and Truncate(5) starts past row 1, the last row holding anything.
    origins.RecordChanges();
    origins.Confirmed(1);
    origins.Changed(2);
    origins.Truncate(5);
    EXPECT_FALSE(origins.TakeChanges());
}

}  // namespace
