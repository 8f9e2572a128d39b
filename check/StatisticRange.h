#pragma once

#include "check/ReportJudge.h"
#include "check/Reported.h"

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

// Judges the printed effect sizes against the readings that a test with this df allows.
struct EffectVerdict {
    Status status = Status::None;
    std::string reason;
};
EffectVerdict JudgeEffects(const ReportedResult& result, const StatisticRange& range);
