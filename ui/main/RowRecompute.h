#pragma once

#include <cstdint>

class TForm1;

// The columns of the results table.
namespace ResultsTable {
inline constexpr int NumberCol = 0;
inline constexpr int N1Col = 1;
inline constexpr int N2Col = 2;
inline constexpr int TCol = 3;
inline constexpr int EtaCol = 4;
inline constexpr int FCol = 5;
}  // namespace ResultsTable

// Recomputes one row of the results table from its own n1, n2 and t texts, as a move of the
// current cell into its result columns does: a valid row gets eta_squared and then f_squared
// written; a row that is not valid keeps its result cells; a floating-point fault goes on to
// the caller, leaving what was written before it. True when the row got both results.
bool RecomputeRow(TForm1& form, int32_t row);
// The same with t read with the given decimal mark rather than the user's.
bool RecomputeRow(TForm1& form, int32_t row, char decimalMark);
