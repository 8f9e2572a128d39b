#include "core/EffectSizes.h"
#include "core/RowOrigins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(RowOrigins, ARowIsCurrentFromItsComputationUntilItChanges)
{
    RowOrigins origins;
    EXPECT_EQ(origins.State(3), RowState::NoResults);
    origins.Changed(3);
    EXPECT_EQ(origins.State(3), RowState::NoResults) << "a row without results cannot go out of date";

    origins.Computed(3, RowInputs{10, 12, 2.5L});
    EXPECT_EQ(origins.State(3), RowState::Current);
    EXPECT_EQ(origins.State(2), RowState::NoResults);
    origins.Changed(3);
    EXPECT_EQ(origins.State(3), RowState::Stale);
    EXPECT_FALSE(origins.CurrentResults(3));
    ASSERT_TRUE(origins.Inputs(3)) << "a stale row keeps the inputs of its results";
    EXPECT_EQ(origins.Inputs(3)->t, 2.5L);
    origins.Confirmed(3);
    EXPECT_EQ(origins.State(3), RowState::Current);
}

TEST(RowOrigins, KeepsTheExtendedValueBitForBit)
{
    RowOrigins origins;
    for (const long double t : {0.1L, -0.0L, std::numeric_limits<long double>::denorm_min(), 1e4000L,
                                std::nextafter(2.5L, 3.0L)}) {
        origins.Computed(1, RowInputs{2147483647, -5, t});
        const RowInputs inputs = *origins.Inputs(1);
        EXPECT_EQ(std::memcmp(&inputs.t, &t, 10), 0) << static_cast<double>(t);
        EXPECT_EQ(inputs.n1, 2147483647);
        EXPECT_EQ(inputs.n2, -5);
    }
}

TEST(RowOrigins, ResultsComeFromTheStoredInputsExactly)
{
    RowOrigins origins;
    origins.Computed(1, RowInputs{23, 31, 2.417L});
    const auto values = origins.CurrentResults(1);
    ASSERT_TRUE(values);
    const double eta = ComputeEffectSizes::EtaSquaredStep(23, 31, 2.417L);
    EXPECT_EQ(values->etaSquared, eta);
    EXPECT_EQ(values->fSquared, ComputeEffectSizes::FSquaredStep(eta));
    // A computation that faults gives nothing rather than a fault.
    EXPECT_FALSE(ResultsOf(RowInputs{1, 1, 0}));
}

TEST(RowOrigins, TruncateSaveAndRestore)
{
    RowOrigins origins;
    origins.Computed(1, RowInputs{10, 10, 2});
    origins.Computed(5, RowInputs{12, 14, -3});
    origins.Changed(5);
    const RowOrigins::Saved saved = origins.Save(5);
    origins.Truncate(2);
    EXPECT_EQ(origins.State(5), RowState::NoResults);
    EXPECT_EQ(origins.State(1), RowState::Current);
    origins.Restore(5, saved);
    EXPECT_EQ(origins.State(5), RowState::Stale);
    EXPECT_EQ(origins.Inputs(5)->t, -3);
}

}  // namespace
