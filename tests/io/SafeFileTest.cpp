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
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void Save(const std::filesystem::path& path, const std::string& bytes)
{
    SafeFile file(path);
    file.Write(bytes);
    file.Commit();
}

// Reads a FIFO to its end on a thread of its own, as the program at the other end would.
class FifoReader {
public:
    explicit FifoReader(const std::filesystem::path& fifo)
        : thread_([this, fifo] {
              const int fd = ::open(fifo.c_str(), O_RDONLY);
              char buffer[4096];
              ssize_t got = 0;
              while (fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0)
                  received_.append(buffer, static_cast<std::size_t>(got));
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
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
    void TearDown() override { SafeFile::UseUnnamedFiles = true; }
    TempDir dir_;
};

TEST_F(SafeFileTest, AFifoWithAReaderIsWrittenInPlaceAndStaysAFifo)
{
    const auto fifo = dir_.Path() / "out.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo);
    Save(fifo, "\tNummer\r\n");
    EXPECT_EQ(reader.Received(), "\tNummer\r\n");
    struct stat status {};
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"out.fifo"});
}

TEST_F(SafeFileTest, ALinkToAFifoStaysALinkToTheFifo)
{
    const auto fifo = dir_.Path() / "out.fifo";
    const auto link = dir_.Path() / "link.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, link);
    FifoReader reader(fifo);
    Save(link, "bytes");
    EXPECT_EQ(reader.Received(), "bytes");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    struct stat status {};
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(Names(dir_.Path()), (std::vector<std::string>{"link.txt", "out.fifo"}));
}

TEST_F(SafeFileTest, DevNullTakesTheBytesAndStaysADevice)
{
    SafeFile file("/dev/null");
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
    const std::string path = "/dev/fd/" + std::to_string(ends[1]);
    Save(path, "through the pipe");
    ::close(ends[1]);
    char buffer[64] = {};
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    ::close(ends[0]);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "through the pipe");
}

TEST_F(SafeFileTest, AWriteErrorInPlaceIsReported)
{
    // /dev/full answers every write with ENOSPC.
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    try {
        Save("/dev/full", std::string(1 << 16, 'x'));
        FAIL() << "the failed write was not reported";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "Filen \"/dev/full\" kunne ikke gemmes: der er ikke plads på disken.");
    }
}

TEST_F(SafeFileTest, AReaderThatLeavesIsReportedAndDoesNotEndTheProgram)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const std::string path = "/dev/fd/" + std::to_string(ends[1]);
    EXPECT_THROW(Save(path, "nobody reads this"), EFileError);
    ::close(ends[1]);
}

TEST_F(SafeFileTest, AFolderStaysAnError)
{
    EXPECT_THROW(Save(dir_.Path(), "x"), EFileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.Path()));
}

TEST_F(SafeFileTest, ARegularFileIsReplacedWholeOnlyAtCommit)
{
    for (const bool unnamed : {true, false}) {
        SafeFile::UseUnnamedFiles = unnamed;
        const auto target = dir_.Write("result.txt", "old");
        {
            SafeFile file(target);
            file.Write("new and longer");
            EXPECT_EQ(ReadBytes(target), "old") << "unnamed " << unnamed;
            file.Commit();
        }
        EXPECT_EQ(ReadBytes(target), "new and longer");
        EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"result.txt"});
        {
            // Without a commit nothing changes and nothing stays behind.
            SafeFile file(target);
            file.Write("lost");
        }
        EXPECT_EQ(ReadBytes(target), "new and longer");
        EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"result.txt"});
    }
}

TEST_F(SafeFileTest, ASaveKilledMidwayLeavesNothingVisible)
{
    const auto target = dir_.Write("out.txt", "old");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SafeFile file(target);
        file.Write(std::string(1 << 20, 'x'));
        (void)::write(ready[1], "w", 1);
        ::pause();
        ::_exit(0);
    }
    char written = 0;
    ASSERT_EQ(::read(ready[0], &written, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(ReadBytes(target), "old");
}

TEST_F(SafeFileTest, HiddenLeftoversOfTheSameTargetOlderThanADayAreRemoved)
{
    SafeFile::UseUnnamedFiles = false;
    const auto target = dir_.Path() / "out.txt";
    const std::string prefix = SafeFile::TemporaryPrefix(target);
    EXPECT_EQ(prefix, ".out.txt.morvik-");
    const auto old = dir_.Write(prefix + "abc123", "partial");
    const auto recent = dir_.Write(prefix + "def456", "maybe another save under way");
    const auto other = dir_.Write(SafeFile::TemporaryPrefix(dir_.Path() / "other.txt") + "ghi789", "not ours");
    for (const auto& file : {old, other}) {
        const utimbuf twoDaysAgo{::time(nullptr) - 2 * 86400, ::time(nullptr) - 2 * 86400};
        ASSERT_EQ(::utime(file.c_str(), &twoDaysAgo), 0);
    }
    Save(target, "new");
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(recent));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(ReadBytes(target), "new");
}

}  // namespace
