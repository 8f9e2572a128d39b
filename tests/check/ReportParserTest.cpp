/*
 * Checks FindResults, which scans text for printed test results and reads the test kind, degrees
 * of freedom, statistic, p relation and value, effect sizes with their intervals, sample size,
 * one-sided wording and read problems, along with each result's place and line. Every number is
 * read as a value plus half a unit of its last printed digit, so judging can later work with the
 * interval the rounding allows. Parameterised suites run one printed form per case; the other
 * tests cover scope (which sentence and result a word belongs to), the text's decimal mark, a
 * random jumble of pieces that must be read and judged without fault, and cancellation through
 * ScanProgress.
 */
#include "check/ReportJudge.h"
#include "check/ReportParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// One printed form and what must be read from it.
struct FormCase {
    const char* name;
    const char* text;
    TestKind test;
    // For F only the second df is kept, so F(1, 40) gives 40; z has none and gives 0.
    double df;
    double statistic;      // with its sign
    double statisticHalf;  // half a unit of its last digit
    Relation p;
    double pValue;         // NaN for ns or none
    // Zero where pValue is NaN; ".03" gives .005, ".001" gives .0005 and "2.1 × 10−6" gives .05 ×
    // 10−6.
    double pHalf;
};

void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

// Stands for ns and missing p; the value checks are then skipped, since NaN never compares equal.
constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

class ReportForms : public testing::TestWithParam<FormCase> {};

TEST_P(ReportForms, ReadsTestDfStatisticAndP)
{
    const FormCase& c = GetParam();
    const std::vector<ReportedResult> found = FindResults(c.text);
    // ASSERT ends the case on a wrong count, before front() could read an empty vector.
    ASSERT_EQ(found.size(), 1u) << c.text;
    const ReportedResult& result = found.front();
    EXPECT_EQ(result.test, c.test);
    EXPECT_DOUBLE_EQ(result.df.value, c.df);
    EXPECT_DOUBLE_EQ(result.statistic.value, c.statistic);
    // Half follows the printed digits: "2.20" gives .005, "2,205" gives .0005 and "< 1" gives .5.
    EXPECT_DOUBLE_EQ(result.statistic.half, c.statisticHalf);
    EXPECT_EQ(result.p.relation, c.p);
    if (!std::isnan(c.pValue)) {
        EXPECT_DOUBLE_EQ(result.p.value.value, c.pValue);
        EXPECT_DOUBLE_EQ(result.p.value.half, c.pHalf);
    }
}

// Among the forms, a garbled character before the statistic and the journal glyphs stand for a
// minus, a backslash for "<", "l" for 1, "t28" for a lost subscript, and "t(1-\n28)" joins the
// broken df into 128.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReportForms,
    testing::Values(
        FormCase{"Plain", "t(28) = 2.20, p = .03", TestKind::T, 28, 2.20, 0.005, Relation::Equal, 0.03, 0.005},
        FormCase{"BlanksEverywhere", "t ( 28 ) = 2.20 , p = .03", TestKind::T, 28, 2.20, 0.005, Relation::Equal, 0.03,
                 0.005},
        FormCase{"NoBlanks", "t(28)=2.20,p=.03", TestKind::T, 28, 2.20, 0.005, Relation::Equal, 0.03, 0.005},
        FormCase{"LessThanThousandth", "t(28) = 4.20, p < .001", TestKind::T, 28, 4.20, 0.005, Relation::Less, 0.001,
                 0.0005},
        FormCase{"GreaterThan", "t(28) = 1.20, p > .05", TestKind::T, 28, 1.20, 0.005, Relation::Greater, 0.05, 0.005},
        FormCase{"NotSignificant", "t(28) = 1.20, ns", TestKind::T, 28, 1.20, 0.005, Relation::NotSignificant, NoValue, 0},
        FormCase{"NotSignificantWithPoints", "t(28) = 1.20, n.s.", TestKind::T, 28, 1.20, 0.005,
                 Relation::NotSignificant, NoValue, 0},
        FormCase{"LeadingZero", "t(28) = 2.20, p = 0.03", TestKind::T, 28, 2.20, 0.005, Relation::Equal, 0.03, 0.005},
        FormCase{"ENotation", "t(28) = 4.20, p = .5e-3", TestKind::T, 28, 4.20, 0.005, Relation::Equal, 0.0005,
                 0.00005},
        FormCase{"TimesTenToThePower", "t(28) = 6.20, p = 2.1 × 10−6", TestKind::T, 28, 6.20, 0.005, Relation::Equal,
                 2.1e-6, 0.05e-6},
        FormCase{"BlankAfterThePointOfP", "t(28) = 4.20, p < . 001", TestKind::T, 28, 4.20, 0.005, Relation::Less,
                 0.001, 0.0005},
        FormCase{"DecimalDf", "t(261.38) = 2.20, p = .03", TestKind::T, 261.38, 2.20, 0.005, Relation::Equal, 0.03,
                 0.005},
        FormCase{"ThousandsSeparatorInTheStatistic", "t(28) = 2,000.20, p < .001", TestKind::T, 28, 2000.20, 0.005,
                 Relation::Less, 0.001, 0.0005},
        FormCase{"UnicodeMinus", "t(28) = −2.20, p = .03", TestKind::T, 28, -2.20, 0.005, Relation::Equal, 0.03,
                 0.005},
        FormCase{"EnDashAsMinus", "t(28) = –2.20, p = .03", TestKind::T, 28, -2.20, 0.005, Relation::Equal, 0.03,
                 0.005},
        FormCase{"GarbledMinus", "t(28) = \xEF\xBF\xBD" "2.20, p = .03", TestKind::T, 28, -2.20, 0.005,
                 Relation::Equal, 0.03, 0.005},
        FormCase{"LessBeforeTheStatistic", "t(28) < 1, ns", TestKind::T, 28, 1, 0.5, Relation::NotSignificant, NoValue,
                 0},
        FormCase{"LineBreakInside", "t(28) =\n2.20, p\n= .03", TestKind::T, 28, 2.20, 0.005, Relation::Equal, 0.03,
                 0.005},
        FormCase{"DanishDecimalCommas", "t(28) = 2,20, p = ,03", TestKind::T, 28, 2.20, 0.005, Relation::Equal, 0.03,
                 0.005},
        FormCase{"DanishCommaWithThreeDecimals", "t(28) = 2,205, p = 0,036", TestKind::T, 28, 2.205, 0.0005,
                 Relation::Equal, 0.036, 0.0005},
        FormCase{"FSquared", "F(1, 40) = 6.25, p = .017", TestKind::F, 40, 6.25, 0.005, Relation::Equal, 0.017,
                 0.0005},
        FormCase{"FWithoutBlanks", "F(1,40)=6.25,p=.017", TestKind::F, 40, 6.25, 0.005, Relation::Equal, 0.017,
                 0.0005},
        FormCase{"Correlation", "r(40) = .37, p = .017", TestKind::R, 40, 0.37, 0.005, Relation::Equal, 0.017, 0.0005},
        FormCase{"PInBrackets", "t(28) = 2.20 (p = .03)", TestKind::T, 28, 2.20, 0.005, Relation::Equal, 0.03, 0.005},
        FormCase{"WithoutP", "t(28) = 2.20.", TestKind::T, 28, 2.20, 0.005, Relation::Missing, NoValue, 0},
        FormCase{"FMany", "F(2, 57) = 3.40, p = .04", TestKind::FMany, 57, 3.40, 0.005, Relation::Equal, 0.04, 0.005},
        FormCase{"ChiSquare", "χ²(2, N = 120) = 6.10, p = .047", TestKind::ChiSquare, 2, 6.10, 0.005, Relation::Equal,
                 0.047, 0.0005},
        FormCase{"ChiSquareAsX2", "X2(2) = 6.10, p = .047", TestKind::ChiSquare, 2, 6.10, 0.005, Relation::Equal,
                 0.047, 0.0005},
        FormCase{"Z", "z = 2.31, p = .021", TestKind::Z, 0, 2.31, 0.005, Relation::Equal, 0.021, 0.0005},
        FormCase{"Q", "Q(5) = 12.30, p = .031", TestKind::Q, 5, 12.30, 0.005, Relation::Equal, 0.031, 0.0005},
        FormCase{"JournalGlyphs", "t(28) ⫽ ⫺2.20, p ⬍ .05", TestKind::T, 28, -2.20, 0.005, Relation::Less, 0.05,
                 0.005},
        FormCase{"ControlCharacterBesideTheSign", "t(187.65) \x01= 2.54, p = .012", TestKind::T, 187.65, 2.54, 0.005,
                 Relation::Equal, 0.012, 0.0005},
        FormCase{"BackslashForLess", "t(28) = 4.20, P\\.005", TestKind::T, 28, 4.20, 0.005, Relation::Less, 0.005,
                 0.0005},
        FormCase{"POnTheNextLine", "t(28) = 2.20, p <.\n04", TestKind::T, 28, 2.20, 0.005, Relation::Less, 0.04, 0.005},
        FormCase{"LetterLForOne", "F(l, 28) = 4.84, p = .036", TestKind::F, 28, 4.84, 0.005, Relation::Equal, 0.036,
                 0.0005},
        FormCase{"LostSubscript", "t28 = 2.20, p = .036", TestKind::T, 28, 2.20, 0.005, Relation::Equal, 0.036, 0.0005},
        FormCase{"LostSubscriptOfF", "F1,28 = 4.84, p = .036", TestKind::F, 28, 4.84, 0.005, Relation::Equal, 0.036,
                 0.0005},
        FormCase{"DfHyphenatedAcrossLines", "t(1-\n28) = 2.20, p = .036", TestKind::T, 128, 2.20, 0.005,
                 Relation::Equal, 0.036, 0.0005}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// Each text misses one part: a letter run into the test name ("at", "part"), df outside brackets,
// t with no df, a verb in place of the sign, F with no number after its brackets, an empty text,
// or a "t28" with no p.
TEST(ReportParser, FindsNothingInWordsThatOnlyLookLikeTests)
{
    // A df on the line ("t1") is read only with a p: a time point t1 is no test.
    for (const char* text : {"at(28) = 2.20", "the t-test (df = 28) gave 2.20", "t = 2.20, p = .03",
                             "part(3) = 4", "t(28) is 2.20", "F(1, 40) shows", "", "t1 = 20 ms", "t28 = 2.20."})
        EXPECT_TRUE(FindResults(text).empty()) << text;
}

TEST(ReportParser, FindsEveryResultWithItsLineAndPlace)
{
    const std::string text = "Intro.\nGroup A scored higher, t(28) = 2.20, p = .03, than B.\n"
                             "The second test failed, t(40) =\n1.50, p = .14. And F(1, 40) = 6.25, p = .017.";
    const std::vector<ReportedResult> found = FindResults(text);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(text.substr(found[0].begin, found[0].end - found[0].begin), "t(28) = 2.20, p = .03");
    EXPECT_EQ(found[1].line, 3);
    // The text field has the line break turned into a space, while begin and end index the raw
    // text.
    EXPECT_EQ(found[1].text, "t(40) = 1.50, p = .14");
    EXPECT_EQ(found[2].line, 4);
    EXPECT_EQ(found[2].test, TestKind::F);
}

TEST(ReportParser, ReadsTheTextsDecimalMarkFromItsPValues)
{
    // "1,234" groups thousands in an English text, and is a decimal number in a Danish one.
    const std::vector<ReportedResult> english = FindResults("t(1,234) = 2.20, p = .03. t(28) = 1,234, ns.");
    ASSERT_EQ(english.size(), 2u);
    EXPECT_DOUBLE_EQ(english[0].df.value, 1234);
    EXPECT_DOUBLE_EQ(english[1].statistic.value, 1234);
    // "p = ,03" marks the comma as decimal, so the same "1,234" reads 1.234 with a half of .0005
    // for its three decimals.
    const std::vector<ReportedResult> danish = FindResults("t(28) = 2,20, p = ,03. Og t(28) = 1,234, ns.");
    ASSERT_EQ(danish.size(), 2u);
    EXPECT_DOUBLE_EQ(danish[1].statistic.value, 1.234);
    EXPECT_DOUBLE_EQ(danish[1].statistic.half, 0.0005);
}

TEST(ReportParser, DecimalDfIsAnIntervalAndWholeDfExact)
{
    EXPECT_DOUBLE_EQ(FindResults("t(261.38) = 2.20, p = .03").front().df.half, 0.005);
    // A whole df is taken as exact, with no rounding half.
    EXPECT_DOUBLE_EQ(FindResults("t(28) = 2.20, p = .03").front().df.half, 0);
}

// One printed effect size and what must be read from it; the interval bounds are checked only when
// level is above 0.
struct EffectCase {
    const char* name;
    const char* text;
    EffectKind kind;
    double value;
    double half;
    double level;  // 0 without an interval
    double low;
    double high;
};

void PrintTo(const EffectCase& c, std::ostream* os)
{
    *os << c.name;
}

class EffectForms : public testing::TestWithParam<EffectCase> {};

TEST_P(EffectForms, ReadsTheEffectSizeAfterTheResult)
{
    const EffectCase& c = GetParam();
    const std::vector<ReportedResult> found = FindResults(c.text);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found.front().effects.size(), 1u) << c.text;
    const ReportedEffect& effect = found.front().effects.front();
    EXPECT_EQ(effect.kind, c.kind);
    EXPECT_DOUBLE_EQ(effect.value.value, c.value);
    EXPECT_DOUBLE_EQ(effect.value.half, c.half);
    // The interval must be present exactly when a level is expected.
    ASSERT_EQ(effect.interval.has_value(), c.level > 0);
    if (effect.interval) {
        EXPECT_DOUBLE_EQ(effect.interval->levelPercent, c.level);
        EXPECT_DOUBLE_EQ(effect.interval->low.value, c.low);
        EXPECT_DOUBLE_EQ(effect.interval->high.value, c.high);
    }
}

// Cohen's and Hedges' names, η with ², 2, ^2, a partial p or written out all map to their kind; a
// Danish interval uses "KI" and a semicolon between its bounds.
INSTANTIATE_TEST_SUITE_P(
    Forms, EffectForms,
    testing::Values(
        EffectCase{"D", "t(40) = 2.50, p = .017, d = 0.77", EffectKind::D, 0.77, 0.005, 0, 0, 0},
        EffectCase{"CohensD", "t(40) = 2.50, p = .017, Cohen’s d = 0.77", EffectKind::D, 0.77, 0.005, 0, 0, 0},
        EffectCase{"NegativeD", "t(40) = −2.50, p = .017, d = −0.77", EffectKind::D, -0.77, 0.005, 0, 0, 0},
        EffectCase{"HedgesG", "t(40) = 2.50, p = .017, Hedges' g = 0.76", EffectKind::G, 0.76, 0.005, 0, 0, 0},
        EffectCase{"EtaSquaredSign", "t(40) = 2.50, p = .017, η² = .14", EffectKind::EtaSquared, 0.14, 0.005, 0, 0, 0},
        EffectCase{"EtaTwo", "t(40) = 2.50, p = .017, η2 = .14", EffectKind::EtaSquared, 0.14, 0.005, 0, 0, 0},
        EffectCase{"PartialEta", "t(40) = 2.50, p = .017, ηp² = .14", EffectKind::EtaSquared, 0.14, 0.005, 0, 0, 0},
        EffectCase{"EtaSquaredInWords", "t(40) = 2.50, p = .017, eta squared = .14", EffectKind::EtaSquared, 0.14,
                   0.005, 0, 0, 0},
        EffectCase{"EtaCaret", "t(40) = 2.50, p = .017, eta^2 = .14", EffectKind::EtaSquared, 0.14, 0.005, 0, 0, 0},
        EffectCase{"R", "t(40) = 2.50, p = .017, r = .37", EffectKind::R, 0.37, 0.005, 0, 0, 0},
        EffectCase{"InterVal", "t(40) = 2.50, p = .017, d = 0.77, 95% CI [0.14, 1.39]", EffectKind::D, 0.77, 0.005, 95,
                   0.14, 1.39},
        EffectCase{"DanishInterval", "t(40) = 2,50, p = ,017, d = 0,77, 95 % KI [0,14; 1,39]", EffectKind::D, 0.77,
                   0.005, 95, 0.14, 1.39},
        EffectCase{"IntervalInBrackets", "t(40) = 2.50, p = .017 (d = 0.77, 90% CI [0.25, 1.29])", EffectKind::D, 0.77,
                   0.005, 90, 0.25, 1.29},
        EffectCase{"LaterInTheSentence", "The groups differed, t(40) = 2.50, p = .017, with a large effect (d = 0.77).",
                   EffectKind::D, 0.77, 0.005, 0, 0, 0}),
    [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST(ReportParser, EffectSizesBelongToTheirOwnSentenceAndResult)
{
    // B's d stands in a sentence with no result, so it belongs to none; the second d follows C's
    // first result and the third its second one.
    const std::vector<ReportedResult> found =
        FindResults("A: t(40) = 2.50, p = .017. B had d = 0.50 in an earlier study. C: t(40) = 2.50, p = .017, "
                    "d = 0.77, and t(40) = 1.50, p = .14, d = 0.46.");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_TRUE(found[0].effects.empty());
    ASSERT_EQ(found[1].effects.size(), 1u);
    EXPECT_DOUBLE_EQ(found[1].effects[0].value.value, 0.77);
    ASSERT_EQ(found[2].effects.size(), 1u);
    EXPECT_DOUBLE_EQ(found[2].effects[0].value.value, 0.46);
}

TEST(ReportParser, ReadsTheSampleSizeOfChiSquare)
{
    // The text's p has a decimal point, so "1,200" groups thousands and reads 1200.
    const ReportedResult result = FindResults("χ2(2, N = 1,200) = 7.41, p = .025").front();
    ASSERT_TRUE(result.sampleSize.has_value());
    EXPECT_DOUBLE_EQ(result.sampleSize->value, 1200);
    EXPECT_FALSE(FindResults("χ2(2) = 7.41, p = .025").front().sampleSize.has_value());
}

// What cannot be read safely is listed with what stood there.
TEST(ReportParser, KeepsWhatItCannotReadSafely)
{
    // Returns an empty None pair when nothing is found, so the count failure shows without front()
    // reading an empty vector.
    const auto problem = [](const char* text) {
        const std::vector<ReportedResult> found = FindResults(text);
        EXPECT_EQ(found.size(), 1u) << text;
        return found.empty() ? std::pair{ReadProblem::None, std::string()}
                             : std::pair{found.front().problem, found.front().problemText};
    };
    // Two numbers with only a blank between them where one is expected are kept together as
    // SplitNumber.
    EXPECT_EQ(problem("F(1, 15) = 609 0.224, p = .64"), std::pair(ReadProblem::SplitNumber, std::string("609 0.224")));
    EXPECT_EQ(problem("t(28) ⊳ 2.20, p = .036"), std::pair(ReadProblem::UnknownSign, std::string("⊳")));
    // A df broken over a line with no hyphen is a Degrees problem, unlike "t(1-\n28)", which is
    // joined into 128.
    EXPECT_EQ(problem("t(1\n28) = 2.20, p = .036"), std::pair(ReadProblem::Degrees, std::string("(1 28)")));
    // A number on the next line after a p with no closing full stop is kept as SplitNumber; after
    // ".036." the same 609 raises no problem.
    EXPECT_EQ(problem("t(28) = 2.20, p = .036\n609"), std::pair(ReadProblem::SplitNumber, std::string(".036 609")));
    EXPECT_EQ(problem("t(28) = 2.20, p = .036.\n609"), std::pair(ReadProblem::None, std::string()));
}

TEST(ReportParser, OneSidedWordsBelongToTheirOwnResult)
{
    const std::vector<ReportedResult> found =
        FindResults("Intro.\nt(40) = 2.50, p = .008, one-tailed\nt(40) = 2.50, p = .017\n"
                    "t(40) = 2.50, p = .017, whereas the one-sided test gave t(40) = 2.50, p = .008.");
    ASSERT_EQ(found.size(), 4u);
    EXPECT_TRUE(found[0].saysOneSided);
    EXPECT_FALSE(found[1].saysOneSided);
    EXPECT_EQ(found[1].oneSidedLine, 2);
    EXPECT_FALSE(found[2].saysOneSided);
    EXPECT_TRUE(found[3].saysOneSided);
    EXPECT_EQ(FindResults("t(40) = 2.50, p = .017").front().oneSidedLine, 0);
}

TEST(ReportParser, IntervalsOfAnotherQuantityAreNotTheEffectSizes)
{
    const ReportedResult result =
        FindResults("t(40) = 2.50, p = .017, d = 0.77, 95% CI [0.40, 3.80] for the mean difference").front();
    ASSERT_EQ(result.effects.size(), 1u);
    EXPECT_FALSE(result.effects.front().interval.has_value());
    // The interval followed by "for the mean difference" is not attached to d but kept whole,
    // trailing words included.
    EXPECT_EQ(result.looseIntervals, std::vector<std::string>{"95% CI [0.40, 3.80] for the mean difference"});
    // An interval after another quantity such as M_diff is loose too, even with no trailing words.
    EXPECT_EQ(FindResults("t(40) = 2.50, p = .017, M_diff = 2.10, 95% CI [0.40, 3.80]").front().looseIntervals,
              std::vector<std::string>{"95% CI [0.40, 3.80]"});
}

TEST(ReportParser, KnowsWhenTheSentenceSaysOneSided)
{
    const auto says = [](const char* text) { return FindResults(text).front().saysOneSided; };
    EXPECT_TRUE(says("As predicted, t(40) = 2.50, p = .008, one-tailed."));
    EXPECT_TRUE(says("A one‐sided test gave t(40) = 2.50, p = .008."));
    EXPECT_TRUE(says("Testen var ensidet: t(40) = 2,50, p = ,008."));
    EXPECT_TRUE(says("The directional hypothesis held, t(40) = 2.50, p = .008."));
    // A hyphen broken across a line still counts, as does the Danish "ensidet" and "directional".
    EXPECT_TRUE(says("As predicted, t(40) = 2.50, p = .008, one-\ntailed."));
    EXPECT_FALSE(says("A two-tailed test gave t(40) = 2.50, p = .017."));
    EXPECT_FALSE(says("The non-directional test gave t(40) = 2.50, p = .017."));
    // Wording in an earlier sentence does not carry over to the result in the next one.
    EXPECT_FALSE(says("It was one-tailed. Then t(40) = 2.50, p = .017."));
}

// Pieces of results in any order, broken UTF-8 among them: whatever is found lies inside the
// text and is judged without a fault.
TEST(ReportParser, AnyJumbleOfPiecesIsReadSafely)
{
    // The pieces include bytes that do not form UTF-8, "1e400" beyond the range of a double, and
    // nineteen-digit numbers.
    static constexpr const char* pieces[] = {
        "t", "F", "r", "z", "Q", "χ²", "X2", "(", ")", "[", "]", "28", "1", "0", "261.38", "1e400", "9999999999999999999",
        " = ", "=", "<", ">", "≤", " ", "\n", ",", ";", ".", ". ", "2.20", "−", "\xEF\xBF\xBD", "\xE2\x88", "\xC3",
        "p", "ns", "n.s.", ".5e-3", "× 10−6", "e", "d", "g", "η²", "eta squared", "95% CI [", "95 % KI [", "0.14",
        "-1.39", "one-tailed", "ensidet", "N = 120", "1,000", ",017", "0,03", "⫽", "⬍", "⫺", "\x01", "\\", "l",
        "609", "χ 2", "-\n", "\xC2\xAD", "M_diff", " for the difference", "95% CI of the difference", " and ", ";",
        "ηp²", "F1,", "t28"};
    // A fixed seed, so every run builds the same 3000 texts and a failure can be repeated.
    uint32_t state = 20261216;
    const auto next = [&state] {
        // A linear congruential step; unsigned arithmetic wraps modulo 2^32.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which cycle with short periods in such a generator.
        return state >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // From 1 to 40 pieces per text.
        const int count = 1 + static_cast<int>(next() % 40);
        for (int k = 0; k < count; ++k)
            text += pieces[next() % std::size(pieces)];
        for (const ReportedResult& result : FindResults(text)) {
            ASSERT_LT(result.begin, result.end) << text;
            ASSERT_LE(result.end, text.size()) << text;
            const Verdict verdict = Judge(result);
            // Judge must give a reason for every status but Consistent.
            ASSERT_FALSE(verdict.pReason.empty() && verdict.status != Status::Consistent) << text;
        }
    }
}

TEST(ReportParser, CancelledScanStopsEarly)
{
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "Result t(40) = 2.50, p = .017. ";
    ScanProgress progress;
    // Set before the call, so the scan has to check the flag while it runs to stop early.
    progress.cancelled = true;
    EXPECT_LT(FindResults(text, &progress).size(), 200000u);
    ScanProgress counting;
    EXPECT_EQ(FindResults(text, &counting).size(), 200000u);
    // done counts bytes scanned and equals the text's size once the whole text has been read.
    EXPECT_EQ(counting.done.load(), static_cast<int64_t>(text.size()));
}

}  // namespace
