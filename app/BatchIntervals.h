#pragma once

#include "core/Intervals.h"

class BatchTable;

// `--ci`: the four bound columns after f_squared, with the headers and texts the main window
// gives them at the same level; computed on all cores.
void AddIntervalColumns(BatchTable& table, ConfidenceLevel level);
