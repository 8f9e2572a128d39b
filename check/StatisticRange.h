#pragma once

#include "check/ReportJudge.h"
#include "check/Reported.h"

#include <optional>
#include <string>
#include <vector>

// The values of |t| and df that a printed result allows. p and every effect size are monotone
// in |t| (p falling, the others rising), so the ends of the |t| interval give the ends of
// theirs; a printed t that straddles 0 allows |t| from 0. A decimal df stands for an interval
// too, and its two ends are evaluated each.
struct DfCorner {
    double df = 0;
    double tLow = 0;   // the smallest |t| at this df
    double tHigh = 0;  // the largest; infinite for an r of 1
};

struct StatisticRange {
    std::vector<DfCorner> corners;
    // A df without decimals: the two-group and paired readings of an effect size need one.
    bool wholeDf = true;
    // Why nothing can be computed (an r above 1, a df below 1); empty when the corners hold.
    std::string problem;
};

StatisticRange RangeOf(const ReportedResult& result);

// The statistic's own printed interval, of its absolute value; "<" and ">" before it open one
// end.
struct Span {
    double low = 0;
    double high = 0;
};
Span AbsoluteSpan(const ReportedResult& result);

struct EffectVerdict {
    Status status = Status::None;
    std::string reason;
};

// The two-sided p (for chi-square, Q and F the upper tail) that the printed statistic and df
// allow.
struct PRange {
    double low = 0;
    double high = 0;
};

// The same for the tests that have no t behind them: F with more than one df in the
// numerator, chi-square, Q and z. Empty, with the problem set, where no p can be computed.
std::optional<PRange> PRangeOfOtherTest(const ReportedResult& result, std::string& problem);
// Judges partial eta squared of F(df1, df2), F df1 / (F df1 + df2); every other effect size
// of such an F is not checked.
EffectVerdict JudgeManyDfEffects(const ReportedResult& result);

// The verdict of one effect size that cannot be judged because its value may be split.
EffectVerdict SplitEffectVerdict(const ReportedEffect& effect);
// Joins one effect size's verdict into the verdict of them all: the worst status wins, the
// reasons follow each other.
void AddEffectVerdict(EffectVerdict& all, const EffectVerdict& one);
// d, g, η² or r.
std::string EffectName(EffectKind kind);

// Judges the printed effect sizes against the readings that a test with this df allows.
EffectVerdict JudgeEffects(const ReportedResult& result, const StatisticRange& range);
