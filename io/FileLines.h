#pragma once

#include "io/FileSystem.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string_view>

// The lines of a text file, read a large block at a time, for the readers of data files.

// A regular file only, read no further than the size it had when it was opened: a device, a
// pipe or a socket could block the window or never end. Faults are thrown as EFileError.
class InputFile {
public:
    explicit InputFile(const std::filesystem::path& path);
    // A file the caller opened, read from its start.
    InputFile(FileSystem::Handle file, const std::filesystem::path& name);

    std::size_t Remaining() const { return remaining_; }
    FileSystem::Handle Handle() const { return file_; }
    // Fills data with up to size bytes; fewer only at the end of what is to be read.
    std::size_t Read(char* data, std::size_t size);

private:
    void Measure();
    [[noreturn]] void Fail(int errorNumber) const;

    std::filesystem::path path_;
    FileSystem::OwnedHandle owned_;
    FileSystem::Handle file_ = FileSystem::kNoHandle;
    std::size_t remaining_ = 0;
};

// Bytes on the heap without initialisation. Growing a large block moves its pages rather than
// copying them, so a single long line needs about its own size and not twice that.
class LineBuffer {
public:
    explicit LineBuffer(std::size_t size) { Resize(size); }
    ~LineBuffer();
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    char* Data() { return data_; }
    std::size_t Size() const { return size_; }
    void Resize(std::size_t size);

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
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

inline constexpr std::size_t kLineChunkSize = std::size_t{1} << 20;
// A DOS end of text: nothing after it is read.
inline constexpr char kEndOfText = 26;
inline constexpr std::string_view kLineFileBom = "\xEF\xBB\xBF";

// Hands every line of the file to reader.ReadLine(char* line, std::size_t length), in order.
// A line ends at LF, CR LF or a run of CRs; the line end is replaced by a NUL byte, which the
// reader may rely on, and the line may be changed in place. A UTF-8 byte order mark at the
// start is dropped.
template <class Reader>
void ReadLines(InputFile& file, Reader& reader)
{
    // One byte more than the data for the NUL behind the last line; never more than the file.
    LineBuffer buffer(std::min(kLineChunkSize, file.Remaining()) + 1);
    LineEndFinder finder;

    std::size_t kept = 0;     // an unfinished line at the start of the buffer
    std::size_t scanned = 0;  // how much of it is known to hold no line end
    bool afterCr = false;     // a run of CRs ended the last line; one LF may still belong to it
    bool atStart = true;
    bool atEnd = false;
    while (!atEnd) {
        std::size_t room = buffer.Size() - 1 - kept;
        if (room < kLineChunkSize && room < file.Remaining()) {
            const std::size_t wanted = std::max(2 * buffer.Size(), kept + kLineChunkSize + 1);
            buffer.Resize(std::min(wanted, kept + file.Remaining() + 1));
            room = buffer.Size() - 1 - kept;
        }
        char* const data = buffer.Data();
        char* const fresh = data + kept;
        std::size_t got = file.Read(fresh, room);
        atEnd = file.Remaining() == 0;
        if (const void* ctrlZ = std::memchr(fresh, kEndOfText, got)) {
            got = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - fresh);
            atEnd = true;
        }
        char* const end = fresh + got;
        *end = '\0';

        char* line = data;
        if (atStart && std::string_view(data, got).starts_with(kLineFileBom))
            line += kLineFileBom.size();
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

