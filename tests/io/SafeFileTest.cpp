/*
 * Tests SafeFile, which saves bytes to a path in a way that depends on the type of file the path
 * leads to. A regular file is written to a temporary file and put in place only at Commit, so it
 * keeps its old bytes until then. A FIFO, a character device or a /dev/fd descriptor is written in
 * place instead. Save runs the full construct-Write-Commit sequence, KillASaveMidway kills a
 * forked save before Commit, and FifoReader drains a FIFO on its own thread. Failures arrive as
 * EFileError; the fixture resets the static UseUnnamedFiles after every test, since some tests
 * change it.
 */
#include "io/SafeFile.h"

#include "tests/io/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The names are sorted so comparisons do not depend on the order of directory iteration.
std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Commit is what makes the save take effect; a SafeFile destroyed without it leaves the target as
// it was, as shown below.
void Save(const std::filesystem::path& path, const std::string& bytes)
{
    SafeFile file(path);
    file.Write(bytes);
    file.Commit();
}

// Reads a FIFO to its end on a thread of its own, as the program at the other end would.
// A child process writes a megabyte into a save of path and is killed before it commits.
void KillASaveMidway(const std::filesystem::path& path)
{
    // The child writes one byte into this pipe after Write has returned, so the parent kills it
    // only when the megabyte is written but not yet committed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // In the child the save stays open and pause waits for a signal, so _exit is only a fallback.
    if (child == 0) {
        SafeFile file(path);
        file.Write(std::string(1 << 20, 'x'));
        (void)::write(ready[1], "w", 1);
        ::pause();
        ::_exit(0);
    }
    char written = 0;
    // Blocks until the child reports that it has written.
    ASSERT_EQ(::read(ready[0], &written, 1), 1);
    ::kill(child, SIGKILL);
    // SIGKILL cannot be caught, so no destructor runs in the child; whatever is left on disk is
    // what a crash mid-save leaves.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

// Reads a FIFO to its end on a thread of its own, as the program at the other end would.
class FifoReader {
public:
    // thread_ is declared after received_, so received_ already exists when the thread starts
    // appending to it.
    explicit FifoReader(const std::filesystem::path& fifo)
        : thread_([this, fifo] {
              // Opening read-only blocks until a writer opens the FIFO, so the thread waits for
              // the save to begin.
              const int fd = ::open(fifo.c_str(), O_RDONLY);
              char buffer[4096];
              ssize_t got = 0;
              // read returns 0 once the writer has closed its end, which ends the loop; a failed
              // open skips it.
              while (fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0)
                  received_.append(buffer, static_cast<std::size_t>(got));
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    // Must be called before destruction, since destroying a std::thread that was never joined
    // calls std::terminate; the join also makes received_ complete.
    std::string Received()
    {
        thread_.join();
        return received_;
    }

private:
    std::string received_;
    std::thread thread_;
};

class SafeFileTest : public ::testing::Test {
protected:
    // UseUnnamedFiles is static, so a test that turns it off would otherwise change every test
    // after it.
    void TearDown() override { SafeFile::UseUnnamedFiles = true; }
    TempDir dir_;
};

TEST_F(SafeFileTest, AFifoWithAReaderIsWrittenInPlaceAndStaysAFifo)
{
    const auto fifo = dir_.Path() / "out.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader is started first, so the save finds a process at the other end of the FIFO.
    FifoReader reader(fifo);
    Save(fifo, "\tNummer\r\n");
    EXPECT_EQ(reader.Received(), "\tNummer\r\n");
    struct stat status {};
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    // lstat shows the FIFO itself is still there and was not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // Nothing else is left in the folder.
    EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"out.fifo"});
}

TEST_F(SafeFileTest, ALinkToAFifoStaysALinkToTheFifo)
{
    const auto fifo = dir_.Path() / "out.fifo";
    const auto link = dir_.Path() / "link.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, link);
    FifoReader reader(fifo);
    // The save goes through the link to the FIFO.
    Save(link, "bytes");
    EXPECT_EQ(reader.Received(), "bytes");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    struct stat status {};
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // Both the link and the FIFO remain, and no other entry was made.
    EXPECT_EQ(Names(dir_.Path()), (std::vector<std::string>{"link.txt", "out.fifo"}));
}

TEST_F(SafeFileTest, DevNullTakesTheBytesAndStaysADevice)
{
    SafeFile file("/dev/null");
    // A character device is written in place, with no temporary file beside it.
    EXPECT_TRUE(file.InPlace());
    file.Write("bytes");
    file.Commit();
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(SafeFileTest, ADevFdPathOfAPipeIsWrittenThroughThatDescriptor)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // /dev/fd/N opens the write end of this pipe again, so the bytes must come out of ends[0].
    const std::string path = "/dev/fd/" + std::to_string(ends[1]);
    Save(path, "through the pipe");
    ::close(ends[1]);
    char buffer[64] = {};
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    ::close(ends[0]);
    // std::max keeps a failed read's -1 from becoming a huge size_t length.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "through the pipe");
}

TEST_F(SafeFileTest, AWriteErrorInPlaceIsReported)
{
    // /dev/full answers every write with ENOSPC.
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    try {
        // 1 << 16 = 65536 bytes, so a failure that only shows at flush or Commit is still reached.
        Save("/dev/full", std::string(1 << 16, 'x'));
        FAIL() << "the failed write was not reported";
    } catch (const EFileError& error) {
        // ENOSPC is reported with the full message: the fixed start, the quoted path and its own
        // reason.
        EXPECT_EQ(error.Message(), "Filen \"/dev/full\" kunne ikke gemmes: der er ikke plads på disken.");
    }
}

TEST_F(SafeFileTest, AReaderThatLeavesIsReportedAndDoesNotEndTheProgram)
{
    int ends[2];
    // With the read end closed, every write to the pipe gets EPIPE and raises SIGPIPE, which by
    // default ends the process.
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const std::string path = "/dev/fd/" + std::to_string(ends[1]);
    // Reaching this check at all shows SIGPIPE did not end the test process; the failure must come
    // out as EFileError.
    EXPECT_THROW(Save(path, "nobody reads this"), EFileError);
    ::close(ends[1]);
}

TEST_F(SafeFileTest, AFolderStaysAnError)
{
    EXPECT_THROW(Save(dir_.Path(), "x"), EFileError);
    // The folder is neither replaced nor removed.
    EXPECT_TRUE(std::filesystem::is_directory(dir_.Path()));
}

TEST_F(SafeFileTest, ARegularFileIsReplacedWholeOnlyAtCommit)
{
    // Both ways of making the temporary file, chosen by UseUnnamedFiles, must behave the same.
    for (const bool unnamed : {true, false}) {
        SafeFile::UseUnnamedFiles = unnamed;
        const auto target = dir_.Write("result.txt", "old");
        {
            SafeFile file(target);
            file.Write("new and longer");
            // Before Commit the target still has its old bytes.
            EXPECT_EQ(ReadBytes(target), "old") << "unnamed " << unnamed;
            file.Commit();
        }
        EXPECT_EQ(ReadBytes(target), "new and longer");
        // After Commit the target holds the new, longer bytes, and no temporary name remains.
        EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"result.txt"});
        {
            // Without a commit nothing changes and nothing stays behind.
            SafeFile file(target);
            file.Write("lost");
        }
        // The uncommitted save changed nothing.
        EXPECT_EQ(ReadBytes(target), "new and longer");
        // It also left nothing behind in either mode.
        EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"result.txt"});
    }
}

TEST_F(SafeFileTest, ASaveKilledMidwayLeavesNothingVisible)
{
    const auto target = dir_.Write("out.txt", "old");
    // ASSERT_NO_FATAL_FAILURE turns a failed ASSERT inside the helper into a failure here, and
    // stops the test.
    ASSERT_NO_FATAL_FAILURE(KillASaveMidway(target));
    EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(ReadBytes(target), "old");
}

TEST_F(SafeFileTest, HiddenLeftoversOfTheSameTargetOlderThanADayAreRemoved)
{
    // Named temporaries are needed here, since only they have a prefix that leftovers can be
    // matched by.
    SafeFile::UseUnnamedFiles = false;
    const auto target = dir_.Path() / "out.txt";
    const std::string prefix = SafeFile::TemporaryPrefix(target);
    // The prefix is a hidden name built from the target's file name, so leftovers of other targets
    // do not share it.
    EXPECT_EQ(prefix, ".out.txt.morvik-");
    const auto old = dir_.Write(prefix + "abc123", "partial");
    const auto recent = dir_.Write(prefix + "def456", "maybe another save under way");
    const auto other = dir_.Write(SafeFile::TemporaryPrefix(dir_.Path() / "other.txt") + "ghi789", "not ours");
    for (const auto& file : {old, other}) {
        // Sets access and modification times to two days (2 * 86400 = 172800 seconds) in the past.
        const utimbuf twoDaysAgo{::time(nullptr) - 2 * 86400, ::time(nullptr) - 2 * 86400};
        ASSERT_EQ(::utime(file.c_str(), &twoDaysAgo), 0);
    }
    Save(target, "new");
    EXPECT_FALSE(std::filesystem::exists(old));
    // A leftover less than a day old may belong to a save still under way, so it is kept.
    EXPECT_TRUE(std::filesystem::exists(recent));
    // The other target's leftover is old enough but has a different prefix, so it is kept.
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(ReadBytes(target), "new");
}

// The type of the file decides, never the folder it is reached through: a regular file reached
// through /proc or /dev is replaced in its real folder like any other, so a save killed midway
// leaves it as it was.
struct RegularFileThrough {
    // Names the test instance and is printed by PrintTo.
    const char* name;
    // The path that leads to the real file, which is in folder.
    std::function<std::filesystem::path(const std::filesystem::path& folder, const std::filesystem::path& file)> path;
    // Where the real file lives: the test's folder, or a folder of its own elsewhere.
    std::function<std::filesystem::path(const std::filesystem::path& testFolder)> folder =
        [](const std::filesystem::path& testFolder) { return testFolder; };
};

// googletest prints the case by its name instead of the bytes of two std::function objects.
void PrintTo(const RegularFileThrough& way, std::ostream* os)
{
    *os << way.name;
}

class RegularFilesThroughSystemFolders : public ::testing::TestWithParam<RegularFileThrough> {
protected:
    void SetUp() override
    {
        // An empty folder means the way is not available on this system.
        folder_ = GetParam().folder(dir_.Path());
        // GTEST_SKIP in SetUp skips the test body as well.
        if (folder_.empty())
            GTEST_SKIP() << "no such folder on this system";
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "res.txt";
        // The temporary stream is flushed and closed at the end of this statement, so "old" is on
        // disk before the path is built.
        std::ofstream(file_, std::ios::binary) << "old";
        // Some ways create a link here, so the path is built only after the folder exists.
        path_ = GetParam().path(folder_, file_);
    }
    void TearDown() override
    {
        // A folder outside the TempDir is removed here; one inside it is left to dir_.
        if (folder_ != dir_.Path())
            std::filesystem::remove_all(folder_);
    }
    ino_t Inode() const
    {
        // The status starts zeroed, so a failed stat gives inode 0.
        struct stat status {};
        ::stat(file_.c_str(), &status);
        return status.st_ino;
    }

    TempDir dir_;
    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path path_;
};

TEST_P(RegularFilesThroughSystemFolders, AreReplacedInTheirRealFolder)
{
    const ino_t before = Inode();
    {
        SafeFile file(path_);
        // The path leads to a regular file, so it must not be written in place, even through /proc
        // or a link.
        EXPECT_FALSE(file.InPlace());
        file.Write("new and longer");
        // Before Commit the real file keeps its old bytes.
        EXPECT_EQ(ReadBytes(file_), "old");
        file.Commit();
    }
    EXPECT_EQ(ReadBytes(file_), "new and longer");
    // A new inode shows that the file was replaced by another, not overwritten.
    EXPECT_NE(Inode(), before) << "written in place";
    // The temporary file was made in the real folder and is gone after Commit.
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"res.txt"});
}

TEST_P(RegularFilesThroughSystemFolders, KeepTheirBytesWhenTheSaveIsKilled)
{
    ASSERT_NO_FATAL_FAILURE(KillASaveMidway(path_));
    EXPECT_EQ(ReadBytes(file_), "old");
    // The killed save leaves the real file and its folder as they were.
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"res.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RegularFilesThroughSystemFolders,
    ::testing::Values(
        RegularFileThrough{"ProcSelfRoot",
                           [](const auto&, const auto& file) {
                               // relative_path drops the leading slash; appending an absolute path
                               // with / would replace /proc/self/root entirely.
                               return std::filesystem::path("/proc/self/root") / file.relative_path();
                           }},
        RegularFileThrough{"ProcSelfCwd",
                           [](const auto&, const auto& file) {
                               // The file is reached through the process's current directory, by a
                               // path relative to it.
                               return std::filesystem::path("/proc/self/cwd") /
                                      std::filesystem::relative(file, std::filesystem::current_path());
                           }},
        RegularFileThrough{"DevShm", [](const auto&, const auto& file) { return file; },
                           [](const auto&) {
                               // The process id in the folder name keeps concurrent runs apart; an
                               // empty path makes SetUp skip the case.
                               return std::filesystem::is_directory("/dev/shm")
                                          ? std::filesystem::path("/dev/shm") /
                                                ("morvik_io_" + std::to_string(::getpid()))
                                          : std::filesystem::path();
                           }},
        RegularFileThrough{"LinkedFolder",
                           [](const auto& folder, const auto&) {
                               // The link is made beside the real folder, so the path to the file
                               // goes through a linked folder.
                               const auto link = folder.parent_path() / (folder.filename().string() + "-link");
                               std::error_code ignored;
                               // A link left by an earlier run is removed first; the error_code
                               // overload does not throw when there is none.
                               std::filesystem::remove(link, ignored);
                               std::filesystem::create_directory_symlink(folder, link);
                               return link / "res.txt";
                           },
                           [](const auto& testFolder) { return testFolder / "real"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeFileTest, OnlyFilesThatAreNotRegularAreSpecialTargets)
{
    const auto regular = dir_.Write("regular.txt", "x");
    const auto fifo = dir_.Path() / "out.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto linkToFifo = dir_.Path() / "fifo-link";
    std::filesystem::create_symlink(fifo, linkToFifo);
    // A regular file, a name that does not exist yet and a folder are not special targets.
    EXPECT_FALSE(SafeFile::IsSpecialTarget(regular));
    EXPECT_FALSE(SafeFile::IsSpecialTarget(dir_.Path() / "new.txt"));
    EXPECT_FALSE(SafeFile::IsSpecialTarget(dir_.Path()));
    EXPECT_TRUE(SafeFile::IsSpecialTarget(fifo));
    // A link counts by what it leads to, so a link to a FIFO is special.
    EXPECT_TRUE(SafeFile::IsSpecialTarget(linkToFifo));
    EXPECT_TRUE(SafeFile::IsSpecialTarget("/dev/null"));
}

// duringTheSave runs between Write and Commit, so a test can change the target while the save is
// open; the result is the error message or "saved".
std::string SaveError(const std::filesystem::path& path, const std::function<void()>& duringTheSave = {})
{
    try {
        SafeFile file(path);
        file.Write("new");
        if (duringTheSave)
            duringTheSave();
        file.Commit();
    } catch (const EFileError& error) {
        return error.Message();
    }
    return "saved";
}

TEST_F(SafeFileTest, ALinkThatLeadsNowhereOrInACircleIsRefusedWithItsOwnReason)
{
    const auto dangling = dir_.Path() / "dangling.txt";
    std::filesystem::create_symlink("nowhere.txt", dangling);
    // A dangling link is refused, and the message quotes the link's target as it is stored.
    EXPECT_EQ(SaveError(dangling),
              "Filen \"" + dangling.string() + "\" kunne ikke gemmes: linket peger på \"nowhere.txt\", som ikke findes.");

    const auto first = dir_.Path() / "first.txt";
    std::filesystem::create_symlink("second.txt", first);
    std::filesystem::create_symlink("first.txt", dir_.Path() / "second.txt");
    // Two links that point at each other are refused with a reason of their own.
    EXPECT_EQ(SaveError(first), "Filen \"" + first.string() + "\" kunne ikke gemmes: linkene i stien peger i ring.");

    // No file is created at the end of either link.
    EXPECT_EQ(Names(dir_.Path()), (std::vector<std::string>{"dangling.txt", "first.txt", "second.txt"}));
}

// Each swap replaces the target with a different kind of entry and names the reason expected.
struct Swap {
    const char* name;
    std::function<void(const std::filesystem::path& target)> make;
    const char* reason;
};

TEST_F(SafeFileTest, ATargetSwappedDuringTheSaveIsLeftAloneAndTheReasonSaysForWhat)
{
    const std::vector<Swap> swaps = {
        {"link", [](const auto& target) { std::filesystem::create_symlink("elsewhere.txt", target); },
         "den blev erstattet af et link, mens der blev gemt"},
        {"FIFO", [](const auto& target) { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); },
         "den blev erstattet af en FIFO, mens der blev gemt"},
        {"folder", [](const auto& target) { std::filesystem::create_directory(target); },
         "den blev erstattet af en mappe, mens der blev gemt"},
    };
    for (const Swap& swap : swaps) {
        SCOPED_TRACE(swap.name);
        const auto target = dir_.Write("result.txt", "old");
        // The target is removed and replaced after Write, before Commit.
        const std::string message = SaveError(target, [&] {
            std::filesystem::remove(target);
            swap.make(target);
        });
        // Commit must notice the swap and refuse, naming what the target became.
        EXPECT_EQ(message, "Filen \"" + target.string() + "\" kunne ikke gemmes: " + swap.reason + ".");
        struct stat status {};
        ASSERT_EQ(::lstat(target.c_str(), &status), 0);
        // The swapped entry must still be there and not have been replaced by a regular file.
        EXPECT_FALSE(S_ISREG(status.st_mode));
        // No temporary file is left behind.
        EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"result.txt"});
        // The swapped entry is removed, so the next round starts from a plain file.
        std::filesystem::remove(target);
    }
}

// A FIFO whose reader stops reading, or that nobody opens, holds a save for as long as that
// lasts; a cancel from another thread ends it within a moment.
TEST_F(SafeFileTest, ASaveThatWaitsForItsReaderCanBeCancelled)
{
    const auto fifo = dir_.Path() / "out.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const bool withReader : {true, false}) {
        SCOPED_TRACE(withReader ? "a reader that reads nothing" : "no reader");
        // With O_NONBLOCK, opening read-only returns at once even with no writer; this reader
        // never reads, so the FIFO fills up.
        const int reader = withReader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        // Without a reader, opening the FIFO for writing would wait forever, so the cancel must
        // end that wait too.
        FileSystem::CancelFlag cancel{false};
        std::thread canceller([&cancel] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            cancel = true;
        });
        int error = 0;
        try {
            SafeFile file(fifo, &cancel);
            // 4 << 20 = 4194304 bytes, far more than a FIFO holds, so the save cannot finish on
            // its own.
            file.Write(std::string(4 << 20, 'x'));
            file.Commit();
        } catch (const EFileError& failure) {
            // The cancel arrives as an EFileError whose error number is ECANCELED.
            error = failure.ErrorNumber();
        }
        // The thread is joined before cancel goes out of scope at the end of the loop body.
        canceller.join();
        EXPECT_EQ(error, ECANCELED);
        if (reader >= 0)
            ::close(reader);
        struct stat status {};
        ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
        // The cancelled save leaves the FIFO in place as a FIFO.
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
    }
}

}  // namespace
