#include "io/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace {

constexpr int kNameAttempts = 100;

std::string RandomSuffix(std::mt19937& random)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix = ".";
    for (int i = 0; i < 6; ++i)
        suffix += kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

}

SafeFile::SafeFile(const std::filesystem::path& path) : path_(path), target_(path)
{
    // Saving onto a link replaces the file it points to, and keeps that file's permissions.
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const auto resolved = std::filesystem::weakly_canonical(path, error);
        if (!error)
            target_ = resolved;
    }
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        Fail(EISDIR);

    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = target_;
        temporary_ += RandomSuffix(random);
        descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ >= 0 || errno != EEXIST)
            break;
    }
    if (descriptor_ < 0) {
        const int openError = errno;
        temporary_.clear();
        Fail(openError);
    }
    if (exists && ::fchmod(descriptor_, existing.st_mode & 07777) != 0) {
        // No destructor runs for a constructor that throws.
        const int modeError = errno;
        ::close(descriptor_);
        ::unlink(temporary_.c_str());
        Fail(modeError);
    }
}

SafeFile::~SafeFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void SafeFile::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            Fail(errno);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void SafeFile::Commit()
{
    // Only data that has reached the disk may take the old file's place.
    if (::fsync(descriptor_) != 0)
        Fail(errno);
    // A failed close can report a write that never reached the disk; the descriptor is gone
    // either way.
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0)
        Fail(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        Fail(errno);
    temporary_.clear();
    // Makes the rename itself durable. Should this fail, a crash could bring back the old
    // file, but whole, so there is nothing to report.
    const int folder = ::open(target_.parent_path().empty() ? "." : target_.parent_path().c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void SafeFile::Fail(int errorNumber)
{
    // The destructor removes what was written so far; the old file was never touched.
    throw EFileError::FromErrno(EFileError::Operation::Save, path_, errorNumber);
}
