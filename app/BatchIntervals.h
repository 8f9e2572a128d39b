#pragma once

#include "ui/main/ResultColumns.h"

class BatchTable;

// `--ci` and `--measures`: the columns after f_squared, with the headers and texts the main
// window gives them for the same choices; computed on all cores.
void AddComputedColumns(BatchTable& table, const ResultColumns& columns);
