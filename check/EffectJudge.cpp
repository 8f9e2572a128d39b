/*
 * Checks printed effect sizes (d, g, r, η²) and their confidence intervals against the range of
 * the test statistic. For each effect, JudgeEffects builds a Printed: the value and bounds widened
 * by half a last digit and turned positive. It finds the noncentral-t bounds once for each
 * confidence level printed. It then hands d and g to JudgeStandardized, which tries several
 * readings of the design, and r and η² to JudgeDirect, which uses a closed formula. The verdicts
 * of all effects merge into one: the most severe status wins, and the reasons are joined in order.
 */
#include "check/RangeText.h"
#include "check/StatisticRange.h"
#include "core/Intervals.h"
#include "core/Measures.h"
#include "core/Texts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Above this df, the search over group splits is skipped.
constexpr double MostParticipants = 1e12;

// A default Range is empty (low +∞, high −∞), so the first Add sets both ends and an empty range
// meets nothing.
struct Range {
    double low = Infinity;
    double high = -Infinity;

    void Add(double value)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    bool Meets(const Range& other) const { return low <= other.high && high >= other.low; }
};

Range Between(double a, double b)
{
    return {std::min(a, b), std::max(a, b)};
}

// For example, 0.45 with half 0.005 gives [0.445, 0.455]; flipped, -0.45 gives the same range.
Range PrintedRange(const PrintedNumber& number, bool flip)
{
    const double value = flip ? -number.value : number.value;
    return {value - number.half, value + number.half};
}

int DecimalsOf(const PrintedNumber& number)
{
    // A zero or NaN half falls back to two decimals.
    if (!(number.half > 0))
        return 2;
    // A half of 0.005 gives -log10(0.01) = 2 decimals.
    return static_cast<int>(std::lround(-std::log10(2 * number.half)));
}

// The printed estimate and interval on the side of the magnitude: a negative d (or g, r) and
// its interval are turned round, since the sign only tells the order of the groups.
struct Printed {
    Range value;
    std::optional<Range> low;
    std::optional<Range> high;
    double coverage = 0;
    std::string levelText;
    int decimals = 3;    // of the reason's values: one more than printed
    bool leadingZero = true;
    bool lowExcludesZero = false;   // the printed interval lies wholly above 0
    bool lowIncludesZero = false;   // ... or reaches 0 or below
};

Printed PrintedOf(const ReportedEffect& effect)
{
    Printed printed;
    bool flip = false;
    if (effect.kind != EffectKind::EtaSquared)
        flip = effect.value.value < 0 || (effect.value.value == 0 && effect.interval && effect.interval->high.value <= 0);
    printed.value = PrintedRange(effect.value, flip);
    // The reason shows one decimal more than printed, kept within 2 to 6: two printed decimals
    // give three.
    printed.decimals = std::clamp(DecimalsOf(effect.value) + 1, 2, 6);
    printed.leadingZero = effect.kind == EffectKind::D || effect.kind == EffectKind::G;
    if (effect.interval) {
        const ReportedInterval& interval = *effect.interval;
        // When flipped, the printed upper bound becomes the lower one: [-0.8, -0.1] becomes [0.1,
        // 0.8].
        printed.low = PrintedRange(flip ? interval.high : interval.low, flip);
        printed.high = PrintedRange(flip ? interval.low : interval.high, flip);
        // A printed 95 % level gives a coverage of 0.95.
        printed.coverage = interval.levelPercent / 100;
        printed.levelText = Fill(Tr("Check", "%1 % KI"), {LevelText(interval.levelPercent)});
        if (effect.kind == EffectKind::EtaSquared) {
            printed.lowExcludesZero = printed.low->low > 0;
            // For η², "includes zero" uses the printed lower bound as written, not its widened
            // range.
            printed.lowIncludesZero = interval.low.value <= 0;
        } else {
            printed.lowExcludesZero = printed.low->low > 0;
            printed.lowIncludesZero = printed.low->high <= 0;
        }
    }
    return printed;
}

// The noncentrality bounds at the ends of |t|, for one df.
struct CornerDeltas {
    double df = 0;
    double tLow = 0;
    double tHigh = 0;
    Range low;   // lower bound of delta, at tLow and tHigh
    Range high;  // upper bound
};

// One entry per df corner, in corner order; if the bounds fail at any corner, there are no deltas
// at all.
std::optional<std::vector<CornerDeltas>> DeltasOf(const StatisticRange& range, double coverage)
{
    std::vector<CornerDeltas> deltas;
    for (const DfCorner& corner : range.corners) {
        const std::optional<DeltaInterval> atLow = NoncentralTBounds(corner.tLow, corner.df, coverage);
        const std::optional<DeltaInterval> atHigh = NoncentralTBounds(corner.tHigh, corner.df, coverage);
        if (!atLow || !atHigh)
            return std::nullopt;
        // Between orders the two ends, whichever of tLow and tHigh gives the larger bound.
        deltas.push_back({corner.df, corner.tLow, corner.tHigh, Between(atLow->low, atHigh->low),
                          Between(atLow->high, atHigh->high)});
    }
    return deltas;
}

// What one reading gives: the estimate and the interval's two bounds.
struct Expected {
    Range value;
    Range low;
    Range high;
    bool haveInterval = false;
};

// Only the estimate is checked when no interval is printed. With an interval printed, a reading
// that has no computed interval cannot fit.
bool Fits(const Expected& expected, const Printed& printed)
{
    if (!expected.value.Meets(printed.value))
        return false;
    if (!printed.low)
        return true;
    return expected.haveInterval && expected.low.Meets(*printed.low) && expected.high.Meets(*printed.high);
}

// ---- Two groups of any split -----------------------------------------------------------------

double SplitScale(double n1, double total)
{
    // The scale is largest at n1 = 1 and smallest at an even split: for a total of 28, n1 = 14
    // gives 0.378 and n1 = 1 gives 1.018.
    return std::sqrt(1 / n1 + 1 / (total - n1));
}

// The scales s = sqrt(1/n1 + 1/n2) for which s * q, for some q in qs, meets printed.
void Narrow(Range& scales, const Range& qs, const Range& printed)
{
    // s * qs.low <= printed.high
    if (qs.low > 0)
        scales.high = std::min(scales.high, printed.high / qs.low);
    else if (qs.low < 0)
        scales.low = std::max(scales.low, printed.high / qs.low);
    else if (printed.high < 0)
        scales.high = -Infinity;
    // s * qs.high >= printed.low
    if (qs.high > 0)
        scales.low = std::max(scales.low, printed.low / qs.high);
    else if (qs.high < 0)
        scales.high = std::min(scales.high, printed.low / qs.high);
    else if (printed.low > 0)
        scales.high = -Infinity;
}

// The most even split n1 <= n2 of total whose scale lies in scales, if any.
std::optional<int64_t> SplitWithin(const Range& scales, int64_t total)
{
    // The slack absorbs rounding at the ends of the scale range.
    constexpr double Slack = 1e-12;
    int64_t first = 1;
    // Keeping n1 at most total / 2 keeps n1 <= n2. A total under 2 has no split.
    int64_t last = total / 2;
    // Even n1 = 1, the largest scale, is below the range, so no split can reach it.
    if (last < 1 || SplitScale(1, static_cast<double>(total)) < scales.low * (1 - Slack))
        return std::nullopt;
    // The scale falls as n1 grows towards total / 2: the largest n1 still at or above the low end.
    while (first < last) {
        // Rounding the middle up makes first = middle always shrink the search.
        const int64_t middle = first + (last - first + 1) / 2;
        if (SplitScale(static_cast<double>(middle), static_cast<double>(total)) >= scales.low * (1 - Slack))
            first = middle;
        else
            last = middle - 1;
    }
    // Total 30, scales [0.4, 0.5]: n1 = 9 gives 0.398, below the range, and n1 = 8 gives 0.413,
    // within it, so the result is 8.
    if (SplitScale(static_cast<double>(first), static_cast<double>(total)) <= scales.high * (1 + Slack))
        return first;
    return std::nullopt;
}

struct GroupsReading {
    std::optional<int64_t> n1;  // the split that fits
    int64_t total = 0;
    Expected even;              // the most even split's values, for the reason
    Range anySplit;             // d over all splits
    std::optional<int64_t> n1OfEstimate;  // the split that fits the estimate alone
    Expected ofEstimate;
};

// Multiplies the |t| range and both delta ranges of one corner by the scale.
Expected ScaledExpected(double scale, const CornerDeltas* deltas, const DfCorner& corner)
{
    Expected expected;
    expected.value = {scale * corner.tLow, scale * corner.tHigh};
    if (deltas) {
        expected.haveInterval = true;
        expected.low = {scale * deltas->low.low, scale * deltas->low.high};
        expected.high = {scale * deltas->high.low, scale * deltas->high.high};
    }
    return expected;
}

GroupsReading ReadAsGroups(const StatisticRange& range, const std::optional<std::vector<CornerDeltas>>& deltas,
                           const Printed& printed, double j)
{
    // Only the first corner is read here.
    const DfCorner& corner = range.corners.front();
    const CornerDeltas* delta = deltas ? &deltas->front() : nullptr;
    GroupsReading reading;
    // N = df + 2: t(28) is read as 30 participants in two groups.
    reading.total = static_cast<int64_t>(corner.df) + 2;
    const double total = static_cast<double>(reading.total);
    const int64_t even = reading.total / 2;
    reading.even = ScaledExpected(j * SplitScale(static_cast<double>(even), total), delta, corner);
    // The lowest d over all splits is the even split at the lowest |t|, and the highest is 1
    // against the rest at the highest |t|.
    reading.anySplit = {j * SplitScale(static_cast<double>(even), total) * corner.tLow,
                        j * SplitScale(1, total) * corner.tHigh};

    Range scales{0, Infinity};
    Narrow(scales, {j * corner.tLow, j * corner.tHigh}, printed.value);
    // The split that fits the estimate alone is kept before the interval narrows the scales, to
    // name the reading when only the interval fails.
    reading.n1OfEstimate = SplitWithin(scales, reading.total);
    if (reading.n1OfEstimate)
        reading.ofEstimate =
            ScaledExpected(j * SplitScale(static_cast<double>(*reading.n1OfEstimate), total), delta, corner);
    if (printed.low) {
        // A printed interval with no computed bounds leaves n1 empty: no split can be confirmed.
        if (!delta)
            return reading;
        // Each bound of the printed interval narrows the same range of scales, so n1 must fit the
        // estimate and both bounds at once.
        Narrow(scales, {j * delta->low.low, j * delta->low.high}, *printed.low);
        Narrow(scales, {j * delta->high.low, j * delta->high.high}, *printed.high);
    }
    reading.n1 = SplitWithin(scales, reading.total);
    return reading;
}

std::string SplitText(int64_t n1, int64_t total)
{
    const int64_t n2 = total - n1;
    // Equal groups get their own wording.
    if (n1 == n2)
        return Fill(Tr("Check", "to lige store grupper (%1 og %2)"), {std::to_string(n1), std::to_string(n2)});
    return Fill(Tr("Check", "grupper på %1 og %2"), {std::to_string(n1), std::to_string(n2)});
}

// ---- Readings with one scale ---------------------------------------------------------------

// value = scale(df) * q for q = |t| and the delta bounds, over the df's corners.
template <typename Scale>
Expected ScaledOverCorners(const StatisticRange& range, const std::optional<std::vector<CornerDeltas>>& deltas,
                           Scale scaleOf)
{
    Expected expected;
    expected.haveInterval = deltas.has_value();
    // deltas has one entry per corner, in the same order, so k indexes both.
    for (std::size_t k = 0; k < range.corners.size(); ++k) {
        const double scale = scaleOf(range.corners[k].df);
        expected.value.Add(scale * range.corners[k].tLow);
        expected.value.Add(scale * range.corners[k].tHigh);
        if (deltas) {
            const CornerDeltas& delta = (*deltas)[k];
            expected.low.Add(scale * delta.low.low);
            expected.low.Add(scale * delta.low.high);
            expected.high.Add(scale * delta.high.low);
            expected.high.Add(scale * delta.high.high);
        }
    }
    return expected;
}

std::string IntervalReason(const Expected& expected, const Printed& printed)
{
    return Fill(Tr("Check", "%1 burde have nedre grænse %2 og øvre %3"),
                {printed.levelText, RangeText(expected.low.low, expected.low.high, printed.decimals, printed.leadingZero),
                 RangeText(expected.high.low, expected.high.high, printed.decimals, printed.leadingZero)});
}

// Decision for an effect size: its interval and the recomputed one lie on different sides of
// 0, so one says significant at its level and the other does not.
bool ZeroSideDiffers(const Printed& printed, const Range& expectedLow, bool etaSquared)
{
    if (!printed.low)
        return false;
    const bool computedExcludes = expectedLow.low > 0;
    const bool computedIncludes = etaSquared ? expectedLow.high <= 0 : expectedLow.high <= 0;
    // A decision error means the printed interval and the computed one fall on opposite sides of
    // 0, so one is significant at its level and the other is not.
    return (printed.lowExcludesZero && computedIncludes) || (printed.lowIncludesZero && computedExcludes);
}

// One corner at the smallest whole df that a decimal df allows, with every |t| of its corners.
StatisticRange AsWholeDf(const StatisticRange& range)
{
    // The df is rounded up from the first corner: df 39.6 becomes 40, read as 42 participants,
    // while |t| spans all corners.
    DfCorner whole{std::ceil(range.corners.front().df), range.corners.front().tLow, range.corners.front().tHigh};
    for (const DfCorner& corner : range.corners) {
        whole.tLow = std::min(whole.tLow, corner.tLow);
        whole.tHigh = std::max(whole.tHigh, corner.tHigh);
    }
    return {{whole}, true, {}};
}

EffectVerdict JudgeStandardized(const ReportedEffect& effect, const Printed& printed, const StatisticRange& range,
                                const std::optional<std::vector<CornerDeltas>>& deltas)
{
    const bool g = effect.kind == EffectKind::G;
    const std::string name = EffectName(effect.kind);
    // The small-sample factor J applies only to g; d uses 1.
    const auto jOf = [g](double df) { return g ? HedgesJ(df) : 1.0; };

    struct Candidate {
        std::string label;
        Expected expected;
        bool fits = false;
    };
    std::vector<Candidate> candidates;
    std::optional<GroupsReading> groups;
    // Beyond some billions of participants every split gives the same d to the printed digits.
    // A decimal (Welch) df is read as two groups of the fewest participants it allows, N = df +
    // 2 rounded up: Welch's df is never above n1 + n2 - 2.
    const StatisticRange groupsRange = range.wholeDf ? range : AsWholeDf(range);
    // Without the groups reading, only the formulas below are tried.
    if (groupsRange.corners.front().df <= MostParticipants)
        groups = ReadAsGroups(groupsRange, deltas, printed, jOf(groupsRange.corners.front().df));
    // The two-groups shortcut 2t/√df is tried for any df.
    const Expected twoT = ScaledOverCorners(range, deltas, [&](double df) { return jOf(df) * 2 / std::sqrt(df); });
    candidates.push_back({"2t/√df", twoT, Fits(twoT, printed)});
    // The paired or one-sample reading needs a whole df.
    if (range.wholeDf) {
        const Expected paired =
            ScaledOverCorners(range, deltas, [&](double df) { return jOf(df) / std::sqrt(df + 1); });
        candidates.push_back({g ? Tr("Check", "g_z = J · t/√(df + 1) (parret t eller én stikprøve)")
                                : Tr("Check", "d_z = t/√(df + 1) (parret t eller én stikprøve)"),
                              paired, Fits(paired, printed)});
    }

    std::vector<std::string> fitting;
    if (groups && groups->n1)
        fitting.push_back(SplitText(*groups->n1, groups->total));
    for (const Candidate& candidate : candidates)
        if (candidate.fits)
            fitting.push_back(candidate.label);
    if (!fitting.empty()) {
        // The wording differs when no group split fits and only a formula reading does.
        const bool only = !(groups && groups->n1);
        std::string reason = printed.low ? Fill(only ? Tr("Check", "%1 og %2 passer kun med %3")
                                                     : Tr("Check", "%1 og %2 passer med %3"),
                                                {name, printed.levelText, fitting.front()})
                                         : Fill(only ? Tr("Check", "%1 passer kun med %2") : Tr("Check", "%1 passer med %2"),
                                                {name, fitting.front()});
        // Further readings are joined with commas, with the last one after a space and its own
        // "and" wording.
        for (std::size_t k = 1; k < fitting.size(); ++k) {
            const bool last = k + 1 == fitting.size();
            reason.append(last ? " " : ", ");
            reason.append(Fill(last ? Tr("Check", "og med %1") : Tr("Check", "med %1"), {fitting[k]}));
        }
        return {Status::Consistent, reason};
    }
    // Without computed bounds the interval cannot be judged, so nothing is claimed either way.
    if (printed.low && !deltas)
        return {Status::NotChecked, Fill(Tr("Check", "%1 for %2 kan ikke beregnes her"), {printed.levelText, name})};

    // Where the estimate fits a reading but its interval does not, the interval is the fault.
    const Expected* estimateFits = nullptr;
    std::string estimateReading;
    // A split that fits the estimate is preferred; otherwise the first formula reading whose
    // estimate overlaps is used.
    if (groups && groups->n1OfEstimate) {
        estimateFits = &groups->ofEstimate;
        estimateReading = SplitText(*groups->n1OfEstimate, groups->total);
    } else {
        for (const Candidate& candidate : candidates)
            if (candidate.expected.value.Meets(printed.value)) {
                estimateFits = &candidate.expected;
                estimateReading = candidate.label;
                break;
            }
    }
    EffectVerdict verdict;
    // With a decimal df the split cannot be known, so a mismatch is reported as not checked rather
    // than inconsistent.
    verdict.status = range.wholeDf ? Status::Inconsistent : Status::NotChecked;
    if (estimateFits && printed.low) {
        verdict.reason = Fill(Tr("Check", "%1 passer med %2, men %3"),
                              {name, estimateReading, IntervalReason(*estimateFits, printed)});
        // Here the estimate fits and only the interval disagrees.
        if (ZeroSideDiffers(printed, estimateFits->low, false))
            verdict.status = Status::Decision;
        return verdict;
    }
    std::vector<std::string> ranges;
    if (groups)
        ranges.push_back(Fill(Tr("Check", "%1 med to grupper"),
                              {RangeText(groups->anySplit.low, groups->anySplit.high, printed.decimals)}));
    for (const Candidate& candidate : candidates)
        ranges.push_back(Fill(Tr("Check", "%1 med %2"),
                              {RangeText(candidate.expected.value.low, candidate.expected.value.high, printed.decimals),
                               candidate.label}));
    std::string alternatives;
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        // The list reads "A, B or C"; a single range stands alone.
        if (k > 0 && k + 1 == ranges.size())
            alternatives.append(" ").append(Tr("Check", "eller")).append(" ");
        else if (k > 0)
            alternatives.append(", ");
        alternatives.append(ranges[k]);
    }
    const std::string reason =
        Fill(range.wholeDf ? Tr("Check", "%1 burde være %2")
                           : Tr("Check", "%1 kan ikke tjekkes helt ved en df med decimaler; den burde være %2"),
             {name, alternatives});
    // With no reading fitting the estimate, the even split decides whether the zero side differs.
    if (range.wholeDf && printed.low && groups && ZeroSideDiffers(printed, groups->even.low, false))
        verdict.status = Status::Decision;
    verdict.reason = reason;
    return verdict;
}

EffectVerdict JudgeDirect(const ReportedEffect& effect, const Printed& printed, const StatisticRange& range,
                          const std::optional<std::vector<CornerDeltas>>& deltas)
{
    const bool eta = effect.kind == EffectKind::EtaSquared;
    const std::string name = EffectName(effect.kind);
    Expected expected;
    const auto value = [eta](double t, double df) {
        // An infinite t gives 1 for both r and η².
        if (std::isinf(t))
            return 1.0;
        // t = 2.2 with df 28 gives r = 2.2/√32.84 = 0.384 and η² = 4.84/32.84 = 0.147.
        return eta ? t * t / (t * t + df) : t / std::sqrt(t * t + df);
    };
    for (const DfCorner& corner : range.corners) {
        expected.value.Add(value(corner.tLow, corner.df));
        expected.value.Add(value(corner.tHigh, corner.df));
    }
    bool computable = true;
    if (printed.low) {
        expected.haveInterval = true;
        if (eta) {
            for (const DfCorner& corner : range.corners)
                for (const double t : {corner.tLow, corner.tHigh}) {
                    // η²'s bounds come from F = t². A failing corner makes the interval not
                    // computable, but the loop still collects the others.
                    const std::optional<EffectSizeInterval> bounds = EffectSizeBounds(t * t, corner.df, printed.coverage);
                    if (!bounds) {
                        computable = false;
                        continue;
                    }
                    expected.low.Add(bounds->eta.low);
                    expected.high.Add(bounds->eta.high);
                }
        } else if (deltas) {
            for (const CornerDeltas& delta : *deltas) {
                // Delta bounds convert to r with the same formula as the estimate, using the
                // corner's df.
                const auto r = [&delta](double bound) { return bound / std::sqrt(bound * bound + delta.df); };
                expected.low.Add(r(delta.low.low));
                expected.low.Add(r(delta.low.high));
                expected.high.Add(r(delta.high.low));
                expected.high.Add(r(delta.high.high));
            }
        } else {
            computable = false;
        }
    }
    const std::string formula = eta ? "t²/(t² + df)" : "t/√(t² + df)";
    const std::string valueRange = RangeText(expected.value.low, expected.value.high, printed.decimals, false);
    // The estimate is judged first; the interval is looked at only when the estimate fits.
    if (!expected.value.Meets(printed.value))
        return {Status::Inconsistent, Fill(Tr("Check", "%1 burde være %2 (%3)"), {name, valueRange, formula})};
    if (printed.low && !computable)
        return {Status::NotChecked, Fill(Tr("Check", "%1 for %2 kan ikke beregnes her"), {printed.levelText, name})};
    if (printed.low && !(expected.low.Meets(*printed.low) && expected.high.Meets(*printed.high))) {
        EffectVerdict verdict{Status::Inconsistent,
                           Fill(Tr("Check", "%1 passer, men %2"), {name, IntervalReason(expected, printed)})};
        // A decision error outranks inconsistent when the two intervals disagree about 0.
        if (ZeroSideDiffers(printed, expected.low, eta))
            verdict.status = Status::Decision;
        return verdict;
    }
    if (printed.low)
        return {Status::Consistent,
                Fill(Tr("Check", "%1 og %2 passer (%3 er %4)"), {name, printed.levelText, formula, valueRange})};
    return {Status::Consistent, Fill(Tr("Check", "%1 passer (%2 er %3)"), {name, formula, valueRange})};
}

// The rank of each status when merging: Decision above Inconsistent above NotChecked above
// Consistent, with every other status at 0.
int Severity(Status status)
{
    switch (status) {
    case Status::Decision:
        return 4;
    case Status::Inconsistent:
        return 3;
    case Status::NotChecked:
        return 2;
    case Status::Consistent:
        return 1;
    default:
        return 0;
    }
}

}  // namespace

std::string EffectName(EffectKind kind)
{
    switch (kind) {
    case EffectKind::D:
        return "d";
    case EffectKind::G:
        return "g";
    case EffectKind::EtaSquared:
        return "η²";
    case EffectKind::R:
        return "r";
    }
    return {};
}

void AddEffectVerdict(EffectVerdict& all, const EffectVerdict& one)
{
    // The merged status only ever rises, so one decision error among several effects decides the
    // result.
    if (Severity(one.status) > Severity(all.status))
        all.status = one.status;
    all.reason += (all.reason.empty() ? "" : "; ") + one.reason;
}

EffectVerdict SplitEffectVerdict(const ReportedEffect& effect)
{
    // A number followed directly by another number cannot be read with certainty, so it is not
    // checked.
    return {Status::NotChecked,
            Fill(Tr("Check", "%1 kan ikke læses sikkert: et andet tal følger lige efter «%2» (et sidetal eller et "
                             "linjeskift inde i tallet?)"),
                 {EffectName(effect.kind), effect.value.text})};
}

EffectVerdict JudgeEffects(const ReportedResult& result, const StatisticRange& range)
{
    EffectVerdict verdict;
    // The interval bounds are searched once for each level printed.
    std::vector<std::pair<double, std::optional<std::vector<CornerDeltas>>>> deltasByLevel;
    // Entries are matched by exact equality of the coverage.
    const auto deltasAt = [&](double coverage) -> const std::optional<std::vector<CornerDeltas>>& {
        for (const auto& [level, deltas] : deltasByLevel)
            if (level == coverage)
                return deltas;
        deltasByLevel.emplace_back(coverage, DeltasOf(range, coverage));
        return deltasByLevel.back().second;
    };
    // An empty set of deltas for effects that need none: no printed interval, or η², whose bounds
    // JudgeDirect finds itself.
    static const std::optional<std::vector<CornerDeltas>> noDeltas;
    for (const ReportedEffect& effect : result.effects) {
        if (effect.splitValue) {
            AddEffectVerdict(verdict, SplitEffectVerdict(effect));
            continue;
        }
        const Printed printed = PrintedOf(effect);
        // The level must lie strictly between 0 and 1: 95 % gives 0.95, while 100 % gives 1 and is
        // rejected.
        const bool validLevel = printed.coverage > 0 && printed.coverage < 1;
        if (printed.low && !validLevel) {
            AddEffectVerdict(verdict, {Status::NotChecked, Fill(Tr("Check", "niveauet %1 for %2 kan ikke bruges"),
                                                                {printed.levelText, EffectName(effect.kind)})});
            continue;
        }
        const std::optional<std::vector<CornerDeltas>>& deltas =
            printed.low && effect.kind != EffectKind::EtaSquared ? deltasAt(printed.coverage) : noDeltas;
        const EffectVerdict one = effect.kind == EffectKind::D || effect.kind == EffectKind::G
                                   ? JudgeStandardized(effect, printed, range, deltas)
                                   : JudgeDirect(effect, printed, range, deltas);
        AddEffectVerdict(verdict, one);
    }
    return verdict;
}
