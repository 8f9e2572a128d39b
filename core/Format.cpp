#include "core/Format.h"

#include "core/WideArithmetic.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

constexpr std::size_t MinimumWidth = 6;

// Up to 10^17: the fraction times the scale fits the 128-bit product, the decimals one word.
constexpr uint64_t PowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                                    10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
                                    1000000000000000, 10000000000000000, 100000000000000000};
static_assert(std::size(PowersOfTen) == FormatDecimalMaxDecimals + 1);

// |value| rounded to `decimals` places, as a whole part and the decimals as a whole number.
struct RoundedDecimal {
    uint64_t whole;
    uint64_t decimals;
};

// Exact: the double is m * 2^-shift with m below 2^53, so its fraction times 10^decimals has
// every bit in 128, and what lies below the last decimal is kept as a 64-bit fraction (with
// the bits below that jammed). False for 2^53 and more, which are whole numbers already.
bool RoundToDecimals(uint64_t bits, int decimals, RoundedDecimal& rounded)
{
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t significand = biasedExponent == 0 ? fraction : fraction | (uint64_t{1} << 52);
    const int shift = 1075 - (biasedExponent == 0 ? 1 : biasedExponent);
    if (shift < 0)
        return false;

    const uint64_t scale = PowersOfTen[decimals];
    const uint64_t whole = shift >= 64 ? 0 : significand >> shift;
    wide::Uint128 scaled;  // the decimals above the point, what is left below it
    if (shift == 0)
        scaled = {0, 0};
    else if (shift <= 64)
        scaled = wide::Multiply(significand << (64 - shift), scale);  // the fraction fills the word
    else
        scaled = wide::ShiftRightJam(wide::Multiply(significand, scale), shift - 64);
    // The last digit's parity is the last bit of whole * 10^decimals + decimals, which
    // survives the product's overflow.
    uint64_t digits = scaled.high + wide::RoundsUp(whole * scale + scaled.high, scaled.low);
    rounded.whole = whole;
    if (digits == scale) {
        digits = 0;
        ++rounded.whole;
    }
    rounded.decimals = digits;
    return true;
}

// Copies text right-aligned into out, left-padded with blanks to the minimum width.
std::size_t PadInto(const char* text, std::size_t length, char* out)
{
    const std::size_t padding = length < MinimumWidth ? MinimumWidth - length : 0;
    std::memset(out, ' ', padding);
    std::memcpy(out + padding, text, length);
    return padding + length;
}

}

std::size_t FormatDecimal(double value, int decimals, char decimalMark, bool leadingZero, char* out)
{
    decimals = std::clamp(decimals, 0, FormatDecimalMaxDecimals);
    const auto bits = std::bit_cast<uint64_t>(value);
    const bool isNegative = (bits >> 63) != 0;
    const bool isFinite = ((bits >> 52) & 0x7FF) != 0x7FF;

    RoundedDecimal rounded{};
    if (!isFinite || !RoundToDecimals(bits, decimals, rounded)) {
        const auto result = std::to_chars(out, out + FormatDecimalMaxLength, value, std::chars_format::fixed, decimals);
        std::replace(out, result.ptr, '.', decimalMark);
        return static_cast<std::size_t>(result.ptr - out);
    }

    char text[48];
    char* begin = text + sizeof text;
    for (int i = 0; i < decimals; ++i) {
        *--begin = static_cast<char>('0' + rounded.decimals % 10);
        rounded.decimals /= 10;
    }
    if (decimals > 0)
        *--begin = decimalMark;
    if (rounded.whole != 0 || leadingZero || decimals == 0) {
        do {
            *--begin = static_cast<char>('0' + rounded.whole % 10);
            rounded.whole /= 10;
        } while (rounded.whole != 0);
    }
    if (isNegative)
        *--begin = '-';
    const auto length = static_cast<std::size_t>(text + sizeof text - begin);
    std::memcpy(out, begin, length);
    return length;
}

std::string FormatDecimal(double value, int decimals, char decimalMark, bool leadingZero)
{
    char text[FormatDecimalMaxLength];
    return std::string(text, FormatDecimal(value, decimals, decimalMark, leadingZero, text));
}

std::size_t FormatResult(double value, char* out)
{
    char text[FormatDecimalMaxLength];
    return PadInto(text, FormatDecimal(value, 3, '.', true, text), out);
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
