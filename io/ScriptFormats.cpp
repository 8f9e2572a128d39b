/*
 * Turns table cells into CSV or TSV lines for scripts, and numbers into text a script can read.
 * ScriptDigitsOf reads a digits setting, ScriptResult formats a double with it, and ScriptNumber
 * rewrites the user's decimal separator as '.'. WriteScriptLines fills one field per column for
 * each row, treating row 0 as the header. It sends about 1 MiB at a time to a sink, and
 * WriteScriptFile passes the bytes to a SafeFile that it commits at the end.
 */
#include "io/ScriptFormats.h"

#include "core/Format.h"
#include "core/Numbers.h"
#include "io/SafeFile.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 20;

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool NeedsQuotes(std::string_view field)
{
    // A field is quoted if it contains a comma, a quote, CR or LF. For example, a,b is written as
    // "a,b".
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

void AppendField(std::string& out, std::string_view field, ScriptFormat format)
{
    if (format == ScriptFormat::Tsv || !NeedsQuotes(field)) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        // Each inner quote is doubled, so say "hi" becomes "say ""hi""" with its outer quotes.
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::optional<ScriptDigits> ScriptDigitsOf(std::string_view text)
{
    if (text == "full")
        return ScriptDigits{ScriptDigits::Kind::Full, 0};
    int decimals = -1;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), decimals);
    // from_chars takes a leading minus, which is no digit.
    if (text.empty() || text.front() == '-' || read.ec != std::errc() || read.ptr != text.data() + text.size() ||
        decimals > FormatDecimalMaxDecimals)
        return std::nullopt;
    return ScriptDigits{ScriptDigits::Kind::Fixed, decimals};
}

std::size_t ScriptResult(double value, CellForm form, ScriptDigits digits, char* out)
{
    // NaN gives a length of 0, which is an empty cell.
    if (std::isnan(value))
        return 0;
    if (digits.kind == ScriptDigits::Kind::Full)
        return static_cast<std::size_t>(std::to_chars(out, out + FormatDecimalMaxLength, value).ptr - out);
    std::size_t length = FormatDecimal(value, digits.decimals, '.', true, out);
    // For a signed result, a minus in front of nothing but zeros is dropped, so "-0.00" becomes
    // "0.00".
    if (form == CellForm::SignedResult && out[0] == '-' &&
        std::string_view(out + 1, length - 1).find_first_of("123456789") == std::string_view::npos) {
        std::memmove(out, out + 1, --length);
    }
    return length;
}

std::string ScriptNumber(std::string_view text, char userSeparator)
{
    const std::string_view number = Trimmed(text);
    std::string written(number);
    Extended ignored;
    // The separator is replaced only when the trimmed text reads as a decimal in the user's form.
    // With ',' as separator, " 1,5 " becomes "1.5", while text that does not read stays as it is,
    // only trimmed.
    if (userSeparator != '.' && TryReadDecimal(number, userSeparator, ignored)) {
        for (char& c : written)
            if (c == userSeparator)
                c = '.';
    }
    return written;
}

void AppendScriptLine(std::string& out, const std::vector<std::string>& fields, ScriptFormat format)
{
    const char separator = format == ScriptFormat::Csv ? ',' : '\t';
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        AppendField(out, fields[i], format);
    }
    // Script lines end in LF alone.
    out += '\n';
}

void WriteScriptLines(const DataSetTable& table, const std::vector<ScriptColumn>& columns, ScriptFormat format,
                      char userSeparator, const ByteSink& write)
{
    std::string buffer;
    buffer.reserve(kChunkSize + kChunkSize / 2);
    // The field strings are reused from row to row, so their storage is kept.
    std::vector<std::string> fields(columns.size());
    const int32_t rows = table.RowCount();
    for (int32_t row = 0; row < rows; ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string_view cell = table.Cell(columns[i].col, row);
            // The header row holds names, never numbers.
            if (row > 0 && columns[i].cell == ScriptCell::Number)
                fields[i] = ScriptNumber(cell, userSeparator);
            else
                fields[i].assign(cell);
        }
        AppendScriptLine(buffer, fields, format);
        if (buffer.size() >= kChunkSize) {
            write(buffer);
            buffer.clear();
        }
    }
    // The rest always goes out, even when it is empty.
    write(buffer);
}

void WriteScriptFile(const std::filesystem::path& path, const DataSetTable& table,
                     const std::vector<ScriptColumn>& columns, ScriptFormat format, char userSeparator)
{
    SafeFile file(path);
    WriteScriptLines(table, columns, format, userSeparator, [&file](std::string_view bytes) { file.Write(bytes); });
    // The file is replaced only here, so a sink write that throws leaves the old file as it was.
    file.Commit();
}
