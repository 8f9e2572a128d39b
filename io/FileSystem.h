#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// The few file operations that differ between POSIX systems and Windows; the reader, the safe
// save and batch mode are written once over them. Each call returns 0 or an errno value, and
// Windows' own error codes are translated, so that EFileError gives the same Danish reasons on
// every platform. Files are binary everywhere: "\r\n" stays two bytes.
namespace FileSystem {

// A descriptor on POSIX systems, a HANDLE on Windows.
using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

// Pipe and Other occur only where the platform has pipes and devices among its files.
enum class Kind { Regular, Directory, Pipe, Other };

struct Status {
    Kind kind = Kind::Other;
    std::uint64_t size = 0;
    unsigned permissions = 0;  // the POSIX mode bits; none on Windows
};

// Of what the path names, following links; ENOENT when nothing is there.
int StatusOf(const std::filesystem::path& path, Status& status);
int StatusOf(Handle file, Status& status);

enum class OnPipe {
    DontWait,       // a pipe without a writer opens at once, for a reader that refuses pipes
    WaitForWriter,  // a reader of the pipe's data waits for its writer
};

// For reading. A directory gives EISDIR on Windows, which cannot open one as a file; POSIX
// systems open it, and StatusOf tells.
int OpenForReading(const std::filesystem::path& path, OnPipe onPipe, Handle& file);

// Creates a file that does not exist yet (EEXIST otherwise) for writing. The permissions are
// POSIX mode bits, narrowed by the umask; Windows gives the folder's defaults.
int CreateNew(const std::filesystem::path& path, unsigned permissions, Handle& file);
int SetPermissions(Handle file, unsigned permissions);

// Creates an unnamed file in the system's folder for temporary files, for reading and writing.
// It never has a name there, so nothing of it remains however the program ends.
int CreateTemporary(Handle& file);
// Back to the start, to read what was written.
int Rewind(Handle file);

// Set from another thread to give up a write that waits for its reader.
using CancelFlag = std::atomic<bool>;

// Up to size bytes; got is 0 only at the end.
int Read(Handle file, char* data, std::size_t size, std::size_t& got);
// All of the bytes. A file opened without blocking (a FIFO whose reader is slow or has stopped
// reading) is waited for a moment at a time; should cancel be set meanwhile, or before a
// write, the result is ECANCELED.
int WriteAll(Handle file, std::string_view bytes, const CancelFlag* cancel = nullptr);
// Returns when the file's data is on the disk.
int FlushToDisk(Handle file);
// The handle is gone even when an error is returned: a failed close can report a write that
// never reached the disk.
int Close(Handle file);

// Renames from to to, replacing a file there in one step, and makes the change durable where
// the system can do that in the same call.
int Replace(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes the last rename in the folder durable where that takes a call of its own. Should this
// fail, a crash could bring back the old file, but whole, so nothing is reported.
void SyncFolder(const std::filesystem::path& folder);
void Remove(const std::filesystem::path& path);

Handle StandardInput();
Handle StandardOutput();

// Which of standard input, output and error the program was started without.
struct MissingStandardStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};
// On POSIX systems a closed descriptor 0, 1 or 2 would be taken by the next file opened, and
// whatever is meant for that stream would go there. Each one closed is opened on the null
// device instead; this must run before anything else opens a file.
MissingStandardStreams OpenMissingStandardStreams();

// A handle that closes itself, for files whose close reports nothing worth telling.
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(Handle file) : file_(file) {}
    ~OwnedHandle()
    {
        if (file_ != kNoHandle)
            Close(file_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    Handle Get() const { return file_; }
    Handle& Receive() { return file_; }

private:
    Handle file_ = kNoHandle;
};

// A seam for tests, to prove on every platform that a failing disk is reported: each call
// named here asks the hook first and fails with the error number it returns, as the disk
// would; 0 lets the call go through. Close closes the file either way, as the systems do.
enum class Call { Write, Flush, Close, Replace };
using FailureHook = int (*)(Call call);
void SetFailureHook(FailureHook hook);

// For the implementations: the error number the hook gives for a call, 0 without a hook.
int InjectedFailure(Call call);

}
