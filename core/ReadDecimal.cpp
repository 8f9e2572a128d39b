#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "core/PowersOfTen.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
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

// Digits accumulate as value * 10 + digit; up to 19 digits this is exact, so an integer does
// the first ones quickly and the extended format takes over from there.
long double AccumulateDigits(std::string_view first, std::string_view second)
{
    uint64_t exact = 0;
    int exactCount = 0;
    long double value = 0;
    bool extended = false;
    for (std::string_view digits : {first, second}) {
        for (char c : digits) {
            const int digit = c - '0';
            if (!extended && exactCount < 19) {
                exact = exact * 10 + static_cast<uint64_t>(digit);
                ++exactCount;
                continue;
            }
            if (!extended) {
                value = static_cast<long double>(exact);
                extended = true;
            }
            value = value * 10 + digit;
        }
    }
    return extended ? value : static_cast<long double>(exact);
}

long double ScaleByPowerOfTen(long double value, int64_t power)
{
    if (value == 0)
        return 0;
    if (power >= 0) {
        // A non-zero mantissa is at least 1, so any larger power overflows anyway.
        if (power > MaxPowerOfTen)
            return HUGE_VALL;
        return value * PowerOfTen(static_cast<int>(power));
    }
    int64_t divisor = -power;
    while (divisor > MaxPowerOfTen && value != 0) {
        value /= PowerOfTen(MaxPowerOfTen);
        divisor -= MaxPowerOfTen;
    }
    return value / PowerOfTen(static_cast<int>(divisor));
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
        const long double mantissa = AccumulateDigits(parsed.integerDigits, parsed.fractionDigits);
        const int64_t power = int64_t{parsed.exponent} - static_cast<int64_t>(parsed.fractionDigits.size());
        magnitude = ScaleByPowerOfTen(mantissa, power);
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
