#pragma once

#include "io/DataSetTable.h"
#include "io/FileError.h"

#include <filesystem>

// Appends one data set per line of the file at the table's next row, with its results when it
// is valid by the table rule. EFileError when the file cannot be opened or read (the rows read
// so far stay); a floating-point fault of a line ends the reading and leaves the table's next
// row on that line's row.
void ReadDataFile(const std::filesystem::path& path, DataSetTable& table);
