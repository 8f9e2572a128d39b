#pragma once

#include "io/FileError.h"
#include "io/FileSystem.h"

#include <filesystem>
#include <string_view>

// A file replaced whole or not at all. The bytes go to a new file beside the target; Commit
// flushes them to the disk, closes it and renames it over the target. Every failure of write,
// fsync, close or rename throws EFileError, and until Commit has succeeded the old file stays
// as it was. Without a Commit the new file is removed again.
class SafeFile {
public:
    explicit SafeFile(const std::filesystem::path& path);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    [[noreturn]] void Fail(int errorNumber);

    std::filesystem::path path_;    // as the user chose it, for messages
    std::filesystem::path target_;  // what is replaced: a link's target, not the link
    std::filesystem::path temporary_;
    FileSystem::Handle file_ = FileSystem::kNoHandle;
};
