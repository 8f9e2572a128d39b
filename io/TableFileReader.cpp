#include "io/TableFileReader.h"

#include "core/ColumnNames.h"
#include "core/TableColumns.h"
#include "io/DataSetRows.h"
#include "io/FileLines.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A header longer than this is no header: a plain data file may start with a long line.
constexpr std::size_t kLongestHeader = std::size_t{64} << 10;
constexpr std::array<char, 3> kDelimiters = {'\t', ';', ','};

// Splits the line at the delimiter into fields, in place. A field that starts with a double
// quote runs to the quote that closes it, delimiters included, "" standing for one quote; what
// follows the closing quote up to the delimiter belongs to the field. A cell cannot hold a tab,
// so a quoted tab becomes a blank. The bytes a field gives up become blanks, so the line keeps
// its encoding.
void SplitFields(char* line, std::size_t length, char delimiter, std::vector<std::string_view>& fields)
{
    fields.clear();
    char* const end = line + length;
    char* read = line;
    while (true) {
        char* const start = read;
        char* write = read;
        if (read < end && *read == '"') {
            ++read;
            while (read < end) {
                if (*read == '"') {
                    if (read + 1 < end && read[1] == '"') {
                        *write++ = '"';
                        read += 2;
                        continue;
                    }
                    ++read;
                    break;
                }
                const char c = *read++;
                *write++ = c == '\t' ? ' ' : c;
            }
        }
        while (read < end && *read != delimiter)
            *write++ = *read++;
        fields.emplace_back(start, static_cast<std::size_t>(write - start));
        for (char* gap = write; gap < read; ++gap)
            *gap = ' ';
        if (read == end)
            break;
        ++read;
    }
}

// What the first line of a file names, and how its fields are separated.
struct FileHeader {
    char delimiter = '\t';
    NamedColumns named;
};

// The file's first line, without a byte order mark; nothing when it is longer than a header.
std::optional<std::string> FirstLine(InputFile& file)
{
    std::string head(std::min(kLongestHeader, file.Remaining()), '\0');
    head.resize(file.Read(head.data(), head.size()));
    std::string_view line = head;
    if (line.starts_with(kLineFileBom))
        line.remove_prefix(kLineFileBom.size());
    const std::size_t end = line.find_first_of(std::string_view("\r\n\x1A", 3));
    if (end == std::string_view::npos && file.Remaining() > 0)
        return std::nullopt;
    return std::string(line.substr(0, end));
}

std::optional<FileHeader> HeaderOf(const std::string& firstLine)
{
    std::vector<std::string_view> fields;
    for (const char delimiter : kDelimiters) {
        std::string line = firstLine;
        SplitFields(line.data(), line.size(), delimiter, fields);
        if (std::optional<NamedColumns> named = ColumnsNamedBy(fields))
            return FileHeader{delimiter, std::move(*named)};
    }
    return std::nullopt;
}

// The lines after the header, each one data set by the columns the header names.
class NamedColumnsReader {
public:
    NamedColumnsReader(DataSetTable& table, FileHeader header, char separator, ReadCounts& counts)
        : header_(std::move(header)), rows_(table, separator, counts)
    {
        counts.headerLines = 1;
        table.LinesBeforeData(counts.headerLines);
    }

    void ReadLine(char* line, std::size_t length)
    {
        if (atHeader_) {
            atHeader_ = false;
            return;
        }
        const int32_t row = rows_.Begin(std::string_view(line, length));
        SplitFields(line, length, header_.delimiter, fields_);
        std::array<std::string_view, TableColumn::FirstResult> texts;
        for (std::size_t i = 0; i < fields_.size() && i < header_.named.columns.size(); ++i)
            if (const int col = header_.named.columns[i]; col >= 0)
                texts[static_cast<std::size_t>(col)] = fields_[i];
        if (header_.named.labelField >= 0)
            rows_.Put(TableColumn::Number, row, texts[TableColumn::Number]);
        for (const int col : {TableColumn::N1, TableColumn::N2, TableColumn::T})
            rows_.Put(col, row, texts[static_cast<std::size_t>(col)]);
        rows_.End(row, texts[TableColumn::N1], texts[TableColumn::N2], texts[TableColumn::T]);
    }

private:
    FileHeader header_;
    DataSetRows rows_;
    bool atHeader_ = true;
    std::vector<std::string_view> fields_;
};

void ReadNamedOrPlain(InputFile& file, const std::filesystem::path& name, DataSetTable& table, char decimalSeparator,
                      ReadCounts& counts)
{
    const std::optional<std::string> firstLine = FirstLine(file);
    std::optional<FileHeader> header = firstLine ? HeaderOf(*firstLine) : std::nullopt;
    if (!header) {
        ReadDataFile(file.Handle(), name, table, decimalSeparator, counts);
        return;
    }
    InputFile fromStart(file.Handle(), name);
    NamedColumnsReader reader(table, std::move(*header), decimalSeparator, counts);
    ReadLines(fromStart, reader);
}

}  // namespace

void ReadTableFile(const std::filesystem::path& path, DataSetTable& table, char decimalSeparator, ReadCounts& counts)
{
    InputFile file(path);
    ReadNamedOrPlain(file, path, table, decimalSeparator, counts);
}

void ReadTableFile(FileSystem::Handle file, const std::filesystem::path& name, DataSetTable& table,
                   char decimalSeparator, ReadCounts& counts)
{
    InputFile input(file, name);
    ReadNamedOrPlain(input, name, table, decimalSeparator, counts);
}
