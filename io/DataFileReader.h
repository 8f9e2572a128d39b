#pragma once

#include "io/DataSetTable.h"
#include "io/FileError.h"
#include "io/FileSystem.h"

#include <filesystem>

#include <cstdint>

// What one reading did, counted as it goes, so that it holds also after a fault: the line of a
// fault is lines + 1.
struct ReadCounts {
    int64_t lines = 0;        // data sets added
    int64_t withResults = 0;  // of them with both results
    // Lines without results that would have got them with the other decimal mark.
    int64_t otherMark = 0;
    // Lines with results whose t only this decimal mark reads.
    int64_t thisMark = 0;
};

// Appends one data set per line of the file at the table's next row, with its results when it
// is valid by the table rule. EFileError when the file cannot be opened or read (the rows read
// so far stay); a floating-point fault of a line ends the reading and leaves the table's next
// row on that line's row, unless the table goes on after it (DataSetTable::ContinuesAfterFault). t is read with the given decimal separator, by default the user's.
void ReadDataFile(const std::filesystem::path& path, DataSetTable& table);
void ReadDataFile(const std::filesystem::path& path, DataSetTable& table, char decimalSeparator, ReadCounts& counts);
// The same from a regular file the caller has open, from its start; name is for messages.
void ReadDataFile(FileSystem::Handle file, const std::filesystem::path& name, DataSetTable& table,
                  char decimalSeparator, ReadCounts& counts);
