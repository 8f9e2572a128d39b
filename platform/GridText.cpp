/*
 * Turns grid text to and from the tab-separated form: cutting a text down to what one cell may
 * hold, splitting a pasted block into rows of fields, and localising a strictly shaped decimal
 * number. Every field returned points into the caller's text.
 */
#include "platform/GridText.h"

namespace {

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view SingleCellText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "ab\tc" and "ab\ncd" both give "ab".
        if (text[i] == '\t' || IsLineBreak(text[i]))
            return text.substr(0, i);
    }
    return text;
}

TextBlock SplitTextBlock(std::string_view text)
{
    TextBlock block;
    std::size_t pos = 0;
    // A row starts only where text remains, so a trailing line end adds no empty row.
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !IsLineBreak(text[end]))
            ++end;
        // The row is added before its fields, so an empty line still gives one row with one empty
        // field: "a\n\nb" gives three rows.
        std::vector<std::string_view>& fields = block.emplace_back();
        const std::string_view line = text.substr(pos, end - pos);
        std::size_t start = 0;
        // Each tab closes a field and the rest of the line is the last one: "a\t\tb" gives "a",
        // "", "b"; "a\t" gives "a", "".
        for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(line.substr(start));
        // CR LF, LF, or CRs (followed by an LF or not) end one line.
        while (end < text.size() && text[end] == '\r')
            ++end;
        if (end < text.size() && text[end] == '\n')
            ++end;
        pos = end;
    }
    return block;
}

std::string WithDecimalSeparator(std::string_view text, char separator)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    const std::string_view number = text.substr(first, last - first);
    std::size_t i = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    const std::size_t digitsStart = i;
    while (i < number.size() && IsDigit(number[i]))
        ++i;
    const std::size_t point = i;
    // At least one digit before the point and something after it: ".5", "5." and "12" come back
    // unchanged. An empty number stops at the first test, before size() - 1 is reached.
    if (point == digitsStart || point >= number.size() - 1 || number[point] != '.')
        return std::string(text);
    for (++i; i < number.size() && IsDigit(number[i]); ++i) {
    }
    // A power of ten may follow, as in 2.31e-07.
    if (i < number.size()) {
        if (number[i] != 'e' && number[i] != 'E')
            return std::string(text);
        ++i;
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;
        // An exponent with no digits, as in "2.3e" or "2.3e-", is not a number.
        if (i == number.size())
            return std::string(text);
        for (; i < number.size(); ++i)
            if (!IsDigit(number[i]))
                return std::string(text);
    }
    // Built from the trimmed number, so blanks are dropped only on success: "  -2.31e-07 " with
    // ',' gives "-2,31e-07".
    std::string localized(number);
    localized[point] = separator;
    return localized;
}
