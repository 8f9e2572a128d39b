#include "check/ReportParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Pos = std::size_t;

// A result ends within this many bytes of its letter; effect sizes and the sentence's words
// are looked for within this many bytes around it, so a text without full stops costs no
// more than one with them.
constexpr Pos MaxResultBytes = 400;
constexpr Pos MaxSentenceBytes = 2000;
constexpr Pos ProgressStep = 1 << 16;

// ---- Code points -------------------------------------------------------------------------

struct CodePoint {
    char32_t value = 0;
    Pos length = 0;  // 0 at the end of the text
};

// A byte that starts no well-formed sequence counts as one code point of its own (U+FFFD).
CodePoint Decode(std::string_view s, Pos i)
{
    if (i >= s.size())
        return {};
    const auto byte = [&](Pos k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80)
        return {b0, 1};
    const auto continuation = [&](Pos k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 < 0xE0 && continuation(i + 1))
        return {static_cast<char32_t>(((b0 & 0x1F) << 6) | (byte(i + 1) & 0x3F)), 2};
    if (b0 >= 0xE0 && b0 < 0xF0 && continuation(i + 1) && continuation(i + 2))
        return {static_cast<char32_t>(((b0 & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F)), 3};
    if (b0 >= 0xF0 && b0 < 0xF5 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3))
        return {static_cast<char32_t>(((b0 & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) |
                                      (byte(i + 3) & 0x3F)),
                4};
    return {0xFFFD, 1};
}

// The start of the code point before i.
Pos Previous(std::string_view s, Pos i)
{
    Pos k = i;
    int steps = 0;
    while (k > 0 && steps < 4) {
        --k;
        ++steps;
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80)
            break;
    }
    return k;
}

bool IsDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Letters as far as telling words apart needs: Latin with its accents (the Danish letters
// among them) and Greek.
bool IsLetter(char32_t c)
{
    return IsAsciiLetter(c) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF);
}

bool IsSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0xA0 || c == 0xAD ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsUpper(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || c == 0xC6 || c == 0xD8 || c == 0xC5 || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool IsDash(char32_t c)
{
    return c == '-' || c == 0x2212 || c == 0x2010 || c == 0x2011 || c == 0x2012 || c == 0x2013 || c == 0x2014 ||
           c == 0xFE63 || c == 0xFF0D || c == 0x207B;
}

// ---- A cursor over the text ----------------------------------------------------------------

class Cursor {
public:
    Cursor(std::string_view s, Pos at) : s_(s), at_(at) {}

    Pos At() const { return at_; }
    void MoveTo(Pos at) { at_ = at; }
    bool End() const { return at_ >= s_.size(); }
    CodePoint Peek() const { return Decode(s_, at_); }
    CodePoint PeekAt(Pos at) const { return Decode(s_, at); }
    char32_t Char() const { return Peek().value; }
    void Next() { at_ += std::max<Pos>(1, Peek().length); }

    void SkipSpace()
    {
        while (!End() && IsSpace(Char()))
            Next();
    }
    // Takes c when it comes next.
    bool Take(char32_t c)
    {
        if (End() || Char() != c)
            return false;
        Next();
        return true;
    }
    // Takes the ASCII text when it comes next, in any case; with wholeWord only where no letter
    // follows it.
    bool TakeText(std::string_view word, bool wholeWord = true)
    {
        if (at_ + word.size() > s_.size())
            return false;
        for (Pos k = 0; k < word.size(); ++k) {
            char a = s_[at_ + k];
            char b = word[k];
            if (a >= 'A' && a <= 'Z')
                a = static_cast<char>(a - 'A' + 'a');
            if (a != b)
                return false;
        }
        if (wholeWord && IsLetter(Decode(s_, at_ + word.size()).value))
            return false;
        at_ += word.size();
        return true;
    }

private:
    std::string_view s_;
    Pos at_;
};

bool AtWordStart(std::string_view s, Pos i)
{
    if (i == 0)
        return true;
    const char32_t before = Decode(s, Previous(s, i)).value;
    return !IsLetter(before) && !IsDigit(before) && before != '_' && before != '\'' && before != 0x2019;
}

// ---- Numbers ---------------------------------------------------------------------------------

// A number as it stands in the text, before its separators are understood.
struct RawNumber {
    std::string body;  // digits with their "." and "," separators
    int exponent = 0;
    bool negative = false;
    bool found = false;
};

// Relation signs: = < > <= >= and their Unicode forms; "≈" reads as "=".
std::optional<Relation> TakeRelation(Cursor& c)
{
    const char32_t ch = c.Char();
    if (ch == '=' || ch == 0x2248) {
        c.Next();
        return Relation::Equal;
    }
    if (ch == '<' || ch == 0x2264 || ch == 0x2A7D) {
        c.Next();
        c.Take('=');
        return Relation::Less;
    }
    if (ch == '>' || ch == 0x2265 || ch == 0x2A7E) {
        c.Next();
        c.Take('=');
        return Relation::Greater;
    }
    return std::nullopt;
}

bool StartsNumber(const Cursor& c, Pos at)
{
    const CodePoint first = c.PeekAt(at);
    if (IsDigit(first.value))
        return true;
    if (first.value == '.' || first.value == ',')
        return IsDigit(c.PeekAt(at + 1).value);
    return false;
}

// A minus of any kind before a number; any other single character that no font reading gave
// sense to (a garbled minus of a PDF conversion) counts as one too.
bool TakeSign(Cursor& c)
{
    const CodePoint ch = c.Peek();
    if (ch.length == 0 || !StartsNumber(c, c.At() + ch.length))
        return false;
    if (IsDash(ch.value) || ch.value == 0xFFFD || ch.value == '?' || (ch.value >= 0x80 && !IsLetter(ch.value))) {
        c.Next();
        return true;
    }
    return false;
}

int SuperscriptDigit(char32_t c)
{
    switch (c) {
    case 0x2070: return 0;
    case 0xB9: return 1;
    case 0xB2: return 2;
    case 0xB3: return 3;
    default: return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2070) : -1;
    }
}

// An exponent after "e" or after "x 10^": an optional sign, then digits (plain or superscript).
std::optional<int> TakeExponent(Cursor& c, bool superscriptAllowed)
{
    const Pos start = c.At();
    bool negative = false;
    const char32_t sign = c.Char();
    if (IsDash(sign) || sign == 0x207B) {
        negative = true;
        c.Next();
    } else if (sign == '+' || sign == 0x207A) {
        c.Next();
    }
    int value = 0;
    int digits = 0;
    for (;;) {
        const char32_t ch = c.Char();
        int digit = IsDigit(ch) ? static_cast<int>(ch - '0') : -1;
        if (digit < 0 && superscriptAllowed)
            digit = SuperscriptDigit(ch);
        if (digit < 0 || digits == 4)
            break;
        value = value * 10 + digit;
        ++digits;
        c.Next();
    }
    if (digits == 0) {
        c.MoveTo(start);
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Digits with "." or "," between them (a separator only where a digit follows it), or a
// separator and digits (".03"). With looseLead, blanks may stand after a leading separator, as
// in "p < . 001". With scientific, "x 10^-4" (also "× 10−4" and superscripts) may follow.
RawNumber TakeNumber(Cursor& c, bool looseLead, bool scientific)
{
    RawNumber number;
    const Pos start = c.At();
    const auto digits = [&] {
        while (IsDigit(c.Char())) {
            number.body.push_back(static_cast<char>(c.Char()));
            c.Next();
        }
    };
    const char32_t first = c.Char();
    if (first == '.' || first == ',') {
        Cursor look = c;
        look.Next();
        if (looseLead) {
            int blanks = 0;
            while (blanks < 3 && (look.Char() == ' ' || look.Char() == 0xA0)) {
                look.Next();
                ++blanks;
            }
        }
        if (!IsDigit(look.Char()))
            return number;
        number.body.push_back(static_cast<char>(first));
        c = look;
        digits();
    } else if (IsDigit(first)) {
        digits();
        while ((c.Char() == '.' || c.Char() == ',') && IsDigit(c.PeekAt(c.At() + 1).value)) {
            number.body.push_back(static_cast<char>(c.Char()));
            c.Next();
            digits();
        }
    } else {
        return number;
    }
    // "2.5e-3": the "e" belongs to the number only when an exponent follows it directly.
    if (c.Char() == 'e' || c.Char() == 'E') {
        Cursor look = c;
        look.Next();
        if (const std::optional<int> exponent = TakeExponent(look, false); exponent && !IsLetter(look.Char())) {
            number.exponent = *exponent;
            c = look;
        }
    }
    if (scientific && number.exponent == 0) {
        Cursor look = c;
        look.SkipSpace();
        const char32_t times = look.Char();
        if (times == 0xD7 || times == 'x' || times == 'X' || times == '*' || times == 0xB7 || times == 0x22C5) {
            look.Next();
            look.SkipSpace();
            if (look.Take('1') && look.Take('0')) {
                look.Take('^');
                if (const std::optional<int> exponent = TakeExponent(look, true)) {
                    number.exponent = *exponent;
                    c = look;
                }
            }
        }
    }
    number.found = c.At() > start;
    return number;
}

// The separators understood: the last of two kinds is the decimal mark; one kind more than
// once groups thousands; a single "." is a decimal point; a single "," is a decimal comma
// unless exactly three digits follow it after a leading group other than "0", which is a
// thousands separator in a text written with decimal points.
PrintedNumber Interpret(const RawNumber& raw, bool commaDecimal)
{
    PrintedNumber number;
    const std::string& body = raw.body;
    if (body.empty())
        return number;
    const Pos points = static_cast<Pos>(std::count(body.begin(), body.end(), '.'));
    const Pos commas = static_cast<Pos>(std::count(body.begin(), body.end(), ','));
    const Pos lastSeparator = body.find_last_of(".,");
    Pos decimalAt = std::string::npos;
    if (points > 0 && commas > 0) {
        decimalAt = lastSeparator;
    } else if (points + commas == 1) {
        const Pos after = body.size() - lastSeparator - 1;
        const bool leadingZero = lastSeparator == 1 && body[0] == '0';
        if (body[lastSeparator] == '.' || lastSeparator == 0 || after != 3 || leadingZero || commaDecimal)
            decimalAt = lastSeparator;
    }
    std::string plain;
    int decimals = 0;
    for (Pos k = 0; k < body.size(); ++k) {
        if (k == decimalAt) {
            plain.push_back('.');
            number.decimalComma = body[k] == ',';
        } else if (IsDigit(static_cast<unsigned char>(body[k]))) {
            plain.push_back(body[k]);
            if (decimalAt != std::string::npos && k > decimalAt)
                ++decimals;
        }
    }
    if (raw.exponent != 0)
        plain.append("e").append(std::to_string(raw.exponent));
    std::string digits = plain;
    if (digits.front() == '.')
        digits.insert(digits.begin(), '0');
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    number.value = raw.negative ? -value : value;
    number.half = 0.5 * std::pow(10.0, raw.exponent - decimals);
    number.text = plain;
    if (raw.negative)
        number.text.insert(number.text.begin(), '-');
    return number;
}

// ---- Results ---------------------------------------------------------------------------------

// A result before its numbers are understood: the decimal mark of the text decides that.
struct RawResult {
    Pos begin = 0;
    Pos end = 0;
    TestKind test = TestKind::T;
    RawNumber df1;
    RawNumber df;
    Relation statisticRelation = Relation::Equal;
    RawNumber statistic;
    Relation pRelation = Relation::Missing;
    RawNumber p;
};

// The test's letter and what tells its kind: t, F, r, Q, z, chi-square.
std::optional<TestKind> TakeTestName(Cursor& c)
{
    const char32_t first = c.Char();
    const auto square = [&c] {
        if (c.Take(0xB2) || c.Take('2'))
            return true;
        const Pos at = c.At();
        if (c.Take('^') && c.Take('2'))
            return true;
        c.MoveTo(at);
        return false;
    };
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
        square();
        return TestKind::ChiSquare;
    case 'X':
        c.Next();
        return square() ? std::optional(TestKind::ChiSquare) : std::nullopt;
    case 'c':
    case 'C':
        if (c.TakeText("chi", false)) {
            if (square())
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

bool IsCloser(char32_t c)
{
    return c == ')' || c == ']';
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
        RawNumber df1;
        while (IsDigit(c.Char())) {
            df1.body.push_back(static_cast<char>(c.Char()));
            c.Next();
        }
        if (df1.body.empty())
            return false;
        df1.found = true;
        c.SkipSpace();
        if (!c.Take(',') && !c.Take(';'))
            return false;
        c.SkipSpace();
        result.df1 = df1;
        result.df = TakeNumber(c, false, false);
        if (!result.df.found)
            return false;
        if (df1.body != "1")
            result.test = TestKind::FMany;
    } else {
        result.df = TakeNumber(c, false, false);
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
                if (look.Take('=')) {
                    look.SkipSpace();
                    if (TakeNumber(look, false, false).found)
                        c = look;
                }
            }
        }
    }
    c.SkipSpace();
    return IsCloser(c.Char()) && (c.Next(), true);
}

// "p = .03", "p < .001", "ns", "n.s.", after the statistic and its commas or brackets.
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
        if (const std::optional<Relation> relation = TakeRelation(c)) {
            c.SkipSpace();
            RawNumber p = TakeNumber(c, true, true);
            if (p.found) {
                result.pRelation = *relation;
                result.p = p;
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
    if (result.test != TestKind::Z) {
        if (!TakeDegrees(c, result))
            return std::nullopt;
    } else if (IsLetter(c.Char())) {
        return std::nullopt;
    }
    c.SkipSpace();
    const std::optional<Relation> relation = TakeRelation(c);
    if (!relation)
        return std::nullopt;
    result.statisticRelation = *relation;
    c.SkipSpace();
    const bool negative = TakeSign(c);
    result.statistic = TakeNumber(c, false, false);
    if (!result.statistic.found)
        return std::nullopt;
    result.statistic.negative = negative;
    result.end = c.At();
    TakeP(c, result);
    return result;
}

// ---- Sentences ------------------------------------------------------------------------------

// A sentence ends at ".", "!" or "?" followed by blanks and a capital letter (or the end of
// the text), or at an empty line.
bool EndsSentenceAt(std::string_view s, Pos i)
{
    const char ch = s[i];
    if (ch == '\n') {
        Pos k = i + 1;
        while (k < s.size() && (s[k] == ' ' || s[k] == '\t' || s[k] == '\r'))
            ++k;
        return k < s.size() && s[k] == '\n';
    }
    if (ch != '.' && ch != '!' && ch != '?')
        return false;
    Pos k = i + 1;
    bool blank = false;
    while (k < s.size()) {
        const CodePoint cp = Decode(s, k);
        if (!IsSpace(cp.value))
            break;
        blank = true;
        k += cp.length;
    }
    if (k >= s.size())
        return true;
    return blank && IsUpper(Decode(s, k).value);
}

Pos SentenceStart(std::string_view s, Pos at)
{
    const Pos limit = at > MaxSentenceBytes ? at - MaxSentenceBytes : 0;
    for (Pos i = at; i > limit; --i)
        if (EndsSentenceAt(s, i - 1))
            return i;
    return limit;
}

Pos SentenceEnd(std::string_view s, Pos at)
{
    const Pos limit = std::min(s.size(), at + MaxSentenceBytes);
    for (Pos i = at; i < limit; ++i)
        if (EndsSentenceAt(s, i))
            return i;
    return limit;
}

// The sentence's words in lower case, every dash as "-".
std::string Folded(std::string_view s, Pos from, Pos to)
{
    std::string out;
    out.reserve(to - from);
    for (Pos i = from; i < to;) {
        const CodePoint cp = Decode(s, i);
        if (cp.value < 0x80)
            out.push_back(static_cast<char>(cp.value >= 'A' && cp.value <= 'Z' ? cp.value - 'A' + 'a' : cp.value));
        else if (IsDash(cp.value))
            out.push_back('-');
        else if (IsSpace(cp.value))
            out.push_back(' ');
        else
            out.append(s.substr(i, cp.length));
        i += std::max<Pos>(1, cp.length);
    }
    return out;
}

bool SaysOneSided(std::string_view s, Pos from, Pos to)
{
    const std::string words = Folded(s, from, to);
    static constexpr std::string_view oneSided[] = {
        "one-tailed", "one tailed", "onetailed", "one-sided", "one sided", "1-tailed", "1-sided",
        "ensidet", "ensidig", "en-sidet", "en-sidig", "directional", "retningsbestemt"};
    static constexpr std::string_view negations[] = {"non-", "non", "bi", "bi-", "ikke-", "ikke ", "u"};
    for (std::string_view word : oneSided) {
        for (Pos at = words.find(word); at != std::string::npos; at = words.find(word, at + 1)) {
            bool negated = false;
            for (std::string_view negation : negations)
                if (at >= negation.size() && words.compare(at - negation.size(), negation.size(), negation) == 0 &&
                    (at == negation.size() || !IsAsciiLetter(static_cast<unsigned char>(words[at - negation.size() - 1]))))
                    negated = true;
            const bool wordStart = at == 0 || !IsAsciiLetter(static_cast<unsigned char>(words[at - 1]));
            if (!negated && (wordStart || word == "directional" || word == "retningsbestemt"))
                return true;
        }
    }
    return false;
}

// ---- Effect sizes ----------------------------------------------------------------------------

std::optional<EffectKind> TakeEffectName(Cursor& c)
{
    const auto square = [&c] {
        if (c.Take(0xB2) || c.Take('2'))
            return true;
        const Pos at = c.At();
        if (c.Take('^') && c.Take('2'))
            return true;
        c.MoveTo(at);
        return false;
    };
    // A partial eta squared's "p", "_p" or subscript p, before or after the square.
    const auto partial = [&c] {
        const Pos at = c.At();
        if (c.Take(0x209A))
            return;
        c.Take('_');
        if (c.Take('p') || c.Take('P'))
            return;
        c.MoveTo(at);
    };
    const char32_t first = c.Char();
    if (first == 'd') {
        c.Next();
        const Pos at = c.At();
        if (!((c.Take('_') || true) && c.Take('z')))
            c.MoveTo(at);
        return IsLetter(c.Char()) ? std::nullopt : std::optional(EffectKind::D);
    }
    if (first == 'g') {
        c.Next();
        return IsLetter(c.Char()) ? std::nullopt : std::optional(EffectKind::G);
    }
    if (first == 'r') {
        c.Next();
        return IsLetter(c.Char()) ? std::nullopt : std::optional(EffectKind::R);
    }
    if (first == 0x3B7) {  // η
        c.Next();
        partial();
        if (!square())
            return std::nullopt;
        partial();
        return IsLetter(c.Char()) ? std::nullopt : std::optional(EffectKind::EtaSquared);
    }
    if (c.TakeText("eta", false)) {
        if (square()) {
            partial();
            return IsLetter(c.Char()) ? std::nullopt : std::optional(EffectKind::EtaSquared);
        }
        Cursor look = c;
        look.Take('-') || look.Take(' ') || look.Take('_');
        if (look.TakeText("squared")) {
            c = look;
            return EffectKind::EtaSquared;
        }
    }
    return std::nullopt;
}

struct RawInterval {
    double levelPercent = 95;
    RawNumber low;
    RawNumber high;
};

RawNumber TakeSignedNumber(Cursor& c)
{
    const bool negative = TakeSign(c);
    RawNumber number = TakeNumber(c, false, false);
    number.negative = negative;
    return number;
}

// "[a, b]" or "(a; b)", also "a to b" and "a til b" between the brackets.
bool TakeBounds(Cursor& c, RawInterval& interval)
{
    if (!c.Take('[') && !c.Take('('))
        return false;
    c.SkipSpace();
    interval.low = TakeSignedNumber(c);
    if (!interval.low.found)
        return false;
    c.SkipSpace();
    if (!c.Take(',') && !c.Take(';') && !c.TakeText("to") && !c.TakeText("til") && !IsDash(c.Char()))
        return false;
    if (IsDash(c.Char()) && !StartsNumber(c, c.At() + c.Peek().length))
        c.Next();
    c.SkipSpace();
    interval.high = TakeSignedNumber(c);
    if (!interval.high.found)
        return false;
    c.SkipSpace();
    return IsCloser(c.Char()) && (c.Next(), true);
}

// ", 95% CI [a, b]", "(95 % KI [a; b])" or a bare "[a, b]" (read as 95 %) after an estimate.
std::optional<RawInterval> TakeInterval(Cursor& c)
{
    const Pos start = c.At();
    for (int steps = 0; steps < 6 && !c.End(); ++steps) {
        const char32_t ch = c.Char();
        if (IsSpace(ch) || ch == ',' || ch == ';')
            c.Next();
        else
            break;
    }
    RawInterval interval;
    const Pos bare = c.At();
    if (TakeBounds(c, interval))
        return interval;
    c.MoveTo(bare);
    c.Take('(');
    c.SkipSpace();
    const RawNumber level = TakeNumber(c, false, false);
    if (level.found) {
        c.SkipSpace();
        if (c.Take('%')) {
            c.SkipSpace();
            if (c.TakeText("ci") || c.TakeText("c.i.", false) || c.TakeText("ki") || c.TakeText("konfidensinterval") ||
                c.TakeText("confidence interval")) {
                c.SkipSpace();
                c.Take(':') || c.Take('=');
                c.SkipSpace();
                if (TakeBounds(c, interval)) {
                    const PrintedNumber percent = Interpret(level, level.body.find(',') != std::string::npos);
                    interval.levelPercent = percent.value;
                    c.Take(')');
                    return interval;
                }
            }
        }
    }
    c.MoveTo(start);
    return std::nullopt;
}

struct RawEffect {
    Pos begin = 0;
    Pos end = 0;
    EffectKind kind = EffectKind::D;
    RawNumber value;
    std::optional<RawInterval> interval;
};

std::vector<RawEffect> FindEffects(std::string_view s, Pos from, Pos to)
{
    std::vector<RawEffect> effects;
    for (Pos i = from; i < to;) {
        const char ch = s[i];
        const bool candidate = ch == 'd' || ch == 'g' || ch == 'r' || ch == 'e' || ch == 'E' ||
                               (static_cast<unsigned char>(ch) == 0xCE && i + 1 < s.size() &&
                                static_cast<unsigned char>(s[i + 1]) == 0xB7);
        if (candidate && AtWordStart(s, i)) {
            Cursor c(s, i);
            if (const std::optional<EffectKind> kind = TakeEffectName(c)) {
                c.SkipSpace();
                if (c.Take('=')) {
                    c.SkipSpace();
                    RawEffect effect;
                    effect.begin = i;
                    effect.kind = *kind;
                    effect.value = TakeSignedNumber(c);
                    if (effect.value.found && c.At() <= to) {
                        effect.end = c.At();
                        if (std::optional<RawInterval> interval = TakeInterval(c); interval && c.At() <= to) {
                            effect.interval = interval;
                            effect.end = c.At();
                        }
                        effects.push_back(effect);
                        i = effect.end;
                        continue;
                    }
                }
            }
        }
        ++i;
    }
    return effects;
}

// ---- Putting it together ---------------------------------------------------------------------

std::string PrintedText(std::string_view s, Pos from, Pos to)
{
    std::string out;
    bool blank = false;
    for (Pos i = from; i < to;) {
        const CodePoint cp = Decode(s, i);
        const Pos length = std::max<Pos>(1, cp.length);
        if (IsSpace(cp.value) || cp.value < 0x20) {
            blank = true;
        } else {
            if (blank && !out.empty())
                out.push_back(' ');
            blank = false;
            out.append(s.substr(i, length));
        }
        i += length;
    }
    return out;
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

bool CheckedTest(TestKind kind)
{
    return kind == TestKind::T || kind == TestKind::F || kind == TestKind::R;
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

    std::vector<ReportedResult> results;
    results.reserve(raws.size());
    int64_t line = 1;
    Pos counted = 0;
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
        result.statisticRelation = raw.statisticRelation;
        result.statistic = Interpret(raw.statistic, comma);
        result.p.relation = raw.pRelation;
        if (raw.pRelation != Relation::Missing && raw.pRelation != Relation::NotSignificant)
            result.p.value = Interpret(raw.p, comma);

        const Pos sentenceStart = SentenceStart(text, raw.begin);
        const Pos sentenceEnd = SentenceEnd(text, raw.end);
        result.saysOneSided = SaysOneSided(text, sentenceStart, sentenceEnd);
        if (CheckedTest(raw.test)) {
            Pos effectsEnd = std::min(sentenceEnd, raw.end + MaxResultBytes);
            if (k + 1 < raws.size())
                effectsEnd = std::min(effectsEnd, raws[k + 1].begin);
            for (const RawEffect& rawEffect : FindEffects(text, raw.end, effectsEnd)) {
                ReportedEffect effect;
                effect.kind = rawEffect.kind;
                effect.value = Interpret(rawEffect.value, comma);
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
        for (; counted < result.begin; ++counted)
            if (text[counted] == '\n')
                ++line;
        result.line = line;
        result.text = PrintedText(text, result.begin, result.end);
        results.push_back(std::move(result));
    }
    return results;
}
