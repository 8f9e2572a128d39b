#include "io/DataFileReader.h"

#include "core/EffectSizes.h"
#include "core/Exceptions.h"
#include "core/Format.h"
#include "core/Getword.h"
#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "io/FileSystem.h"
#include "io/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 20;
constexpr char kCtrlZ = 26;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A regular file only, read no further than the size it had when it was opened: a device, a
// pipe or a socket could block the window or never end.
class InputFile {
public:
    explicit InputFile(const std::filesystem::path& path) : path_(path)
    {
        // A pipe without a writer must not hold the window; it is refused below.
        if (const int error = FileSystem::OpenForReading(path, FileSystem::OnPipe::DontWait,
                                                         owned_.Receive()))
            Fail(error);
        file_ = owned_.Get();
        Measure();
    }

    // A file the caller opened, read from its start.
    InputFile(FileSystem::Handle file, const std::filesystem::path& name) : path_(name), file_(file)
    {
        if (const int error = FileSystem::Rewind(file_))
            Fail(error);
        Measure();
    }

    std::size_t Remaining() const { return remaining_; }

    // Fills data with up to size bytes; fewer only at the end of what is to be read.
    std::size_t Read(char* data, std::size_t size)
    {
        size = std::min(size, remaining_);
        std::size_t got = 0;
        while (got < size) {
            std::size_t n = 0;
            if (const int error = FileSystem::Read(file_, data + got, size - got, n))
                Fail(error);
            if (n == 0) {
                // The file shrank since it was opened.
                remaining_ = 0;
                break;
            }
            got += n;
        }
        remaining_ -= std::min(got, remaining_);
        return got;
    }

private:
    void Measure()
    {
        FileSystem::Status status;
        if (const int error = FileSystem::StatusOf(file_, status))
            Fail(error);
        if (status.kind == FileSystem::Kind::Directory)
            Fail(EISDIR);
        if (status.kind != FileSystem::Kind::Regular)
            throw EFileError(EFileError::Operation::Read, DisplayName(path_), Tr("FileError", kNotRegularFileReason));
        remaining_ = static_cast<std::size_t>(
            std::min<std::uint64_t>(status.size, std::numeric_limits<std::size_t>::max()));
    }

    [[noreturn]] void Fail(int errorNumber) const
    {
        throw EFileError::FromErrno(EFileError::Operation::Read, path_, errorNumber);
    }

    std::filesystem::path path_;
    FileSystem::OwnedHandle owned_;
    FileSystem::Handle file_ = FileSystem::kNoHandle;
    std::size_t remaining_ = 0;
};

// Bytes on the heap without initialisation. Growing a large block moves its pages rather than
// copying them, so a single long line needs about its own size and not twice that.
class Buffer {
public:
    explicit Buffer(std::size_t size) { Resize(size); }
    ~Buffer() { std::free(data_); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    char* Data() { return data_; }
    std::size_t Size() const { return size_; }

    void Resize(std::size_t size)
    {
        void* grown = std::realloc(data_, size);
        if (!grown)
            throw std::bad_alloc();
        data_ = static_cast<char*>(grown);
        size_ = size;
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// One data set per line into the table, by the table rule. Each line is taken as UTF-8 when it
// is well-formed UTF-8 and as Windows-1252 otherwise, so one bad byte garbles no other line.
class LineReader {
public:
    LineReader(DataSetTable& table, char separator, ReadCounts& counts)
        : table_(table), separator_(separator), counts_(counts)
    {
    }

    // The line must be followed by a NUL byte; getword stops there.
    void ReadLine(char* line, std::size_t length)
    {
        line_ = std::string_view(line, length);
        utf8_ = Unknown;
        const int32_t row = table_.BeginDataSet();
        char* cursor = line;
        const std::string_view n1Text = NextWord(&cursor);
        PutWord(TableColumn::N1, row, n1Text);
        const std::string_view n2Text = NextWord(&cursor);
        PutWord(TableColumn::N2, row, n2Text);
        const std::string_view tText = NextWord(&cursor);
        PutWord(TableColumn::T, row, tText);

        const DataSetNumbers numbers = ReadDataSet(n1Text, n2Text, tText, separator_);
        if (ValidByTableRule(numbers)) {
            if (Compute(row, numbers)) {
                table_.DataSetComputed(row, numbers);
                ++counts_.withResults;
                if (NeedsThisMark(tText, separator_))
                    ++counts_.thisMark;
            }
        } else if (numbers.n1 >= 1 && numbers.n2 >= 1 && ReadsOnlyWithOtherMark(tText, separator_)) {
            ++counts_.otherMark;
        }
        table_.EndDataSet();
        ++counts_.lines;
    }

private:
    enum Encoding { Unknown, Utf8, Windows1252 };

    static std::string_view NextWord(char** cursor)
    {
        const char* word = getword(cursor);
        return word ? std::string_view(word) : std::string_view();
    }

    void PutWord(int32_t col, int32_t row, std::string_view bytes)
    {
        if (IsAscii(bytes)) {
            table_.SetCell(col, row, bytes);
            return;
        }
        // The NUL bytes that getword wrote stand where ASCII separators stood, so the verdict
        // on the line is the same after splitting as before.
        if (utf8_ == Unknown)
            utf8_ = IsUtf8(line_) ? Utf8 : Windows1252;
        if (utf8_ == Utf8) {
            table_.SetCell(col, row, bytes);
            return;
        }
        Windows1252ToUtf8(bytes, converted_);
        table_.SetCell(col, row, converted_);
    }

    // The two results into their cells, eta_squared first; false after a fault that the
    // table lets the reading go on from.
    bool Compute(int32_t row, const DataSetNumbers& numbers)
    {
        try {
            const double etaSquared = ComputeEffectSizes::EtaSquaredStep(numbers.n1, numbers.n2, numbers.t);
            PutResult(TableColumn::EtaSquared, row, etaSquared);
            PutResult(TableColumn::FSquared, row, ComputeEffectSizes::FSquaredStep(etaSquared));
            return true;
        } catch (const Exception& fault) {
            if (!table_.ContinuesAfterFault(row, fault))
                throw;
            return false;
        }
    }

    void PutResult(int32_t col, int32_t row, double value)
    {
        char text[FormatResultMaxLength];
        const std::size_t length = FormatResult(value, text);
        table_.SetCell(col, row, std::string_view(text, length));
    }

    DataSetTable& table_;
    char separator_;
    ReadCounts& counts_;
    std::string_view line_;
    Encoding utf8_ = Unknown;
    std::string converted_;
};

// The first CR or LF in [from, end), or end. The last answers are kept, so a file without CRs
// (or with CRs only before LFs) is searched about once per byte and per kind.
class LineEndFinder {
public:
    void Reset(char* end) { end_ = nextCr_ = nextLf_ = end; valid_ = false; }

    char* Find(char* from)
    {
        if (!valid_ || nextCr_ < from)
            nextCr_ = Search(from, '\r');
        if (!valid_ || nextLf_ < from)
            nextLf_ = Search(from, '\n');
        valid_ = true;
        return std::min(nextCr_, nextLf_);
    }

private:
    char* Search(char* from, char byte) const
    {
        void* found = std::memchr(from, byte, static_cast<std::size_t>(end_ - from));
        return found ? static_cast<char*>(found) : end_;
    }

    char* end_ = nullptr;
    char* nextCr_ = nullptr;
    char* nextLf_ = nullptr;
    bool valid_ = false;
};

}

void ReadDataFile(const std::filesystem::path& path, DataSetTable& table)
{
    ReadCounts counts;
    ReadDataFile(path, table, DecimalSeparator(), counts);
}

namespace {

void ReadLines(InputFile& file, DataSetTable& table, char decimalSeparator, ReadCounts& counts)
{
    // One byte more than the data for the NUL behind the last line; never more than the file.
    Buffer buffer(std::min(kChunkSize, file.Remaining()) + 1);
    LineReader reader(table, decimalSeparator, counts);
    LineEndFinder finder;

    std::size_t kept = 0;     // an unfinished line at the start of the buffer
    std::size_t scanned = 0;  // how much of it is known to hold no line end
    bool afterCr = false;     // a run of CRs ended the last line; one LF may still belong to it
    bool atStart = true;
    bool atEnd = false;
    while (!atEnd) {
        std::size_t room = buffer.Size() - 1 - kept;
        if (room < kChunkSize && room < file.Remaining()) {
            const std::size_t wanted = std::max(2 * buffer.Size(), kept + kChunkSize + 1);
            buffer.Resize(std::min(wanted, kept + file.Remaining() + 1));
            room = buffer.Size() - 1 - kept;
        }
        char* const data = buffer.Data();
        char* const fresh = data + kept;
        std::size_t got = file.Read(fresh, room);
        atEnd = file.Remaining() == 0;
        if (const void* ctrlZ = std::memchr(fresh, kCtrlZ, got)) {
            got = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - fresh);
            atEnd = true;
        }
        char* const end = fresh + got;
        *end = '\0';

        char* line = data;
        if (atStart && std::string_view(data, got).starts_with(kUtf8Bom))
            line += kUtf8Bom.size();
        atStart = false;

        // A line ends at an LF, at a run of CRs followed by an LF, or at a run of CRs alone.
        finder.Reset(end);
        char* scan = data + scanned;
        while (true) {
            if (afterCr) {
                while (line < end && *line == '\r')
                    ++line;
                if (line == end)
                    break;
                if (*line == '\n')
                    ++line;
                afterCr = false;
            }
            char* const lineEnd = finder.Find(std::max(line, scan));
            if (lineEnd == end) {
                scan = end;
                break;
            }
            afterCr = *lineEnd == '\r';
            *lineEnd = '\0';
            reader.ReadLine(line, static_cast<std::size_t>(lineEnd - line));
            line = lineEnd + 1;
        }
        kept = static_cast<std::size_t>(end - line);
        scanned = static_cast<std::size_t>(std::max(scan, line) - line);
        if (line != data)
            std::memmove(data, line, kept);
    }
    if (kept > 0) {
        buffer.Data()[kept] = '\0';
        reader.ReadLine(buffer.Data(), kept);
    }
}

}

void ReadDataFile(const std::filesystem::path& path, DataSetTable& table, char decimalSeparator, ReadCounts& counts)
{
    InputFile file(path);
    ReadLines(file, table, decimalSeparator, counts);
}

void ReadDataFile(FileSystem::Handle file, const std::filesystem::path& name, DataSetTable& table,
                  char decimalSeparator, ReadCounts& counts)
{
    InputFile input(file, name);
    ReadLines(input, table, decimalSeparator, counts);
}
