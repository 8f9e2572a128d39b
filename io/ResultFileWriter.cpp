#include "io/ResultFileWriter.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <string>

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 20;

QString ToQString(const std::filesystem::path& path)
{
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(path.native().c_str());
#endif
}

// errno tells the reason where the system call behind Qt left one; otherwise Qt's own text.
[[noreturn]] void Fail(const std::filesystem::path& path, const QSaveFile& file, int errorNumber)
{
    if (errorNumber != 0)
        throw EFileError::FromErrno(EFileError::Operation::Save, path, errorNumber);
    throw EFileError(EFileError::Operation::Save, DisplayName(path),
                     file.errorString().toStdString());
}

class Output {
public:
    explicit Output(const std::filesystem::path& path) : path_(path), file_(ToQString(path))
    {
        buffer_.reserve(kChunkSize + kChunkSize / 2);
        errno = 0;
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            // Qt turns a folder down by itself, without a system error to tell why.
            std::error_code ignored;
            Fail(path_, file_, errno == 0 && std::filesystem::is_directory(path_, ignored)
                                   ? EISDIR
                                   : errno);
        }
    }

    void Append(std::string_view text)
    {
        buffer_ += text;
        if (buffer_.size() >= kChunkSize)
            Flush();
    }

    // Until Commit has succeeded, the file that was there stays untouched.
    void Commit()
    {
        Flush();
        errno = 0;
        if (!file_.commit())
            Fail(path_, file_, errno);
    }

private:
    void Flush()
    {
        errno = 0;
        const auto size = static_cast<qint64>(buffer_.size());
        if (file_.write(buffer_.data(), size) != size)
            Fail(path_, file_, errno);
        buffer_.clear();
    }

    std::filesystem::path path_;
    QSaveFile file_;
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

void WriteFileSafely(const std::filesystem::path& path, std::string_view bytes)
{
    Output output(path);
    output.Append(bytes);
    output.Commit();
}
