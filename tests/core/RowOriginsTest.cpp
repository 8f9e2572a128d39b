#include "core/EffectSizes.h"
#include "core/RowOrigins.h"
#include "tests/core/ExtendedPrinting.h"

#include <gtest/gtest.h>


namespace {

Extended X(double value)
{
    return Extended::FromDouble(value);
}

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
    EXPECT_FALSE(origins.CurrentResults(3));
    ASSERT_TRUE(origins.Inputs(3)) << "a stale row keeps the inputs of its results";
    EXPECT_EQ(origins.Inputs(3)->t, X(2.5));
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
        origins.Computed(1, RowInputs{2147483647, -5, t});
        const RowInputs inputs = *origins.Inputs(1);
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
    origins.Truncate(2);
    EXPECT_EQ(origins.State(5), RowState::NoResults);
    EXPECT_EQ(origins.State(1), RowState::Current);
    origins.Restore(5, saved);
    EXPECT_EQ(origins.State(5), RowState::Stale);
    EXPECT_EQ(origins.Inputs(5)->t, X(-3));
}

}  // namespace
