#pragma once

#include "core/TableColumns.h"
#include "io/ScriptFormats.h"

class BatchTable;

// `--ci` and `--measures`: the columns after f_squared, with the headers and texts the main
// window gives them for the same choices, computed on all cores from the numbers each row's
// results were computed from. With digits other than those shown (`--digits`), eta_squared and
// f_squared are written again from the same numbers, and every result gets those digits.
void AddComputedColumns(BatchTable& table, const TableLayout& layout, ScriptDigits digits = {});
