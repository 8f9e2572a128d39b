/*
 * Implements the FileSystem calls over POSIX descriptors, each returning 0 or the errno of the
 * call that failed. A Handle is the descriptor widened to intptr_t and narrowed back by
 * AsDescriptor. Write, flush, close and replace first ask InjectedFailure, so tests can make them
 * fail as a disk would.
 */
#include "io/FileSystem.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

namespace FileSystem {

namespace {

int AsDescriptor(Handle file)
{
    return static_cast<int>(file);
}

Kind KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Directory;
    if (S_ISFIFO(mode))
        return Kind::Pipe;
    return Kind::Other;
}

void Fill(const struct stat& from, Status& status)
{
    status.kind = KindOf(from.st_mode);
    // off_t is signed; a negative size is reported as 0, so the unsigned size cannot wrap.
    status.size = from.st_size > 0 ? static_cast<std::uint64_t>(from.st_size) : 0;
    // 07777 keeps the permission, set-id and sticky bits and drops the file type bits.
    status.permissions = from.st_mode & 07777;
}

}

int StatusOf(const std::filesystem::path& path, Status& status)
{
    struct stat found {};
    if (::stat(path.c_str(), &found) != 0)
        return errno;
    Fill(found, status);
    return 0;
}

int StatusOf(Handle file, Status& status)
{
    struct stat found {};
    if (::fstat(AsDescriptor(file), &found) != 0)
        return errno;
    Fill(found, status);
    return 0;
}

int OpenForReading(const std::filesystem::path& path, OnPipe onPipe, Handle& file)
{
    // O_NONBLOCK lets open return at once on a FIFO that has no writer; without it the open waits
    // until one appears.
    const int flags = O_RDONLY | O_CLOEXEC | (onPipe == OnPipe::DontWait ? O_NONBLOCK : 0);
    const int descriptor = ::open(path.c_str(), flags);
    if (descriptor < 0)
        return errno;
    file = descriptor;
    return 0;
}

int CreateNew(const std::filesystem::path& path, unsigned permissions, Handle& file)
{
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions));
    if (descriptor < 0)
        return errno;
    file = descriptor;
    return 0;
}

int SetPermissions(Handle file, unsigned permissions)
{
    return ::fchmod(AsDescriptor(file), static_cast<mode_t>(permissions)) == 0 ? 0 : errno;
}

int Read(Handle file, char* data, std::size_t size, std::size_t& got)
{
    // A count above SSIZE_MAX is cut to SSIZE_MAX, since read's result must fit in ssize_t; a
    // shorter read is allowed by the Read contract, and callers loop.
    size = std::min<std::size_t>(size, SSIZE_MAX);
    for (;;) {
        const ssize_t n = ::read(AsDescriptor(file), data, size);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        // EINTR means a signal arrived before any data was read, so the read is tried again.
        if (errno != EINTR)
            return errno;
    }
}

int CreateTemporary(Handle& file)
{
    // An unset or empty TMPDIR falls back to /tmp.
    const char* const folder = ::getenv("TMPDIR") && *::getenv("TMPDIR") ? ::getenv("TMPDIR") : "/tmp";
    int descriptor = -1;
#ifdef O_TMPFILE
    // O_TMPFILE creates a file in the folder that never gets a name; a system or file system
    // without it leaves descriptor negative.
    descriptor = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
    if (descriptor < 0) {
        // A file system without unnamed files: a name that goes again at once.
        std::string name = std::string(folder) + "/.morvik-XXXXXX";
        // mkostemp replaces the XXXXXX with a unique suffix and creates the file exclusively with
        // mode 0600; unlinking it at once leaves only the descriptor.
        descriptor = ::mkostemp(name.data(), O_CLOEXEC);
        if (descriptor >= 0)
            ::unlink(name.c_str());
    }
    if (descriptor < 0)
        return errno;
    file = descriptor;
    return 0;
}

int Rewind(Handle file)
{
    // lseek returns the new offset, so 0 is the only success.
    return ::lseek(AsDescriptor(file), 0, SEEK_SET) == 0 ? 0 : errno;
}

int WriteAll(Handle file, std::string_view bytes, const CancelFlag* cancel)
{
    if (const int injected = InjectedFailure(Call::Write))
        return injected;
    // How long one wait for a slow reader lasts before cancel is looked at again.
    constexpr int kWaitMs = 100;
    // A descriptor that blocks is written in pieces, so that cancel is looked at between them.
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    while (!bytes.empty()) {
        if (cancel && cancel->load())
            return ECANCELED;
        // With cancel each write takes at most 64 KiB, so a blocking write returns to look at the
        // flag; for example 200 KiB goes as 64, 64, 64 and 8 KiB. Without cancel the whole rest
        // goes in one call.
        const std::size_t size = cancel ? std::min(bytes.size(), kPiece) : bytes.size();
        const ssize_t written = ::write(AsDescriptor(file), bytes.data(), size);
        if (written < 0 && errno == EINTR)
            continue;
        // A non-blocking descriptor whose pipe is full: poll waits up to 100 ms for room, then the
        // loop looks at cancel and tries again. A timeout or an interrupted poll is not an error.
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{AsDescriptor(file), POLLOUT, 0};
            if (::poll(&ready, 1, kWaitMs) < 0 && errno != EINTR)
                return errno;
            continue;
        }
        if (written < 0)
            return errno;
        // A short write removes only what was written; the rest goes in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int FlushToDisk(Handle file)
{
    if (const int injected = InjectedFailure(Call::Flush))
        return injected;
    return ::fsync(AsDescriptor(file)) == 0 ? 0 : errno;
}

int Close(Handle file)
{
    // The real close always runs before the hook is asked, so an injected failure still releases
    // the descriptor.
    const int closed = ::close(AsDescriptor(file));
    const int error = closed == 0 ? 0 : errno;
    if (const int injected = InjectedFailure(Call::Close))
        return injected;
    return error;
}

int Replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (const int injected = InjectedFailure(Call::Replace))
        return injected;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void SyncFolder(const std::filesystem::path& folder)
{
    // An empty folder stands for the current one. O_DIRECTORY makes the open fail on anything but
    // a directory, and every failure here is ignored.
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

void Remove(const std::filesystem::path& path)
{
    ::unlink(path.c_str());
}

Handle StandardInput()
{
    return STDIN_FILENO;
}

Handle StandardOutput()
{
    return STDOUT_FILENO;
}

MissingStandardStreams OpenMissingStandardStreams()
{
    MissingStandardStreams missing;
    // Indexed by descriptor number, since standard input, output and error are 0, 1 and 2.
    bool* const flags[] = {&missing.input, &missing.output, &missing.error};
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // F_GETFD fails with EBADF only on a closed descriptor; any other outcome leaves that
        // stream alone.
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        *flags[descriptor] = true;
        // The lowest free descriptor, so this one: those below it are open by now.
        const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        // Should open land elsewhere, dup2 copies it onto the closed number and the extra one is
        // closed. A failed open leaves the stream closed, still reported as missing.
        if (opened >= 0 && opened != descriptor) {
            ::dup2(opened, descriptor);
            ::close(opened);
        }
    }
    return missing;
}

}
