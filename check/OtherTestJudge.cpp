/*
 * Turns the span of the absolute statistic into the widest p range it allows under the normal,
 * chi-square or F distribution, taking each end of a decimal denominator df. For F with several
 * numerator df, JudgeManyDfEffects checks each eta squared against partial eta squared over the
 * same span. Both read AbsoluteSpan(result) and take their df from DfEnds.
 */
#include "check/RangeText.h"
#include "check/StatisticRange.h"
#include "core/Intervals.h"
#include "core/TestProbabilities.h"
#include "core/Texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The tests that manuscripts report without a t behind them: their p from their own
// distribution, and partial eta squared of F(df1, df2).

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The ends of a printed df: one value for a whole df, two for a decimal one.
std::vector<double> DfEnds(const PrintedNumber& df)
{
    // Example: value 23.5 with half 0.05 gives 23.45 and 23.55.
    if (df.half == 0)
        return {df.value};
    return {df.value - df.half, df.value + df.half};
}

// F df1 / (F df1 + df2), 1 for an infinite F.
double PartialEtaSquared(double f, double df1, double df2)
{
    // The infinite case is separate because inf·df1/(inf·df1 + df2) is NaN. Example: F = 4, df1 =
    // 2, df2 = 30 gives 8/38, about 0.211.
    return std::isinf(f) ? 1.0 : f * df1 / (f * df1 + df2);
}

}  // namespace

std::optional<PRange> PRangeOfOtherTest(const ReportedResult& result, std::string& problem)
{
    const Span span = AbsoluteSpan(result);
    // Low starts above high, so the first add sets both ends and later ones only widen.
    PRange p{Infinity, -Infinity};
    const auto add = [&p](double low, double high) {
        p.low = std::min(p.low, low);
        p.high = std::max(p.high, high);
    };
    switch (result.test) {
    case TestKind::Z:
        // p falls as the statistic grows, so the span's high end gives the low p.
        add(NormalTwoSidedP(span.high), NormalTwoSidedP(span.low));
        break;
    case TestKind::ChiSquare:
    case TestKind::Q:
        // Written as !(x >= 1) so a NaN df is refused too.
        if (!(result.df.Low() >= 1)) {
            problem = Tr("Check", "df skal være mindst 1");
            return std::nullopt;
        }
        for (const double df : DfEnds(result.df))
            add(ChiSquareUpperP(span.high, df), ChiSquareUpperP(span.low, df));
        break;
    case TestKind::FMany:
        // Only the denominator df gets both ends; df1 is used as printed.
        if (!(result.df1.value >= 1) || !(result.df.Low() >= 1)) {
            problem = Tr("Check", "df skal være mindst 1");
            return std::nullopt;
        }
        for (const double df : DfEnds(result.df))
            add(FUpperP(span.high, result.df1.value, df), FUpperP(span.low, result.df1.value, df));
        break;
    default:
        // Other kinds give no range and leave problem unset.
        return std::nullopt;
    }
    if (std::isnan(p.low) || std::isnan(p.high)) {
        problem = Tr("Check", "p kan ikke beregnes for disse tal");
        return std::nullopt;
    }
    return p;
}

EffectVerdict JudgeManyDfEffects(const ReportedResult& result)
{
    EffectVerdict verdict;
    const Span span = AbsoluteSpan(result);
    const double df1 = result.df1.value;
    for (const ReportedEffect& effect : result.effects) {
        // A value followed by another number is judged by SplitEffectVerdict alone.
        if (effect.splitValue) {
            AddEffectVerdict(verdict, SplitEffectVerdict(effect));
            continue;
        }
        const std::string name = EffectName(effect.kind);
        if (effect.kind != EffectKind::EtaSquared) {
            AddEffectVerdict(verdict, {Status::NotChecked,
                                       Fill(Tr("Check", "%1 kan ikke beregnes af F med %2 frihedsgrader i tælleren"),
                                            {name, result.df1.text})});
            continue;
        }
        // Rising in F, falling in df2: the ends of the F interval at the other end of df2.
        const std::vector<double> dfEnds = DfEnds(result.df);
        const double low = PartialEtaSquared(span.low, df1, dfEnds.back());
        const double high = PartialEtaSquared(span.high, df1, dfEnds.front());
        // Half 0.005 gives -log10(0.01) = 2, plus 1: 3 decimals, kept within 2 to 6.
        const int decimals = std::clamp(static_cast<int>(std::lround(-std::log10(2 * effect.value.half))) + 1, 2, 6);
        const std::string formula = "F·df1/(F·df1 + df2)";
        // RangeText rounds low down and high up, so the shown range covers the computed one.
        const std::string expected = RangeText(low, high, decimals, false);
        // Any overlap with the reported value's range counts as a match.
        if (!(low <= effect.value.High() && high >= effect.value.Low())) {
            AddEffectVerdict(verdict, {Status::Inconsistent, Fill(Tr("Check", "%1 burde være %2 (%3)"),
                                                                  {name, expected, formula})});
        } else if (effect.interval) {
            const std::string level = Fill(Tr("Check", "%1 % KI"), {LevelText(effect.interval->levelPercent)});
            AddEffectVerdict(verdict, {Status::NotChecked,
                                       Fill(Tr("Check", "%1 passer (%2 er %3), men %4 for %1 kan ikke beregnes her"),
                                            {name, formula, expected, level})});
        } else {
            AddEffectVerdict(verdict,
                             {Status::Consistent, Fill(Tr("Check", "%1 passer (%2 er %3)"), {name, formula, expected})});
        }
    }
    return verdict;
}
