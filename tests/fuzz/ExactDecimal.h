#pragma once

// An independent reading of decimal texts for checking ReadDecimal: the form rules written out
// once more, and the value rounded to the extended format by exact integer arithmetic.

#include "core/Extended.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace exact {

using boost::multiprecision::cpp_int;

struct Decimal {
    bool negative = false;
    std::string digits;  // integer part and fraction together
    int64_t power = 0;   // the value is digits * 10^power
};

// Blanks, sign, digits with at most one separator (not empty, the separator alone allowed),
// an optional exponent whose digits are taken while it is below 500, blanks, end.
inline std::optional<Decimal> Parse(std::string_view text, char separator)
{
    Decimal d;
    std::size_t i = 0;
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        d.negative = text[i++] == '-';
    bool mantissa = false;
    while (digit(i)) {
        d.digits += text[i++];
        mantissa = true;
    }
    int64_t fraction = 0;
    if (i < text.size() && text[i] == separator) {
        ++i;
        mantissa = true;
        while (digit(i)) {
            d.digits += text[i++];
            ++fraction;
        }
    }
    if (!mantissa)
        return std::nullopt;
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        while (digit(i) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
        if (negative)
            exponent = -exponent;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size())
        return std::nullopt;
    d.power = exponent - fraction;
    return d;
}

inline cpp_int PowerOfTen(int64_t n)
{
    return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(n));
}

// The magnitude rounded to nearest, ties to even, with subnormals; nullopt beyond the format.
inline std::optional<Extended> Round(const Decimal& d)
{
    // Without leading zeros, which the big-integer reading would take for an octal prefix.
    const std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos)
        return Extended();
    cpp_int numerator(d.digits.substr(first));
    cpp_int denominator = 1;
    if (d.power >= 0)
        numerator *= PowerOfTen(d.power);
    else
        denominator = PowerOfTen(-d.power);

    constexpr int64_t kLowestExponent = -16445;  // of the last bit of the smallest subnormal
    constexpr int64_t kHighestExponent = 16320;  // of the last bit of the largest finite value
    const int64_t bits = static_cast<int64_t>(msb(numerator)) - static_cast<int64_t>(msb(denominator));
    int64_t exponent = std::max<int64_t>(bits - 64, kLowestExponent);
    cpp_int quotient, remainder, divisor;
    for (;;) {
        cpp_int scaled = numerator;
        divisor = denominator;
        if (exponent < 0)
            scaled <<= static_cast<unsigned>(-exponent);
        else
            divisor <<= static_cast<unsigned>(exponent);
        divide_qr(scaled, divisor, quotient, remainder);
        if (quotient < (cpp_int(1) << 64))
            break;
        ++exponent;
    }
    const cpp_int twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient & 1) != 0))
        ++quotient;
    if (quotient == (cpp_int(1) << 64)) {
        quotient >>= 1;
        ++exponent;
    }
    if (exponent > kHighestExponent)
        return std::nullopt;
    // quotient * 2^exponent: normal with the integer bit set, else subnormal at the lowest exponent.
    const uint64_t significand = static_cast<uint64_t>(quotient);
    if (significand < Extended::IntegerBit)
        return Extended::FromBits(0, significand);
    return Extended::FromBits(static_cast<uint16_t>(exponent + 63 + Extended::Bias), significand);
}

// What ReadDecimal must give for the text: nullopt where it must fail.
inline std::optional<Extended> Read(std::string_view text, char separator)
{
    const std::optional<Decimal> d = Parse(text, separator);
    if (!d)
        return std::nullopt;
    const std::optional<Extended> magnitude = Round(*d);
    if (!magnitude)
        return std::nullopt;
    return d->negative ? -*magnitude : *magnitude;
}

}
