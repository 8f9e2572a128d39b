#include "core/Format.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t MinimumWidth = 6;

// Copies text right-aligned into out, left-padded with blanks to the minimum width.
std::size_t PadInto(const char* text, std::size_t length, char* out)
{
    const std::size_t padding = length < MinimumWidth ? MinimumWidth - length : 0;
    std::memset(out, ' ', padding);
    std::memcpy(out + padding, text, length);
    return padding + length;
}

// |value| * 1000 rounded to the nearest whole number, ties to even, exactly: the double is
// m * 2^e with m below 2^53, so m * 1000 fits 63 bits and the rounding is a shift.
// False when the value is 2^53 or more (then it is a whole number, written by to_chars).
bool ThousandthsOf(uint64_t bits, uint64_t& thousandths)
{
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t significand = biasedExponent == 0 ? fraction : fraction | (uint64_t{1} << 52);
    const int exponent = (biasedExponent == 0 ? 1 : biasedExponent) - 1075;
    if (exponent > 0)
        return false;

    const uint64_t scaled = significand * 1000;
    const int shift = -exponent;
    if (shift == 0) {
        thousandths = scaled;
        return true;
    }
    if (shift >= 64) {
        thousandths = 0;  // scaled < 2^63, so the value is below half a thousandth
        return true;
    }
    uint64_t whole = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0))
        ++whole;
    thousandths = whole;
    return true;
}

}

std::size_t FormatResult(double value, char* out)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    const bool isNegative = (bits >> 63) != 0;
    const bool isFinite = ((bits >> 52) & 0x7FF) != 0x7FF;

    uint64_t thousandths = 0;
    if (!isFinite || !ThousandthsOf(bits, thousandths)) {
        char text[FormatResultMaxLength];
        const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
        return PadInto(text, static_cast<std::size_t>(result.ptr - text), out);
    }

    char text[32];
    char* begin = text + sizeof text;
    uint64_t whole = thousandths / 1000;
    uint64_t decimals = thousandths % 1000;
    for (int i = 0; i < 3; ++i) {
        *--begin = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    *--begin = '.';
    do {
        *--begin = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (isNegative)
        *--begin = '-';
    return PadInto(begin, static_cast<std::size_t>(text + sizeof text - begin), out);
}

std::string FormatResult(double value)
{
    char text[FormatResultMaxLength];
    return std::string(text, FormatResult(value, text));
}

std::string FormatRowNumber(int32_t number)
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}

std::size_t FormatSignedResult(double value, char* out)
{
    const std::size_t length = FormatResult(value, out);
    const char* minus = static_cast<const char*>(std::memchr(out, '-', length));
    if (!minus)
        return length;
    for (const char* c = minus + 1; c != out + length; ++c)
        if (*c >= '1' && *c <= '9')
            return length;
    return FormatResult(0.0, out);
}

std::string FormatSignedResult(double value)
{
    char text[FormatResultMaxLength];
    return std::string(text, FormatSignedResult(value, text));
}

std::string FormatPValue(double p)
{
    if (!(p > 0))
        return p == 0 ? "<1e-307" : std::string();
    char text[64];
    // The rounded value's power of ten decides the form, so that 0.000999951 is "0.00100".
    const auto scientific = std::to_chars(text, text + sizeof text, p, std::chars_format::scientific, 2);
    const std::string_view written(text, static_cast<std::size_t>(scientific.ptr - text));
    int power = 0;
    const std::string_view exponent = written.substr(written.find('e') + 1);
    std::from_chars(exponent.data() + (exponent.front() == '+' ? 1 : 0), exponent.data() + exponent.size(), power);
    if (power < -3)
        return std::string(written);
    const auto fixed = std::to_chars(text, text + sizeof text, p, std::chars_format::fixed, 2 - power);
    return std::string(text, fixed.ptr);
}
