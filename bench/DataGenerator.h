#pragma once

#include <cstdint>
#include <filesystem>

// Writes a data file of the given number of lines, the same bytes for the same count: mostly
// valid data sets, with the faults and habits real files have (letters, n1 0, missing words,
// decimal commas, tabs and semicolons, CR LF on some lines). No line faults in the
// computation, so every line is read.
void WriteBenchDataFile(const std::filesystem::path& path, int64_t lines);
