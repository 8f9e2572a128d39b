#include "io/SafeFile.h"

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
    FileSystem::Status existing;
    const bool exists = FileSystem::StatusOf(target_, existing) == 0;
    if (exists && existing.kind == FileSystem::Kind::Directory)
        Fail(EISDIR);

    std::mt19937 random(std::random_device{}());
    int openError = 0;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = target_;
        temporary_ += RandomSuffix(random);
        openError = FileSystem::CreateNew(temporary_, 0666, file_);
        if (openError != EEXIST)
            break;
    }
    if (openError != 0) {
        temporary_.clear();
        Fail(openError);
    }
    if (exists) {
        if (const int modeError = FileSystem::SetPermissions(file_, existing.permissions)) {
            // No destructor runs for a constructor that throws.
            FileSystem::Close(file_);
            FileSystem::Remove(temporary_);
            Fail(modeError);
        }
    }
}

SafeFile::~SafeFile()
{
    if (file_ != FileSystem::kNoHandle)
        FileSystem::Close(file_);
    if (!temporary_.empty())
        FileSystem::Remove(temporary_);
}

void SafeFile::Write(std::string_view bytes)
{
    if (const int error = FileSystem::WriteAll(file_, bytes))
        Fail(error);
}

void SafeFile::Commit()
{
    // Only data that has reached the disk may take the old file's place.
    if (const int error = FileSystem::FlushToDisk(file_))
        Fail(error);
    // A failed close can report a write that never reached the disk; the file is closed
    // either way.
    const int closed = FileSystem::Close(file_);
    file_ = FileSystem::kNoHandle;
    if (closed != 0)
        Fail(closed);
    if (const int error = FileSystem::Replace(temporary_, target_))
        Fail(error);
    temporary_.clear();
    FileSystem::SyncFolder(target_.parent_path());
}

void SafeFile::Fail(int errorNumber)
{
    // The destructor removes what was written so far; the old file was never touched.
    throw EFileError::FromErrno(EFileError::Operation::Save, path_, errorNumber);
}
