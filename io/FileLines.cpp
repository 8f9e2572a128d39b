/*
 * Reads a regular file through a system handle and refuses anything else, never going past the
 * size measured when it was opened; every fault becomes an EFileError through FromErrno.
 * LineBuffer grows with realloc, so the line reader can enlarge its buffer without holding two
 * copies.
 */
#include "io/FileLines.h"

#include "io/FileError.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

InputFile::InputFile(const std::filesystem::path& path) : path_(path)
{
    // A pipe without a writer must not hold the window; it is refused below.
    if (const int error = FileSystem::OpenForReading(path, FileSystem::OnPipe::DontWait, owned_.Receive()))
        Fail(error);
    // file_ is the handle owned_ keeps, so it closes with this object; the constructor below
    // leaves owned_ empty, and the caller keeps its handle.
    file_ = owned_.Get();
    Measure();
}

InputFile::InputFile(FileSystem::Handle file, const std::filesystem::path& name) : path_(name), file_(file)
{
    // A file the caller wrote to first, such as a temporary, is read from its start.
    if (const int error = FileSystem::Rewind(file_))
        Fail(error);
    Measure();
}

std::size_t InputFile::Read(char* data, std::size_t size)
{
    // Capping by remaining_ means a file that grew after Measure is read only to its measured
    // size.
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
    // After a shrink remaining_ is already 0, and the min keeps this subtraction from wrapping.
    remaining_ -= std::min(got, remaining_);
    return got;
}

void InputFile::Measure()
{
    FileSystem::Status status;
    if (const int error = FileSystem::StatusOf(file_, status))
        Fail(error);
    if (status.kind == FileSystem::Kind::Directory)
        Fail(EISDIR);
    if (status.kind != FileSystem::Kind::Regular)
        throw EFileError(EFileError::Operation::Read, DisplayName(path_), Tr("FileError", kNotRegularFileReason));
    // Clamped for a build whose size_t is narrower than 64 bits, where a larger file's size would
    // not fit.
    remaining_ = static_cast<std::size_t>(
        std::min<std::uint64_t>(status.size, std::numeric_limits<std::size_t>::max()));
}

void InputFile::Fail(int errorNumber) const
{
    throw EFileError::FromErrno(EFileError::Operation::Read, path_, errorNumber);
}

LineBuffer::~LineBuffer()
{
    std::free(data_);
}

void LineBuffer::Resize(std::size_t size)
{
    // A failed realloc leaves data_ and size_ as they were, so the destructor still frees the old
    // block.
    void* grown = std::realloc(data_, size);
    if (!grown)
        throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    size_ = size;
}
