/*
 * Turns the parser's findings into judged results and then into text. CheckText runs FindResults,
 * then Judge on each result. The helpers format one result into the twelve columns that
 * CheckColumns names. CheckTsv joins those fields with tabs and LF under a header line.
 * CountStatuses tallies the statuses of p and of the effect sizes, and SummaryText renders the
 * tally as a sentence in the interface's language through Tr and Fill.
 */
#include "check/CheckTable.h"

#include "core/Texts.h"

#include <charconv>
#include <cmath>

namespace {

std::string Number(double value)
{
    // A value with no bound gives an empty cell instead of a text that scripts would have to
    // recognise.
    if (std::isnan(value))
        return {};
    char buffer[32];
    // std::to_chars writes the shortest text that reads back as the same double, always with ".",
    // whatever the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string_view TestName(TestKind test)
{
    switch (test) {
    case TestKind::T:
        return "t";
    case TestKind::F:
    // The many-group F test is written like F; DfText gives both kinds their two dfs.
    case TestKind::FMany:
        return "F";
    case TestKind::R:
        return "r";
    case TestKind::ChiSquare:
        return "chi2";
    case TestKind::Z:
        return "z";
    case TestKind::Q:
        return "Q";
    }
    // Reached only by a value outside the listed enumerators.
    return {};
}

std::string RelationSign(Relation relation)
{
    switch (relation) {
    case Relation::Less:
        return "<";
    case Relation::Greater:
        return ">";
    // Equal and any relation not listed print as "=".
    default:
        return "=";
    }
}

}  // namespace

std::string DfText(const ReportedResult& result)
{
    // z has no df, and a df the parser could not read is left blank rather than shown wrongly.
    if (result.test == TestKind::Z || result.problem == ReadProblem::Degrees)
        return {};
    // For F the numerator df comes first: df1 "2" and df "56" give "2, 56".
    std::string text = result.test == TestKind::F || result.test == TestKind::FMany
                           ? result.df1.text + ", " + result.df.text
                           : result.df.text;
    if (result.sampleSize)
        text += ", N = " + result.sampleSize->text;
    return text;
}

std::string TestText(const ReportedResult& result)
{
    std::string text(TestName(result.test));
    const std::string df = DfText(result);
    // Without a df there are no parentheses, so z shows as plain "z".
    if (!df.empty())
        text += "(" + df + ")";
    return text;
}

std::string StatisticText(const ReportedResult& result)
{
    if (result.statisticRelation == Relation::Equal)
        return result.statistic.text;
    return RelationSign(result.statisticRelation) + result.statistic.text;
}

namespace {

std::string EffectText(const ReportedResult& result)
{
    std::string text;
    for (const ReportedEffect& effect : result.effects)
        text += (text.empty() ? "" : "; ") + effect.text;
    return text;
}

// Cells never hold a tab or a line break; the parser's texts have none, this is for safety.
std::string Cell(std::string text)
{
    // Replacing these characters keeps each result on exactly one TSV line with twelve fields.
    for (char& ch : text)
        if (ch == '\t' || ch == '\n' || ch == '\r')
            ch = ' ';
    return text;
}

void AppendLine(std::string& out, const std::array<std::string, CheckColumns.size()>& fields)
{
    for (std::size_t k = 0; k < fields.size(); ++k) {
        // Tabs go between fields only, so no line ends in a tab.
        if (k > 0)
            out.push_back('\t');
        out += Cell(fields[k]);
    }
    out.push_back('\n');
}

std::string Header()
{
    std::string out;
    for (std::size_t k = 0; k < CheckColumns.size(); ++k) {
        if (k > 0)
            out.push_back('\t');
        out += CheckColumns[k];
    }
    out.push_back('\n');
    return out;
}


}  // namespace

std::vector<CheckedResult> CheckText(std::string_view text, ScanProgress* progress)
{
    std::vector<CheckedResult> checked;
    for (ReportedResult& result : FindResults(text, progress)) {
        // Cancellation is checked between results; the results judged so far are still returned.
        if (progress && progress->cancelled.load(std::memory_order_relaxed))
            break;
        Verdict verdict = Judge(result);
        // The result is moved out of the vector FindResults returned, which the range-for keeps
        // alive until the loop ends.
        checked.push_back({std::move(result), std::move(verdict)});
    }
    return checked;
}

std::string_view StatusName(Status status)
{
    switch (status) {
    case Status::Consistent:
        return "consistent";
    case Status::OneTailed:
        return "one-tailed";
    case Status::Inconsistent:
        return "inconsistent";
    case Status::Decision:
        return "decision";
    case Status::NotChecked:
        return "not-checked";
    case Status::None:
        return "-";
    }
    return {};
}

std::string StatusLabel(Status status)
{
    switch (status) {
    case Status::Consistent:
        return Tr("Check", "passer");
    case Status::OneTailed:
        return Tr("Check", "kun ensidet");
    case Status::Inconsistent:
        return Tr("Check", "passer ikke");
    case Status::Decision:
        return Tr("Check", "beslutningsfejl");
    case Status::NotChecked:
        return Tr("Check", "ikke tjekket");
    case Status::None:
        // A missing effect size shows no label in the window.
        return "";
    }
    return {};
}

bool IsError(Status status)
{
    return status == Status::Inconsistent || status == Status::Decision;
}

std::string ReportedPText(const ReportedP& p)
{
    switch (p.relation) {
    case Relation::Missing:
        return {};
    case Relation::NotSignificant:
        return "ns";
    default:
        // The sign, a space and the printed text, so Equal gives "= .036" and Less gives "< .001".
        return RelationSign(p.relation) + " " + p.value.text;
    }
}

std::string ReasonText(const Verdict& verdict)
{
    // The reasons are joined with "; ", and either one alone stands without a separator.
    if (verdict.effectReason.empty())
        return verdict.pReason;
    if (verdict.pReason.empty())
        return verdict.effectReason;
    return verdict.pReason + "; " + verdict.effectReason;
}

std::array<std::string, CheckColumns.size()> CheckFields(const CheckedResult& checked)
{
    const ReportedResult& result = checked.result;
    const Verdict& verdict = checked.verdict;
    // The order must match CheckColumns, since the header comes from that array.
    return {std::to_string(result.line),
            result.text,
            TestText(result),
            DfText(result),
            StatisticText(result),
            ReportedPText(result.p),
            Number(verdict.pLow),
            Number(verdict.pHigh),
            std::string(StatusName(verdict.status)),
            EffectText(result),
            std::string(StatusName(verdict.effectStatus)),
            ReasonText(verdict)};
}

std::string CheckTsv(const std::vector<CheckedResult>& results)
{
    std::string out = Header();
    for (const CheckedResult& checked : results)
        AppendLine(out, CheckFields(checked));
    return out;
}

// Lets a caller export a chosen subset without copying; every pointer must be non-null.
std::string CheckTsv(const std::vector<const CheckedResult*>& results)
{
    std::string out = Header();
    for (const CheckedResult* checked : results)
        AppendLine(out, CheckFields(*checked));
    return out;
}

CheckCounts CountStatuses(const std::vector<CheckedResult>& results)
{
    CheckCounts counts;
    for (const CheckedResult& checked : results)
        counts.Add(checked.verdict);
    return counts;
}

namespace {

// "8 passer, 1 kun ensidet": each status with a count above 0, in the order given.
template <typename Count>
std::string CountedLabels(std::initializer_list<Status> statuses, Count count)
{
    std::string list;
    for (const Status status : statuses)
        if (count(status) > 0)
            list.append(list.empty() ? "" : ", ").append(std::to_string(count(status))).append(" ").append(
                StatusLabel(status));
    return list;
}

}  // namespace

std::string SummaryText(const CheckCounts& counts)
{
    const std::string results = std::to_string(counts.results);
    // Singular and plural get separate texts so each can be translated correctly.
    std::string text = counts.results == 1 ? Tr("Check", "1 resultat") : Fill(Tr("Check", "%1 resultater"), {results});
    // With no results there are no statuses to list.
    if (counts.results == 0)
        return text + ".";
    text.append(": ")
        .append(CountedLabels(
            {Status::Consistent, Status::OneTailed, Status::Inconsistent, Status::Decision, Status::NotChecked},
            [&counts](Status status) { return counts.Of(status); }))
        .append(".");
    // One-tailed is not listed for effect sizes, and None is never listed: it only counts results
    // that printed no effect size.
    const std::string effects =
        CountedLabels({Status::Consistent, Status::Inconsistent, Status::Decision, Status::NotChecked},
                      [&counts](Status status) { return counts.EffectsOf(status); });
    if (!effects.empty())
        text.append(" ").append(Fill(Tr("Check", "Effektstørrelser: %1."), {effects}));
    return text;
}

bool AnyError(const CheckCounts& counts)
{
    // Counts p and effect-size errors together, so one bad effect size alone makes this true.
    return counts.Of(Status::Inconsistent) + counts.Of(Status::Decision) + counts.EffectsOf(Status::Inconsistent) +
               counts.EffectsOf(Status::Decision) >
           0;
}
