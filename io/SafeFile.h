#pragma once

#include "io/FileError.h"
#include "io/FileSystem.h"

#include <filesystem>
#include <string>
#include <string_view>

// A file replaced whole or not at all. For a regular file, or a name that does not exist yet,
// the bytes go to a new file in the target's real folder (the one its links and system paths
// such as /proc/self/cwd lead to); Commit flushes them to the disk and renames the new file
// over the target. Every failure of write, fsync, close or rename throws EFileError, and until
// Commit has succeeded the old file stays as it was. Without a Commit the new file is removed
// again. What decides is the type of the file, never the folder it is reached through.
//
// A target that exists and is not a regular file (a FIFO, a device such as /dev/null, a
// terminal, or a link to one of them) is never replaced: it is written in place, from the
// start, and a failure is reported all the same. /dev/stdout, /dev/stderr, /dev/fd/N and
// /proc/self/fd/N are written through a copy of that descriptor, whatever it is open on.
//
// A link that leads nowhere or in a circle, and a target that is swapped for something else
// than a regular file while the bytes are written, are refused, each with its own reason.
class SafeFile {
public:
    // cancel may be set from another thread to give up a write that waits for its reader
    // (a FIFO that is not being read): the save then fails with ECANCELED.
    explicit SafeFile(const std::filesystem::path& path, const FileSystem::CancelFlag* cancel = nullptr);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    void Write(std::string_view bytes);
    void Commit();

    // Whether the target is written in place rather than replaced.
    bool InPlace() const { return inPlace_; }
    // Whether saving to the path would write into something that is not a regular file, such
    // as a FIFO, whose writes can wait for as long as the program reading it likes.
    static bool IsSpecialTarget(const std::filesystem::path& path);

    // Where the system has them, the new bytes go to an unnamed file (O_TMPFILE) that gets a
    // name only just before the rename, so a save that is killed leaves nothing visible. Off,
    // or where the system lacks them, a hidden name beside the target is used; such names of
    // the same target older than a day are removed at its next save.
    static inline bool UseUnnamedFiles = true;
    // The hidden temporary names of a target begin so: ".name.morvik-".
    static std::string TemporaryPrefix(const std::filesystem::path& target);

private:
    bool OpenOwnDescriptor(int own);
    void OpenInPlace();
    void OpenReplacement(bool exists, unsigned mode);
    void CommitInPlace();
    void CommitReplacement();
    void RemoveOldLeftovers() const;
    // Gives the unnamed file a hidden name beside the target.
    void NameUnnamedFile();
    [[noreturn]] void Fail(int errorNumber);
    [[noreturn]] void Refuse(const std::string& reason);

    std::filesystem::path path_;    // as the user chose it, for messages
    std::filesystem::path target_;  // what is replaced: a link's target, not the link
    std::filesystem::path temporary_;  // the new file's name, once it has one
    // A descriptor on POSIX systems, a HANDLE on Windows.
    FileSystem::Handle descriptor_ = FileSystem::kNoHandle;
    const FileSystem::CancelFlag* cancel_ = nullptr;
    bool inPlace_ = false;
    bool regularInPlace_ = false;
};
