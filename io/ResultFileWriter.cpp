#include "io/ResultFileWriter.h"

#include "io/SafeFile.h"

#include <string>

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 20;

// The lines gathered into large writes.
class Output {
public:
    explicit Output(const std::filesystem::path& path) : file_(path)
    {
        buffer_.reserve(kChunkSize + kChunkSize / 2);
    }

    void Append(std::string_view text)
    {
        buffer_ += text;
        if (buffer_.size() >= kChunkSize)
            Flush();
    }

    void Commit()
    {
        Flush();
        file_.Commit();
    }

private:
    void Flush()
    {
        file_.Write(buffer_);
        buffer_.clear();
    }

    SafeFile file_;
    std::string buffer_;
};

}

void WriteResultFile(const std::filesystem::path& path, const DataSetTable& table)
{
    Output output(path);
    const int32_t rows = table.RowCount();
    const int32_t cols = table.ColCount();
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < cols; ++col) {
            output.Append("\t");
            output.Append(table.Cell(col, row));
        }
        output.Append("\r\n");
    }
    output.Commit();
}
