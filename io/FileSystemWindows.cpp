/*
 * Implements the FileSystem calls over Win32 handles kept in the intptr_t Handle, translating
 * GetLastError codes to errno values so EFileError shows the same reasons as on POSIX systems.
 * Transfers are cut to 1 GiB because ReadFile and WriteFile take 32-bit counts. Write, flush,
 * close and replace ask InjectedFailure first, except that close releases the handle before
 * asking. There are no permission bits here: CreateNew ignores them, SetPermissions changes
 * nothing and both StatusOf report 0. SyncFolder is empty because Replace writes through.
 */
#include "io/FileSystem.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cerrno>

namespace FileSystem {

namespace {

// ReadFile and WriteFile take 32-bit counts.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

HANDLE AsHandle(Handle file)
{
    // kNoHandle, -1, becomes INVALID_HANDLE_VALUE here, the HANDLE with that same value.
    return reinterpret_cast<HANDLE>(file);
}

// Windows' error codes as the errno values whose Danish reasons fit them.
int Translate(DWORD error)
{
    switch (error) {
    // ERROR_SUCCESS maps to 0 so that a caller can see no code was set; LastError turns that into
    // EIO.
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    // A missing privilege reads to the user as a refusal, like a denied access.
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    // Each of these means another process holds the file, which EBUSY expresses.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    // Names too long, malformed or wrongly taken as a folder all read as an invalid argument.
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return EINVAL;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        // The drive's own faults (ERROR_CRC, ERROR_IO_DEVICE, ERROR_NOT_READY, ...) and
        // whatever else a device or a network share reports.
        return EIO;
    }
}

int LastError()
{
    // A failing call that left no error code still gives EIO, so a failure never reads as success.
    const int error = Translate(::GetLastError());
    return error != 0 ? error : EIO;
}

// The attributes of what the path names; 0 or the error.
int AttributesOf(const std::filesystem::path& path, WIN32_FILE_ATTRIBUTE_DATA& data)
{
    return ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ? 0 : LastError();
}

std::uint64_t Join(DWORD high, DWORD low)
{
    // Joins the two 32-bit halves: high 1 and low 5 give 4294967301.
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

}

int StatusOf(const std::filesystem::path& path, Status& status)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (const int error = AttributesOf(path, data))
        return error;
    const bool directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    status.kind = directory ? Kind::Directory : Kind::Regular;
    // A directory has no size worth reporting, so it gets 0.
    status.size = directory ? 0 : Join(data.nFileSizeHigh, data.nFileSizeLow);
    status.permissions = 0;
    return 0;
}

int StatusOf(Handle file, Status& status)
{
    status.permissions = 0;
    status.size = 0;
    // GetFileType separates disk files from pipes and character devices before any disk
    // information is asked for.
    switch (::GetFileType(AsHandle(file))) {
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION information{};
        if (!::GetFileInformationByHandle(AsHandle(file), &information))
            return LastError();
        const bool directory = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        status.kind = directory ? Kind::Directory : Kind::Regular;
        if (!directory)
            status.size = Join(information.nFileSizeHigh, information.nFileSizeLow);
        return 0;
    }
    case FILE_TYPE_PIPE:
        status.kind = Kind::Pipe;
        return 0;
    // A failing GetFileType also returns FILE_TYPE_UNKNOWN; only a set last error tells that
    // failure from a type that is truly unknown.
    case FILE_TYPE_UNKNOWN:
        if (::GetLastError() != NO_ERROR)
            return LastError();
        status.kind = Kind::Other;
        return 0;
    default:
        // A console or another character device.
        status.kind = Kind::Other;
        return 0;
    }
}

int OpenForReading(const std::filesystem::path& path, OnPipe, Handle& file)
{
    // Opening a directory as a file fails with "access denied"; the user should hear what it is.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Should the attributes be unreadable, the open goes ahead and reports its own error.
    if (AttributesOf(path, data) == 0 && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EISDIR;
    // The share flags let other programs read, write, rename or delete the file while it is open;
    // sequential scan hints the cache to read ahead. OnPipe is not used on this platform.
    const HANDLE opened = ::CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return LastError();
    file = reinterpret_cast<Handle>(opened);
    return 0;
}

int CreateNew(const std::filesystem::path& path, unsigned, Handle& file)
{
    // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, which Translate makes
    // EEXIST; FILE_SHARE_READ lets others read but not write during the save.
    const HANDLE created = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE)
        return LastError();
    file = reinterpret_cast<Handle>(created);
    return 0;
}

int SetPermissions(Handle, unsigned)
{
    // There are no mode bits to set, so this succeeds without doing anything.
    return 0;
}

int Read(Handle file, char* data, std::size_t size, std::size_t& got)
{
    DWORD n = 0;
    // A request above 1 GiB reads at most 1 GiB, which the Read contract allows; callers loop for
    // the rest.
    const auto wanted = static_cast<DWORD>(std::min(size, kLargestTransfer));
    if (!::ReadFile(AsHandle(file), data, wanted, &n, nullptr)) {
        const DWORD error = ::GetLastError();
        // A pipe whose writer has gone has ended.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
            got = 0;
            return 0;
        }
        return Translate(error) != 0 ? Translate(error) : EIO;
    }
    got = n;
    return 0;
}

int CreateTemporary(Handle& file)
{
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    // With 0 as its number GetTempFileNameW creates an empty file under a unique name in the
    // temporary folder, which the open below then takes over.
    if (::GetTempPathW(MAX_PATH + 1, folder) == 0 || ::GetTempFileNameW(folder, L"mvk", 0, name) == 0)
        return LastError();
    // Deleted by the system when its last handle closes, also when the program is killed.
    const HANDLE created = ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                         nullptr);
    // The error is taken before DeleteFileW can change the last error; the empty file
    // GetTempFileNameW left is then removed by name.
    if (created == INVALID_HANDLE_VALUE) {
        const int error = LastError();
        ::DeleteFileW(name);
        return error;
    }
    file = reinterpret_cast<Handle>(created);
    return 0;
}

int Rewind(Handle file)
{
    LARGE_INTEGER start{};
    // The new position is not wanted, so nullptr is passed for it.
    return ::SetFilePointerEx(AsHandle(file), start, nullptr, FILE_BEGIN) ? 0 : LastError();
}

int WriteAll(Handle file, std::string_view bytes, const CancelFlag* cancel)
{
    if (const int injected = InjectedFailure(Call::Write))
        return injected;
    while (!bytes.empty()) {
        if (cancel && cancel->load())
            return ECANCELED;
        DWORD written = 0;
        // Pieces of at most 1 GiB; cancel is looked at between them.
        const auto size = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
        if (!::WriteFile(AsHandle(file), bytes.data(), size, &written, nullptr))
            return LastError();
        // A success that wrote nothing would repeat forever, so it is reported as EIO.
        if (written == 0)
            return EIO;
        bytes.remove_prefix(written);
    }
    return 0;
}

int FlushToDisk(Handle file)
{
    if (const int injected = InjectedFailure(Call::Flush))
        return injected;
    return ::FlushFileBuffers(AsHandle(file)) ? 0 : LastError();
}

int Close(Handle file)
{
    // The handle is closed before the hook is asked, so an injected failure still releases it.
    const int error = ::CloseHandle(AsHandle(file)) ? 0 : LastError();
    if (const int injected = InjectedFailure(Call::Close))
        return injected;
    return error;
}

int Replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // The hook is asked before anything moves, so an injected failure leaves both files in place;
    // MOVEFILE_REPLACE_EXISTING lets the rename overwrite the target.
    if (const int injected = InjectedFailure(Call::Replace))
        return injected;
    // Write-through: the call returns when the rename is on the disk.
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : LastError();
}

void SyncFolder(const std::filesystem::path&)
{
    // The write-through rename is durable already.
}

void Remove(const std::filesystem::path& path)
{
    ::DeleteFileW(path.c_str());
}

Handle StandardInput()
{
    // Whatever GetStdHandle returns is passed on, also null or INVALID_HANDLE_VALUE for a stream
    // that is missing.
    return reinterpret_cast<Handle>(::GetStdHandle(STD_INPUT_HANDLE));
}

Handle StandardOutput()
{
    return reinterpret_cast<Handle>(::GetStdHandle(STD_OUTPUT_HANDLE));
}

MissingStandardStreams OpenMissingStandardStreams()
{
    // Windows hands out no standard handle by number, so nothing can take the place of one.
    const auto missing = [](DWORD which) {
        const HANDLE handle = ::GetStdHandle(which);
        // GetStdHandle gives null when the process has no such handle and INVALID_HANDLE_VALUE
        // when it fails; both count as missing.
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    MissingStandardStreams streams;
    streams.input = missing(STD_INPUT_HANDLE);
    streams.output = missing(STD_OUTPUT_HANDLE);
    streams.error = missing(STD_ERROR_HANDLE);
    return streams;
}

}
