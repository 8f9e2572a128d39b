#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "core/PowersOfTen.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Where the parts of a well-formed decimal text lie; filled by ParseDecimal.
struct DecimalText {
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;
    bool negative = false;
};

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
    while (i < end && IsDigit(text[i]))
        ++i;
    parsed.integerDigits = text.substr(begin, i - begin);
    bool hasSeparator = false;
    if (i < end && text[i] == separator) {
        hasSeparator = true;
        begin = ++i;
        while (i < end && IsDigit(text[i]))
            ++i;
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

constexpr uint64_t kExactPowers[20] = {
    1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u, 1000000000u,
    10000000000u, 100000000000u, 1000000000000u, 10000000000000u, 100000000000000u,
    1000000000000000u, 10000000000000000u, 100000000000000000u, 1000000000000000000u,
    10000000000000000000u,
};

// Ordinary texts: at most 19 significant digits make an exact 64-bit integer, and 10^27 is the
// largest power of ten the extended format holds exactly, so one multiplication or division
// of two exact operands gives the correctly rounded value. False when the text needs more.
bool ReadQuickly(const Digits& digits, int64_t power, Extended& value)
{
    uint64_t mantissa = 0;
    int64_t significant = 0;
    int64_t zeros = 0;  // zeros after the last non-zero digit, not yet taken in
    for (std::size_t i = 0, n = digits.Size(); i < n; ++i) {
        const int digit = digits[i] - '0';
        if (digit == 0) {
            if (significant > 0)
                ++zeros;
            continue;
        }
        if (significant + zeros + 1 > 19)
            return false;
        mantissa = mantissa * kExactPowers[zeros + 1] + static_cast<uint64_t>(digit);
        significant += zeros + 1;
        zeros = 0;
    }
    if (mantissa == 0) {
        value = Extended();
        return true;
    }
    power += zeros;
    if (power > ExactPowerLimit && significant + (power - ExactPowerLimit) <= 19) {
        mantissa *= kExactPowers[power - ExactPowerLimit];
        power = ExactPowerLimit;
    }
    if (power < -ExactPowerLimit || power > ExactPowerLimit)
        return false;
    // Both operands are exact and the result lies far inside the format: no fault can arise.
    FloatStatus status;
    const Extended exact = Extended::FromUint64(mantissa);
    value = power >= 0 ? Multiply(exact, PowerOfTen(static_cast<int>(power)), status)
                       : Divide(exact, PowerOfTen(static_cast<int>(-power)), status);
    return true;
}

// No midpoint between two neighbouring extended values, and no such value itself, has more than
// about 11,520 significant decimal digits. So a text cut to this many digits, with a 1 put
// behind when a non-zero digit was cut off, rounds exactly as the whole text does.
constexpr std::size_t kKeptDigits = 12000;

using boost::multiprecision::cpp_int;

// Exponents of the last significand bit: of the smallest subnormal value, and of the largest
// finite value.
constexpr int64_t LowestBitExponent = 1 - Extended::Bias - 63;
constexpr int64_t HighestBitExponent = Extended::MaxBiasedExponent - 1 - Extended::Bias - 63;

// numerator / denominator, both positive, rounded to nearest, ties to even, subnormal results
// included; nothing when it rounds beyond the largest finite value.
std::optional<Extended> RoundQuotient(const cpp_int& numerator, const cpp_int& denominator)
{
    // One bit more than the significand holds, unless the value lies among the subnormals.
    const int64_t magnitude = static_cast<int64_t>(msb(numerator)) - static_cast<int64_t>(msb(denominator));
    int64_t exponent = std::max<int64_t>(magnitude - 64, LowestBitExponent);
    cpp_int scaledNumerator = numerator;
    cpp_int scaledDenominator = denominator;
    if (exponent < 0)
        scaledNumerator <<= static_cast<unsigned>(-exponent);
    else
        scaledDenominator <<= static_cast<unsigned>(exponent);
    cpp_int quotient, remainder;
    divide_qr(scaledNumerator, scaledDenominator, quotient, remainder);

    bool up = false;
    if (!quotient.is_zero() && msb(quotient) >= 64) {
        // The 65th bit decides, the remainder only breaks a tie.
        up = bit_test(quotient, 0) && (!remainder.is_zero() || bit_test(quotient, 1));
        quotient >>= 1;
        ++exponent;
    } else if (!remainder.is_zero()) {
        const cpp_int twice = remainder << 1;
        const int half = twice.compare(scaledDenominator);
        up = half > 0 || (half == 0 && bit_test(quotient, 0));
    }
    uint64_t significand = quotient.convert_to<uint64_t>();
    if (up && ++significand == 0) {
        significand = Extended::IntegerBit;
        ++exponent;
    }
    if ((significand & Extended::IntegerBit) == 0)  // subnormal, at the lowest exponent
        return Extended::FromParts(false, 0, significand);
    if (exponent > HighestBitExponent)
        return std::nullopt;
    return Extended::FromParts(false, static_cast<int>(exponent + 63 + Extended::Bias), significand);
}

// Any text, correctly rounded: digits * 10^power in whole numbers; nothing when it exceeds
// the format.
std::optional<Extended> ReadExactly(const Digits& digits, int64_t power)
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

    const Digits digits(parsed.integerDigits, parsed.fractionDigits);
    const int64_t power = int64_t{parsed.exponent} - static_cast<int64_t>(parsed.fractionDigits.size());
    Extended magnitude;
    if (!ReadQuickly(digits, power, magnitude)) {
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
