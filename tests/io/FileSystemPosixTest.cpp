/*
 * Tests three POSIX behaviours of the FileSystem helpers: a temporary file that never has a name
 * in its folder, closed standard descriptors that are reopened on the null device, and a blocked
 * write that a cancel flag ends. Each test builds its own setting and undoes or discards it
 * afterwards, so the tests do not depend on their order. The settings are a TMPDIR pointing at a
 * fresh TempDir, a forked child, and a non-blocking pipe.
 */
#include "io/FileSystem.h"

#include "tests/io/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace {

// A default-constructed directory_iterator is the end iterator, so equality means the folder has
// no entry at all.
bool FolderIsEmpty(const std::filesystem::path& folder)
{
    return std::filesystem::directory_iterator(folder) == std::filesystem::directory_iterator();
}

// Standard input and the result for standard output are kept in such files: nothing of them
// may be found in the temporary folder, not even while they are open.
TEST(FileSystemPosix, ATemporaryFileHasNoNameInTheTemporaryFolder)
{
    TempDir dir;
    // A null pointer means TMPDIR was unset, and it must then be unset again rather than set to an
    // empty string.
    const char* before = ::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", dir.Path().c_str(), 1);
    FileSystem::OwnedHandle file;
    // TMPDIR points at the test's own folder while the file is created, so any name the file had
    // would show up there.
    const int created = FileSystem::CreateTemporary(file.Receive());
    // The variable is restored before the first ASSERT, because a failed ASSERT returns at once
    // and would leave TMPDIR naming a folder that TempDir removes.
    before ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
    ASSERT_EQ(created, 0);
    EXPECT_TRUE(FolderIsEmpty(dir.Path()));

    // Writing, rewinding and reading back the 10 bytes shows the nameless descriptor is a working
    // file; the 32-byte buffer holds them in one read.
    ASSERT_EQ(FileSystem::WriteAll(file.Get(), "kept bytes"), 0);
    ASSERT_EQ(FileSystem::Rewind(file.Get()), 0);
    char buffer[32] = {};
    std::size_t got = 0;
    ASSERT_EQ(FileSystem::Read(file.Get(), buffer, sizeof buffer, got), 0);
    EXPECT_EQ(std::string(buffer, got), "kept bytes");
    // The check is repeated after the I/O, so no name may appear while the file is in use either.
    EXPECT_TRUE(FolderIsEmpty(dir.Path()));
}

// In a child process of its own, which starts with descriptors 0 and 2 closed.
TEST(FileSystemPosix, ClosedStandardDescriptorsAreOpenedOnTheNullDevice)
{
    // Closing descriptors 0 and 2 in the test process itself would cut off the runner's own
    // streams, so that is done only in the child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(STDIN_FILENO);
        ::close(STDERR_FILENO);
        // The result records which standard streams were missing; here input and error were closed
        // and output was left open.
        const FileSystem::MissingStandardStreams missing = FileSystem::OpenMissingStandardStreams();
        struct stat null {};
        struct stat in {};
        struct stat err {};
        // Both descriptors must be character devices with the same st_rdev as /dev/null.
        const bool onNull = ::stat("/dev/null", &null) == 0 && ::fstat(STDIN_FILENO, &in) == 0 &&
                            ::fstat(STDERR_FILENO, &err) == 0 && in.st_rdev == null.st_rdev &&
                            err.st_rdev == null.st_rdev && S_ISCHR(in.st_mode) && S_ISCHR(err.st_mode);
        // The next file opened gets a descriptor above them.
        const int next = ::open("/dev/null", O_RDONLY);
        // The flags must match what was closed, with output reported as present.
        const bool flags = missing.input && !missing.output && missing.error;
        ::_exit(onNull && flags && next > STDERR_FILENO ? 0 : 1);
    }
    // The child reports through its exit status: 0 only when every check held, and _exit skips the
    // parent's test teardown in the child.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal fails here rather than being read as a status.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The read end stays open and is never read, so once the pipe buffer is full each write gets
// EAGAIN instead of EPIPE, and WriteAll can only wait.
TEST(FileSystemPosix, AWriteIntoAFullPipeThatWouldWaitCanBeCancelled)
{
    int ends[2];
    // O_NONBLOCK lets WriteAll see that the pipe is full instead of blocking inside write, where
    // the flag could not be checked.
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
    // The flag starts false and is set from another thread, so WriteAll sees it only by checking
    // between attempts.
    FileSystem::CancelFlag cancel{false};
    std::thread canceller([&cancel] {
        // The delay makes sure the buffer is already full and WriteAll is waiting when the flag is
        // set.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
    });
    // One mebibyte (1 << 20 = 1048576 bytes) is far more than the pipe holds, so the write cannot
    // finish and only the cancel ends it, with ECANCELED.
    EXPECT_EQ(FileSystem::WriteAll(ends[1], std::string(1 << 20, 'x'), &cancel), ECANCELED);
    // The thread is joined before the ends are closed and before cancel goes out of scope, since
    // the lambda holds a reference to it.
    canceller.join();
    ::close(ends[0]);
    ::close(ends[1]);
}

}  // namespace
