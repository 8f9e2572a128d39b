#include "core/Exceptions.h"
#include "core/ExtendedInternals.h"
#include "core/Numbers.h"
#include "core/PowersOfTen.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Where the parts of a well-formed decimal text lie; filled by ParseDecimal. On the way the
// digits are gathered into a whole number as far as 64 bits hold them: the mantissa is
// leading * 10^leadingPower as long as leadingExact says that every digit left out was 0.
struct DecimalText {
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;
    bool negative = false;
    uint64_t leading = 0;
    int64_t leadingPower = 0;
    bool leadingExact = true;
};

// Below this another digit still fits 64 bits.
constexpr uint64_t LeadingLimit = 1000000000000000000u;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool ParseDecimal(std::string_view text, char separator, DecimalText& parsed)
{
    const std::size_t end = text.size();
    std::size_t i = 0;
    while (i < end && text[i] == ' ')
        ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        parsed.negative = text[i] == '-';
        ++i;
    }

    std::size_t begin = i;
    for (; i < end && IsDigit(text[i]); ++i) {
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        if (parsed.leading < LeadingLimit) {
            parsed.leading = parsed.leading * 10 + digit;
        } else {
            ++parsed.leadingPower;
            parsed.leadingExact &= digit == 0;
        }
    }
    parsed.integerDigits = text.substr(begin, i - begin);
    bool hasSeparator = false;
    if (i < end && text[i] == separator) {
        hasSeparator = true;
        begin = ++i;
        for (; i < end && IsDigit(text[i]); ++i) {
            const auto digit = static_cast<uint64_t>(text[i] - '0');
            if (parsed.leading < LeadingLimit) {
                parsed.leading = parsed.leading * 10 + digit;
                --parsed.leadingPower;
            } else {
                parsed.leadingExact &= digit == 0;
            }
        }
        parsed.fractionDigits = text.substr(begin, i - begin);
    }
    if (parsed.integerDigits.empty() && !hasSeparator)
        return false;

    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // Digits are taken only while the exponent is below 500; one more makes the text fail.
        int exponent = 0;
        while (i < end && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        parsed.exponent = negativeExponent ? -exponent : exponent;
    }

    while (i < end && text[i] == ' ')
        ++i;
    return i == end;
}

// The digits of a mantissa, integer part then fraction, as one sequence.
class Digits {
public:
    Digits(std::string_view first, std::string_view second) : first_(first), second_(second) {}

    std::size_t Size() const { return first_.size() + second_.size(); }
    char operator[](std::size_t i) const
    {
        return i < first_.size() ? first_[i] : second_[i - first_.size()];
    }

private:
    std::string_view first_;
    std::string_view second_;
};

// Ordinary texts: the digits make an exact 64-bit whole number, and 10^27 is the largest power
// of ten the extended format holds exactly, so one multiplication or division of two exact
// operands gives the correctly rounded value. False when the text needs more.
bool ReadQuickly(const DecimalText& parsed, Extended& value)
{
    if (!parsed.leadingExact)
        return false;
    uint64_t mantissa = parsed.leading;
    if (mantissa == 0) {
        value = Extended();
        return true;
    }
    int64_t power = parsed.leadingPower + parsed.exponent;
    while (power > ExactPowerLimit && mantissa <= UINT64_MAX / 10) {
        mantissa *= 10;
        --power;
    }
    if (power < -ExactPowerLimit || power > ExactPowerLimit)
        return false;
    // Both operands are exact and the result lies far inside the format: no fault can arise.
    FloatStatus status;
    const Extended exact = Extended::FromUint64(mantissa);
    if (power >= 0) {
        value = Multiply(exact, ExactPowersOfTen[static_cast<std::size_t>(power)].value, status);
        return true;
    }
    const ExactPowerOfTen& divisor = ExactPowersOfTen[static_cast<std::size_t>(-power)];
    const extended_detail::Unpacked y = extended_detail::Unpack(divisor.value);
    const auto divideBy = [&](uint64_t high, uint64_t low) {
        return wide::DivideByReciprocal(high, low, y.significand, divisor.reciprocal);
    };
    value = extended_detail::DivideUnpacked(false, extended_detail::Unpack(exact), y, divideBy, status);
    return true;
}

// No midpoint between two neighbouring extended values, and no such value itself, has more than
// about 11,520 significant decimal digits. So a text cut to this many digits, with a 1 put
// behind when a non-zero digit was cut off, rounds exactly as the whole text does.
constexpr std::size_t kKeptDigits = 12000;

using boost::multiprecision::cpp_int;

// numerator / denominator, both positive, rounded to the format, subnormal results included;
// nothing when it rounds beyond the largest finite value.
std::optional<Extended> RoundQuotient(const cpp_int& numerator, const cpp_int& denominator)
{
    // 128 or 129 quotient bits: the top 64 are the significand, the rest and the remainder
    // only tell the rounding where the value lies.
    const int64_t magnitude = static_cast<int64_t>(msb(numerator)) - static_cast<int64_t>(msb(denominator));
    int64_t exponent = magnitude - 128;
    cpp_int scaledNumerator = numerator;
    cpp_int scaledDenominator = denominator;
    if (exponent < 0)
        scaledNumerator <<= static_cast<unsigned>(-exponent);
    else
        scaledDenominator <<= static_cast<unsigned>(exponent);
    cpp_int quotient, remainder;
    divide_qr(scaledNumerator, scaledDenominator, quotient, remainder);
    bool dropped = !remainder.is_zero();
    if (msb(quotient) == 128) {
        dropped = dropped || bit_test(quotient, 0);
        quotient >>= 1;
        ++exponent;
    }
    const uint64_t significand = static_cast<uint64_t>(quotient >> 64);
    const uint64_t extra = static_cast<uint64_t>(quotient & ~uint64_t{0}) | dropped;
    // The quotient is significand * 2^64 + extra, times 2^exponent.
    FloatStatus status;
    const Extended value = extended_detail::RoundPackToExtended(
        false, static_cast<int32_t>(exponent + 127 + Extended::Bias), significand, extra, status);
    if (!status.Clean())
        return std::nullopt;
    return value;
}

// Any text, correctly rounded: digits * 10^power in whole numbers; nothing when it exceeds
// the format. Kept out of the ordinary texts' way, whose reading it would only burden.
[[gnu::noinline]] std::optional<Extended> ReadExactly(const Digits& digits, int64_t power)
{
    std::size_t first = 0;
    std::size_t last = digits.Size();
    while (first < last && digits[first] == '0')
        ++first;
    while (last > first && digits[last - 1] == '0')
        --last;
    if (first == last)
        return Extended();
    power += static_cast<int64_t>(digits.Size() - last);
    const std::size_t count = last - first;
    // The value lies in [10^lead, 10^(lead + 1)).
    const int64_t lead = power + static_cast<int64_t>(count) - 1;
    if (lead > MaxPowerOfTen)
        return std::nullopt;
    // Below half the smallest subnormal number (about 1.8e-4951): zero.
    if (lead < -4952)
        return Extended();

    std::string text;
    text.reserve(kKeptDigits + 1);
    const std::size_t kept = std::min(count, kKeptDigits);
    for (std::size_t i = 0; i < kept; ++i)
        text += digits[first + i];
    if (kept < count) {
        // The last digit is not zero, so something non-zero was cut off.
        text += '1';
        power += static_cast<int64_t>(count - kept) - 1;
    }
    // The text starts with a non-zero digit, so it is not taken for an octal number.
    const cpp_int whole(text);
    const cpp_int scale = boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(power < 0 ? -power : power));
    return power >= 0 ? RoundQuotient(whole * scale, 1) : RoundQuotient(whole, scale);
}

}

bool TryReadDecimal(std::string_view text, char separator, Extended& value)
{
    DecimalText parsed;
    if (!ParseDecimal(text, separator, parsed))
        return false;

    Extended magnitude;
    if (!ReadQuickly(parsed, magnitude)) {
        const Digits digits(parsed.integerDigits, parsed.fractionDigits);
        const int64_t power = int64_t{parsed.exponent} - static_cast<int64_t>(parsed.fractionDigits.size());
        const std::optional<Extended> exact = ReadExactly(digits, power);
        if (!exact)
            return false;
        magnitude = *exact;
    }
    // The sign comes last, so -0 reads as a negative zero.
    value = parsed.negative ? -magnitude : magnitude;
    return true;
}

Extended ReadDecimal(std::string_view text, char separator)
{
    Extended value;
    if (!TryReadDecimal(text, separator, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}
