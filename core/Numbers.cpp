/*
 * Parses the texts of one data set: group sizes as whole numbers, with -1 for any text that fails,
 * and t through TryReadDecimal with the decimal mark given by the caller. It also holds the
 * process-wide separator and offers helpers that compare a t text under both marks. Two rules then
 * judge the parsed result.
 */
#include "core/Numbers.h"

#include <cstdint>

namespace {

// Starts as '.' until SetDecimalSeparator replaces it.
char decimalSeparator = '.';

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One or more hexadecimal digits to the end; the 32 bits are read as two's complement.
int32_t ReadHexDigits(std::string_view digits)
{
    if (digits.empty())
        return -1;
    uint64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return -1;
        value = value * 16 + static_cast<uint64_t>(digit);
        // Checked after every digit, so the 64-bit value never exceeds 16 * 0xFFFFFFFF + 15; more
        // than eight significant digits fail, while leading zeros are harmless.
        if (value > 0xFFFFFFFFu)
            return -1;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int32_t ReadDecimalDigits(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return -1;
    // The magnitude may reach 2147483648 only with a minus sign, so "-2147483648" reads as
    // INT32_MIN; its negation goes through int64 because that magnitude does not fit int32.
    const uint64_t limit = negative ? 2147483648u : 2147483647u;
    uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return -1;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > limit)
            return -1;
    }
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(value)) : static_cast<int32_t>(value);
}

}

char DecimalSeparator()
{
    return decimalSeparator;
}

void SetDecimalSeparator(char separator)
{
    decimalSeparator = separator;
}

int32_t ReadWholeNumber(std::string_view text)
{
    // The common text first: up to nine decimal digits and nothing else, read without a branch
    // on each digit.
    if (!text.empty() && text.size() <= 9) {
        uint32_t value = 0;
        bool digits = true;
        for (const char c : text) {
            // The unsigned subtraction wraps any byte below '0' to a huge value, so digit <= 9
            // tests both ends at once. Nine digits keep value below 10^9, within int32. A failed
            // text falls through to the slower path.
            const auto digit = static_cast<uint32_t>(static_cast<unsigned char>(c) - '0');
            digits &= digit <= 9;
            value = value * 10 + digit;
        }
        if (digits)
            return static_cast<int32_t>(value);
    }
    // Only leading spaces are skipped; a trailing space makes the read fail with -1.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty())
        return -1;
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X')
        return ReadHexDigits(text.substr(1));
    // "0x" alone reaches ReadHexDigits with an empty text and gives -1.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ReadHexDigits(text.substr(2));
    return ReadDecimalDigits(text);
}

DataSetNumbers ReadDataSet(std::string_view n1, std::string_view n2, std::string_view t, char separator)
{
    DataSetNumbers numbers;
    numbers.n1 = ReadWholeNumber(n1);
    numbers.n2 = ReadWholeNumber(n2);
    // On failure t keeps its default value and only tRead stays false.
    numbers.tRead = TryReadDecimal(t, separator, numbers.t);
    numbers.decimalMark = separator;
    return numbers;
}

char OtherDecimalMark(char separator)
{
    return separator == ',' ? '.' : ',';
}

bool ReadsOnlyWithOtherMark(std::string_view t, char separator)
{
    const char other = OtherDecimalMark(separator);
    Extended value;
    return t.find(other) != std::string_view::npos && TryReadDecimal(t, other, value);
}

bool NeedsThisMark(std::string_view t, char separator)
{
    return t.find(separator) != std::string_view::npos;
}

bool ValidByTableRule(const DataSetNumbers& d)
{
    // Also excludes the -1 failure value; the dialog rule below admits group sizes of 0.
    return d.n1 >= 1 && d.n2 >= 1 && d.tRead;
}

bool ValidByDialogRule(const DataSetNumbers& d)
{
    return d.n1 >= 0 && d.n2 >= 0 && d.tRead;
}
