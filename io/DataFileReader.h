#pragma once

#include "io/DataSetRows.h"
#include "io/DataSetTable.h"
#include "io/FileError.h"
#include "io/FileSystem.h"

#include <filesystem>

#include <cstdint>

// Appends one data set per line of the file at the table's next row, with its results when it
// is valid by the table rule. EFileError when the file cannot be opened or read (the rows read
// so far stay); a floating-point fault of a line ends the reading and leaves the table's next
// row on that line's row, unless the table goes on after it (DataSetTable::ContinuesAfterFault).
// t is read with the given decimal separator, by default the user's.
void ReadDataFile(const std::filesystem::path& path, DataSetTable& table);
void ReadDataFile(const std::filesystem::path& path, DataSetTable& table, char decimalSeparator, ReadCounts& counts);
// The same from a regular file the caller has open, from its start; name is for messages.
void ReadDataFile(FileSystem::Handle file, const std::filesystem::path& name, DataSetTable& table,
                  char decimalSeparator, ReadCounts& counts);
