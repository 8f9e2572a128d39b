// The POSIX side of the safe save; SafeFileWindows.cpp is the Windows side. The calls that can
// meet a failing disk go through io/FileSystem.h, whose seam the failure tests use.
#include "io/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr int kNameAttempts = 100;
constexpr std::chrono::hours kLeftoverAge{24};
// How long a save waits for a program to open a FIFO for reading.
constexpr std::chrono::milliseconds kReaderWait{5000};

std::string RandomSuffix()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random(std::random_device{}());
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix += kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

std::filesystem::path FolderOf(const std::filesystem::path& target)
{
    return target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
}

// A special file reached through /dev or /proc, such as /dev/stdout, is the caller's stream
// even when it ends in a regular file: replacing that file would cut the stream off.
bool ThroughSystemFolder(const std::filesystem::path& path)
{
    std::error_code error;
    const std::string text = std::filesystem::absolute(path, error).lexically_normal().string();
    return text.starts_with("/dev/") || text.starts_with("/proc/");
}

// The descriptor that names such as /dev/stdout, /dev/fd/3 or /proc/self/fd/3 stand for, or -1.
// Writing through a copy of it keeps what the caller's shell set up: the position, appending.
int OwnDescriptorNamed(const std::filesystem::path& path)
{
    const std::string text = path.lexically_normal().string();
    if (text == "/dev/stdout")
        return STDOUT_FILENO;
    if (text == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!text.starts_with(folder) || text.size() == folder.size() || text.size() > folder.size() + 9)
            continue;
        int number = 0;
        for (const char c : std::string_view(text).substr(folder.size())) {
            if (c < '0' || c > '9')
                return -1;
            number = number * 10 + (c - '0');
        }
        return number;
    }
    return -1;
}

// A reader that has gone raises SIGPIPE on the next write, which would end the program
// without a word; while this lives the write fails with EPIPE instead, and a signal left
// pending by it is taken away.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~PipeSignalHeld()
    {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) && !sigismember(&old_, SIGPIPE)) {
            const timespec now{0, 0};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_;
    sigset_t old_;
};

}

std::string SafeFile::TemporaryPrefix(const std::filesystem::path& target)
{
    // Built up in place: GCC 12 warns falsely about "." + a temporary string.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".morvik-";
    return prefix;
}

SafeFile::SafeFile(const std::filesystem::path& path) : path_(path), target_(path)
{
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        Fail(EISDIR);
    if (exists && (!S_ISREG(existing.st_mode) || ThroughSystemFolder(path))) {
        OpenInPlace(S_ISREG(existing.st_mode));
        return;
    }
    // Saving onto a link replaces the file it points to, and keeps that file's permissions.
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const auto resolved = std::filesystem::weakly_canonical(path, error);
        if (!error)
            target_ = resolved;
    }
    OpenReplacement(exists, existing.st_mode & 07777);
}

SafeFile::~SafeFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

// In place -----------------------------------------------------------------------------------

void SafeFile::OpenInPlace(bool truncate)
{
    inPlace_ = true;
    regularInPlace_ = truncate;
    if (const int own = OwnDescriptorNamed(path_); own >= 0) {
        descriptor_ = ::fcntl(own, F_DUPFD_CLOEXEC, 0);
        if (descriptor_ >= 0)
            return;
    }
    // Without blocking, so that a FIFO nobody reads cannot hold the program for ever; a reader
    // that is just starting gets a few seconds.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (truncate ? O_TRUNC : 0);
    const auto deadline = std::chrono::steady_clock::now() + kReaderWait;
    for (;;) {
        descriptor_ = ::open(path_.c_str(), flags);
        if (descriptor_ >= 0 || errno != ENXIO || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (descriptor_ < 0)
        Fail(errno);
    const int status = ::fcntl(descriptor_, F_GETFL);
    if (status >= 0)
        ::fcntl(descriptor_, F_SETFL, status & ~O_NONBLOCK);
}

void SafeFile::CommitInPlace()
{
    // Only a regular file has a disk to flush to; a pipe or a device takes the bytes as they come.
    if (regularInPlace_) {
        if (const int error = FileSystem::FlushToDisk(descriptor_))
            Fail(error);
    }
    const int closed = FileSystem::Close(descriptor_);
    descriptor_ = -1;
    if (closed != 0)
        Fail(closed);
}

// Replacing ----------------------------------------------------------------------------------

void SafeFile::OpenReplacement(bool exists, unsigned mode)
{
    RemoveOldLeftovers();
    const std::filesystem::path folder = FolderOf(target_);
    if (UseUnnamedFiles)
        descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor_ < 0) {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            temporary_ = folder / (TemporaryPrefix(target_) + RandomSuffix());
            descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor_ >= 0 || errno != EEXIST)
                break;
        }
        if (descriptor_ < 0) {
            const int openError = errno;
            temporary_.clear();
            Fail(openError);
        }
    }
    if (exists && ::fchmod(descriptor_, mode) != 0) {
        // No destructor runs for a constructor that throws.
        const int modeError = errno;
        ::close(descriptor_);
        descriptor_ = -1;
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
        temporary_.clear();
        Fail(modeError);
    }
}

void SafeFile::NameUnnamedFile()
{
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
    const std::filesystem::path folder = FolderOf(target_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path name = folder / (TemporaryPrefix(target_) + RandomSuffix());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = name;
            return;
        }
        if (errno != EEXIST)
            Fail(errno);
    }
    Fail(EEXIST);
}

void SafeFile::CommitReplacement()
{
    // Only data that has reached the disk may take the old file's place.
    if (const int error = FileSystem::FlushToDisk(descriptor_))
        Fail(error);
    if (temporary_.empty())
        NameUnnamedFile();
    // A failed close can report a write that never reached the disk; the descriptor is gone
    // either way.
    const int closed = FileSystem::Close(descriptor_);
    descriptor_ = -1;
    if (closed != 0)
        Fail(closed);
    // The target may have become something else since the save began; only a regular file or
    // nothing at all is ever replaced.
    struct stat now {};
    if (::lstat(target_.c_str(), &now) == 0 && !S_ISREG(now.st_mode))
        Fail(S_ISDIR(now.st_mode) ? EISDIR : EEXIST);
    if (const int error = FileSystem::Replace(temporary_, target_))
        Fail(error);
    temporary_.clear();
    FileSystem::SyncFolder(FolderOf(target_));
}

void SafeFile::RemoveOldLeftovers() const
{
    const std::filesystem::path folder = FolderOf(target_);
    const std::string prefix = TemporaryPrefix(target_);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const auto oldest = std::chrono::system_clock::now() - kLeftoverAge;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!name.starts_with(prefix) || name.size() != prefix.size() + 6)
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (std::chrono::system_clock::from_time_t(status.st_mtime) < oldest)
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

// Both ---------------------------------------------------------------------------------------

void SafeFile::Write(std::string_view bytes)
{
    const PipeSignalHeld held;
    if (const int error = FileSystem::WriteAll(descriptor_, bytes))
        Fail(error);
}

void SafeFile::Commit()
{
    if (inPlace_)
        CommitInPlace();
    else
        CommitReplacement();
}

void SafeFile::Fail(int errorNumber)
{
    // The destructor removes what was written so far; the old file was never touched.
    throw EFileError::FromErrno(EFileError::Operation::Save, path_, errorNumber);
}
