#pragma once

#include "io/ByteSink.h"
#include "io/DataSetTable.h"
#include "io/FileError.h"

#include <filesystem>

// Writes every row of the table as one line: a tab before each cell text, CR LF after the
// last. The file is replaced only when all of it has been written; on failure EFileError is
// thrown and whatever was there before stays as it was.
void WriteResultFile(const std::filesystem::path& path, const DataSetTable& table);

// The same bytes to a sink, for a file that is written elsewhere or later.
void WriteResultLines(const DataSetTable& table, const ByteSink& write);
// The lines of the rows from firstRow up to endRow only, for a table written a block at a time.
void WriteResultLines(const DataSetTable& table, int32_t firstRow, int32_t endRow, const ByteSink& write);
