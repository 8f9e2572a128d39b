#pragma once

#include "check/Reported.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reading a manuscript's text one code point at a time: the classes of characters the parser
// needs, a cursor, and numbers as printed, PDF conversion debris included.
namespace textscan {

using Pos = std::size_t;

struct CodePoint {
    char32_t value = 0;
    Pos length = 0;  // 0 at the end of the text
};

// A byte that starts no well-formed sequence counts as one code point of its own (U+FFFD).
CodePoint Decode(std::string_view s, Pos i);
// The start of the code point before i.
Pos Previous(std::string_view s, Pos i);

bool IsDigit(char32_t c);
bool IsAsciiLetter(char32_t c);
// Letters as far as telling words apart needs: Latin with its accents (the Danish letters
// among them) and Greek.
bool IsLetter(char32_t c);
// White space, and the control characters that PDF conversions leave beside operators.
bool IsSpace(char32_t c);
bool IsLineBreak(char32_t c);
bool IsUpper(char32_t c);
bool IsDash(char32_t c);
// No letter, digit or apostrophe stands before i.
bool AtWordStart(std::string_view s, Pos i);

class Cursor {
public:
    Cursor(std::string_view s, Pos at) : s_(s), at_(at) {}

    std::string_view Text() const { return s_; }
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
    bool TakeText(std::string_view word, bool wholeWord = true);

private:
    std::string_view s_;
    Pos at_;
};

// "²", "2" or "^2" after the letter of chi-square or eta.
bool TakeSquare(Cursor& c);

// A number as it stands in the text, before its separators are understood.
struct RawNumber {
    std::string body;  // digits with their "." and "," separators
    int exponent = 0;
    bool negative = false;
    bool found = false;
};

// Relation signs: = < > <= >=, their Unicode forms and the glyphs that conversions of some
// journals' fonts give for them; "≈" reads as "=".
std::optional<Relation> TakeRelation(Cursor& c);
// A character where a relation sign belongs that is none: a glyph no font reading gave sense
// to. Not a letter, digit, bracket or punctuation of ASCII.
bool IsUnknownGlyph(char32_t c);
bool StartsNumber(const Cursor& c, Pos at);
bool IsCloser(char32_t c);
// A minus of any kind before a number; any other single character that no font reading gave
// sense to (a garbled minus of a PDF conversion) counts as one too.
bool TakeSign(Cursor& c);
// Digits with "." or "," between them (a separator only where a digit follows it), or a
// separator and digits (".03"). With looseLead, blanks and one line break may stand after a
// leading separator, as in "p < . 001" or "p <." with "001" on the next line. With scientific,
// "x 10^-4" (also "× 10−4" and superscripts) may follow.
RawNumber TakeNumber(Cursor& c, bool looseLead, bool scientific);
RawNumber TakeSignedNumber(Cursor& c);
// Whether another number follows the one that ends at the cursor with nothing but blanks or a
// line break between, as where a page number or a line break splits a number ("= 609 0.224"):
// the number read cannot be trusted then.
bool FollowedByNumber(const Cursor& c, const RawNumber& number);
// The separators understood: the last of two kinds is the decimal mark; one kind more than
// once groups thousands; a single "." is a decimal point; a single "," is a decimal comma
// unless exactly three digits follow it after a leading group other than "0", which is a
// thousands separator in a text written with decimal points.
PrintedNumber Interpret(const RawNumber& raw, bool commaDecimal);

// The text as printed, runs of white space (and control characters) as one blank.
std::string PrintedText(std::string_view s, Pos from, Pos to);

}  // namespace textscan
