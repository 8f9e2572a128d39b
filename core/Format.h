#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// "%6.3f" with "." whatever the locale, exact ties-to-even rounding of the binary value.
std::string FormatResult(double value);

// The same text written into out (room for FormatResultMaxLength bytes); returns its length.
inline constexpr std::size_t FormatResultMaxLength = 330;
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
