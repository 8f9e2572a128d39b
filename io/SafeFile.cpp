// The POSIX side of the safe save; SafeFileWindows.cpp is the Windows side. The calls that can
// meet a failing disk go through io/FileSystem.h, whose seam the failure tests use.
#include "io/SafeFile.h"

#include "core/Texts.h"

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

SafeFile::SafeFile(const std::filesystem::path& path, const FileSystem::CancelFlag* cancel)
    : path_(path), target_(path), cancel_(cancel)
{
    if (const int own = OwnDescriptorNamed(path); own >= 0 && OpenOwnDescriptor(own))
        return;
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (!exists) {
        const int missing = errno;
        // A link that leads nowhere has no file to replace, and one in a circle has no end.
        struct stat link {};
        if (missing == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            std::error_code error;
            const std::filesystem::path pointee = std::filesystem::read_symlink(path, error);
            Refuse(Fill(Tr("SafeFile", "linket peger på \"%1\", som ikke findes"), {DisplayName(pointee)}));
        }
        if (missing == ELOOP)
            Fail(ELOOP);
    }
    if (exists && S_ISDIR(existing.st_mode))
        Fail(EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) {
        OpenInPlace();
        return;
    }
    // A regular file is replaced in its real folder, however the path reaches it: through a
    // link, a linked folder, /proc/self/cwd or /dev/shm. The new file keeps its permissions.
    std::error_code error;
    const auto real = exists ? std::filesystem::canonical(path, error) : std::filesystem::weakly_canonical(path, error);
    if (!error)
        target_ = real;
    OpenReplacement(exists, existing.st_mode & 07777);
}

bool SafeFile::IsSpecialTarget(const std::filesystem::path& path)
{
    struct stat found {};
    if (const int own = OwnDescriptorNamed(path); own >= 0 && ::fstat(own, &found) == 0)
        return !S_ISREG(found.st_mode);
    return ::stat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode) && !S_ISDIR(found.st_mode);
}

SafeFile::~SafeFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

// In place -----------------------------------------------------------------------------------

bool SafeFile::OpenOwnDescriptor(int own)
{
    descriptor_ = ::fcntl(own, F_DUPFD_CLOEXEC, 0);
    if (descriptor_ < 0)
        return false;
    inPlace_ = true;
    struct stat found {};
    regularInPlace_ = ::fstat(descriptor_, &found) == 0 && S_ISREG(found.st_mode);
    return true;
}

void SafeFile::OpenInPlace()
{
    inPlace_ = true;
    // Without blocking, so that a FIFO nobody reads cannot hold the program for ever; a reader
    // that is just starting gets a few seconds. The descriptor stays so: a reader that stops
    // reading is waited for a moment at a time, and the save can be cancelled meanwhile.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const auto deadline = std::chrono::steady_clock::now() + kReaderWait;
    for (;;) {
        descriptor_ = ::open(path_.c_str(), flags);
        if (descriptor_ >= 0 || errno != ENXIO || std::chrono::steady_clock::now() >= deadline)
            break;
        if (cancel_ && cancel_->load())
            Fail(ECANCELED);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (descriptor_ < 0)
        Fail(errno);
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
    if (::lstat(target_.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
        if (S_ISDIR(now.st_mode))
            Refuse(Tr("SafeFile", "den blev erstattet af en mappe, mens der blev gemt"));
        if (S_ISLNK(now.st_mode))
            Refuse(Tr("SafeFile", "den blev erstattet af et link, mens der blev gemt"));
        if (S_ISFIFO(now.st_mode))
            Refuse(Tr("SafeFile", "den blev erstattet af en FIFO, mens der blev gemt"));
        Refuse(Tr("SafeFile", "den blev erstattet af noget, der ikke er en almindelig fil, mens der blev gemt"));
    }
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
    if (const int error = FileSystem::WriteAll(descriptor_, bytes, cancel_))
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

void SafeFile::Refuse(const std::string& reason)
{
    throw EFileError(EFileError::Operation::Save, DisplayName(path_), reason);
}
