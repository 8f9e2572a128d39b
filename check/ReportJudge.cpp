/*
 * Judges one reported test result: whether its printed p agrees with the p recomputed from its
 * statistic and df, and what becomes of its effect sizes. Judge first turns away results that were
 * misread. It sends t, F and r through RangeOf, which widens the printed statistic and df by their
 * rounding into corners of a t range, and PRangeOf turns those corners into a two-sided p range;
 * other tests get their range from PRangeOfOtherTest. JudgeP compares the reported p with that
 * range and writes a status and a Danish reason into the Verdict, and loose intervals are noted
 * last.
 */
#include "check/ReportJudge.h"

#include "check/RangeText.h"
#include "check/StatisticRange.h"
#include "core/Measures.h"
#include "core/Texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// The level for decision errors and for a reported "ns": a p at or above it is not significant.
constexpr double Alpha = 0.05;

// t from r: r sqrt(df / (1 - r^2)), infinite at |r| = 1.
double TOfR(double r, double df)
{
    // A rest of zero or less covers |r| at or above 1. Example: r = .5 and df = 20 give rest .75
    // and t = .5 * sqrt(26.67) = 2.58.
    const double rest = 1 - r * r;
    return rest <= 0 ? Infinity : r * std::sqrt(df / rest);
}

double TwoSided(double t, double df)
{
    // An infinite t, from r at 1, gives p 0 without calling TwoSidedP.
    return std::isinf(t) ? 0.0 : TwoSidedP(t, df);
}

PRange PRangeOf(const StatisticRange& range)
{
    // Starting from inverted infinities, so the first corner sets both ends; with no corners low
    // stays infinite and high stays negative infinite. The highest t gives the lowest p, so tHigh
    // feeds low and tLow feeds high.
    PRange p{Infinity, -Infinity};
    for (const DfCorner& corner : range.corners) {
        p.low = std::min(p.low, TwoSided(corner.tHigh, corner.df));
        p.high = std::max(p.high, TwoSided(corner.tLow, corner.df));
    }
    return p;
}

bool Fits(const ReportedP& p, PRange computed)
{
    const double v = p.value.value;
    switch (p.relation) {
    case Relation::Equal:
        // A printed value matches when the computed range meets its rounding interval. Example: p
        // = .04 with half .005 fits a computed [.036, .038], because .036 < .045 and .038 >= .035.
        return computed.low < v + p.value.half && computed.high >= v - p.value.half;
    case Relation::Less:
        return computed.low < v;
    case Relation::Greater:
        return computed.high > v;
    case Relation::NotSignificant:
        // A reported "ns" fits as soon as any p in the range reaches .05.
        return computed.high >= Alpha;
    case Relation::Missing:
        return true;
    }
    // Any relation outside the listed cases does not fit.
    return false;
}

// A p that no test can give: 0, or above 1.
std::string Impossible(const ReportedP& p)
{
    // "p = 0" and "p < 0" are impossible, and so are "p = 1.2" and "p > 1.2", but "p < 1.2" is
    // not.
    if ((p.relation == Relation::Equal || p.relation == Relation::Less) && p.value.value <= 0)
        return Tr("Check", "p kan ikke være 0");
    if ((p.relation == Relation::Equal || p.relation == Relation::Greater) && p.value.value > 1)
        return Tr("Check", "p kan ikke være over 1");
    return {};
}

enum class Side { Significant, NotSignificant, Unclear };

Side ReportedSide(const ReportedP& p)
{
    const double v = p.value.value;
    switch (p.relation) {
    case Relation::Equal:
        // An exact p = .05 leaves the side unclear, so it never counts as a decision error.
        return v < Alpha ? Side::Significant : v > Alpha ? Side::NotSignificant : Side::Unclear;
    case Relation::Less:
        // "p < .05" is significant, while "p < .10" could be either side.
        return v <= Alpha ? Side::Significant : Side::Unclear;
    case Relation::Greater:
        return v >= Alpha ? Side::NotSignificant : Side::Unclear;
    case Relation::NotSignificant:
        return Side::NotSignificant;
    case Relation::Missing:
        return Side::Unclear;
    }
    return Side::Unclear;
}

Side ComputedSide(PRange p)
{
    // A side is clear only when the whole range lies on it; a range that straddles .05 is Unclear.
    if (p.high < Alpha)
        return Side::Significant;
    if (p.low >= Alpha)
        return Side::NotSignificant;
    return Side::Unclear;
}

// What the reported p claims beyond its value, for the reason of a mismatch.
std::string Claim(const ReportedP& p)
{
    switch (p.relation) {
    case Relation::Less:
        return Fill(Tr("Check", ", ikke under %1"), {p.value.text});
    case Relation::Greater:
        return Fill(Tr("Check", ", ikke over %1"), {p.value.text});
    default:
        return {};
    }
}

void JudgeP(const ReportedResult& result, PRange twoSided, Verdict& verdict)
{
    // Halving the two-sided range gives the one-sided one, which is only offered for t, r and z.
    const PRange oneSided{twoSided.low / 2, twoSided.high / 2};
    const bool oneSidedAllowed = result.test == TestKind::T || result.test == TestKind::R || result.test == TestKind::Z;
    const bool oneSidedOnly = oneSidedAllowed && result.saysOneSided;
    const PRange main = oneSidedOnly ? oneSided : twoSided;
    const std::string impossible = Impossible(result.p);

    // The checks run in this order: a fit as the sentence reads it, then a one-sided fit excused
    // by a one-sided word elsewhere, then a one-sided fit alone, and last a mismatch.
    if (impossible.empty() && Fits(result.p, main)) {
        verdict.status = Status::Consistent;
        verdict.pReason = oneSidedOnly ? Fill(Tr("Check", "p passer ensidet, som sætningen siger (ensidet %1)"),
                                              {PRangeText(oneSided.low, oneSided.high)})
                                       : Fill(Tr("Check", "p passer (%1)"), {PRangeText(twoSided.low, twoSided.high)});
        return;
    }
    // A one-sided word elsewhere in the text may excuse a result that fits only one-sided; it
    // never makes a result that fits two-sided wrong.
    if (impossible.empty() && !oneSidedOnly && oneSidedAllowed && Fits(result.p, oneSided) && result.oneSidedLine > 0) {
        verdict.status = Status::Consistent;
        verdict.pReason = Fill(Tr("Check", "p passer ensidet, som teksten siger i linje %1 (ensidet %2, tosidet %3)"),
                               {std::to_string(result.oneSidedLine), PRangeText(oneSided.low, oneSided.high),
                                PRangeText(twoSided.low, twoSided.high)});
        return;
    }
    if (impossible.empty() && !oneSidedOnly && oneSidedAllowed && Fits(result.p, oneSided)) {
        verdict.status = Status::OneTailed;
        verdict.pReason = Fill(Tr("Check", "p passer kun ensidet (ensidet %1, tosidet %2)"),
                               {PRangeText(oneSided.low, oneSided.high), PRangeText(twoSided.low, twoSided.high)});
        return;
    }
    const Side reported = ReportedSide(result.p);
    const Side computed = ComputedSide(main);
    // A decision error needs both sides clear and different. Example: reported p = .03
    // (significant) against a computed [.062, .064] (not significant) gives Decision.
    const bool decision = reported != Side::Unclear && computed != Side::Unclear && reported != computed;
    verdict.status = decision ? Status::Decision : Status::Inconsistent;
    // When the p is impossible, %2 takes that text and %1 takes the computed range.
    const std::string should =
        impossible.empty()
            ? (oneSidedOnly ? Tr("Check", "p burde ensidet være %1") : Tr("Check", "p burde være %1"))
            : (oneSidedOnly ? Tr("Check", "%2; den burde ensidet være %1") : Tr("Check", "%2; den burde være %1"));
    std::string reason = Fill(should, {PRangeText(main.low, main.high), impossible});
    // The claim of "<" or ">" is added only to a p that could exist.
    if (impossible.empty())
        reason += Claim(result.p);
    if (decision)
        reason += "; " + (computed == Side::Significant
                              ? Tr("Check", "beslutningsfejl: genberegnet er p signifikant ved .05")
                              : Tr("Check", "beslutningsfejl: genberegnet er p ikke signifikant ved .05"));
    verdict.pReason = reason;
}

// Why a result that was found cannot be judged as it was read.
std::string ProblemReason(const ReportedResult& result)
{
    switch (result.problem) {
    case ReadProblem::SplitNumber:
        return Fill(Tr("Check", "kan ikke læses sikkert: to tal står lige efter hinanden i «%1» (et sidetal eller et "
                                "linjeskift inde i tallet?)"),
                    {result.problemText});
    case ReadProblem::UnknownSign:
        return Fill(Tr("Check", "kan ikke læses sikkert: tegnet «%1» står, hvor =, < eller > skulle stå"),
                    {result.problemText});
    case ReadProblem::Degrees:
        return Fill(Tr("Check", "kan ikke læses sikkert: frihedsgraderne «%1» kan ikke læses"), {result.problemText});
    case ReadProblem::None:
        break;
    }
    return {};
}

// The intervals of the result's words that belong to no effect size are named, not judged.
void NoteLooseIntervals(const ReportedResult& result, Verdict& verdict)
{
    for (const std::string& interval : result.looseIntervals)
        verdict.effectReason +=
            (verdict.effectReason.empty() ? "" : "; ") +
            Fill(Tr("Check", "«%1» hører ikke til en effektstørrelse (fx forskellen i gennemsnit) og tjekkes ikke"),
                 {interval});
}

// The p of a test without a t behind it, and partial eta squared of F(df1, df2).
void JudgeOtherTest(const ReportedResult& result, Verdict& verdict)
{
    std::string problem;
    const std::optional<PRange> p = PRangeOfOtherTest(result, problem);
    if (!p) {
        verdict.status = Status::NotChecked;
        verdict.pReason = problem;
    } else {
        verdict.pLow = p->low;
        verdict.pHigh = p->high;
        // Without a reported p the computed range is still stored and shown, but nothing is
        // judged.
        if (result.p.relation == Relation::Missing) {
            verdict.status = Status::NotChecked;
            verdict.pReason = Fill(Tr("Check", "ingen p at tjekke (p burde være %1)"), {PRangeText(p->low, p->high)});
        } else {
            JudgeP(result, *p, verdict);
        }
    }
    // Only results with more than one df get their effect sizes judged on this path.
    if (result.test == TestKind::FMany && !result.effects.empty()) {
        const EffectVerdict effects = JudgeManyDfEffects(result);
        verdict.effectStatus = effects.status;
        verdict.effectReason = effects.reason;
    }
}

// t, F(1, df) and r: p and every effect size through t.
void JudgeTTest(const ReportedResult& result, Verdict& verdict)
{
    const StatisticRange range = RangeOf(result);
    if (!range.problem.empty()) {
        // For r, a range problem counts as inconsistent; for t and F it is only left unchecked.
        verdict.status = result.test == TestKind::R ? Status::Inconsistent : Status::NotChecked;
        verdict.pReason = range.problem;
        if (!result.effects.empty()) {
            verdict.effectStatus = Status::NotChecked;
            verdict.effectReason = Fill(Tr("Check", "effektstørrelserne kan ikke tjekkes: %1"), {range.problem});
        }
        return;
    }
    const PRange twoSided = PRangeOf(range);
    verdict.pLow = twoSided.low;
    verdict.pHigh = twoSided.high;
    if (result.p.relation == Relation::Missing) {
        verdict.status = Status::NotChecked;
        verdict.pReason = Fill(Tr("Check", "ingen p at tjekke (p burde være %1)"), {PRangeText(twoSided.low, twoSided.high)});
    } else {
        JudgeP(result, twoSided, verdict);
    }
    const EffectVerdict effects = JudgeEffects(result, range);
    verdict.effectStatus = effects.status;
    verdict.effectReason = effects.reason;
}

}  // namespace

Span AbsoluteSpan(const ReportedResult& result)
{
    const PrintedNumber& x = result.statistic;
    // The sign is dropped and the value is widened by half its last printed digit. Example: t =
    // -2.1 with half .05 gives {2.05, 2.15}. A "<" opens the span down to 0, and a ">" opens it up
    // to infinity.
    const double size = std::fabs(x.value);
    switch (result.statisticRelation) {
    case Relation::Less:
        return {0, size + x.half};
    case Relation::Greater:
        return {std::max(0.0, size - x.half), Infinity};
    default:
        return {std::max(0.0, size - x.half), size + x.half};
    }
}

bool HasT(TestKind test)
{
    return test == TestKind::T || test == TestKind::F || test == TestKind::R;
}

StatisticRange RangeOf(const ReportedResult& result)
{
    StatisticRange range;
    const PrintedNumber& df = result.df;
    // A df printed with no rounding counts as whole and gives a single corner.
    range.wholeDf = df.half == 0;
    const double dfLow = df.value - df.half;
    const double dfHigh = df.value + df.half;
    // The negated comparison also rejects a df that is not a number.
    if (!(dfLow >= 1) || !std::isfinite(dfHigh)) {
        range.problem = Tr("Check", "df skal være mindst 1");
        return range;
    }
    const Span span = AbsoluteSpan(result);
    if (result.test == TestKind::R && span.low > 1) {
        range.problem = Tr("Check", "r kan ikke være større end 1");
        return range;
    }
    // Each end of the df gets a corner. For t the span is already the t range. F(1, df) is t
    // squared, so its root gives t. For r, tHigh is capped at r = 1, which gives an infinite t.
    for (const double at : range.wholeDf ? std::vector<double>{dfLow} : std::vector<double>{dfLow, dfHigh}) {
        DfCorner corner{at, span.low, span.high};
        if (result.test == TestKind::F) {
            corner.tLow = std::sqrt(span.low);
            corner.tHigh = std::sqrt(span.high);
        } else if (result.test == TestKind::R) {
            corner.tLow = TOfR(span.low, at);
            corner.tHigh = TOfR(std::min(1.0, span.high), at);
        }
        range.corners.push_back(corner);
    }
    return range;
}

std::optional<double> PrintedT(const ReportedResult& result)
{
    const double x = result.statistic.value;
    switch (result.test) {
    case TestKind::T:
        return x;
    case TestKind::F:
        return std::sqrt(std::fabs(x));
    case TestKind::R:
        // An r of 1 or more has no finite t.
        if (std::fabs(x) >= 1)
            return std::nullopt;
        return TOfR(x, result.df.value);
    default:
        return std::nullopt;
    }
}

Verdict Judge(const ReportedResult& result)
{
    Verdict verdict;
    // A misread result is not judged: its reason names the problem, and its effects are marked
    // unchecked without a reason.
    if (result.problem != ReadProblem::None) {
        verdict.status = Status::NotChecked;
        verdict.pReason = ProblemReason(result);
        if (!result.effects.empty())
            verdict.effectStatus = Status::NotChecked;
        return verdict;
    }
    if (HasT(result.test))
        JudgeTTest(result, verdict);
    else
        JudgeOtherTest(result, verdict);
    NoteLooseIntervals(result, verdict);
    return verdict;
}
