/*
 * Writes each table row as a tab before every cell and CR LF at the end of the row. The lines are
 * gathered into a buffer that goes to a sink once it holds about 1 MiB. WriteResultFile sends the
 * bytes to a SafeFile and commits only after every row has been written.
 */
#include "io/ResultFileWriter.h"

#include "io/SafeFile.h"

#include <string>

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 20;

// The lines gathered into large writes.
class Output {
public:
    explicit Output(const ByteSink& write) : write_(write) { buffer_.reserve(kChunkSize + kChunkSize / 2); }

    void Append(std::string_view text)
    {
        buffer_ += text;
        // A chunk goes out as soon as the buffer holds 1 MiB (1048576 bytes). The reserved 1.5 MiB
        // lets most appends past that mark fit without the buffer growing.
        if (buffer_.size() >= kChunkSize)
            Flush();
    }

    void Flush()
    {
        write_(buffer_);
        buffer_.clear();
    }

private:
    const ByteSink& write_;
    std::string buffer_;
};

}

void WriteResultLines(const DataSetTable& table, const ByteSink& write)
{
    WriteResultLines(table, 0, table.RowCount(), write);
}

void WriteResultLines(const DataSetTable& table, int32_t firstRow, int32_t endRow, const ByteSink& write)
{
    Output output(write);
    const int32_t cols = table.ColCount();
    for (int32_t row = firstRow; row < endRow; ++row) {
        for (int32_t col = 0; col < cols; ++col) {
            output.Append("\t");
            output.Append(table.Cell(col, row));
        }
        output.Append("\r\n");
    }
    // The last partial chunk is written even when it is empty, so a range with no rows calls the
    // sink once with no bytes.
    output.Flush();
}

void WriteResultFile(const std::filesystem::path& path, const DataSetTable& table)
{
    SafeFile file(path);
    WriteResultLines(table, [&file](std::string_view bytes) { file.Write(bytes); });
    file.Commit();
}
