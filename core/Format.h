#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The most decimals FormatDecimal writes: enough for any double below 1 to be told from its
// neighbours at the usual magnitudes of effect sizes.
inline constexpr int FormatDecimalMaxDecimals = 17;

// The value rounded exactly to `decimals` places (0 to FormatDecimalMaxDecimals): the binary
// value to the nearest multiple of 10^-decimals, and a value halfway to the even last digit,
// whatever the locale. Written with decimalMark, without thousands separators or exponent; "-"
// before every negative value, also one that rounds to zero. Without leadingZero a whole part of
// 0 is dropped (".24", "-.50"), as reports write measures that cannot exceed 1.
std::string FormatDecimal(double value, int decimals, char decimalMark, bool leadingZero = true);

// The same text written into out (room for FormatDecimalMaxLength bytes); returns its length.
inline constexpr std::size_t FormatDecimalMaxLength = 330;
std::size_t FormatDecimal(double value, int decimals, char decimalMark, bool leadingZero, char* out);

// "%6.3f" with "." whatever the locale: FormatDecimal with three decimals, padded on the left
// with blanks to 6 characters.
std::string FormatResult(double value);

// The same text written into out (room for FormatResultMaxLength bytes); returns its length.
inline constexpr std::size_t FormatResultMaxLength = FormatDecimalMaxLength;
std::size_t FormatResult(double value, char* out);

// "%i": a row number as written into the "Nummer" column.
std::string FormatRowNumber(int32_t number);

// FormatResult for values that may be negative (d, g, r and their bounds): the same text,
// except that a value which rounds to zero carries no minus sign (" 0.000", never "-0.000").
std::string FormatSignedResult(double value);
std::size_t FormatSignedResult(double value, char* out);

// A p value with three significant digits, exactly rounded (ties to even): plain from 0.001
// up ("0.0190", "1.00"), scientific below ("2.31e-07"). A positive p is never written as 0;
// one below the smallest double written as "<1e-307".
std::string FormatPValue(double p);
