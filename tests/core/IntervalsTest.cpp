/*
 * Checks the effect-size confidence intervals from a t value: the eta squared and f squared bounds
 * of EffectSizeBounds, and the noncentrality bounds of NoncentralityBounds. Two tests read a
 * 765-row reference table. One requires each bound to match the table. The other requires the
 * noncentral F probability at each bound to equal its target. The remaining tests cover inputs
 * that give no interval, zero and negative t, the entry dialog's sample sizes, inputs read from
 * text, the floating-point environment with traps on, and the confidence levels and their reading
 * from text.
 */
#include "core/Format.h"
#include "core/Intervals.h"
#include "core/Numbers.h"
#include "tests/core/ExtendedPrinting.h"
#include "tests/core/ExtendedValues.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the reference table, computed independently with R's pf and uniroot.
struct ReferenceRow {
    std::string line;
    std::string t;
    double dfError = 0;
    double coverage = 0;
    // Low and high bounds; the point value that precedes them in the row is read into a throwaway
    // local.
    double eta[2] = {0, 0};
    double f[2] = {0, 0};
};

// Reads the table at the build-configured path, skipping blank lines, lines starting with '#' and
// the header starting with "t\t". A missing file yields no rows, which the row count then catches.
std::vector<ReferenceRow> ReadReference()
{
    std::ifstream in(buildpaths::ciReference);
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.starts_with("t\t"))
            continue;
        ReferenceRow row;
        row.line = line;
        double eta = 0, f = 0;
        std::istringstream fields(line);
        // Columns: t as text, error degrees of freedom, coverage, then point, low and high first
        // for eta squared and then for f squared.
        fields >> row.t >> row.dfError >> row.coverage >> eta >> row.eta[0] >> row.eta[1] >> f >> row.f[0] >> row.f[1];
        rows.push_back(row);
    }
    return rows;
}

double TSquared(const std::string& t)
{
    // t stays text until ReadDecimal parses it with '.' as the mark; TSquaredOf then squares the
    // result.
    return TSquaredOf(ReadDecimal(t, '.'));
}

// The two texts may differ only where the values lie so near a rounding edge of "%6.3f" that
// the tolerance alone decides the last digit.
bool SameTextOrEdge(double ours, double reference, double tolerance)
{
    // Differing texts pass only if the tolerance band itself straddles a "%6.3f" edge. For
    // example, reference 0.4995 with tolerance 1e-6 formats as " 0.499" at the low end and "
    // 0.500" at the high end.
    if (FormatResult(ours) == FormatResult(reference))
        return true;
    return FormatResult(reference - tolerance) != FormatResult(reference + tolerance);
}

TEST(IntervalsReference, EveryRowAgreesWithTheIndependentComputation)
{
    const std::vector<ReferenceRow> rows = ReadReference();
    // The exact count stops a missing or truncated table from passing with no rows to check.
    ASSERT_EQ(rows.size(), 765u);
    std::vector<std::string> misses;
    for (const ReferenceRow& row : rows) {
        const std::optional<EffectSizeInterval> bounds = EffectSizeBounds(TSquared(row.t), row.dfError, row.coverage);
        if (!bounds) {
            misses.push_back("no interval: " + row.line);
            continue;
        }
        const double eta[2] = {bounds->eta.low, bounds->eta.high};
        const double f[2] = {bounds->f.low, bounds->f.high};
        for (int i = 0; i < 2; ++i) {
            const char* which = i == 0 ? "lower" : "upper";
            // Written as !(difference <= tolerance) so that a NaN bound counts as a miss instead
            // of slipping through.
            if (!(std::fabs(eta[i] - row.eta[i]) <= 1e-6) || !SameTextOrEdge(eta[i], row.eta[i], 1e-6))
                misses.push_back(std::string("eta_squared ") + which + " " + std::to_string(eta[i]) + ": " + row.line);
            // The f tolerance scales with the reference value, while eta squared uses an absolute
            // 1e-6.
            const double fTolerance = 1e-5 * row.f[i];
            if (!(std::fabs(f[i] - row.f[i]) <= fTolerance) || !SameTextOrEdge(f[i], row.f[i], fTolerance))
                misses.push_back(std::string("f_squared ") + which + " " + std::to_string(f[i]) + ": " + row.line);
        }
    }
    // gtest builds the message only when the expectation fails, so misses.front() is reached only
    // when there is at least one miss.
    EXPECT_TRUE(misses.empty()) << misses.size() << " misses, the first: " << misses.front();
}

// The defining property, checked with the distribution itself: at a bound above 0 the
// probability equals its target; at a bound of 0, lambda = 0 already gives no more than it.
TEST(IntervalsReference, TheProbabilityAtEachBoundIsItsTarget)
{
    std::vector<std::string> misses;
    int boundsAboveZero = 0;
    for (const ReferenceRow& row : ReadReference()) {
        const double f = TSquared(row.t);
        const std::optional<NoncentralityInterval> lambda = NoncentralityBounds(f, row.dfError, row.coverage);
        ASSERT_TRUE(lambda) << row.line;
        const double alpha = 1 - row.coverage;
        const double bound[2] = {lambda->low, lambda->high};
        // The lower bound is the lambda at which P(F <= f) equals 1 - alpha/2, and the upper bound
        // the one at which it equals alpha/2. Coverage 0.95 gives targets 0.975 and 0.025.
        const double target[2] = {1 - alpha / 2, alpha / 2};
        for (int i = 0; i < 2; ++i) {
            const double p = NoncentralFProbability(f, row.dfError, bound[i]);
            const bool good = bound[i] > 0 ? std::fabs(p - target[i]) <= 1e-9 : p <= target[i];
            boundsAboveZero += bound[i] > 0;
            if (!good)
                misses.push_back((i == 0 ? "lower, P " : "upper, P ") + std::to_string(p) + ": " + row.line);
        }
    }
    // 765 rows give 1530 bounds, so more than 765 above zero means over half are solved roots
    // rather than zero lower bounds.
    EXPECT_GT(boundsAboveZero, 765);  // the check is not vacuous: most rows have two
    EXPECT_TRUE(misses.empty()) << misses.size() << " misses, the first: " << misses.front();
}

// The case that an optimiser searching both bounds at once gets wrong.
TEST(Intervals, UpperBoundForTwoAndAHalfOnTwoDegreesAtNinetyPercent)
{
    // n1 1 and n2 3 leave 1 + 3 - 2 = 2 error degrees of freedom; the lower bound comes out as
    // exactly 0.
    const std::optional<EffectSizeInterval> bounds = EffectSizeBounds(1, 3, X(2.5), ConfidenceLevel::Percent90);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->eta.low, 0);
    EXPECT_EQ(FormatResult(bounds->eta.high), " 0.922");
    EXPECT_NEAR(bounds->eta.high, 0.921781994785, 1e-9);
}

struct NoIntervalCase {
    const char* name;
    int32_t n1, n2;
    // t as an Extended, so the table can hold values beyond the double range.
    Extended t;
    ConfidenceLevel level;
};

void PrintTo(const NoIntervalCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoIntervalTest : public testing::TestWithParam<NoIntervalCase> {};

TEST_P(NoIntervalTest, GivesNoBounds)
{
    const NoIntervalCase& c = GetParam();
    EXPECT_FALSE(EffectSizeBounds(c.n1, c.n2, c.t, c.level));
}

const Extended Huge = Extended::FromBits(0x452F, 0xDA763FC8CB9FF9E6);  // 1e400

// The cases: fewer than one degree of freedom, a t beyond the double range, a t whose square
// overflows a double, a lambda too large for the series, and no confidence level.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoIntervalTest,
    testing::Values(NoIntervalCase{"NoDegreeOfFreedom", 1, 1, X(2.0), ConfidenceLevel::Percent95},
                    NoIntervalCase{"NegativeDegrees", 0, 1, X(1.0), ConfidenceLevel::Percent95},
                    NoIntervalCase{"BothSamplesEmpty", 0, 0, X(1.0), ConfidenceLevel::Percent99},
                    NoIntervalCase{"NegativeSampleSize", -1, 10, X(2.0), ConfidenceLevel::Percent95},
                    NoIntervalCase{"TBeyondTheDoubleRange", 10, 10, Huge, ConfidenceLevel::Percent95},
                    NoIntervalCase{"SquareOfTNotFinite", 10, 10, X(1e200), ConfidenceLevel::Percent90},
                    NoIntervalCase{"LambdaBeyondWhatTheSeriesReaches", 1, 2, X(1e6), ConfidenceLevel::Percent95},
                    NoIntervalCase{"NoLevel", 10, 12, X(2.5), ConfidenceLevel::None}),
    [](const testing::TestParamInfo<NoIntervalCase>& info) { return std::string(info.param.name); });

TEST(Intervals, ZeroTGivesZeroBoundsAndTheSignOfTDoesNotMatter)
{
    // t = 0 gives F = 0, and every bound is exactly 0.
    const std::optional<EffectSizeInterval> zero = EffectSizeBounds(5, 5, X(0.0), ConfidenceLevel::Percent95);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->eta.low, 0);
    EXPECT_EQ(zero->eta.high, 0);
    EXPECT_EQ(zero->f.high, 0);

    const auto positive = EffectSizeBounds(15, 17, X(3.2), ConfidenceLevel::Percent99);
    const auto negative = EffectSizeBounds(15, 17, X(-3.2), ConfidenceLevel::Percent99);
    ASSERT_TRUE(positive && negative);
    EXPECT_EQ(positive->eta.low, negative->eta.low);
    EXPECT_EQ(positive->f.high, negative->f.high);
    // The strict inequality keeps the mirrored comparison from passing on two empty intervals.
    EXPECT_LT(positive->eta.low, positive->eta.high);
}

TEST(Intervals, OneDegreeOfFreedomIsEnoughAndTheDialogsZeroSampleSizeCounts)
{
    // n1 0 and n2 3 come only from the entry dialog; they leave one degree of freedom.
    const auto fromDialog = EffectSizeBounds(0, 3, X(2.5), ConfidenceLevel::Percent90);
    const auto fromTable = EffectSizeBounds(1, 2, X(2.5), ConfidenceLevel::Percent90);
    ASSERT_TRUE(fromDialog && fromTable);
    // Exact equality: 0 + 3 - 2 and 1 + 2 - 2 both give one degree of freedom, and the two upper
    // bounds must be identical.
    EXPECT_EQ(fromDialog->eta.high, fromTable->eta.high);
}

TEST(Intervals, TextsAreReadAsTheComputationReadsThem)
{
    const auto numbers = EffectSizeBounds(10, 12, X(2.5), ConfidenceLevel::Percent95);
    ASSERT_TRUE(numbers);
    // Follows the program's path: parse the three texts with ',' as the decimal mark, apply the
    // dialog's validity rule, then compute. Any rejection gives nullopt.
    const auto bounds = [](std::string_view n1, std::string_view n2, std::string_view t) {
        const DataSetNumbers read = ReadDataSet(n1, n2, t, ',');
        return ValidByDialogRule(read) ? EffectSizeBounds(read.n1, read.n2, read.t, ConfidenceLevel::Percent95)
                                       : std::nullopt;
    };
    const auto comma = bounds("10", "12", "2,5");
    // "$A" reads as hexadecimal 10, so it must give the same bounds as "10".
    const auto hex = bounds("$A", "12", "2,5");
    ASSERT_TRUE(comma && hex);
    EXPECT_EQ(comma->f.low, numbers->f.low);
    EXPECT_EQ(hex->eta.high, numbers->eta.high);
    // With ',' as the mark, "2.5" is refused as a whole.
    EXPECT_FALSE(bounds("10", "12", "2.5"));
    EXPECT_FALSE(bounds("10", "x", "2,5"));
}

#if defined(__GLIBC__)
// Whatever the input, the bounds raise none of the three faults, not even with their traps on,
// and leave the caller's modes as they were. (Traps are enabled through the C library's
// extension, which only glibc has.)
TEST(Intervals, LeaveTheFloatingPointStateAsTheyFoundIt)
{
    const Extended inputs[] = {X(0.0), X(1e-300), X(2.5), X(1e5), X(1e150), X(1e200), Huge, -Huge};
    const int32_t sizes[][2] = {{1, 1}, {1, 2}, {0, 0}, {2147483647, 2147483647}, {10, 12}};
    std::fenv_t saved;
    // The environment is saved before the traps go on and restored before any expectation runs, so
    // a failure cannot leave traps enabled for later tests.
    std::fegetenv(&saved);
    std::feclearexcept(FE_ALL_EXCEPT);
    // feenableexcept returns -1 when the traps cannot be enabled.
    if (feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) == -1) {
        std::fesetenv(&saved);
        GTEST_SKIP() << "this processor does not trap floating-point faults (arm64 among them)";
    }
    int intervals = 0;
    for (const Extended t : inputs)
        for (const auto& n : sizes)
            intervals += EffectSizeBounds(n[0], n[1], t, ConfidenceLevel::Percent99).has_value();
    // Reading back the enabled traps shows that the computation did not turn them off to hide its
    // faults.
    const int enabled = fegetexcept();
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    std::fesetenv(&saved);
    EXPECT_EQ(enabled, FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    EXPECT_EQ(raised, 0);
    EXPECT_GT(intervals, 5);
}
#endif

TEST(Intervals, LevelsAndTheirCoverage)
{
    EXPECT_EQ(LevelPercent(ConfidenceLevel::None), 0);
    EXPECT_EQ(LevelPercent(ConfidenceLevel::Percent90), 90);
    EXPECT_EQ(LevelPercent(ConfidenceLevel::Percent95), 95);
    EXPECT_EQ(LevelPercent(ConfidenceLevel::Percent99), 99);
    // An exact comparison, so the coverage must be the same double as the literal 0.95.
    EXPECT_EQ(LevelCoverage(ConfidenceLevel::Percent95), 0.95);
}

}  // namespace

namespace {

struct LevelTextCase {
    const char* name;
    const char* text;
    char mark;
    double percent;  // 0: refused
};

class LevelFromText : public testing::TestWithParam<LevelTextCase> {};

TEST_P(LevelFromText, ReadsALevelFromFiftyTo99Point9)
{
    // The mark must be the one passed in: "97.5" is refused with ','.
    const std::optional<ConfidenceLevel> level = ConfidenceLevel::FromText(GetParam().text, GetParam().mark);
    if (GetParam().percent == 0) {
        EXPECT_FALSE(level);
        return;
    }
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Percent(), GetParam().percent);
}

// The accepted range runs from 50 to 99.9, so 49.99, 99.95 and 100 are refused. Blanks and a
// percent sign around the number are accepted, but exponents, a minus sign and a second mark are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFromText,
    testing::Values(LevelTextCase{"Eighty", "80", '.', 80}, LevelTextCase{"WithPoint", "97.5", '.', 97.5},
                    LevelTextCase{"WithComma", "97,5", ',', 97.5}, LevelTextCase{"Lowest", "50", ',', 50},
                    LevelTextCase{"Highest", "99.9", '.', 99.9}, LevelTextCase{"PercentSignAndBlanks", " 85 % ", '.', 85},
                    LevelTextCase{"NinetyFive", "95", ',', 95},
                    LevelTextCase{"OtherMark", "97.5", ',', 0}, LevelTextCase{"BelowFifty", "49.99", '.', 0},
                    LevelTextCase{"AboveHighest", "99.95", '.', 0}, LevelTextCase{"Hundred", "100", '.', 0},
                    LevelTextCase{"Word", "høj", '.', 0}, LevelTextCase{"Empty", "", '.', 0},
                    LevelTextCase{"Exponent", "9.5e1", '.', 0}, LevelTextCase{"Negative", "-95", '.', 0},
                    LevelTextCase{"TwoMarks", "9.5.1", '.', 0}),
    [](const testing::TestParamInfo<LevelTextCase>& info) { return std::string(info.param.name); });

TEST(Intervals, LevelTextIsAsShortAsItCanBe)
{
    // Whole numbers get no point or trailing zero, and the mark defaults to '.'.
    EXPECT_EQ(LevelText(95), "95");
    EXPECT_EQ(LevelText(97.5, ','), "97,5");
    EXPECT_EQ(LevelText(99.9), "99.9");
    // FromPercent returns an optional, dereferenced here because 97.5 lies within range.
    EXPECT_EQ(LevelCoverage(*ConfidenceLevel::FromPercent(97.5)), 0.975);
    EXPECT_EQ(LevelCoverage(ConfidenceLevel::Percent90), 0.9);
}

}  // namespace
