// The Windows side of the safe save. Windows has no FIFOs or device files among its paths, so
// every target is replaced: the bytes go to a new file beside it, which is flushed to the disk
// and renamed over the target in one write-through step (io/FileSystemWindows.cpp).
#include "io/SafeFile.h"

#include <cerrno>
#include <chrono>
#include <random>
#include <string>

namespace {

constexpr int kNameAttempts = 100;
constexpr std::chrono::hours kLeftoverAge{24};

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

// Names are UTF-16 here; the prefix is kept as UTF-8 and turned back into a name whole.
std::filesystem::path NameFromUtf8(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}

std::string SafeFile::TemporaryPrefix(const std::filesystem::path& target)
{
    const std::u8string name = target.filename().u8string();
    std::string prefix = ".";
    prefix.append(name.begin(), name.end());
    prefix += ".morvik-";
    return prefix;
}

SafeFile::SafeFile(const std::filesystem::path& path, const FileSystem::CancelFlag* cancel)
    : path_(path), target_(path), cancel_(cancel)
{
    // Windows cannot open a folder as a file and would only say "access denied".
    FileSystem::Status existing;
    const bool exists = FileSystem::StatusOf(path, existing) == 0;
    if (exists && existing.kind == FileSystem::Kind::Directory)
        Fail(EISDIR);
    // Saving onto a link replaces the file it points to.
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const auto resolved = std::filesystem::weakly_canonical(path, error);
        if (!error)
            target_ = resolved;
    }
    OpenReplacement(exists, existing.permissions);
}

bool SafeFile::IsSpecialTarget(const std::filesystem::path&)
{
    return false;
}

SafeFile::~SafeFile()
{
    if (descriptor_ != FileSystem::kNoHandle)
        FileSystem::Close(descriptor_);
    if (!temporary_.empty())
        FileSystem::Remove(temporary_);
}

void SafeFile::OpenReplacement(bool, unsigned)
{
    RemoveOldLeftovers();
    const std::filesystem::path folder = FolderOf(target_);
    int openError = 0;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = folder / NameFromUtf8(TemporaryPrefix(target_) + RandomSuffix());
        openError = FileSystem::CreateNew(temporary_, 0666, descriptor_);
        if (openError != EEXIST)
            break;
    }
    if (openError != 0) {
        temporary_.clear();
        Fail(openError);
    }
}

void SafeFile::CommitReplacement()
{
    // Only data that has reached the disk may take the old file's place.
    if (const int error = FileSystem::FlushToDisk(descriptor_))
        Fail(error);
    const int closed = FileSystem::Close(descriptor_);
    descriptor_ = FileSystem::kNoHandle;
    if (closed != 0)
        Fail(closed);
    // The target may have become a folder since the save began.
    FileSystem::Status now;
    if (FileSystem::StatusOf(target_, now) == 0 && now.kind == FileSystem::Kind::Directory)
        Fail(EISDIR);
    if (const int error = FileSystem::Replace(temporary_, target_))
        Fail(error);
    temporary_.clear();
    FileSystem::SyncFolder(FolderOf(target_));
}

void SafeFile::RemoveOldLeftovers() const
{
    const std::string prefix = TemporaryPrefix(target_);
    const auto oldest = std::filesystem::file_time_type::clock::now() - kLeftoverAge;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target_), error)) {
        const std::u8string name = entry.path().filename().u8string();
        if (name.size() != prefix.size() + 6 || !std::string(name.begin(), name.end()).starts_with(prefix))
            continue;
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && !entry.is_symlink(ignored) && entry.last_write_time(ignored) < oldest)
            std::filesystem::remove(entry.path(), ignored);
    }
}

void SafeFile::Write(std::string_view bytes)
{
    if (const int error = FileSystem::WriteAll(descriptor_, bytes, cancel_))
        Fail(error);
}

void SafeFile::Commit()
{
    CommitReplacement();
}

void SafeFile::Fail(int errorNumber)
{
    // The destructor removes what was written so far; the old file was never touched.
    throw EFileError::FromErrno(EFileError::Operation::Save, path_, errorNumber);
}
