#include "io/DataFileReader.h"

#include "core/EffectSizes.h"
#include "core/Format.h"
#include "core/Getword.h"
#include "core/Numbers.h"
#include "io/TextEncoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 20;
constexpr char kCtrlZ = 26;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

class InputFile {
public:
    explicit InputFile(const std::filesystem::path& path) : path_(path)
    {
        errno = 0;
#ifdef _WIN32
        file_ = _wfopen(path.c_str(), L"rb");
#else
        file_ = std::fopen(path.c_str(), "rb");
#endif
        if (!file_)
            throw EFileError::FromErrno(EFileError::Operation::Read, path_, errno);
        // The reads below are large; a stdio buffer would only add a copy.
        std::setvbuf(file_, nullptr, _IONBF, 0);
    }
    ~InputFile() { std::fclose(file_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Fills data with up to size bytes; fewer only at the end of the file.
    std::size_t Read(char* data, std::size_t size)
    {
        errno = 0;
        const std::size_t got = std::fread(data, 1, size, file_);
        if (got < size && std::ferror(file_))
            throw EFileError::FromErrno(EFileError::Operation::Read, path_, errno);
        return got;
    }

    void Rewind()
    {
        errno = 0;
        if (std::fseek(file_, 0, SEEK_SET) != 0)
            throw EFileError::FromErrno(EFileError::Operation::Read, path_, errno);
    }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

std::size_t DropCarriageReturns(char* data, std::size_t size)
{
    char* const end = data + size;
    char* out = static_cast<char*>(std::memchr(data, '\r', size));
    if (!out)
        return size;
    for (const char* in = out + 1; in < end; ++in) {
        if (*in != '\r')
            *out++ = *in;
    }
    return static_cast<std::size_t>(out - data);
}

bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// One data set per line into the table, by the table rule.
class LineReader {
public:
    LineReader(DataSetTable& table, bool utf8)
        : table_(table), utf8_(utf8)
    {
    }

    // The line must end with LF or NUL: getword stops at either.
    void ReadLine(char* line)
    {
        const int32_t row = table_.BeginDataSet();
        char* cursor = line;
        const std::string_view n1Text = NextWord(&cursor);
        PutWord(1, row, n1Text);
        const std::string_view n2Text = NextWord(&cursor);
        PutWord(2, row, n2Text);
        const std::string_view tText = NextWord(&cursor);
        PutWord(3, row, tText);

        const DataSetNumbers numbers = ReadDataSet(n1Text, n2Text, tText);
        if (ValidByTableRule(numbers)) {
            const double etaSquared =
                ComputeEffectSizes::EtaSquaredStep(numbers.n1, numbers.n2, numbers.t);
            PutResult(4, row, etaSquared);
            PutResult(5, row, ComputeEffectSizes::FSquaredStep(etaSquared));
        }
        table_.EndDataSet();
    }

private:
    static std::string_view NextWord(char** cursor)
    {
        const char* word = getword(cursor);
        return word ? std::string_view(word) : std::string_view();
    }

    void PutWord(int32_t col, int32_t row, std::string_view bytes)
    {
        if (utf8_ || IsAscii(bytes)) {
            table_.SetCell(col, row, bytes);
            return;
        }
        Windows1252ToUtf8(bytes, converted_);
        table_.SetCell(col, row, converted_);
    }

    void PutResult(int32_t col, int32_t row, double value)
    {
        char text[FormatResultMaxLength];
        const std::size_t length = FormatResult(value, text);
        table_.SetCell(col, row, std::string_view(text, length));
    }

    DataSetTable& table_;
    const bool utf8_;
    std::string converted_;
};

}

void ReadDataFile(const std::filesystem::path& path, DataSetTable& table)
{
    InputFile file(path);
    // Room for one chunk behind an unfinished line, and a NUL after the last line.
    std::vector<char> buffer(2 * kChunkSize + 1);
    char* data = buffer.data();

    // First pass: the text is UTF-8 only when all of it is; a small file stays in the buffer.
    Utf8Validator validator;
    std::size_t got = file.Read(data, kChunkSize);
    const std::size_t firstSize = got;
    bool inBuffer = false;
    for (bool first = true;; first = false) {
        const char* ctrlZ = static_cast<const char*>(std::memchr(data, kCtrlZ, got));
        const bool last = ctrlZ || got < kChunkSize;
        const bool valid =
            validator.Feed(data, ctrlZ ? static_cast<std::size_t>(ctrlZ - data) : got);
        if (!valid || last) {
            inBuffer = first && last;
            break;
        }
        got = file.Read(data, kChunkSize);
    }
    const bool utf8 = validator.Complete();
    if (!inBuffer)
        file.Rewind();

    // Second pass: whole lines, split in place where they stand in the buffer.
    LineReader reader(table, utf8);
    std::size_t kept = 0;
    bool atEnd = false;
    bool atStart = true;
    while (!atEnd) {
        if (buffer.size() - 1 - kept < kChunkSize)
            buffer.resize(2 * (kept + kChunkSize) + 1);
        data = buffer.data();
        char* const fresh = data + kept;
        if (inBuffer) {
            got = firstSize;
            atEnd = true;
        } else {
            got = file.Read(fresh, kChunkSize);
            atEnd = got < kChunkSize;
        }
        if (const char* ctrlZ = static_cast<const char*>(std::memchr(fresh, kCtrlZ, got))) {
            got = static_cast<std::size_t>(ctrlZ - fresh);
            atEnd = true;
        }
        got = DropCarriageReturns(fresh, got);

        char* line = data;
        char* const end = fresh + got;
        if (atStart && utf8 && std::string_view(line, end - line).starts_with(kUtf8Bom))
            line += kUtf8Bom.size();
        atStart = false;
        while (char* lf = static_cast<char*>(std::memchr(line, '\n', end - line))) {
            reader.ReadLine(line);
            line = lf + 1;
        }
        kept = static_cast<std::size_t>(end - line);
        std::memmove(data, line, kept);
    }
    if (kept > 0) {
        buffer[kept] = '\0';
        reader.ReadLine(buffer.data());
    }
}
