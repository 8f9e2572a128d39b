#pragma once

#include <cstdint>

class TForm1;

// Recomputes one row of the results table from its own n1, n2 and t texts, read with the user's
// decimal mark, as a move of the current cell into its result columns does: a valid row gets
// eta_squared and then f_squared written; a row that is not valid keeps its result cells; a floating-point fault goes on to
// the caller, leaving what was written before it. True when the row got both results.
bool RecomputeRow(TForm1& form, int32_t row);
// The same with t read with the given decimal mark rather than the user's.
bool RecomputeRow(TForm1& form, int32_t row, char decimalMark);
