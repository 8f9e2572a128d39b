#pragma once

#include "io/FileError.h"
#include "io/FileSystem.h"

#include <filesystem>
#include <string>
#include <string_view>

// A file replaced whole or not at all. For a regular file, or a name that does not exist yet,
// the bytes go to a new file beside the target; Commit flushes them to the disk and renames
// the new file over the target. Every failure of write, fsync, close or rename throws
// EFileError, and until Commit has succeeded the old file stays as it was. Without a Commit
// the new file is removed again.
//
// A target that exists and is not a regular file (a FIFO, a device such as /dev/null, a
// terminal, a /dev/fd path of a shell's process substitution, or a link to one of them) is
// never replaced: it is written in place, from the start, and a failure is reported all the
// same. So is anything reached through /dev or /proc, such as /dev/stdout.
class SafeFile {
public:
    explicit SafeFile(const std::filesystem::path& path);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    void Write(std::string_view bytes);
    void Commit();

    // Whether the target is written in place rather than replaced.
    bool InPlace() const { return inPlace_; }

    // Where the system has them, the new bytes go to an unnamed file (O_TMPFILE) that gets a
    // name only just before the rename, so a save that is killed leaves nothing visible. Off,
    // or where the system lacks them, a hidden name beside the target is used; such names of
    // the same target older than a day are removed at its next save.
    static inline bool UseUnnamedFiles = true;
    // The hidden temporary names of a target begin so: ".name.morvik-".
    static std::string TemporaryPrefix(const std::filesystem::path& target);

private:
    void OpenInPlace(bool truncate);
    void OpenReplacement(bool exists, unsigned mode);
    void CommitInPlace();
    void CommitReplacement();
    void RemoveOldLeftovers() const;
    // Gives the unnamed file a hidden name beside the target.
    void NameUnnamedFile();
    [[noreturn]] void Fail(int errorNumber);

    std::filesystem::path path_;    // as the user chose it, for messages
    std::filesystem::path target_;  // what is replaced: a link's target, not the link
    std::filesystem::path temporary_;  // the new file's name, once it has one
    // A descriptor on POSIX systems, a HANDLE on Windows.
    FileSystem::Handle descriptor_ = FileSystem::kNoHandle;
    bool inPlace_ = false;
    bool regularInPlace_ = false;
};
