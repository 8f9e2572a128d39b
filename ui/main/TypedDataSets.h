#pragma once

#include <cstdint>

class TForm1;

// Rows typed into the table are data sets like those the other producers add, so that the
// next data set from the entry dialog or a load goes below them instead of over them.

// Recomputes the row as a move into its result columns does (see RecomputeRow); when the row
// is NextRow and got both results, it counts as an added data set and NextRow moves past it.
bool RecomputeTypedRow(TForm1& form, int32_t row);

// Down or Enter on the last row adds an empty row below it to type into, when the last row
// holds a data set: one added before, or a complete row typed at NextRow, computed first.
void AddRowsBelowTypedDataSets(TForm1& form);
