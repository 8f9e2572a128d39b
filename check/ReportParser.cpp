#include "check/ReportParser.h"

#include "check/EffectParser.h"
#include "check/Sentences.h"
#include "check/TextScan.h"

#include <algorithm>
#include <optional>
#include <string>

using namespace textscan;

namespace {

// A result ends within this many bytes of its letter; effect sizes and the sentence's words
// are looked for within this many bytes around it, so a text without full stops costs no
// more than one with them.
constexpr Pos MaxResultBytes = 400;
constexpr Pos MaxSentenceBytes = 2000;
constexpr Pos ProgressStep = 1 << 16;
// A df that cannot be read is still taken for one when its brackets close within this many
// bytes and a relation and a number follow.
constexpr Pos MaxDegreesBytes = 32;

// A result before its numbers are understood: the decimal mark of the text decides that.
struct RawResult {
    Pos begin = 0;
    Pos end = 0;
    TestKind test = TestKind::T;
    RawNumber df1;
    RawNumber df;
    RawNumber sampleSize;
    Relation statisticRelation = Relation::Equal;
    RawNumber statistic;
    Relation pRelation = Relation::Missing;
    RawNumber p;
    ReadProblem problem = ReadProblem::None;
    Pos problemBegin = 0;
    Pos problemEnd = 0;
    // The df stood as a subscript that the conversion set on the line ("t28 = 2.20"): the
    // result counts only with its p.
    bool subscriptDf = false;

    void Problem(ReadProblem kind, Pos from, Pos to)
    {
        if (problem != ReadProblem::None)
            return;
        problem = kind;
        problemBegin = from;
        problemEnd = to;
    }
};

std::optional<TestKind> TakeTestName(Cursor& c)
{
    const char32_t first = c.Char();
    switch (first) {
    case 't':
        c.Next();
        return TestKind::T;
    case 'F':
        c.Next();
        return TestKind::F;
    case 'r':
        c.Next();
        return TestKind::R;
    case 'Q':
        c.Next();
        return TestKind::Q;
    case 'z':
    case 'Z':
        c.Next();
        return TestKind::Z;
    case 0x3C7:  // χ
        c.Next();
        if (!TakeSquare(c)) {
            // A superscript set apart by the conversion: "χ 2(2)".
            Cursor look = c;
            look.Take(' ');
            if (look.Take('2') || look.Take(0xB2))
                c = look;
        }
        return TestKind::ChiSquare;
    case 'x':
    case 'X':
        c.Next();
        return TakeSquare(c) ? std::optional(TestKind::ChiSquare) : std::nullopt;
    case 'c':
    case 'C':
        if (c.TakeText("chi", false)) {
            if (TakeSquare(c))
                return TestKind::ChiSquare;
            Cursor look = c;
            look.Take('-') || look.Take(' ');
            if (look.TakeText("squared") || look.TakeText("square")) {
                c = look;
                return TestKind::ChiSquare;
            }
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// A whole number as a df, also where a hyphen and a line break split it ("12-\n3").
RawNumber TakeDf(Cursor& c)
{
    RawNumber number = TakeNumber(c, false, false);
    if (!number.found)
        return number;
    Cursor look = c;
    if (!IsDash(look.Char()) && look.Char() != 0xAD)
        return number;
    look.Next();
    bool lineBreak = false;
    while (!look.End() && IsSpace(look.Char())) {
        lineBreak = lineBreak || IsLineBreak(look.Char());
        look.Next();
    }
    if (!lineBreak || !IsDigit(look.Char()))
        return number;
    const RawNumber rest = TakeNumber(look, false, false);
    number.body += rest.body;
    c = look;
    return number;
}

// F's first df: digits, or a letter l or I that a conversion gave for "1".
RawNumber TakeFirstDf(Cursor& c)
{
    RawNumber df1;
    if ((c.Char() == 'l' || c.Char() == 'I' || c.Char() == '|') && !IsLetter(c.PeekAt(c.At() + 1).value) &&
        !IsDigit(c.PeekAt(c.At() + 1).value)) {
        c.Next();
        df1.body.push_back('1');
    } else {
        while (IsDigit(c.Char())) {
            df1.body.push_back(static_cast<char>(c.Char()));
            c.Next();
        }
    }
    df1.found = !df1.body.empty();
    return df1;
}

// "df1, df2" of F.
bool TakeTwoDf(Cursor& c, RawResult& result)
{
    const RawNumber df1 = TakeFirstDf(c);
    if (!df1.found)
        return false;
    c.SkipSpace();
    // "F(1. 47)": a point that a blank follows parts the two df as a comma does.
    const bool pointAsComma = c.Char() == '.' && IsSpace(c.PeekAt(c.At() + 1).value);
    if (!c.Take(',') && !c.Take(';') && !(pointAsComma && c.Take('.')))
        return false;
    c.SkipSpace();
    result.df1 = df1;
    result.df = TakeDf(c);
    if (!result.df.found)
        return false;
    if (df1.body != "1")
        result.test = TestKind::FMany;
    return true;
}

// "(df)", "(df1, df2)" or "(df, N = n)" after the test's name.
bool TakeDegrees(Cursor& c, RawResult& result)
{
    c.SkipSpace();
    if (!c.Take('(') && !c.Take('['))
        return false;
    c.SkipSpace();
    if (c.TakeText("df", true)) {
        c.SkipSpace();
        if (!c.Take('='))
            return false;
        c.SkipSpace();
    }
    if (result.test == TestKind::F) {
        if (!TakeTwoDf(c, result))
            return false;
    } else {
        result.df = TakeDf(c);
        if (!result.df.found)
            return false;
        c.SkipSpace();
        if (c.Char() == ',' || c.Char() == ';') {
            // chi-square's "(2, N = 120)"
            Cursor look = c;
            look.Next();
            look.SkipSpace();
            if (look.Take('N') || look.Take('n')) {
                look.SkipSpace();
                if (TakeRelation(look) == Relation::Equal) {
                    look.SkipSpace();
                    if (RawNumber n = TakeNumber(look, false, false); n.found) {
                        result.sampleSize = n;
                        c = look;
                    }
                }
            }
        }
    }
    c.SkipSpace();
    return IsCloser(c.Char()) && (c.Next(), true);
}

// A df that the conversion set on the line after the letter: "t28", "F1,28", "F1, 28".
bool TakeSubscriptDegrees(Cursor& c, RawResult& result)
{
    if (!IsDigit(c.Char()) || (result.test != TestKind::T && result.test != TestKind::F && result.test != TestKind::R))
        return false;
    if (result.test == TestKind::F) {
        if (!TakeTwoDf(c, result))
            return false;
    } else {
        result.df = TakeDf(c);
    }
    result.subscriptDf = true;
    return result.df.found && !IsLetter(c.Char());
}

// Brackets after the test's name that close soon and hold only what a df may hold, but in a
// form that cannot be read ("t(1\n23)"): the result is kept, its df marked as unreadable.
bool SkipUnreadableDegrees(Cursor& c, RawResult& result)
{
    c.SkipSpace();
    const Pos open = c.At();
    if (!c.Take('(') && !c.Take('['))
        return false;
    bool digit = false;
    while (!c.End() && c.At() < open + MaxDegreesBytes) {
        const char32_t ch = c.Char();
        if (IsCloser(ch)) {
            c.Next();
            if (!digit)
                return false;
            result.Problem(ReadProblem::Degrees, open, c.At());
            return true;
        }
        digit = digit || IsDigit(ch);
        if (!(IsDigit(ch) || IsSpace(ch) || IsDash(ch) || ch == '.' || ch == ',' || ch == ';' || ch == '=' ||
              ch == 'N' || ch == 'n' || ch == 'l' || ch == 'I' || ch == 'd' || ch == 'f'))
            return false;
        c.Next();
    }
    return false;
}

// A number read where a split may have cut it: another number after it makes the result
// unreadable, and that number is taken along, so that the result's text shows both.
void MarkSplit(Cursor& c, RawResult& result, const RawNumber& number, Pos numberBegin)
{
    if (!FollowedByNumber(c, number))
        return;
    Cursor look = c;
    if (look.Char() == '.' || look.Char() == ',')
        look.Next();
    look.SkipSpace();
    TakeNumber(look, false, false);
    c = look;
    result.Problem(ReadProblem::SplitNumber, numberBegin, c.At());
}

// "p = .03", "p < .001", "P\.005", "ns", "n.s.", after the statistic and its commas or brackets.
void TakeP(Cursor& c, RawResult& result)
{
    const Pos start = c.At();
    for (int steps = 0; steps < 8 && !c.End(); ++steps) {
        const char32_t ch = c.Char();
        if (IsSpace(ch) || ch == ',' || ch == ';' || ch == ':' || ch == '(' || ch == '[')
            c.Next();
        else
            break;
    }
    const Pos at = c.At();
    if ((c.Char() == 'p' || c.Char() == 'P') && !IsLetter(c.PeekAt(at + 1).value)) {
        c.Next();
        c.SkipSpace();
        std::optional<Relation> relation = TakeRelation(c);
        // A conversion's backslash, or a letter b set apart, for "<" ("P\\.005", "p b .001").
        if (!relation && c.Take('\\'))
            relation = Relation::Less;
        if (!relation && c.Char() == 'b' && IsSpace(c.PeekAt(c.At() + 1).value)) {
            c.Next();
            relation = Relation::Less;
        }
        if (relation) {
            c.SkipSpace();
            const Pos numberBegin = c.At();
            RawNumber p = TakeNumber(c, true, true);
            if (p.found) {
                result.pRelation = *relation;
                result.p = p;
                MarkSplit(c, result, p, numberBegin);
                result.end = c.At();
                return;
            }
        }
    }
    c.MoveTo(at);
    for (std::string_view ns : {"n.s.", "n. s.", "n.s", "ns"}) {
        if (c.TakeText(ns, true)) {
            result.pRelation = Relation::NotSignificant;
            result.end = c.At();
            return;
        }
    }
    c.MoveTo(start);
}

std::optional<RawResult> ParseResult(std::string_view s, Pos at)
{
    Cursor c(s, at);
    const std::optional<TestKind> test = TakeTestName(c);
    if (!test)
        return std::nullopt;
    RawResult result;
    result.begin = at;
    result.test = *test;
    if (result.test == TestKind::Z) {
        if (IsLetter(c.Char()))
            return std::nullopt;
    } else {
        const Pos afterName = c.At();
        const auto again = [&] {
            c.MoveTo(afterName);
            result.test = *test;
            result.df1 = {};
            result.df = {};
            result.sampleSize = {};
            result.subscriptDf = false;
        };
        if (!TakeSubscriptDegrees(c, result)) {
            again();
            if (!TakeDegrees(c, result)) {
                again();
                if (!SkipUnreadableDegrees(c, result))
                    return std::nullopt;
            }
        }
    }
    c.SkipSpace();
    if (const std::optional<Relation> relation = TakeRelation(c)) {
        result.statisticRelation = *relation;
    } else if (IsUnknownGlyph(c.Char())) {
        const Pos glyph = c.At();
        c.Next();
        result.Problem(ReadProblem::UnknownSign, glyph, c.At());
    } else {
        return std::nullopt;
    }
    c.SkipSpace();
    const Pos numberBegin = c.At();
    bool negative = TakeSign(c);
    if (!negative && IsDash(c.Char())) {
        // A minus that a line break parted from its number ("= −" and "2.20" below).
        Cursor look = c;
        look.Next();
        look.SkipSpace();
        if (look.At() > c.At() + c.Peek().length && StartsNumber(look, look.At())) {
            c = look;
            negative = true;
        }
    }
    result.statistic = TakeNumber(c, false, false);
    if (!result.statistic.found)
        return std::nullopt;
    result.statistic.negative = negative;
    MarkSplit(c, result, result.statistic, numberBegin);
    result.end = c.At();
    TakeP(c, result);
    if (result.subscriptDf && result.pRelation == Relation::Missing)
        return std::nullopt;
    return result;
}

bool IsCandidate(std::string_view s, Pos i)
{
    switch (s[i]) {
    case 't':
    case 'F':
    case 'r':
    case 'Q':
    case 'z':
    case 'Z':
    case 'x':
    case 'X':
    case 'c':
    case 'C':
        return true;
    case '\xCF':
        return i + 1 < s.size() && s[i + 1] == '\x87';
    default:
        return false;
    }
}

// The tests whose effect sizes are read: those with a t or an F behind them.
bool ReadsEffects(TestKind kind)
{
    return kind == TestKind::T || kind == TestKind::F || kind == TestKind::R || kind == TestKind::FMany;
}

// The one-sided words inside the clause, and the first one outside it; the words are in the
// order of the text, so that a text with many of them costs no more per result.
void ReadOneSided(const std::vector<OneSidedWord>& words, Pos from, Pos to, ReportedResult& result)
{
    const auto at = [](const OneSidedWord& word, Pos pos) { return word.at < pos; };
    const auto inside = std::lower_bound(words.begin(), words.end(), from, at);
    result.saysOneSided = inside != words.end() && inside->at < to;
    if (!words.empty() && words.front().at < from) {
        result.oneSidedLine = words.front().line;
    } else if (const auto after = std::lower_bound(words.begin(), words.end(), to, at); after != words.end()) {
        result.oneSidedLine = after->line;
    }
}

}  // namespace

std::vector<ReportedResult> FindResults(std::string_view text, ScanProgress* progress)
{
    std::vector<RawResult> raws;
    Pos reported = 0;
    Pos i = 0;
    while (i < text.size()) {
        if (progress && i - reported >= ProgressStep) {
            progress->done.fetch_add(static_cast<int64_t>(i - reported), std::memory_order_relaxed);
            reported = i;
            if (progress->cancelled.load(std::memory_order_relaxed))
                break;
        }
        if (IsCandidate(text, i) && AtWordStart(text, i)) {
            if (std::optional<RawResult> raw = ParseResult(text, i); raw && raw->end - raw->begin <= MaxResultBytes) {
                i = raw->end;
                raws.push_back(std::move(*raw));
                continue;
            }
        }
        ++i;
    }
    if (progress)
        progress->done.fetch_add(static_cast<int64_t>(std::min(i, text.size()) - reported), std::memory_order_relaxed);

    // The text's decimal mark, as its p values show it.
    int commaPs = 0;
    int pointPs = 0;
    for (const RawResult& raw : raws) {
        if (raw.pRelation == Relation::Missing || raw.pRelation == Relation::NotSignificant)
            continue;
        if (raw.p.body.find(',') != std::string::npos)
            ++commaPs;
        else if (raw.p.body.find('.') != std::string::npos)
            ++pointPs;
    }
    const bool commaText = commaPs > pointPs;
    const std::vector<OneSidedWord> oneSidedWords = raws.empty() ? std::vector<OneSidedWord>{} : FindOneSidedWords(text);

    std::vector<ReportedResult> results;
    results.reserve(raws.size());
    int64_t line = 1;
    Pos counted = 0;
    Pos previousEnd = 0;
    for (std::size_t k = 0; k < raws.size(); ++k) {
        const RawResult& raw = raws[k];
        bool comma = commaText;
        if (raw.p.body.find(',') != std::string::npos)
            comma = true;
        else if (raw.p.body.find('.') != std::string::npos)
            comma = false;

        ReportedResult result;
        result.test = raw.test;
        result.begin = raw.begin;
        result.end = raw.end;
        if (raw.df1.found)
            result.df1 = Interpret(raw.df1, comma);
        result.df = Interpret(raw.df, comma);
        // A df without decimals is exact; one with decimals (Welch) stands for its interval.
        if (result.df.text.find('.') == std::string::npos)
            result.df.half = 0;
        result.df1.half = 0;
        if (raw.sampleSize.found) {
            result.sampleSize = Interpret(raw.sampleSize, comma);
            result.sampleSize->half = 0;
        }
        result.statisticRelation = raw.statisticRelation;
        result.statistic = Interpret(raw.statistic, comma);
        result.p.relation = raw.pRelation;
        if (raw.pRelation != Relation::Missing && raw.pRelation != Relation::NotSignificant)
            result.p.value = Interpret(raw.p, comma);
        result.problem = raw.problem;
        if (raw.problem != ReadProblem::None)
            result.problemText = PrintedText(text, raw.problemBegin, raw.problemEnd);

        // The result's clause: from the end of the previous result (or its sentence's start) to
        // the start of the next (or its sentence's end). Its effect sizes follow it; the words
        // between two results are parted between them (ClauseSplit).
        const Pos sentenceStart = SentenceStart(text, raw.begin, MaxSentenceBytes);
        const Pos clauseStart = previousEnd > sentenceStart ? ClauseSplit(text, previousEnd, raw.begin, true) : sentenceStart;
        Pos clauseEnd = std::max(SentenceEnd(text, raw.end, MaxSentenceBytes), raw.end);
        if (k + 1 < raws.size())
            clauseEnd = std::min(clauseEnd, raws[k + 1].begin);
        const Pos effectsEnd = ClauseSplit(text, raw.end, std::min(clauseEnd, raw.end + MaxResultBytes), false);
        const EffectsFound found = FindEffects(text, raw.end, effectsEnd);
        if (ReadsEffects(raw.test)) {
            for (const RawEffect& rawEffect : found.effects) {
                ReportedEffect effect;
                effect.kind = rawEffect.kind;
                effect.value = Interpret(rawEffect.value, comma);
                effect.splitValue = rawEffect.splitValue;
                if (rawEffect.interval) {
                    ReportedInterval interval;
                    interval.levelPercent = rawEffect.interval->levelPercent;
                    interval.low = Interpret(rawEffect.interval->low, comma);
                    interval.high = Interpret(rawEffect.interval->high, comma);
                    effect.interval = interval;
                }
                effect.text = PrintedText(text, rawEffect.begin, rawEffect.end);
                result.effects.push_back(std::move(effect));
                result.end = std::max(result.end, rawEffect.end);
            }
        }
        const Pos wordsEnd =
            k + 1 < raws.size() && clauseEnd == raws[k + 1].begin ? ClauseSplit(text, result.end, clauseEnd, true) : clauseEnd;
        ReadOneSided(oneSidedWords, clauseStart, std::max(wordsEnd, result.end), result);
        for (const LooseInterval& loose : found.loose)
            result.looseIntervals.push_back(PrintedText(text, loose.begin, loose.end));
        for (; counted < result.begin; ++counted)
            if (text[counted] == '\n')
                ++line;
        result.line = line;
        result.text = PrintedText(text, result.begin, result.end);
        previousEnd = result.end;
        results.push_back(std::move(result));
    }
    return results;
}
