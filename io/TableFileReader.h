#pragma once

#include "io/DataFileReader.h"

#include <filesystem>

// Reads a file into the results table as "Indlæs" does. A file whose first line names n1, n2
// and t, by the names a paste takes (see core/ColumnNames.h), with fields separated by tabs,
// semicolons or commas, is read by those names: a result file that "Gem resultat" wrote, or a
// spreadsheet's TSV or CSV. Each line after the first is then one data set: its label into
// "Nummer", n1, n2 and t as written, results computed anew as for a plain data file; columns of
// results and unknown columns are left out. A field may be quoted ("a;b", "" for a quote). Any
// other file is read as ReadDataFile reads it, with the same messages. Faults as ReadDataFile's.
void ReadTableFile(const std::filesystem::path& path, DataSetTable& table, char decimalSeparator, ReadCounts& counts);
// The same from a regular file the caller has open, from its start; name is for messages.
void ReadTableFile(FileSystem::Handle file, const std::filesystem::path& name, DataSetTable& table,
                   char decimalSeparator, ReadCounts& counts);
