#pragma once

#include "check/ReportJudge.h"
#include "check/ReportParser.h"
#include "check/Reported.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A result found in a text together with its verdict: one line of the checker's list.
struct CheckedResult {
    ReportedResult result;
    Verdict verdict;
};

// Finds and judges every result of the text. progress, if given, counts the bytes scanned and
// then nothing more; a cancelled check returns what it has.
std::vector<CheckedResult> CheckText(std::string_view text, ScanProgress* progress = nullptr);

// The status as scripts read it: consistent, one-tailed, inconsistent, decision, not-checked;
// "-" for an effect status where no effect size was printed.
std::string_view StatusName(Status status);
// The status as the window shows it, in the interface's language (core/Texts.h).
std::string StatusLabel(Status status);
// inconsistent or decision.
bool IsError(Status status);

// The columns for scripts, in order: source_line, text, test (TestText), df, statistic,
// p_reported, p_low, p_high, status, effect, effect_status, reason.
inline constexpr std::array<std::string_view, 12> CheckColumns = {
    "source_line", "text", "test", "df", "statistic", "p_reported", "p_low", "p_high",
    "status", "effect", "effect_status", "reason"};

// The fields of one result in those columns: numbers with ".", no tab or line break anywhere.
std::array<std::string, CheckColumns.size()> CheckFields(const CheckedResult& checked);
// The df as the list shows it: "28", "39.6", "1, 40" for F, "2, N = 120" for chi-square with
// its N; empty for z.
std::string DfText(const ReportedResult& result);
// The test with its df: "t(28)", "F(2, 56)", "chi2(2, N = 120)", "Q(5)", "z".
std::string TestText(const ReportedResult& result);
// The statistic as printed, with "<" or ">" where one stands before it: "2.20", "<1".
std::string StatisticText(const ReportedResult& result);
// The reported p as printed with its relation ("= .036", "< .001", "ns"); empty without p.
std::string ReportedPText(const ReportedP& p);
// The reason of p and of the effect sizes, joined.
std::string ReasonText(const Verdict& verdict);

// The header line and one line a result, each ended by LF.
std::string CheckTsv(const std::vector<CheckedResult>& results);
std::string CheckTsv(const std::vector<const CheckedResult*>& results);

// How many results have each status, of p and of the effect sizes.
struct CheckCounts {
    int64_t results = 0;
    std::array<int64_t, 6> status{};        // by Status
    std::array<int64_t, 6> effectStatus{};  // by Status; None counts results without effect sizes
    void Add(const Verdict& verdict)
    {
        ++results;
        ++status[static_cast<std::size_t>(verdict.status)];
        ++effectStatus[static_cast<std::size_t>(verdict.effectStatus)];
    }
    int64_t Of(Status s) const { return status[static_cast<std::size_t>(s)]; }
    int64_t EffectsOf(Status s) const { return effectStatus[static_cast<std::size_t>(s)]; }
};
CheckCounts CountStatuses(const std::vector<CheckedResult>& results);
// "12 resultater: 8 passer, 1 kun ensidet, 2 passer ikke, 1 beslutningsfejl, 3 ikke tjekket.
// Effektstørrelser: 3 passer, 1 passer ikke."
std::string SummaryText(const CheckCounts& counts);
// True when any result, or any result's effect sizes, is inconsistent or a decision error.
bool AnyError(const CheckCounts& counts);
