/*
 * Reads a manuscript's UTF-8 text one code point at a time, with every position a byte offset. It
 * sorts characters into the classes the parser needs and reads numbers as printed. Cursor walks
 * the text and each Take function moves it only on a match. TakeNumber gathers digits, separators
 * and an exponent into a RawNumber without judging them. Interpret then decides which separator is
 * the decimal mark and derives the value, the printed text and half a unit of the last digit.
 * Relation and sign readers accept Unicode forms and the glyphs that PDF conversions leave in
 * their place.
 */
#include "check/TextScan.h"

#include <charconv>
#include <cmath>

namespace textscan {

// ---- Code points -------------------------------------------------------------------------

CodePoint Decode(std::string_view s, Pos i)
{
    // Past the end the length is 0; Cursor::Next still steps one byte, and Cursor::End stops the
    // scan.
    if (i >= s.size())
        return {};
    const auto byte = [&](Pos k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80)
        return {b0, 1};
    const auto continuation = [&](Pos k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
    // Lead bytes 0xC0 and 0xC1 are left out, so they fall through to U+FFFD. For example, "é" as
    // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    if (b0 >= 0xC2 && b0 < 0xE0 && continuation(i + 1))
        return {static_cast<char32_t>(((b0 & 0x1F) << 6) | (byte(i + 1) & 0x3F)), 2};
    if (b0 >= 0xE0 && b0 < 0xF0 && continuation(i + 1) && continuation(i + 2))
        return {static_cast<char32_t>(((b0 & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F)), 3};
    // Four-byte leads stop at 0xF4, the last lead that can start a sequence within the Unicode
    // range.
    if (b0 >= 0xF0 && b0 < 0xF5 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3))
        return {static_cast<char32_t>(((b0 & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) |
                                      (byte(i + 3) & 0x3F)),
                4};
    // A malformed or cut-off byte counts as one code point of length 1, so a scan always advances.
    return {0xFFFD, 1};
}

Pos Previous(std::string_view s, Pos i)
{
    Pos k = i;
    int steps = 0;
    // Steps back over continuation bytes, at most four bytes, so a run of stray continuation bytes
    // cannot send it far back.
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

bool IsLetter(char32_t c)
{
    // Covers Latin-1 Supplement through Latin Extended-B without × and ÷, plus the Greek and
    // Coptic block.
    return IsAsciiLetter(c) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF);
}

bool IsSpace(char32_t c)
{
    // Counts the C0 controls except NUL, and DEL and the C1 controls, as blanks.
    if ((c > 0 && c < 0x20) || (c >= 0x7F && c < 0xA0))
        return true;
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0xA0 || c == 0xAD ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsLineBreak(char32_t c)
{
    return c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0x2028 || c == 0x2029;
}

bool IsUpper(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || c == 0xC6 || c == 0xD8 || c == 0xC5 || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool IsDash(char32_t c)
{
    return c == '-' || c == 0x2212 || c == 0x2010 || c == 0x2011 || c == 0x2012 || c == 0x2013 || c == 0x2014 ||
           c == 0xFE63 || c == 0xFF0D || c == 0x207B ||
           c == 0x2AFA;  // the minus of the same journals' fonts as GlyphEqual below
}

bool AtWordStart(std::string_view s, Pos i)
{
    if (i == 0)
        return true;
    const char32_t before = Decode(s, Previous(s, i)).value;
    // Apostrophes count as word characters, so the "t" in "don't" does not start a word.
    return !IsLetter(before) && !IsDigit(before) && before != '_' && before != '\'' && before != 0x2019;
}

bool Cursor::TakeText(std::string_view word, bool wholeWord)
{
    // Only the text's byte is lowered, so the word must be given in lowercase ASCII.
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
    // Only a letter blocks a whole-word match; a digit or sign may follow.
    if (wholeWord && IsLetter(Decode(s_, at_ + word.size()).value))
        return false;
    at_ += word.size();
    return true;
}

bool TakeSquare(Cursor& c)
{
    // When "^" is not followed by "2", the cursor returns to where it stood.
    if (c.Take(0xB2) || c.Take('2'))
        return true;
    const Pos at = c.At();
    if (c.Take('^') && c.Take('2'))
        return true;
    c.MoveTo(at);
    return false;
}

// ---- Numbers ---------------------------------------------------------------------------------

// Some journals' fonts map their "=", "<" and ">" to these code points, and PDF converters
// pass them on: U+2AFD, U+2B0D and U+2B0E.
constexpr char32_t GlyphEqual = 0x2AFD;
constexpr char32_t GlyphLess = 0x2B0D;
constexpr char32_t GlyphGreater = 0x2B0E;
// Other publishers' fonts come out with "¼" for "=" ("t(28) ¼ 2.20").
constexpr char32_t GlyphEqualQuarter = 0xBC;

std::optional<Relation> TakeRelation(Cursor& c)
{
    const char32_t ch = c.Char();
    if (ch == '=' || ch == 0x2248 || ch == GlyphEqual || ch == GlyphEqualQuarter || ch == 0xFF1D) {
        c.Next();
        return Relation::Equal;
    }
    // A "=" after "<" is swallowed, so "<=" and "<" both give Relation::Less.
    if (ch == '<' || ch == 0x2264 || ch == 0x2A7D || ch == GlyphLess || ch == 0xFF1C) {
        c.Next();
        c.Take('=');
        return Relation::Less;
    }
    if (ch == '>' || ch == 0x2265 || ch == 0x2A7E || ch == GlyphGreater || ch == 0xFF1E) {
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

bool IsUnknownGlyph(char32_t c)
{
    // Any non-ASCII code point that is not a letter, blank or dash counts, and so does U+FFFD.
    return c == 0xFFFD || (c >= 0x80 && !IsLetter(c) && !IsSpace(c) && !IsDash(c));
}

bool IsCloser(char32_t c)
{
    return c == ')' || c == ']';
}

bool TakeSign(Cursor& c)
{
    const CodePoint ch = c.Peek();
    // A sign is taken only when a number starts right after it, so the dash in "t-test" stays.
    if (ch.length == 0 || !StartsNumber(c, c.At() + ch.length))
        return false;
    // "?", U+FFFD and any non-letter outside ASCII before a number are read as a garbled minus.
    if (IsDash(ch.value) || ch.value == 0xFFFD || ch.value == '?' || (ch.value >= 0x80 && !IsLetter(ch.value))) {
        c.Next();
        return true;
    }
    return false;
}

namespace {

int SuperscriptDigit(char32_t c)
{
    switch (c) {
    case 0x2070: return 0;
    case 0xB9: return 1;
    case 0xB2: return 2;
    case 0xB3: return 3;
    // Superscripts ⁴ to ⁹ sit at U+2074 to U+2079, so their offset from U+2070 is the digit.
    default: return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2070) : -1;
    }
}

// An exponent after "e" or after "x 10^": an optional sign, then digits (plain or superscript).
std::optional<int> TakeExponent(Cursor& c, bool superscriptAllowed)
{
    const Pos start = c.At();
    bool negative = false;
    const char32_t sign = c.Char();
    // U+207B is the superscript minus, used in "10⁻⁴".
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
        // At most four digits are read, so the value stays below 10000 and cannot overflow.
        if (digit < 0 || digits == 4)
            break;
        value = value * 10 + digit;
        ++digits;
        c.Next();
    }
    // With no digits the cursor returns to start, so a sign or "e" alone is not consumed.
    if (digits == 0) {
        c.MoveTo(start);
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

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
            int breaks = 0;
            // With looseLead, up to four blanks may follow the leading separator, and a second
            // line break ends the look.
            while (blanks < 4 && IsSpace(look.Char()) && !look.End()) {
                if (IsLineBreak(look.Char()) && ++breaks > 1)
                    break;
                look.Next();
                ++blanks;
            }
        }
        // No digit follows, so the cursor stays put and found stays false.
        if (!IsDigit(look.Char()))
            return number;
        number.body.push_back(static_cast<char>(first));
        c = look;
        digits();
    } else if (IsDigit(first)) {
        digits();
        // A separator is taken only with a digit right after it, so the full stop in "t = 2.5."
        // stays outside.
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
        // The exponent must not be followed by a letter; otherwise the "e" and what follows stay
        // outside the number.
        if (const std::optional<int> exponent = TakeExponent(look, false); exponent && !IsLetter(look.Char())) {
            number.exponent = *exponent;
            c = look;
        }
    }
    // "3.2 × 10−4": a times sign, then "10", an optional "^" and an exponent, which may be written
    // in superscripts.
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
    // The number counts as found only if the cursor moved.
    number.found = c.At() > start;
    return number;
}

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
    // With both kinds present the last one is decimal: "1.234,5" becomes 1234.5.
    if (points > 0 && commas > 0) {
        decimalAt = lastSeparator;
    } else if (points + commas == 1) {
        const Pos after = body.size() - lastSeparator - 1;
        const bool leadingZero = lastSeparator == 1 && body[0] == '0';
        // A single "," reads as thousands only when exactly three digits follow after a group
        // other than "0" and commaDecimal is off. So "1,234" gives 1234 while "0,123" and ",05"
        // stay decimal. Several separators of one kind leave decimalAt at npos, and all of them
        // group thousands.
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
            // decimals counts only the digits after the decimal mark; grouping separators add
            // none.
            if (decimalAt != std::string::npos && k > decimalAt)
                ++decimals;
        }
    }
    if (raw.exponent != 0)
        plain.append("e").append(std::to_string(raw.exponent));
    std::string digits = plain;
    // Only the parsed copy gets a leading "0"; number.text keeps ".05" as printed.
    if (digits.front() == '.')
        digits.insert(digits.begin(), '0');
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    number.value = raw.negative ? -value : value;
    // Half a unit of the last printed digit: "2.20" gives 0.5 × 10^-2 = 0.005, "3e-4" gives
    // 0.00005 and "1,234" read as thousands gives 0.5.
    number.half = 0.5 * std::pow(10.0, raw.exponent - decimals);
    number.text = plain;
    if (raw.negative)
        number.text.insert(number.text.begin(), '-');
    return number;
}

RawNumber TakeSignedNumber(Cursor& c)
{
    const bool negative = TakeSign(c);
    RawNumber number = TakeNumber(c, false, false);
    number.negative = negative;
    return number;
}

bool FollowedByNumber(const Cursor& c, const RawNumber& number)
{
    Cursor look = c;
    // A whole number that ends in a separator before a line break ("2." and "20" below) was cut
    // there.
    const bool whole = number.body.find_first_of(".,") == std::string::npos;
    // For "2." at a line end with "20" on the next line, the look steps over the "." so the next
    // line's digits count as a following number.
    if (whole && (look.Char() == '.' || look.Char() == ',') && IsLineBreak(look.PeekAt(look.At() + 1).value))
        look.Next();
    const Pos end = look.At();
    look.SkipSpace();
    // At least one blank must stand between the two numbers; digits directly after would already
    // belong to the number read.
    return look.At() != end && StartsNumber(look, look.At());
}

std::string PrintedText(std::string_view s, Pos from, Pos to)
{
    std::string out;
    bool blank = false;
    for (Pos i = from; i < to;) {
        const CodePoint cp = Decode(s, i);
        // The length is at least one byte, so the loop advances even at a zero-length decode.
        const Pos length = std::max<Pos>(1, cp.length);
        if (IsSpace(cp.value) || cp.value < 0x20) {
            blank = true;
        } else {
            // A blank is written only between two printed characters, so leading and trailing
            // blanks are dropped.
            if (blank && !out.empty())
                out.push_back(' ');
            blank = false;
            out.append(s.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace textscan
