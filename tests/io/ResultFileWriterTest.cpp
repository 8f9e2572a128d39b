/*
 * Tests WriteResultFile, which writes a DataSetTable as tab-separated lines. Each line starts with
 * a tab and ends in CR LF, and cells go out exactly as they stand. FakeTable supplies the table
 * and TempDir a fresh folder for each test. Further tests replace old files, keep a Danish name
 * and write a table of several megabytes. On Unix they also keep permissions, follow a link to its
 * file, and survive a failed write. The remaining tests check the EFileError thrown when a save
 * fails: its operation, its file name, the start of its message and, on Linux, its reason.
 */
#include "io/ResultFileWriter.h"

#include "tests/io/FakeTable.h"
#include "tests/io/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef __unix__
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// The header row of FakeTable as written: every cell is preceded by a tab, and the line ends in CR
// LF.
const std::string kHeaderLine = "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n";

// Uses the order the writer's tables use. BeginDataSet gives the row and adds one only when the
// next row is past the end, SetCell fills it, and EndDataSet moves on. A fresh FakeTable already
// has an empty row 1, so the first AddRow fills it and the second appends row 2.
void AddRow(FakeTable& table, const FakeTable::Row& cells)
{
    const int32_t row = table.BeginDataSet();
    for (int col = 0; col < 6; ++col)
        table.SetCell(col, row, cells[col]);
    table.EndDataSet();
}

// Each test gets its own empty folder and a table in its starting state.
class ResultFileWriterTest : public ::testing::Test {
protected:
    std::filesystem::path Target() const { return dir_.Path() / "result.txt"; }

    TempDir dir_;
    FakeTable table_;
};

TEST_F(ResultFileWriterTest, FreshTableGivesHeaderAndSixTabs)
{
    WriteResultFile(Target(), table_);
    // The untouched row 1 has six empty cells, so the second line is six tabs and CR LF.
    EXPECT_EQ(ReadBytes(Target()), kHeaderLine + "\t\t\t\t\t\t\r\n");
}

struct RowCase {
    const char* name;
    FakeTable::Row cells;
    const char* line;
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the fixture with a parameter, so each row case writes into a fresh folder.
class WriteRow : public ResultFileWriterTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(WriteRow, CellsAsTheyStand)
{
    AddRow(table_, GetParam().cells);
    WriteResultFile(Target(), table_);
    EXPECT_EQ(ReadBytes(Target()), kHeaderLine + GetParam().line);
}

// The cases show that cells are not parsed or reformatted. Empty cells stay empty, the invalid t
// "x" stays as typed, %s and %d are not used as format text, and "2,5" and the UTF-8 letter keep
// their bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, WriteRow,
    ::testing::Values(
        RowCase{"FromTheDialog", {"1", "10", "10", "2", " 0.182", " 0.222"},
                "\t1\t10\t10\t2\t 0.182\t 0.222\r\n"},
        RowCase{"FromAFile", {"", "10", "10", "2", " 0.182", " 0.222"},
                "\t\t10\t10\t2\t 0.182\t 0.222\r\n"},
        RowCase{"NotValid", {"", "5", "5", "x", "", ""}, "\t\t5\t5\tx\t\t\r\n"},
        RowCase{"PercentSignIsJustACharacter", {"", "%s", "%d", "2%", "", ""},
                "\t\t%s\t%d\t2%\t\t\r\n"},
        RowCase{"Utf8Unchanged", {"", "\u00E6", "10", "2,5", "", ""},
                "\t\t\u00E6\t10\t2,5\t\t\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultFileWriterTest, ReplacesAnExistingFileWhole)
{
    // The old file is 10000 bytes, far longer than the new one, so any leftover tail would show in
    // the bytes read back.
    dir_.Write("result.txt", std::string(10000, 'o'));
    WriteResultFile(Target(), table_);
    EXPECT_EQ(ReadBytes(Target()), kHeaderLine + "\t\t\t\t\t\t\r\n");
}

// Names are wide on Windows and bytes elsewhere; a Danish name reaches the disk unchanged.
TEST_F(ResultFileWriterTest, DanishNameIsSavedAsItStands)
{
    AddRow(table_, {"1", "10", "10", "2", " 0.182", " 0.222"});
    // The u8 literal gives the same UTF-8 name on every platform, whatever the native path
    // encoding.
    const auto target = dir_.Path() / std::filesystem::path(u8"resultat æøå.txt");
    WriteResultFile(target, table_);
    // A second save replaces the file the first save made under the same non-ASCII name.
    WriteResultFile(target, table_);
    EXPECT_EQ(ReadBytes(target), kHeaderLine + "\t1\t10\t10\t2\t 0.182\t 0.222\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
        // u8string returns the name as UTF-8 on every platform, so it can be compared byte for
        // byte with the literal.
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // Only one entry may exist, so neither save may leave a temporary file or a second,
    // differently encoded name.
    EXPECT_EQ(names, std::vector<std::string>{"resultat æøå.txt"});
}

// More than one write's worth, so the output crosses its own chunk boundaries.
TEST_F(ResultFileWriterTest, LargeTableWrittenWhole)
{
    std::string expected = kHeaderLine;
    // With 100000 rows, the smallest row line is 22 bytes, so the file is well over 2 MiB.
    for (int i = 1; i <= 100000; ++i) {
        const std::string n = std::to_string(i);
        AddRow(table_, {n, "10", n, "2.5", " 0.182", ""});
        expected += "\t" + n + "\t10\t" + n + "\t2.5\t 0.182\t\r\n";
    }
    // 2u << 20 is 2097152 bytes; the assertion keeps the test meaningful if the row text is ever
    // shortened.
    ASSERT_GT(expected.size(), 2u << 20);
    WriteResultFile(Target(), table_);
    EXPECT_EQ(ReadBytes(Target()), expected);
}

#ifdef __unix__
TEST_F(ResultFileWriterTest, KeepsTheOldFilesPermissions)
{
    dir_.Write("result.txt", "old");
    // Mode 0604 is deliberately unusual, so a file created with default permissions would not
    // match it.
    std::filesystem::permissions(Target(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write |
                                               std::filesystem::perms::others_read);
    WriteResultFile(Target(), table_);
    // The replacement must carry the same mode as the file it replaced.
    EXPECT_EQ(std::filesystem::status(Target()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::others_read);
}

TEST_F(ResultFileWriterTest, SavingOntoALinkReplacesTheFileItPointsTo)
{
    const auto real = dir_.Write("real.txt", "old");
    // Target() is now a link to real.txt.
    std::filesystem::create_symlink(real, Target());
    WriteResultFile(Target(), table_);
    // The link itself must survive, with the new bytes landing in the file it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(Target()));
    EXPECT_EQ(ReadBytes(real), kHeaderLine + "\t\t\t\t\t\t\r\n");
}
#endif

// The reason, for the checks that hold on every platform.
std::string ExpectSaveError(const std::filesystem::path& path, const DataSetTable& table,
                            const std::string& linuxReason)
{
    // ADD_FAILURE is used instead of FAIL, because FAIL returns from the function and cannot be
    // used in one that returns a string.
    try {
        WriteResultFile(path, table);
        ADD_FAILURE() << "no file error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Op(), EFileError::Operation::Save);
        EXPECT_EQ(e.FileName(), path.string());
        // The message must begin with the fixed wording around the quoted path; only the part
        // after it varies with the reason.
        const std::string start = "Filen \"" + path.string() + "\" kunne ikke gemmes: ";
        EXPECT_EQ(e.Message().substr(0, start.size()), start);
#ifdef __linux__
        // The reason text is compared only on Linux; elsewhere callers check the returned reason
        // where it must match on every platform.
        EXPECT_EQ(e.Reason(), linuxReason);
#else
        (void)linuxReason;
#endif
        // Returns the reason so callers can check it; when no error was thrown, an empty string is
        // returned after the failure is recorded.
        return e.Reason();
    }
    return {};
}

// Tests run as root, for whom permissions do not fail; these fail for everyone.
TEST_F(ResultFileWriterTest, ParentThatIsAFileCannotHoldTheResult)
{
    const auto parent = dir_.Write("plain.txt", "old");
    // The parent is a plain file, so no file can be created beneath it, whoever runs the test.
    ExpectSaveError(parent / "result.txt", table_, "en del af stien er ikke en mappe");
    // The plain file that stood in the way keeps its bytes.
    EXPECT_EQ(ReadBytes(parent), "old");
}

TEST_F(ResultFileWriterTest, MissingFolder)
{
    ExpectSaveError(dir_.Path() / "missing" / "result.txt", table_, "mappen findes ikke");
    // The save must not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "missing"));
}

TEST_F(ResultFileWriterTest, DirectoryIsNotReplaced)
{
    std::filesystem::create_directory(Target());
    dir_.Write("result.txt/inside.txt", "kept");
    // This reason is checked through the return value, so it must match on every platform, not
    // only Linux.
    EXPECT_EQ(ExpectSaveError(Target(), table_, "det er en mappe"), "det er en mappe");
    // The folder and its contents are untouched.
    EXPECT_EQ(ReadBytes(Target() / "inside.txt"), "kept");
}

#ifdef __unix__
// A file-size limit makes the write itself fail, for root too; the old file must survive and
// no half-written copy may be left beside it.
TEST_F(ResultFileWriterTest, FailedWriteKeepsTheOldFile)
{
    // Every row line is at least 26 bytes, so 20000 rows give over 500000 bytes, far beyond the 64
    // KiB limit.
    for (int i = 1; i <= 20000; ++i)
        AddRow(table_, {std::to_string(i), "10", "10", "2", " 0.182", " 0.222"});
    const std::string old = "\tNummer\r\n\t1\r\n";
    dir_.Write("result.txt", old);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 64 * 1024 = 65536 bytes; the new file crosses this while it is being written.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // ExpectSaveError records failures without returning early, so the limit and the handler are
    // always restored below.
    ExpectSaveError(Target(), table_, "filen er for stor");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    // The old 14-byte file is still there unchanged.
    EXPECT_EQ(ReadBytes(Target()), old);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
        names.push_back(entry.path().filename().string());
    // No partial copy may remain beside the target.
    EXPECT_EQ(names, std::vector<std::string>{"result.txt"});
}
#endif

}
