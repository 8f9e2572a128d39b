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
