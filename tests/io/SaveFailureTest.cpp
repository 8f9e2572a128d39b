/*
 * Tests that a result-file save whose write, fsync, close or rename fails throws EFileError for a
 * Save, with the drive-error message, and leaves the folder as it was. With an old file, its bytes
 * stay unchanged. With no old file, no file is left at all. StartFailing arms the fault for one
 * call and StopFailing disarms it. Under the shim this is done through two environment variables,
 * and otherwise through FileSystem's failure hook. TearDown always disarms and restores
 * SafeFile::UseUnnamedFiles, so no case leaks into the next. A last test shows the same save
 * succeeds when nothing is armed.
 */
#include "io/FileSystem.h"
#include "io/ResultFileWriter.h"
#include "io/SafeFile.h"

#include "tests/io/FakeTable.h"
#include "tests/io/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Each case makes one call of the save fail as a failing disk would. Built twice: with the
// failing-calls shim preloaded (see tests/shim) the system call itself fails, on Linux; without
// it the file layer's seam fails the call, on every platform.
namespace {

// One case: the call to fail, by the name the shim and StartFailing both read, and whether a
// result.txt exists before the save.
struct FailingCall {
    const char* name;
    // When true the test writes old bytes first and expects them unchanged afterwards; when false
    // it expects the folder to end empty.
    bool oldFileThere;
    // The new bytes in an unnamed file (O_TMPFILE), or under a hidden name from the start.
    bool unnamed = true;
};

#ifdef MORVIK_FAILING_CALLS_SHIM

// MORVIK_FAIL_UNDER limits the shim to files under the test folder. MORVIK_FAIL_CALL names the
// call, and a null call leaves it unset, so no call is named.
void StartFailing(const std::filesystem::path& folder, const char* call)
{
    setenv("MORVIK_FAIL_UNDER", folder.c_str(), 1);
    if (call)
        setenv("MORVIK_FAIL_CALL", call, 1);
}

// Both variables are removed so that later file work in the process runs unhindered.
void StopFailing()
{
    unsetenv("MORVIK_FAIL_CALL");
    unsetenv("MORVIK_FAIL_UNDER");
}
#else

// The call the seam fails, set by StartFailing and read by FailWithIo on every call the file layer
// makes.
FileSystem::Call failingCall;

// Returns EIO only for the chosen call and 0 for every other, so exactly one kind of call fails.
int FailWithIo(FileSystem::Call call)
{
    return call == failingCall ? EIO : 0;
}

int FailNothing(FileSystem::Call)
{
    return 0;
}

// The folder is ignored here: the hook sees calls, not paths. A null call installs FailNothing, so
// the hook is in place but fails nothing.
void StartFailing(const std::filesystem::path&, const char* call)
{
    if (!call) {
        FileSystem::SetFailureHook(FailNothing);
        return;
    }
    const std::string name = call;
    // Names map to FileSystem calls, with anything unlisted, such as "rename", becoming Replace;
    // so "fsync" fails Flush.
    failingCall = name == "write"   ? FileSystem::Call::Write
                  : name == "fsync" ? FileSystem::Call::Flush
                  : name == "close" ? FileSystem::Call::Close
                                    : FileSystem::Call::Replace;
    FileSystem::SetFailureHook(FailWithIo);
}

// A null hook removes the seam entirely, unlike FailNothing.
void StopFailing()
{
    FileSystem::SetFailureHook(nullptr);
}
#endif

// gtest prints only the call name for a failing case.
void PrintTo(const FailingCall& c, std::ostream* os)
{
    *os << c.name;
}

class SaveFailure : public ::testing::TestWithParam<FailingCall> {
protected:
    void SetUp() override
    {
#ifdef MORVIK_FAILING_CALLS_SHIM
        // Without the shim preloaded no system call would fail, so every case would report "not
        // reported"; the test refuses to run instead.
        const char* preloaded = std::getenv("LD_PRELOAD");
        ASSERT_TRUE(preloaded && std::strstr(preloaded, "failing_calls"))
            << "run through ctest, which preloads the failing-calls shim";
#endif
        // Fills 1000 data sets, with n1 (column 1) holding "1" up to "1000".
        for (int i = 1; i <= 1000; ++i) {
            const int32_t row = table_.BeginDataSet();
            table_.SetCell(1, row, std::to_string(i));
            table_.EndDataSet();
        }
    }

    // Runs even after a failed assertion, so the fault and the hidden-name setting never carry
    // into the next case.
    void TearDown() override
    {
        StopFailing();
        SafeFile::UseUnnamedFiles = true;
    }

    TempDir dir_;
    FakeTable table_;
};

TEST_P(SaveFailure, IsReportedAndLeavesTheOldFile)
{
    const auto target = dir_.Path() / "result.txt";
    // Old bytes in the result file's own layout, compared byte for byte afterwards.
    const std::string old = "\tNummer\r\n\t1\r\n";
    if (GetParam().oldFileThere)
        dir_.Write("result.txt", old);

    SafeFile::UseUnnamedFiles = GetParam().unnamed;
    StartFailing(dir_.Path(), GetParam().name);
    bool reported = false;
    // Only EFileError counts as reported; any other exception escapes and fails the test.
    try {
        WriteResultFile(target, table_);
    } catch (const EFileError& e) {
        reported = true;
        EXPECT_EQ(e.Op(), EFileError::Operation::Save);
        EXPECT_EQ(e.Message(), "Filen \"" + target.string() +
                                   "\" kunne ikke gemmes: der opstod en fejl på drevet.");
    }
    // Disarmed before the folder is listed and read back, so those checks run without the fault.
    StopFailing();
    EXPECT_TRUE(reported) << "a failing " << GetParam().name << " was not reported";

    // The listing catches anything the save left behind, such as a file under a hidden name or a
    // partly written result.txt.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
        names.push_back(entry.path().filename().string());
    if (GetParam().oldFileThere) {
        EXPECT_TRUE(ReadBytes(target) == old) << "the old file was changed";
        EXPECT_EQ(names, std::vector<std::string>{"result.txt"});
    } else {
        // With no old file, not even a partial result.txt may remain.
        EXPECT_EQ(names, std::vector<std::string>{});
    }
}

// Eleven cases. Fsync and rename are listed only with an old file present; write and close are
// also listed without one.
const auto kCalls =
    ::testing::Values(FailingCall{"write", true}, FailingCall{"fsync", true},
                      FailingCall{"close", true}, FailingCall{"rename", true},
                      FailingCall{"write", false}, FailingCall{"close", false},
                      FailingCall{"write", true, false}, FailingCall{"fsync", true, false},
                      FailingCall{"close", true, false}, FailingCall{"rename", true, false},
                      FailingCall{"close", false, false});

// Example: {"close", false, false} gives "closeNewFileHiddenName", and {"write", true} gives just
// "write".
std::string CaseName(const ::testing::TestParamInfo<FailingCall>& info)
{
    return std::string(info.param.name) + (info.param.oldFileThere ? "" : "NewFile") +
           (info.param.unnamed ? "" : "HiddenName");
}

#ifdef MORVIK_FAILING_CALLS_SHIM
// Shim and Seam prefixes keep the two builds' results apart.
INSTANTIATE_TEST_SUITE_P(Shim, SaveFailure, kCalls, CaseName);
#else
INSTANTIATE_TEST_SUITE_P(Seam, SaveFailure, kCalls, CaseName);
#endif

// The same save goes through when nothing fails, so the cases above fail for their call alone.
TEST_F(SaveFailure, SucceedsWhenNothingFails)
{
    const auto target = dir_.Path() / "result.txt";
    // A null call installs FailNothing in the seam build and only the folder variable under the
    // shim.
    StartFailing(dir_.Path(), nullptr);
    WriteResultFile(target, table_);
    // 43 bytes: the 39-byte header, then "\t\t1\t", the first row with an empty Nummer and n1 = 1.
    EXPECT_EQ(ReadBytes(target).substr(0, 43), "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n\t\t1\t");
}

}
