#pragma once

#include "core/Extended.h"

#include <cstdint>
#include <string_view>

// The user's decimal separator: process state, set at start-up from the user's regional
// settings and again when they change. Only where an input comes in is it read; the functions
// that parse take their decimal mark as an argument.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// -1 for every text that is not a whole number (decimal, or hexadecimal with $, x, X, 0x, 0X).
int32_t ReadWholeNumber(std::string_view text);

// The value correctly rounded to the extended format, subnormals included. Throws
// EConvertError when the text is not a decimal number or exceeds the extended range.
Extended ReadDecimal(std::string_view text, char separator);

// The same conversion without an exception, for the hot paths: false where ReadDecimal throws,
// and then the value is left as it was.
bool TryReadDecimal(std::string_view text, char separator, Extended& value);

// The three texts of one data set, read in order with the decimal mark given; t's conversion
// failure only clears tRead.
struct DataSetNumbers {
    int32_t n1 = -1;
    int32_t n2 = -1;
    Extended t;
    bool tRead = false;
    // The mark t was read with.
    char decimalMark = '.';
};
DataSetNumbers ReadDataSet(std::string_view n1, std::string_view n2, std::string_view t, char separator);
// The decimal mark that is not this one: "." for "," and "," for anything else.
char OtherDecimalMark(char separator);
// A t text that this mark does not read but the other one does: it holds the other mark.
bool ReadsOnlyWithOtherMark(std::string_view t, char separator);
// A t text that this mark read and the other one would not: it holds this mark.
bool NeedsThisMark(std::string_view t, char separator);

// Table rule (data files and the results table) and dialog rule (entry dialog).
bool ValidByTableRule(const DataSetNumbers& d);
bool ValidByDialogRule(const DataSetNumbers& d);
