#include "check/CheckTable.h"
#include "check/ReportJudge.h"
#include "check/ReportParser.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

CheckedResult CheckOne(const std::string& text)
{
    std::vector<CheckedResult> checked = CheckText(text);
    EXPECT_EQ(checked.size(), 1u) << text;
    return checked.empty() ? CheckedResult{} : checked.front();
}

// A printed result and the statuses it must get. The expectations come from the reported p
// against p computed in R (2 * pt(-|t|, df) at the ends of the printed intervals), noted
// beside each case.
struct StatusCase {
    const char* name;
    const char* text;
    Status status;
    Status effect;
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatusForms : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusForms, GetsItsStatus)
{
    const StatusCase& c = GetParam();
    const CheckedResult checked = CheckOne(c.text);
    EXPECT_EQ(StatusName(checked.verdict.status), StatusName(c.status)) << c.text << "\n" << checked.verdict.pReason;
    EXPECT_EQ(StatusName(checked.verdict.effectStatus), StatusName(c.effect))
        << c.text << "\n" << checked.verdict.effectReason;
}

constexpr Status Consistent = Status::Consistent;
constexpr Status OneTailed = Status::OneTailed;
constexpr Status Inconsistent = Status::Inconsistent;
constexpr Status Decision = Status::Decision;
constexpr Status NotChecked = Status::NotChecked;
constexpr Status None = Status::None;

INSTANTIATE_TEST_SUITE_P(
    Forms, StatusForms,
    testing::Values(
        // t(28) = 2.20: two-sided p in [.03584, .03662], one-sided in [.01792, .01831].
        StatusCase{"PTooLarge", "t(28) = 2.20, p = .03", Inconsistent, None},
        StatusCase{"PRight", "t(28) = 2.20, p = .036", Consistent, None},
        StatusCase{"POneSided", "t(28) = 2.20, p = .018", OneTailed, None},
        // t(28) = 1.20: p in [.2383, .2421].
        StatusCase{"SignificantWhenItIsNot", "t(28) = 1.20, p = .03", Decision, None},
        StatusCase{"BlanksEverywhere", "t ( 28 ) = 2.20 , p = .036", Consistent, None},
        StatusCase{"NoBlanks", "t(28)=2.20,p=.036", Consistent, None},
        StatusCase{"LeadingZero", "t(28) = 2.20, p = 0.036", Consistent, None},
        StatusCase{"MinusSign", "t(28) = −2.20, p = .036", Consistent, None},
        StatusCase{"GarbledMinus", "t(28) = \xEF\xBF\xBD" "2.20, p = .036", Consistent, None},
        StatusCase{"LineBreak", "t(28) =\n2.20, p\n= .036", Consistent, None},
        StatusCase{"DanishCommas", "t(28) = 2,20, p = ,036", Consistent, None},
        StatusCase{"LessThanFiveHundredths", "t(28) = 2.20, p < .05", Consistent, None},
        StatusCase{"GreaterThanFiveHundredths", "t(28) = 1.20, p > .05", Consistent, None},
        StatusCase{"NotSignificant", "t(28) = 1.20, ns", Consistent, None},
        StatusCase{"NotSignificantWhenItIs", "t(28) = 2.20, ns", Decision, None},
        StatusCase{"StatisticBelowOne", "t(28) < 1, ns", Consistent, None},
        // t(28) = 4.20: p in [.0002420, .0002486].
        StatusCase{"LessThanThousandth", "t(28) = 4.20, p < .001", Consistent, None},
        StatusCase{"LessThanThousandthWithBlank", "t(28) = 4.20, p < . 001", Consistent, None},
        StatusCase{"ENotationRight", "t(28) = 4.20, p = 2.4e-4", Consistent, None},
        StatusCase{"ENotationWrong", "t(28) = 4.20, p = .5e-3", Inconsistent, None},
        // t(28) = 6.20: p in [1.056e-6, 1.085e-6].
        StatusCase{"TimesTenToThePower", "t(28) = 6.20, p = 1.1 × 10−6", Consistent, None},
        // t(261.38) = 2.20, df in [261.375, 261.385]: p in [.02833, .02904].
        StatusCase{"DecimalDf", "t(261.38) = 2.20, p = .029", Consistent, None},
        StatusCase{"ThousandsSeparator", "t(28) = 2,000.20, p < .001", Consistent, None},
        StatusCase{"PCannotBeZero", "t(28) = 2.20, p = .000", Inconsistent, None},
        StatusCase{"PCannotBeBelowZero", "t(28) = 2.20, p < .000", Inconsistent, None},
        StatusCase{"PCannotExceedOne", "t(28) = 0.20, p = 1.5", Inconsistent, None},
        // |t| in [0, .005] at df 28: p from .99605 to 1, not monotone across 0.
        StatusCase{"TZeroPOne", "t(28) = 0.00, p = 1.00", Consistent, None},
        StatusCase{"TZeroPNotQuiteOne", "t(28) = 0.00, p = .99", Inconsistent, None},
        StatusCase{"SaysOneTailedAndIs", "As expected, t(28) = 2.20, p = .018, one-tailed.", Consistent, None},
        StatusCase{"SaysOneTailedButIsNot", "As expected, t(28) = 2.20, p = .036, one-tailed.", Inconsistent, None},
        // F(1, 28) = 4.84, F in [4.835, 4.845]: p in [.03614, .03631].
        StatusCase{"FSquared", "F(1, 28) = 4.84, p = .036", Consistent, None},
        // r(28) = .38, r in [.375, .385]: p in [.03565, .04116].
        StatusCase{"Correlation", "r(28) = .38, p = .04", Consistent, None},
        StatusCase{"CorrelationAboveOne", "r(28) = 1.20, p = .03", Inconsistent, None},
        // R: pf(c(3.405, 3.395), 2, 57, lower = FALSE) gives [.04010, .04046].
        StatusCase{"FWithTwoDf", "F(2, 57) = 3.40, p = .04", Consistent, None},
        // pchisq(c(6.105, 6.095), 2, lower = FALSE): [.04724, .04748].
        StatusCase{"ChiSquare", "χ²(2, N = 120) = 6.10, p = .047", Consistent, None},
        // 2 * pnorm(-c(2.315, 2.305)): [.02061, .02117].
        StatusCase{"Z", "z = 2.31, p = .021", Consistent, None},
        // pchisq(c(12.305, 12.295), 5, lower = FALSE): [.03084, .03096].
        StatusCase{"Q", "Q(5) = 12.30, p = .031", Consistent, None},
        StatusCase{"WithoutP", "t(28) = 2.20.", NotChecked, None},
        // t(40) = 2.50: g = d J(40) of the even split in [.7554, .7585]; r in [.3670, .3683].
        StatusCase{"HedgesG", "t(40) = 2.50, p = .017, g = 0.76", Consistent, Consistent},
        StatusCase{"EffectR", "t(40) = 2.50, p = .017, r = .37", Consistent, Consistent},
        // The split of 2 and 40 gives d in [1.8078, 1.8150]; no split gives 2.00.
        StatusCase{"DOfAnUnevenSplit", "t(40) = 2.50, p = .017, d = 1.81", Consistent, Consistent},
        StatusCase{"DBetweenTheSplits", "t(40) = 2.50, p = .017, d = 2.00", Consistent, Inconsistent},
        StatusCase{"NegativeDAndInterval", "t(40) = −2.50, p = .017, d = −0.77, 95% CI [−1.39, −0.14]", Consistent,
                   Consistent},
        // 90 % interval of eta squared at F = t^2 in [2.495^2, 2.505^2], df 40: lower bound in
        // [.01438, .01476], upper in [.30475, .30582].
        StatusCase{"EtaSquaredInterval", "t(40) = 2.50, p = .017, η² = .13, 90% CI [.01, .31]", Consistent, Consistent},
        StatusCase{"EtaSquaredIntervalWrong", "t(40) = 2.50, p = .017, η² = .13, 90% CI [.05, .31]", Consistent,
                   Inconsistent},
        // t(40) = 1.50: the even split's 95 % lower bound of d lies in [-.1546, -.1517], so an
        // interval that leaves out 0 says significant where the test is not.
        StatusCase{"IntervalOnTheWrongSideOfZero", "t(40) = 1.50, p = .14, d = 0.46, 95% CI [0.05, 1.07]", Consistent,
                   Decision},
        // df 39.6 (Welch): 2t/sqrt(df) in [.7925, .7966]; other d cannot be ruled out.
        StatusCase{"WelchDByConvention", "t(39.6) = 2.50, p = .017, d = 0.79", Consistent, Consistent},
        StatusCase{"WelchDOtherwise", "t(39.6) = 2.50, p = .017, d = 0.60", Consistent, NotChecked}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The reasons name the recomputed values, rounded outwards.
TEST(ReportJudge, ReasonsShowTheRecomputedValues)
{
    EXPECT_EQ(CheckOne("t(28) = 2.20, p = .03").verdict.pReason, "p burde være mellem .0358 og .0367");
    EXPECT_EQ(CheckOne("t(28) = 2.20, p = .018").verdict.pReason,
              "p passer kun ensidet (ensidet mellem .0179 og .0184, tosidet mellem .0358 og .0367)");
    EXPECT_EQ(CheckOne("t(28) = 1.20, p = .03").verdict.pReason,
              "p burde være mellem .238 og .243; beslutningsfejl: genberegnet er p ikke signifikant ved .05");
    EXPECT_EQ(CheckOne("t(28) = 2.20, p < .01").verdict.pReason, "p burde være mellem .0358 og .0367, ikke under .01");
    EXPECT_EQ(CheckOne("t(28) = 2.20, p = .000").verdict.pReason, "p kan ikke være 0; den burde være mellem .0358 og .0367");
    // Welch's df 39.6 allows N = 42 at the fewest: 17 and 25 give d in [.7843, .7875], the most
    // even split that reaches 0.785 (18 and 24 give at most .7811).
    EXPECT_EQ(CheckOne("t(39.6) = 2.50, p = .017, d = 0.79").verdict.effectReason,
              "d passer med grupper på 17 og 25 og med 2t/√df");
    EXPECT_EQ(CheckOne("t(40) = 2.50, p = .017, d = 0.39").verdict.effectReason,
              "d passer kun med d_z = t/√(df + 1) (parret t eller én stikprøve)");
    EXPECT_EQ(CheckOne("t(40) = 2.50, p = .017, d = 1.81").verdict.effectReason, "d passer med grupper på 2 og 40");
    EXPECT_EQ(CheckOne("t(40) = 2.50, p = .017, η² = .20").verdict.effectReason,
              "η² burde være mellem .134 og .136 (t²/(t² + df))");
}

TEST(ReportJudge, RecomputedPIsTheIntervalOfTheTwoSidedP)
{
    const Verdict verdict = CheckOne("t(28) = 2.20, p = .03").verdict;
    // R: 2 * pt(-2.205, 28) and 2 * pt(-2.195, 28).
    EXPECT_NEAR(verdict.pLow, 0.0358357, 5e-8);
    EXPECT_NEAR(verdict.pHigh, 0.0366191, 5e-8);
}

// A row of a table of cases: the text, the statuses and the effect statuses.
using CaseRow = std::array<std::string, 3>;

// The rows of a table of cases, without its lines of comment; empty when it cannot be read.
std::vector<CaseRow> CaseRows(const char* path)
{
    std::vector<CaseRow> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        CaseRow row;
        for (std::string& field : row)
            std::getline(fields, field, '\t');
        rows.push_back(std::move(row));
    }
    return rows;
}

// The exact reference cases: the status and the effect status of every sentence.
TEST(ReportJudge, ReferenceCases)
{
    const std::vector<CaseRow> rows = CaseRows(buildpaths::checkReference);
    ASSERT_FALSE(rows.empty()) << buildpaths::checkReference;
    for (const auto& [sentence, status, effect] : rows) {
        const CheckedResult checked = CheckOne(sentence);
        EXPECT_EQ(StatusName(checked.verdict.status), status) << sentence << "\n" << checked.verdict.pReason;
        EXPECT_EQ(StatusName(checked.verdict.effectStatus), effect) << sentence << "\n" << checked.verdict.effectReason;
    }
}

// "\n" and "\xNN" of the table's texts as the bytes they stand for.
std::string Unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] == 'n') {
            out.push_back('\n');
            ++k;
        } else if (text[k] == '\\' && k + 3 < text.size() && text[k + 1] == 'x') {
            out.push_back(static_cast<char>(std::stoi(text.substr(k + 2, 2), nullptr, 16)));
            k += 3;
        } else {
            out.push_back(text[k]);
        }
    }
    return out;
}

// The texts of conversions and of several results: the statuses of every result found.
TEST(ReportJudge, DebrisAndScopeCases)
{
    const std::vector<CaseRow> rows = CaseRows(buildpaths::debrisCases);
    ASSERT_FALSE(rows.empty()) << buildpaths::debrisCases;
    for (const auto& [text, statuses, effects] : rows) {
        std::string found, foundEffects, reasons;
        for (const CheckedResult& checked : CheckText(Unescaped(text))) {
            found.append(found.empty() ? "" : ",").append(StatusName(checked.verdict.status));
            foundEffects.append(foundEffects.empty() ? "" : ",").append(StatusName(checked.verdict.effectStatus));
            reasons += ReasonText(checked.verdict) + "\n";
        }
        EXPECT_EQ(found, statuses) << text << "\n" << reasons;
        EXPECT_EQ(foundEffects, effects) << text << "\n" << reasons;
    }
}

TEST(CheckTable, WritesOneLineOfTheColumnsPerResult)
{
    const std::vector<CheckedResult> checked =
        CheckText("First, t(28) = 2.20, p = .03.\nThen F(1, 40) = 6.25, p < .05, d = 0.77.");
    const std::string tsv = CheckTsv(checked);
    std::istringstream lines(tsv);
    std::string header, first, second, rest;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_FALSE(std::getline(lines, rest));
    EXPECT_EQ(header, "source_line\ttext\ttest\tdf\tstatistic\tp_reported\tp_low\tp_high\tstatus\teffect\t"
                      "effect_status\treason");
    EXPECT_TRUE(first.starts_with("1\tt(28) = 2.20, p = .03\tt(28)\t28\t2.20\t= .03\t0.0358")) << first;
    EXPECT_NE(first.find("\tinconsistent\t\t-\tp burde være mellem .0358 og .0367"), std::string::npos) << first;
    EXPECT_TRUE(second.starts_with("2\tF(1, 40) = 6.25, p < .05, d = 0.77\tF(1, 40)\t1, 40\t6.25\t< .05\t")) << second;
    EXPECT_NE(second.find("\tconsistent\td = 0.77\tconsistent\t"), std::string::npos) << second;
}

TEST(CheckTable, SummaryCountsEachStatusAndErrorsDecideTheExit)
{
    const std::vector<CheckedResult> checked =
        CheckText("t(28) = 2.20, p = .036. t(28) = 2.20, p = .018. t(28) = 1.20, p = .03. t(28) = 2.20.");
    const CheckCounts counts = CountStatuses(checked);
    EXPECT_EQ(SummaryText(counts), "4 resultater: 1 passer, 1 kun ensidet, 1 beslutningsfejl, 1 ikke tjekket.");
    EXPECT_TRUE(AnyError(counts));
    EXPECT_FALSE(AnyError(CountStatuses(CheckText("t(28) = 2.20, p = .018, z = 2.31, p = .021"))));
    EXPECT_EQ(SummaryText(CountStatuses({})), "0 resultater.");
}

}  // namespace
