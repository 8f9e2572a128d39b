#include "io/ResultFileWriter.h"
#include "io/SafeFile.h"

#include "tests/io/FakeTable.h"
#include "tests/io/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Runs with the failing-calls shim preloaded (see tests/shim): each case makes one system call
// of the save fail for real, as a failing disk would.
namespace {

struct FailingCall {
    const char* name;
    bool oldFileThere;
    // The new bytes in an unnamed file (O_TMPFILE), or under a hidden name from the start.
    bool unnamed = true;
};

void PrintTo(const FailingCall& c, std::ostream* os)
{
    *os << c.name;
}

class SaveFailure : public ::testing::TestWithParam<FailingCall> {
protected:
    void SetUp() override
    {
        const char* preloaded = std::getenv("LD_PRELOAD");
        ASSERT_TRUE(preloaded && std::strstr(preloaded, "failing_calls"))
            << "run through ctest, which preloads the failing-calls shim";
        for (int i = 1; i <= 1000; ++i) {
            const int32_t row = table_.BeginDataSet();
            table_.SetCell(1, row, std::to_string(i));
            table_.EndDataSet();
        }
    }

    void TearDown() override
    {
        unsetenv("MORVIK_FAIL_CALL");
        unsetenv("MORVIK_FAIL_UNDER");
        SafeFile::UseUnnamedFiles = true;
    }

    TempDir dir_;
    FakeTable table_;
};

TEST_P(SaveFailure, IsReportedAndLeavesTheOldFile)
{
    const auto target = dir_.Path() / "result.txt";
    const std::string old = "\tNummer\r\n\t1\r\n";
    if (GetParam().oldFileThere)
        dir_.Write("result.txt", old);

    SafeFile::UseUnnamedFiles = GetParam().unnamed;
    setenv("MORVIK_FAIL_UNDER", dir_.Path().c_str(), 1);
    setenv("MORVIK_FAIL_CALL", GetParam().name, 1);
    bool reported = false;
    try {
        WriteResultFile(target, table_);
    } catch (const EFileError& e) {
        reported = true;
        EXPECT_EQ(e.Op(), EFileError::Operation::Save);
        EXPECT_EQ(e.Message(), "Filen \"" + target.string() +
                                   "\" kunne ikke gemmes: der opstod en fejl på drevet.");
    }
    unsetenv("MORVIK_FAIL_CALL");
    EXPECT_TRUE(reported) << "a failing " << GetParam().name << " was not reported";

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
        names.push_back(entry.path().filename().string());
    if (GetParam().oldFileThere) {
        EXPECT_TRUE(ReadBytes(target) == old) << "the old file was changed";
        EXPECT_EQ(names, std::vector<std::string>{"result.txt"});
    } else {
        EXPECT_EQ(names, std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SaveFailure,
    ::testing::Values(FailingCall{"write", true}, FailingCall{"fsync", true},
                      FailingCall{"close", true}, FailingCall{"rename", true},
                      FailingCall{"write", false}, FailingCall{"close", false},
                      FailingCall{"write", true, false}, FailingCall{"fsync", true, false},
                      FailingCall{"close", true, false}, FailingCall{"rename", true, false},
                      FailingCall{"close", false, false}),
    [](const auto& info) {
        return std::string(info.param.name) + (info.param.oldFileThere ? "" : "NewFile") +
               (info.param.unnamed ? "" : "HiddenName");
    });

// The same save goes through when nothing fails, so the cases above fail for their call alone.
TEST_F(SaveFailure, SucceedsWhenNothingFails)
{
    const auto target = dir_.Path() / "result.txt";
    setenv("MORVIK_FAIL_UNDER", dir_.Path().c_str(), 1);
    WriteResultFile(target, table_);
    EXPECT_EQ(ReadBytes(target).substr(0, 43), "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n\t\t1\t");
}

}
