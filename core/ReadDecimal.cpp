#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "core/PowersOfTen.h"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// Keeps the caller's floating-point state as it was around one conversion: no trap fires and
// none of the flags raised here (inexact, overflow, underflow) stays set. Saving the whole
// environment costs more than the conversion, so when every trap is masked, as the program's
// settings have it, only the flags are noted and the new ones cleared.
class QuietFloatingPoint {
public:
    QuietFloatingPoint()
    {
        if (AllTrapsMasked())
            flagsBefore_ = std::fetestexcept(FE_ALL_EXCEPT);
        else
            held_ = std::feholdexcept(&environment_) == 0;
    }

    ~QuietFloatingPoint()
    {
        if (held_) {
            std::fesetenv(&environment_);
            return;
        }
        const int raised = std::fetestexcept(FE_ALL_EXCEPT) & ~flagsBefore_;
        if (raised == 0)
            return;
        if (flagsBefore_ == 0)
            ClearAllFlags();
        else
            std::feclearexcept(raised);
    }

    QuietFloatingPoint(const QuietFloatingPoint&) = delete;
    QuietFloatingPoint& operator=(const QuietFloatingPoint&) = delete;

private:
#if defined(__x86_64__) || defined(__i386__)
    static bool AllTrapsMasked()
    {
        unsigned short controlWord = 0;
        asm volatile("fnstcw %0" : "=m"(controlWord));
        if ((controlWord & 0x3Fu) != 0x3Fu)
            return false;
#if defined(__SSE__)
        unsigned int mxcsr = 0;
        asm volatile("stmxcsr %0" : "=m"(mxcsr));
        if ((mxcsr & 0x1F80u) != 0x1F80u)
            return false;
#endif
        return true;
    }

    // The library call reloads the whole x87 environment; these two instructions are far cheaper.
    static void ClearAllFlags()
    {
        asm volatile("fnclex" ::: "memory");
#if defined(__SSE__)
        unsigned int mxcsr = 0;
        asm volatile("stmxcsr %0" : "=m"(mxcsr));
        mxcsr &= ~0x3Fu;
        asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
#endif
    }
#else
    static bool AllTrapsMasked() { return false; }
    static void ClearAllFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
#endif

    std::fenv_t environment_{};
    int flagsBefore_ = 0;
    bool held_ = false;
};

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
bool ReadQuickly(const Digits& digits, int64_t power, long double& value)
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
        value = 0;
        return true;
    }
    power += zeros;
    if (power > ExactPowerLimit && significant + (power - ExactPowerLimit) <= 19) {
        mantissa *= kExactPowers[power - ExactPowerLimit];
        power = ExactPowerLimit;
    }
    if (power < -ExactPowerLimit || power > ExactPowerLimit)
        return false;
    const long double exact = static_cast<long double>(mantissa);
    value = power >= 0 ? exact * PowerOfTen(static_cast<int>(power))
                       : exact / PowerOfTen(static_cast<int>(-power));
    return true;
}

// No midpoint between two neighbouring extended values, and no such value itself, has more than
// about 11,520 significant decimal digits. So a text cut to this many digits, with a 1 put
// behind when a non-zero digit was cut off, rounds exactly as the whole text does.
constexpr std::size_t kKeptDigits = 12000;

// Any text, correctly rounded: digits * 10^power through the C library's conversion, which
// glibc rounds correctly. It is handed only digits, an "e" and an exponent, a text without a
// decimal mark, so neither the locale nor the hexadecimal, infinity or not-a-number forms can
// come into it.
long double ReadExactly(const Digits& digits, int64_t power)
{
    std::size_t first = 0;
    std::size_t last = digits.Size();
    while (first < last && digits[first] == '0')
        ++first;
    while (last > first && digits[last - 1] == '0')
        --last;
    if (first == last)
        return 0;
    power += static_cast<int64_t>(digits.Size() - last);
    const std::size_t count = last - first;
    // The value lies in [10^lead, 10^(lead + 1)).
    const int64_t lead = power + static_cast<int64_t>(count) - 1;
    if (lead > MaxPowerOfTen)
        return HUGE_VALL;
    // Below half the smallest subnormal number (about 1.8e-4951): zero.
    if (lead < -4952)
        return 0;

    std::string text;
    text.reserve(kKeptDigits + 32);
    const std::size_t kept = std::min(count, kKeptDigits);
    for (std::size_t i = 0; i < kept; ++i)
        text += digits[first + i];
    if (kept < count) {
        // The last digit is not zero, so something non-zero was cut off.
        text += '1';
        power += static_cast<int64_t>(count - kept) - 1;
    }
    text += 'e';
    text += std::to_string(power);

    const int savedErrno = errno;
    const long double value = std::strtold(text.c_str(), nullptr);
    errno = savedErrno;
    return value;
}

}

bool TryReadDecimal(std::string_view text, char separator, long double& value)
{
    DecimalText parsed;
    if (!ParseDecimal(text, separator, parsed))
        return false;

    // The volatile store keeps the arithmetic inside the guard's lifetime.
    volatile long double magnitude = 0;
    {
        QuietFloatingPoint quiet;
        const Digits digits(parsed.integerDigits, parsed.fractionDigits);
        const int64_t power =
            int64_t{parsed.exponent} - static_cast<int64_t>(parsed.fractionDigits.size());
        long double quick = 0;
        magnitude = ReadQuickly(digits, power, quick) ? quick : ReadExactly(digits, power);
    }
    const long double result = magnitude;
    if (std::isinf(result))
        return false;
    value = parsed.negative ? -result : result;
    return true;
}

long double ReadDecimal(std::string_view text, char separator)
{
    long double value = 0;
    if (!TryReadDecimal(text, separator, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

long double ReadDecimal(std::string_view text)
{
    return ReadDecimal(text, DecimalSeparator());
}
