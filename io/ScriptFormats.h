#pragma once

#include "core/Measure.h"
#include "io/ByteSink.h"
#include "io/DataSetTable.h"
#include "io/FileError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The table for scripts and spreadsheets: LF line ends, one header line of column names, the
// cells without padding and numbers always with ".". Tab-separated cells take no quoting (no
// cell holds a tab or a line break); comma-separated ones are quoted as RFC 4180 does.
enum class ScriptFormat { Tsv, Csv };

// How a column's texts are written: as they stand, or trimmed of blanks and, when they are a
// number in the user's notation, with "." as the decimal mark.
enum class ScriptCell { Text, Number };

struct ScriptColumn {
    int32_t col = 0;
    ScriptCell cell = ScriptCell::Number;
};

// How many decimals the results get: those the window shows, a fixed number, or every digit
// the double needs.
struct ScriptDigits {
    enum class Kind : uint8_t { Shown, Fixed, Full };
    Kind kind = Kind::Shown;
    int decimals = 3;  // for Fixed: 0 to FormatDecimalMaxDecimals
};

// "full", or a whole number of decimals from 0 to FormatDecimalMaxDecimals written in ASCII
// digits; empty for anything else.
std::optional<ScriptDigits> ScriptDigitsOf(std::string_view text);

// A result for scripts (room for FormatDecimalMaxLength bytes); returns its length, 0 for NaN.
// Fixed rounds as every result of the program is rounded (ties to even), and a signed result
// that rounds to zero gets no minus sign, as the window shows it; Full is the shortest text
// that reads back as the same double. Never for Shown, whose texts the table holds already.
std::size_t ScriptResult(double value, CellForm form, ScriptDigits digits, char* out);

// One number field: trimmed, and with "." when it reads as a number with this separator.
std::string ScriptNumber(std::string_view text, char userSeparator);
// One line of fields, ended by LF.
void AppendScriptLine(std::string& out, const std::vector<std::string>& fields, ScriptFormat format);

// Every row of the table, the header row first, in the columns given and in their order. The
// file is replaced only when all of it has been written; on failure EFileError is thrown and
// whatever was there before stays as it was.
void WriteScriptFile(const std::filesystem::path& path, const DataSetTable& table,
                     const std::vector<ScriptColumn>& columns, ScriptFormat format, char userSeparator);
// The same bytes to a sink, for a file that is written elsewhere or later.
void WriteScriptLines(const DataSetTable& table, const std::vector<ScriptColumn>& columns, ScriptFormat format,
                      char userSeparator, const ByteSink& write);
