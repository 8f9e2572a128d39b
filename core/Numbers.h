#pragma once

#include <cstdint>
#include <string_view>

// The decimal separator that ReadDecimal accepts: process state, set at start-up from the
// user's regional settings and again when they change.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// -1 for every text that is not a whole number (decimal, or hexadecimal with $, x, X, 0x, 0X).
int32_t ReadWholeNumber(std::string_view text);

// Throws EConvertError when the text is not a decimal number or exceeds the extended range.
long double ReadDecimal(std::string_view text);
long double ReadDecimal(std::string_view text, char separator);

// The same conversion without an exception, for the hot paths: false where ReadDecimal throws.
bool TryReadDecimal(std::string_view text, char separator, long double& value);

// The three texts of one data set, read in order; t's conversion failure only clears tRead.
struct DataSetNumbers {
    int32_t n1 = -1;
    int32_t n2 = -1;
    long double t = 0;
    bool tRead = false;
};
DataSetNumbers ReadDataSet(std::string_view n1, std::string_view n2, std::string_view t);
DataSetNumbers ReadDataSet(std::string_view n1, std::string_view n2, std::string_view t, char separator);
// The decimal mark that is not this one: "." for "," and "," for anything else.
char OtherDecimalMark(char separator);

// Table rule (data files and the results table) and dialog rule (entry dialog).
bool ValidByTableRule(const DataSetNumbers& d);
bool ValidByDialogRule(const DataSetNumbers& d);
