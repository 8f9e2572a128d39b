#pragma once

#include "core/TableColumns.h"

class BatchTable;

// `--ci` and `--measures`: the columns after f_squared, with the headers and texts the main
// window gives them for the same choices, computed on all cores from the numbers each row's
// results were computed from.
void AddComputedColumns(BatchTable& table, const TableLayout& layout);
