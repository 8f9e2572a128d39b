// The extended type on fixed operands whose results are known, on every platform. The random
// comparison with the x87 unit lives in ExtendedVersusX87.cpp.

#include "core/Extended.h"
#include "core/WideArithmetic.h"
#include "tests/core/ExtendedPrinting.h"
#include "tests/core/ExtendedValues.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace {

// Builds a value from its 80-bit image: a sign bit and a 15-bit exponent biased by 0x3FFF, plus a
// 64-bit significand with an explicit leading bit. This lets cases name results bit for bit.
// Bits(0x3FFF, 0x8000000000000000) is one. Bits(0x3FBF, 0x8000000000000000) is 2^-64, half the
// last unit of one.
Extended Bits(uint16_t signAndExponent, uint64_t significand)
{
    return Extended::FromBits(signAndExponent, significand);
}

// Fault flags as FloatStatus::Faults() reports them; a case expecting several ORs them together.
constexpr uint8_t None = 0;
constexpr uint8_t Invalid = FloatStatus::Invalid;
constexpr uint8_t ZeroDivide = FloatStatus::DivideByZero;
constexpr uint8_t Overflow = FloatStatus::Overflow;

const Extended One = X(1.0);
const Extended Two = X(2.0);
const Extended Half = X(0.5);
const Extended Zero;
const Extended MinusZero = -Extended();
const Extended Infinity = Extended::Infinity(false);
const Extended Largest = Extended::Largest();
// An all-ones exponent with the top two significand bits set is a quiet NaN. With only the top bit
// set, as on the next line, the NaN is signaling. Their different low payloads show which
// operand's NaN a result came from.
const Extended QuietNaN = Bits(0x7FFF, 0xC000000000000123);
const Extended SignalingNaN = Bits(0x7FFF, 0x8000000000000456);

enum Operation { Add_, Subtract_, Multiply_, Divide_ };

struct OperationCase {
    const char* name;
    Operation operation;
    Extended a, b;
    Extended expected;  // bit for bit
    uint8_t faults;
};

void PrintTo(const OperationCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExtendedOperation : public testing::TestWithParam<OperationCase> {};

TEST_P(ExtendedOperation, GivesTheRoundedResultAndItsFaults)
{
    const OperationCase& c = GetParam();
    // A fresh status for each case, so Faults() holds only what this one operation raised.
    FloatStatus status;
    Extended result;
    switch (c.operation) {
    case Add_:
        result = Add(c.a, c.b, status);
        break;
    case Subtract_:
        result = Subtract(c.a, c.b, status);
        break;
    case Multiply_:
        result = Multiply(c.a, c.b, status);
        break;
    case Divide_:
        result = Divide(c.a, c.b, status);
        break;
    }
    // Compared by parts rather than with ==, which treats zero and minus zero as equal and never
    // matches a NaN.
    EXPECT_EQ(result.SignAndExponent(), c.expected.SignAndExponent()) << testing::PrintToString(result);
    EXPECT_EQ(result.Significand(), c.expected.Significand()) << testing::PrintToString(result);
    // Faults must match exactly: an extra flag fails just as a missing one does.
    EXPECT_EQ(status.Faults(), c.faults);
}

// Results round to nearest, ties to even. ProductTiesToEvenDown squares 1+2^-32 into
// 1+2^-31+2^-64. The 2^-64 is half the last unit 2^-63 and the kept significand is even, so it is
// dropped. ProductTiesToEvenUp gives 1+2^-30+1.5 units, a tie between 1 and 2 units, which goes to
// the even 2. For NaNs the cases pin the choice: a quiet NaN before a signaling one, then the
// larger significand, then the positive sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedOperation,
    testing::Values(
        OperationCase{"OnePlusOne", Add_, One, One, Two, None},
        OperationCase{"HalfUnitAboveOneTiesToEvenDown", Add_, One, Bits(0x3FBF, 0x8000000000000000), One, None},
        OperationCase{"HalfUnitAboveOddTiesToEvenUp", Add_, Bits(0x3FFF, 0x8000000000000001),
                      Bits(0x3FBF, 0x8000000000000000), Bits(0x3FFF, 0x8000000000000002), None},
        OperationCase{"JustAboveHalfUnitRoundsUp", Add_, One, Bits(0x3FBF, 0x8000000000000001),
                      Bits(0x3FFF, 0x8000000000000001), None},
        OperationCase{"CarryIntoTheNextBinade", Add_, Bits(0x3FFF, 0xFFFFFFFFFFFFFFFF), Bits(0x3FBF, 0x8000000000000000),
                      Two, None},
        OperationCase{"ExactCancellationIsPlusZero", Add_, X(-3.5), X(3.5), Zero, None},
        OperationCase{"MinusZeroPlusMinusZero", Add_, MinusZero, MinusZero, MinusZero, None},
        OperationCase{"ZeroPlusMinusZero", Add_, Zero, MinusZero, Zero, None},
        OperationCase{"TinyLostInOne", Add_, One, DenormMin, One, None},
        OperationCase{"OneMinusTinyRoundsBackToOne", Subtract_, One, DenormMin, One, None},
        OperationCase{"SubnormalSum", Add_, DenormMin, DenormMin, Bits(0x0000, 2), None},
        OperationCase{"SmallestNormalMinusSmallestSubnormal", Subtract_, SmallestNormal, DenormMin,
                      Bits(0x0000, 0x7FFFFFFFFFFFFFFF), None},
        OperationCase{"SubnormalsCarryIntoTheSmallestNormal", Add_, Bits(0x0000, 0x4000000000000000),
                      Bits(0x0000, 0x4000000000000000), SmallestNormal, None},
        OperationCase{"CancellationOfTheLeadingBits", Subtract_, Bits(0x3FFF, 0x8000000000000001), One,
                      Bits(0x3FC0, 0x8000000000000000), None},
        OperationCase{"OnePlaceApartLeavingOnlyTheLowWord", Subtract_, One, Bits(0x3FFE, 0xFFFFFFFFFFFFFFFF),
                      Bits(0x3FBF, 0x8000000000000000), None},
        OperationCase{"LargestPlusLargestOverflows", Add_, Largest, Largest, Infinity, Overflow},
        OperationCase{"InfinityMinusInfinity", Subtract_, Infinity, Infinity, Extended::DefaultNaN(), Invalid},
        OperationCase{"InfinityPlusInfinity", Add_, Infinity, Infinity, Infinity, None},
        OperationCase{"QuietNaNPropagates", Add_, One, QuietNaN, QuietNaN, None},
        OperationCase{"SignalingNaNIsQuietenedAndInvalid", Subtract_, SignalingNaN, One,
                      Bits(0x7FFF, 0xC000000000000456), Invalid},
        OperationCase{"QuietNaNBeforeSignaling", Add_, SignalingNaN, QuietNaN, QuietNaN, Invalid},
        OperationCase{"LargerNaNSignificandWins", Add_, QuietNaN, Bits(0xFFFF, 0xC000000000000124),
                      Bits(0xFFFF, 0xC000000000000124), None},
        OperationCase{"OfEqualNaNsThePositive", Add_, Bits(0xFFFF, 0xC000000000000123), QuietNaN, QuietNaN, None},
        OperationCase{"NaNKeepsItsSignInASubtraction", Subtract_, One, QuietNaN, QuietNaN, None},
        OperationCase{"ProductOfTwo", Multiply_, X(1.5), X(-2.5), X(-3.75), None},
        OperationCase{"ProductLosesItsLowBits", Multiply_, Bits(0x3FFF, 0x8000000000000001),
                      Bits(0x3FFF, 0x8000000000000001), Bits(0x3FFF, 0x8000000000000002), None},
        OperationCase{"ProductTiesToEvenDown", Multiply_, Bits(0x3FFF, 0x8000000080000000),
                      Bits(0x3FFF, 0x8000000080000000), Bits(0x3FFF, 0x8000000100000000), None},
        OperationCase{"ProductTiesToEvenUp", Multiply_, Bits(0x3FFF, 0x8000000080000000),
                      Bits(0x3FFF, 0x8000000180000000), Bits(0x3FFF, 0x8000000200000002), None},
        OperationCase{"ProductOverflows", Multiply_, Largest, Two, Infinity, Overflow},
        OperationCase{"NegativeProductOverflows", Multiply_, -Largest, Largest, -Infinity, Overflow},
        OperationCase{"ProductBecomesSubnormal", Multiply_, SmallestNormal, Half, Bits(0x0000, 0x4000000000000000),
                      None},
        OperationCase{"HalfTheSmallestSubnormalTiesToZero", Multiply_, DenormMin, Half, Zero, None},
        OperationCase{"ThreeQuartersOfTheSmallestSubnormalRoundUp", Multiply_, DenormMin, X(0.75), DenormMin, None},
        OperationCase{"OneAndAHalfUnitsTieToTwo", Multiply_, Bits(0x0000, 3), Half, Bits(0x0000, 2), None},
        OperationCase{"UnderflowKeepsTheSign", Multiply_, -DenormMin, X(0.25), MinusZero, None},
        OperationCase{"ZeroTimesNegative", Multiply_, X(-2.0), Zero, MinusZero, None},
        OperationCase{"ZeroTimesInfinity", Multiply_, Zero, Infinity, Extended::DefaultNaN(), Invalid},
        OperationCase{"OneThird", Divide_, One, X(3.0), Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB), None},
        OperationCase{"TwoThirds", Divide_, Two, X(3.0), Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB), None},
        OperationCase{"OneTenth", Divide_, One, X(10.0), Bits(0x3FFB, 0xCCCCCCCCCCCCCCCD), None},
        OperationCase{"ExactQuotient", Divide_, X(-7.5), X(2.5), X(-3.0), None},
        OperationCase{"QuotientOverflows", Divide_, Largest, Half, Infinity, Overflow},
        OperationCase{"QuotientBecomesSubnormal", Divide_, SmallestNormal, X(4.0), Bits(0x0000, 0x2000000000000000),
                      None},
        OperationCase{"NonZeroByZero", Divide_, One, Zero, Infinity, ZeroDivide},
        OperationCase{"NegativeByZero", Divide_, X(-2.0), Zero, -Infinity, ZeroDivide},
        OperationCase{"ByMinusZero", Divide_, One, MinusZero, -Infinity, ZeroDivide},
        OperationCase{"ZeroByZero", Divide_, Zero, Zero, Extended::DefaultNaN(), Invalid},
        OperationCase{"InfinityByInfinity", Divide_, Infinity, -Infinity, Extended::DefaultNaN(), Invalid},
        OperationCase{"InfinityByZeroIsNoFault", Divide_, Infinity, Zero, Infinity, None},
        OperationCase{"ByInfinity", Divide_, X(-5.0), Infinity, MinusZero, None},
        OperationCase{"ZeroByNegative", Divide_, Zero, X(-1.0), MinusZero, None}),
    [](const testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST(ExtendedConversion, FromInt32IsExact)
{
    EXPECT_EQ(Extended::FromInt32(0).SignAndExponent(), 0);
    EXPECT_EQ(Extended::FromInt32(0).Significand(), 0u);
    EXPECT_EQ(Extended::FromInt32(1), One);
    EXPECT_EQ(Extended::FromInt32(-2), -Two);
    // -2^31 has the sign bit plus exponent 0x3FFF+31, giving 0xC01E. 2^31-1 is 31 ones, so it gets
    // exponent 0x3FFF+30 = 0x401D and significand 0xFFFFFFFE followed by zeros. Every int32 fits
    // in 64 bits, so nothing rounds.
    const Extended lowest = Extended::FromInt32(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(lowest.SignAndExponent(), 0xC01E);
    EXPECT_EQ(lowest.Significand(), 0x8000000000000000u);
    const Extended highest = Extended::FromInt32(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(highest.SignAndExponent(), 0x401D);
    EXPECT_EQ(highest.Significand(), 0xFFFFFFFE00000000u);
}

TEST(ExtendedConversion, FromDoubleIsExact)
{
    // Every double maps exactly, with its significand left-aligned under the explicit leading bit.
    // denorm_min, 2^-1074, becomes exponent 0x3FFF-1074 = 0x3BCD with only the top bit set. The
    // largest subnormal, 52 ones times 2^-1074, normalizes to exponent 0x3C00.
    const struct {
        double value;
        uint16_t signAndExponent;
        uint64_t significand;
    } cases[] = {
        {2.5, 0x4000, 0xA000000000000000},
        {-0.0, 0x8000, 0},
        {std::numeric_limits<double>::max(), 0x43FE, 0xFFFFFFFFFFFFF800},
        {std::numeric_limits<double>::min(), 0x3C01, 0x8000000000000000},
        {std::numeric_limits<double>::denorm_min(), 0x3BCD, 0x8000000000000000},
        {std::bit_cast<double>(uint64_t{0x000FFFFFFFFFFFFF}), 0x3C00, 0xFFFFFFFFFFFFF000},
        {std::numeric_limits<double>::infinity(), 0x7FFF, 0x8000000000000000},
        {-std::numeric_limits<double>::infinity(), 0xFFFF, 0x8000000000000000},
    };
    for (const auto& c : cases) {
        FloatStatus status;
        const Extended x = Extended::FromDouble(c.value, status);
        EXPECT_EQ(x.SignAndExponent(), c.signAndExponent) << c.value;
        EXPECT_EQ(x.Significand(), c.significand) << c.value;
        EXPECT_TRUE(status.Clean());
        // Narrowing back must give the same bits, so minus zero and both infinities survive the
        // round trip, and neither direction may raise a fault.
        EXPECT_EQ(std::bit_cast<uint64_t>(x.ToDouble(status)), std::bit_cast<uint64_t>(c.value)) << "and back";
        EXPECT_TRUE(status.Clean());
    }
}

TEST(ExtendedConversion, SignalingNaNDoubleIsQuietenedAndInvalid)
{
    FloatStatus status;
    // The double's lowest fraction bit moves up eleven places to 0x800, the leading and quiet bits
    // are set above it, and the sign is kept.
    const Extended x = Extended::FromDouble(std::bit_cast<double>(uint64_t{0xFFF0000000000001}), status);
    EXPECT_EQ(x.SignAndExponent(), 0xFFFF);
    EXPECT_EQ(x.Significand(), 0xC000000000000800u);
    EXPECT_EQ(status.Faults(), Invalid);
}

struct NarrowingCase {
    const char* name;
    Extended value;
    uint64_t expected;  // the double's bits
    uint8_t faults;
};

void PrintTo(const NarrowingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExtendedToDouble : public testing::TestWithParam<NarrowingCase> {};

TEST_P(ExtendedToDouble, RoundsToNearestEven)
{
    const NarrowingCase& c = GetParam();
    FloatStatus status;
    EXPECT_EQ(std::bit_cast<uint64_t>(c.value.ToDouble(status)), c.expected);
    EXPECT_EQ(status.Faults(), c.faults);
}

// Narrowing drops the low eleven significand bits, of which 0x400 is exactly half the double's
// last unit. In TieToEvenDown that half sits under an even kept value and is dropped. In
// TieToEvenUp the kept value is odd and rounds up one unit to 0x...002. OverflowTieRoundsUp does
// the same at the top of the largest binade and carries into infinity. SubnormalDouble,
// 1.5·2^-1073, is exactly 3·2^-1074, while 2^-1075 is a tie that goes to zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedToDouble,
    testing::Values(
        NarrowingCase{"OneTenth", Bits(0x3FFB, 0xCCCCCCCCCCCCCCCD), 0x3FB999999999999A, None},
        NarrowingCase{"TieToEvenDown", Bits(0x3FFF, 0x8000000000000400), 0x3FF0000000000000, None},
        NarrowingCase{"TieToEvenUp", Bits(0x3FFF, 0x8000000000000C00), 0x3FF0000000000002, None},
        NarrowingCase{"CarryIntoTheExponent", Bits(0xBFFF, 0xFFFFFFFFFFFFFC00), 0xC000000000000000, None},
        NarrowingCase{"JustBelowTheOverflowTie", Bits(0x43FE, 0xFFFFFFFFFFFFFBFF), 0x7FEFFFFFFFFFFFFF, None},
        NarrowingCase{"OverflowTieRoundsUp", Bits(0x43FE, 0xFFFFFFFFFFFFFC00), 0x7FF0000000000000, Overflow},
        NarrowingCase{"LargestExtendedOverflows", Bits(0xFFFE, 0xFFFFFFFFFFFFFFFF), 0xFFF0000000000000, Overflow},
        NarrowingCase{"SubnormalDouble", Bits(0x3BCE, 0xC000000000000000), 0x0000000000000003, None},
        NarrowingCase{"HalfTheSmallestSubnormalTiesToZero", Bits(0x3BCC, 0x8000000000000000), 0, None},
        NarrowingCase{"JustAboveHalfTheSmallestSubnormal", Bits(0xBBCC, 0x8000000000000001), 0x8000000000000001,
                      None},
        NarrowingCase{"FarBelowTheDoubleRangeIsZero", DenormMin, 0, None},
        NarrowingCase{"RoundsUpToTheSmallestNormalDouble", Bits(0x3C00, 0xFFFFFFFFFFFFFC00), 0x0010000000000000,
                      None},
        NarrowingCase{"Infinity", -Infinity, 0xFFF0000000000000, None},
        NarrowingCase{"QuietNaNKeepsItsTopBits", Bits(0xFFFF, 0xC000000000000800), 0xFFF8000000000001, None},
        NarrowingCase{"SignalingNaNIsInvalid", SignalingNaN, 0x7FF8000000000000, Invalid}),
    [](const testing::TestParamInfo<NarrowingCase>& info) { return std::string(info.param.name); });

TEST(ExtendedCompare, OrdersNumbersAndLeavesNaNsUnordered)
{
    // One status serves every comparison, so the quiet NaN comparison is shown clean before the
    // signaling one raises Invalid.
    FloatStatus status;
    EXPECT_EQ(Compare(Zero, MinusZero, status), std::partial_ordering::equivalent);
    EXPECT_EQ(Compare(DenormMin, SmallestNormal, status), std::partial_ordering::less);
    EXPECT_EQ(Compare(-One, MinusZero, status), std::partial_ordering::less);
    EXPECT_EQ(Compare(-Two, -One, status), std::partial_ordering::less);
    EXPECT_EQ(Compare(Largest, Infinity, status), std::partial_ordering::less);
    EXPECT_EQ(Compare(QuietNaN, QuietNaN, status), std::partial_ordering::unordered);
    EXPECT_TRUE(status.Clean()) << "a quiet NaN is no fault";
    EXPECT_EQ(Compare(One, SignalingNaN, status), std::partial_ordering::unordered);
    EXPECT_EQ(status.Faults(), Invalid);
    EXPECT_TRUE(One < Two && Two > One && One == One && One != Two);
    // == is false for a NaN even against its own bits; SameBits, tested next, compares the bits
    // themselves.
    EXPECT_FALSE(QuietNaN == QuietNaN);
}

TEST(ExtendedSameBits, TellsApartWhatEqualityDoesNot)
{
    EXPECT_TRUE(Zero == MinusZero);
    EXPECT_FALSE(Zero.SameBits(MinusZero));
    EXPECT_TRUE(QuietNaN.SameBits(QuietNaN));
    EXPECT_FALSE(QuietNaN.SameBits(Bits(0xFFFF, 0xC000000000000123))) << "the other sign";
    EXPECT_FALSE(QuietNaN.SameBits(Bits(0x7FFF, 0xC000000000000124))) << "another payload";
    EXPECT_TRUE(X(2.5).SameBits(Bits(0x4000, 0xA000000000000000)));
    EXPECT_FALSE(One.SameBits(Bits(0x3FFF, 0x8000000000000001))) << "the last bit";
}

TEST(ExtendedCompare, StatusAccumulatesOverOperations)
{
    FloatStatus status;
    // Each call ORs its faults into the same status: the division raises ZeroDivide, Largest
    // squared raises Overflow, and the exact 1+1 clears neither.
    Divide(One, Zero, status);
    Multiply(Largest, Largest, status);
    Add(One, One, status);
    EXPECT_EQ(status.Faults(), ZeroDivide | Overflow);
    EXPECT_FALSE(status.Raised(FloatStatus::Invalid));
}

// Only whether something was dropped survives below the last bit of the result.
TEST(WideArithmetic, ShiftRightJamKeepsWhatItDropsAsOneBit)
{
    // The low word takes the shifted-out bits, with any lost below it ORed into its last bit.
    // Shifting {0x8000000000000000, 1} by 64 moves the high word down, and the lost 1 reappears as
    // the last bit. A distance of 128 or more leaves just 1 when the value was non-zero, and 0
    // when it was zero.
    const struct {
        const char* name;
        wide::Uint128 x;
        int32_t distance;
        wide::Uint128 expected;
    } cases[] = {
        {"no distance", {0x8000000000000001, 5}, 0, {0x8000000000000001, 5}},
        {"one place", {0x8000000000000001, 2}, 1, {0x4000000000000000, 0x8000000000000001}},
        {"one place, nothing dropped", {0x8000000000000001, 4}, 1, {0x4000000000000000, 0x8000000000000002}},
        {"a word", {0x8000000000000001, 0}, 64, {0, 0x8000000000000001}},
        {"a word, the low word dropped", {0x8000000000000000, 1}, 64, {0, 0x8000000000000001}},
        {"beyond a word", {0xC000000000000000, 0}, 65, {0, 0x6000000000000000}},
        {"beyond a word, a bit dropped", {0x8000000000000001, 0}, 65, {0, 0x4000000000000001}},
        {"all but the top bit", {0x8000000000000000, 0}, 127, {0, 1}},
        {"everything", {0x8000000000000000, 0}, 128, {0, 1}},
        {"far beyond", {0, 1}, 4000, {0, 1}},
        {"zero stays zero", {0, 0}, 200, {0, 0}},
    };
    for (const auto& c : cases) {
        const wide::Uint128 shifted = wide::ShiftRightJam(c.x, c.distance);
        EXPECT_EQ(shifted.high, c.expected.high) << c.name;
        EXPECT_EQ(shifted.low, c.expected.low) << c.name;
    }
}

TEST(WideArithmetic, RoundsUpToTheNearestAndTiesToEven)
{
    // RoundsUp takes the kept word and the word of bits below it, where 1<<63 is exactly half a
    // unit. Above half rounds up and below does not; at exactly half, the kept word's last bit
    // decides.
    constexpr uint64_t Half = uint64_t{1} << 63;
    EXPECT_FALSE(wide::RoundsUp(2, Half - 1));
    EXPECT_TRUE(wide::RoundsUp(2, Half + 1));
    EXPECT_FALSE(wide::RoundsUp(2, Half)) << "a tie stays on the even number";
    EXPECT_TRUE(wide::RoundsUp(3, Half)) << "a tie goes up to the even number";
    EXPECT_FALSE(wide::RoundsUp(3, 0));
    EXPECT_TRUE(wide::RoundsUp(~uint64_t{0}, ~uint64_t{0}));
}

// The division by a reciprocal gives Divide's quotient and remainder, for the divisors at the
// edges, the powers of ten and random ones.
TEST(WideArithmetic, DivisionByReciprocalAgreesWithDivision)
{
    // Every divisor has its top bit set, as all the test's divisors do; the fixed ones sit at the
    // edges of that range and include an alternating bit pattern.
    std::vector<uint64_t> divisors = {0x8000000000000000, 0x8000000000000001, ~uint64_t{0}, ~uint64_t{0} - 1,
                                      0xC000000000000000, 0xAAAAAAAAAAAAAAAA};
    // Powers of five shifted up to the top bit are the normalized significands of the powers of
    // ten, since 10^k is 5^k·2^k. Checking against the maximum divided by five stops the loop
    // before the next multiply can wrap.
    for (uint64_t five = 5; five <= ~uint64_t{0} / 5; five *= 5)
        divisors.push_back(five << std::countl_zero(five));
    std::mt19937_64 random(23);
    for (int i = 0; i < 2000; ++i)
        divisors.push_back(random() | 0x8000000000000000u);
    for (const uint64_t divisor : divisors) {
        const uint64_t reciprocal = wide::Reciprocal(divisor);
        // Every high word is below the divisor, so the 128-bit quotient fits in 64 bits.
        const uint64_t highs[] = {0, 1, divisor - 1, divisor >> 1, random() % divisor};
        const uint64_t lows[] = {0, 1, ~uint64_t{0}, random()};
        for (const uint64_t high : highs) {
            for (const uint64_t low : lows) {
                const wide::QuotientRemainder expected = wide::PortableDivide(high, low, divisor);
                const wide::QuotientRemainder division = wide::DivideByReciprocal(high, low, divisor, reciprocal);
                // ASSERT stops at the first disagreement, so a fault does not repeat over
                // thousands of divisors.
                ASSERT_EQ(division.quotient, expected.quotient) << std::hex << high << ':' << low << " / " << divisor;
                ASSERT_EQ(division.remainder, expected.remainder) << std::hex << high << ':' << low << " / " << divisor;
            }
        }
    }
}

// The portable halves of the wide arithmetic, on their edge cases and against the compiler's
// 128-bit integer where there is one.
TEST(WideArithmetic, PortableMultiplyAndDivide)
{
    // (2^64-1)^2 = 2^128-2^65+1: the high word is all ones but its last bit, and the low word is
    // 1.
    const wide::Uint128 square = wide::PortableMultiply(~uint64_t{0}, ~uint64_t{0});
    EXPECT_EQ(square.high, 0xFFFFFFFFFFFFFFFEu);
    EXPECT_EQ(square.low, 1u);
    // (2^127-1)/(2^64-1) = 2^63 with 2^63-1 left over, and 2^64/2^63 = 2 exactly.
    const wide::QuotientRemainder a = wide::PortableDivide(0x7FFFFFFFFFFFFFFF, ~uint64_t{0}, ~uint64_t{0});
    EXPECT_EQ(a.quotient, 0x8000000000000000u);
    EXPECT_EQ(a.remainder, 0x7FFFFFFFFFFFFFFFu);
    const wide::QuotientRemainder b = wide::PortableDivide(1, 0, 0x8000000000000000);
    EXPECT_EQ(b.quotient, 2u);
    EXPECT_EQ(b.remainder, 0u);

    std::mt19937_64 random(19);
    for (int i = 0; i < 200000; ++i) {
        // A random shift spreads the operands over all widths, instead of leaving nearly all of
        // them 64 bits wide.
        const uint64_t x = random() >> (random() % 64), y = random() >> (random() % 64);
        const wide::Uint128 product = wide::PortableMultiply(x, y);
        const uint64_t divisor = random() | 0x8000000000000000u;
        // Taken modulo the divisor, so the quotient fits one word.
        const uint64_t high = (random() >> (random() % 64)) % divisor;
        const uint64_t low = random();
        const wide::QuotientRemainder division = wide::PortableDivide(high, low, divisor);
        // quotient * divisor + remainder gives the dividend back, with the remainder below the divisor.
        const wide::Uint128 back = wide::PortableMultiply(division.quotient, divisor);
        const uint64_t backLow = back.low + division.remainder;
        ASSERT_LT(division.remainder, divisor);
        ASSERT_EQ(backLow, low);
        // backLow < back.low is the carry out of the low-word addition.
        ASSERT_EQ(back.high + (backLow < back.low), high);
#if defined(__SIZEOF_INT128__)
        const unsigned __int128 native = static_cast<unsigned __int128>(x) * y;
        ASSERT_EQ(product.high, static_cast<uint64_t>(native >> 64));
        ASSERT_EQ(product.low, static_cast<uint64_t>(native));
        const unsigned __int128 dividend = (static_cast<unsigned __int128>(high) << 64) | low;
        ASSERT_EQ(division.quotient, static_cast<uint64_t>(dividend / divisor));
#else
        (void)product;
#endif
    }
}

}
