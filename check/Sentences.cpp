/*
 * Finds sentence and clause bounds and the places that say one-sided, scanning the UTF-8 text byte
 * by byte and code point by code point. SentenceStart and SentenceEnd search at most limit bytes
 * from a position for an end that EndsSentenceAt accepts. ClauseSplit cuts the stretch between two
 * results. FindOneSidedWords lists, once per text and in text order, each word for one-sided that
 * is not negated, with its position and line.
 */
#include "check/Sentences.h"

#include "check/TextScan.h"

#include <algorithm>
#include <string>

namespace textscan {

namespace {

// A full stop, ! or ? ends a sentence when blanks and then an upper-case letter follow it, or only
// blanks up to the text's end, so the point in "p = .03" does not end one. A line break ends one
// only before a blank line.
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

// Each word starts with o, 1, e, d or r, the only bytes FindOneSidedWords tries. A blank or hyphen
// inside a word matches any blank or dash.
constexpr std::string_view OneSidedWords[] = {
    "one-tailed", "one tailed", "onetailed", "one-sided", "one sided", "1-tailed", "1-sided",
    "ensidet",    "ensidig",    "en-sidet",  "en-sidig",  "directional", "retningsbestemt"};
// These must end the folded text just before a word: "non-directional" and "bi-directional" are
// negated, "unidirectional" is not.
constexpr std::string_view Negations[] = {"non-", "non", "bi", "bi-", "ikke-", "ikke ", "u"};

// The code point as the words above compare it: ASCII in lower case, every dash "-", every
// blank " ".
char32_t FoldedAt(std::string_view s, Pos i, Pos& length)
{
    const CodePoint cp = Decode(s, i);
    // At least one byte, so every caller's loop advances even where Decode reports no length.
    length = std::max<Pos>(1, cp.length);
    if (cp.value >= 'A' && cp.value <= 'Z')
        return cp.value - 'A' + 'a';
    if (IsDash(cp.value))
        return '-';
    if (IsSpace(cp.value))
        return ' ';
    return cp.value;
}

// The end of word when the text spells it at i, else npos. A hyphen of the word may end a line
// ("one-" and "tailed" below).
Pos MatchFolded(std::string_view s, Pos i, std::string_view word)
{
    for (const char expected : word) {
        if (i >= s.size())
            return std::string_view::npos;
        Pos length = 0;
        if (FoldedAt(s, i, length) != static_cast<char32_t>(expected))
            return std::string_view::npos;
        i += length;
        // Blanks after a hyphen are skipped only when they hold a line break, so "one-\ntailed"
        // matches but "one- tailed" fails at the blank.
        if (expected == '-') {
            Pos k = i;
            bool lineBreak = false;
            while (k < s.size() && IsSpace(Decode(s, k).value)) {
                lineBreak = lineBreak || IsLineBreak(Decode(s, k).value);
                k += std::max<Pos>(1, Decode(s, k).length);
            }
            if (lineBreak)
                i = k;
        }
    }
    return i;
}

// The few characters before i, folded, to see a negation.
std::string FoldedBefore(std::string_view s, Pos i)
{
    Pos from = i;
    // Steps back by code points, up to seven. Code points outside ASCII become '#', which no
    // negation contains.
    for (int steps = 0; steps < 7 && from > 0; ++steps)
        from = Previous(s, from);
    std::string out;
    for (Pos k = from; k < i;) {
        Pos length = 0;
        const char32_t ch = FoldedAt(s, k, length);
        out.push_back(ch < 0x80 ? static_cast<char>(ch) : '#');
        k += length;
    }
    return out;
}

bool Negated(std::string_view s, Pos at)
{
    const std::string before = FoldedBefore(s, at);
    for (std::string_view negation : Negations) {
        if (before.size() < negation.size() || before.compare(before.size() - negation.size(), negation.size(), negation) != 0)
            continue;
        const Pos start = before.size() - negation.size();
        // A letter just before the negation means it is only the end of another word.
        if (start == 0 || !IsAsciiLetter(static_cast<unsigned char>(before[start - 1])))
            return true;
    }
    return false;
}

}  // namespace

Pos SentenceStart(std::string_view s, Pos at, Pos limit)
{
    // Returns the byte after the ending character, or at - limit when no end lies within reach.
    const Pos first = at > limit ? at - limit : 0;
    for (Pos i = at; i > first; --i)
        if (EndsSentenceAt(s, i - 1))
            return i;
    return first;
}

Pos SentenceEnd(std::string_view s, Pos at, Pos limit)
{
    const Pos last = std::min(s.size(), at + limit);
    // Returns the ending character's own position, not the byte after it.
    for (Pos i = at; i < last; ++i)
        if (EndsSentenceAt(s, i))
            return i;
    return last;
}

Pos ClauseSplit(std::string_view s, Pos from, Pos to, bool atBreaks)
{
    static constexpr std::string_view clauseWords[] = {"and",  "but", "while", "whereas", "although", "og",
                                                       "men", "mens", "hvorimod", "hvorefter"};
    char32_t lastMark = 0;  // the last character before the blanks that stand before i
    for (Pos i = from; i < to;) {
        const CodePoint cp = Decode(s, i);
        const Pos length = std::max<Pos>(1, cp.length);
        if (atBreaks && cp.value == ';')
            return i;
        // A line break after a comma, bracket or dash keeps the clause going: in "p = .03,\nand"
        // the split falls at "and" instead.
        if (atBreaks && IsLineBreak(cp.value) && lastMark != ',' && lastMark != '(' && lastMark != '[' &&
            !IsDash(lastMark))
            return i;
        if (IsAsciiLetter(cp.value) && AtWordStart(s, i)) {
            for (std::string_view word : clauseWords) {
                Cursor c(s, i);
                if (c.TakeText(word))
                    return i;
            }
        }
        if (!IsSpace(cp.value))
            lastMark = cp.value;
        i += length;
    }
    return to;
}

std::vector<OneSidedWord> FindOneSidedWords(std::string_view s)
{
    std::vector<OneSidedWord> found;
    int64_t line = 1;
    // i moves one byte at a time, also past a match, so every '\n' is counted, even one inside a
    // hyphenated word.
    for (Pos i = 0; i < s.size(); ++i) {
        const char ch = static_cast<char>(s[i] >= 'A' && s[i] <= 'Z' ? s[i] - 'A' + 'a' : s[i]);
        if (ch == '\n') {
            ++line;
            continue;
        }
        if (ch != 'o' && ch != '1' && ch != 'e' && ch != 'd' && ch != 'r')
            continue;
        for (std::string_view word : OneSidedWords) {
            if (word.front() != ch || MatchFolded(s, i, word) == std::string_view::npos)
                continue;
            // "directional" also inside a word ("unidirectional" is one direction too); the others
            // only as words of their own.
            const bool anywhere = word == "directional" || word == "retningsbestemt";
            if ((anywhere || AtWordStart(s, i)) && !Negated(s, i)) {
                found.push_back({i, line});
                // One entry per position: the first listed word that matches there and is not
                // negated.
                break;
            }
        }
    }
    return found;
}

}  // namespace textscan
