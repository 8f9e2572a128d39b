/*
 * Tests ReadDataFile against a FakeTable in a temporary directory, where each line of a file adds
 * one row holding its first three words in columns 1 to 3 and, for a valid data set, the two
 * formatted results in columns 4 and 5. Parameterized file cases cover line ends, empty lines,
 * Ctrl-Z, NUL, a byte order mark and the choice between UTF-8 and Windows-1252 made per line.
 * Further tests cover appending, the decimal separator, reading back a result file, Danish file
 * names, files spanning several chunks, faults in mid-file and files that must be refused. The
 * fixture sets '.' as separator before and after each test, since ReadDataFile reads t with
 * whatever separator is current.
 */
#include "io/DataFileReader.h"

#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "io/ResultFileWriter.h"
#include "tests/io/FakeTable.h"
#include "tests/io/TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Columns 1 to 5 of one added row: n1, n2, t, eta_squared, f_squared.
using Added = std::array<std::string, 5>;

// Results are "%6.3f" texts, so values below 10 carry one leading blank, as in " 0.182".
const Added kValid10_10_2 = {"10", "10", "2", " 0.182", " 0.222"};
// A row that is not valid keeps its three words but leaves both result cells empty.
const Added kNotValid5_5_x = {"5", "5", "x", "", ""};
const Added kValid12_14_minus3 = {"12", "14", "-3", " 0.273", " 0.375"};
const Added kEmpty = {"", "", "", "", ""};

// The rows from row 1 on, with an empty "Nummer" cell each: the reader never writes it.
void ExpectAddedRows(const FakeTable& table, const std::vector<Added>& expected)
{
    // Rows are added from row 1 on, so n added rows leave NextRow at 1 + n. The table never has
    // fewer than two rows: an empty file gives NextRow 1 and RowCount 2.
    ASSERT_EQ(table.NextRow(), 1 + static_cast<int32_t>(expected.size()));
    ASSERT_EQ(table.RowCount(), std::max<int32_t>(2, table.NextRow()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& row = table.At(static_cast<int32_t>(i + 1));
        EXPECT_EQ(row[0], "") << "row " << i + 1;
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(row[col], expected[i][col - 1]) << "row " << i + 1 << ", column " << col;
    }
}

class DataFileReaderTest : public ::testing::Test {
protected:
    // Setting the separator on both sides keeps a test that switches to ',' from leaking into the
    // next one.
    void SetUp() override { SetDecimalSeparator('.'); }
    void TearDown() override { SetDecimalSeparator('.'); }

    TempDir dir_;
    FakeTable table_;
};

struct FileCase {
    const char* name;
    std::string bytes;
    std::vector<Added> rows;
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadFileCase : public DataFileReaderTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ReadFileCase, AddsOneRowPerLine)
{
    ReadDataFile(dir_.Write("data.txt", GetParam().bytes), table_);
    ExpectAddedRows(table_, GetParam().rows);
}

// Runs of 100, 50 and 40 blanks between and around the words still give exactly three words,
// because blanks are skipped in front of each word.
const std::string kLongLine =
    std::string(100, ' ') + "10" + std::string(50, ' ') + "10 2" + std::string(40, ' ') + "\n";

// Some cases worth tracing: "0" and "-1" fail the table rule, while "$A" and "x14" read as the
// hexadecimal whole numbers 10 and 20, giving 0.125. "1e400" fails validity on n1 0 before any
// step runs, so no fault is raised. Ctrl-Z stops the reading, but the words in front of it on its
// line are kept. NUL ends the words of its own line only. \x80 becomes the euro sign as
// Windows-1252. One stray byte anywhere in a line decodes the whole line as Windows-1252, and so
// does the overlong pair C0 AF.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadFileCase,
    ::testing::Values(
        FileCase{"ThreeLineExample", "10 10 2\n5;5;x\n12\t14\t-3\n",
                 {kValid10_10_2, kNotValid5_5_x, kValid12_14_minus3}},
        FileCase{"CrLfSameAsLf", "10 10 2\r\n5;5;x\r\n12\t14\t-3\r\n",
                 {kValid10_10_2, kNotValid5_5_x, kValid12_14_minus3}},
        FileCase{"EmptyFile", "", {}},
        FileCase{"EmptyAndBlankLines", "\n   \n10 10 2\n", {kEmpty, kEmpty, kValid10_10_2}},
        FileCase{"ExtraLineEndAddsEmptyRow", "10 10 2\n\n", {kValid10_10_2, kEmpty}},
        FileCase{"LastLineWithoutLineEnd", "10 10 2\n12\t14\t-3",
                 {kValid10_10_2, kValid12_14_minus3}},
        FileCase{"MissingWords", "10 10\n7\n", {{"10", "10", "", "", ""}, {"7", "", "", "", ""}}},
        FileCase{"WordsAfterTheThirdIgnored", "10 10 2 99 x\n", {kValid10_10_2}},
        FileCase{"TabsAndSemicolonsGiveEmptyWords", "10\t\t10\t2\n\t5\t5\t2\n5 ;5;2\n",
                 {{"10", "", "10", "", ""}, {"", "5", "5", "", ""}, {"5", "", "5", "", ""}}},
        FileCase{"TableRuleWantsAtLeastOne", "0 10 2\n10 -1 2\n$A x14 2\n",
                 {{"0", "10", "2", "", ""},
                  {"10", "-1", "2", "", ""},
                  {"$A", "x14", "2", " 0.125", " 0.143"}}},
        FileCase{"NotValidBeyondDoubleRaisesNoFault", "0 10 1e400\n",
                 {{"0", "10", "1e400", "", ""}}},
        FileCase{"CtrlZEndsTheFile", "10 10 2\n5 5\x1a 2\n12 14 -3\n",
                 {kValid10_10_2, {"5", "5", "", "", ""}}},
        FileCase{"CtrlZRightAfterLineEnd", "10 10 2\n\x1a\n\n", {kValid10_10_2}},
        FileCase{"LongLineIsOneRow", kLongLine, {kValid10_10_2}},
        FileCase{"NulEndsTheWordsOfItsLine", "10 10 2\n10 1\0 2 3\n5;5;x\n"s,
                 {kValid10_10_2, {"10", "1", "", "", ""}, kNotValid5_5_x}},
        FileCase{"Windows1252ArrivesAsUtf8", "10 10 2\xE6\n\x80 \xF8 \xE5\n",
                 {{"10", "10", "2\u00E6", "", ""}, {"\u20AC", "\u00F8", "\u00E5", "", ""}}},
        FileCase{"Utf8ArrivesUnchanged", "10 10 2\xC3\xA6\n\xE2\x82\xAC \xC3\xB8 \xC3\xA5\n",
                 {{"10", "10", "2\u00E6", "", ""}, {"\u20AC", "\u00F8", "\u00E5", "", ""}}},
        FileCase{"Utf8ByteOrderMarkSkipped", "\xEF\xBB\xBF" "10 10 2\n", {kValid10_10_2}},
        FileCase{"EncodingDecidedPerLine", "\xC3\xA6 1 2\n\xE6\n",
                 {{"\u00E6", "1", "2", "", ""}, {"\u00E6", "", "", "", ""}}},
        FileCase{"StrayByteLaterInTheLineDecidesForTheLine", "\xC3\xA6 1 2 x \xE6\n",
                 {{"\u00C3\u00A6", "1", "2", "", ""}}},
        FileCase{"ByteOrderMarkBeforeWindows1252Line", "\xEF\xBB\xBF\xE6 1 2\n",
                 {{"\u00E6", "1", "2", "", ""}}},
        FileCase{"OverlongUtf8IsWindows1252", "\xC0\xAF\n", {{"\u00C0\u00AF", "", "", "", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// 23, 31, 2.417 gives 0.101 and 0.112; these tests care about line splitting, not arithmetic.
const Added kValid23_31_2417 = {"23", "31", "2.417", " 0.101", " 0.112"};
const Added kValid12_14_19 = {"12", "14", "1.9", " 0.131", " 0.150"};

// LF, CR LF, CR CR LF and a run of CRs alone each end one line; a CR never joins two lines.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, ReadFileCase,
    ::testing::Values(
        FileCase{"LoneCarriageReturns", "23 31 2.417\r12 14 1.9\r",
                 {kValid23_31_2417, kValid12_14_19}},
        FileCase{"CrLf", "23 31 2.417\r\n12 14 1.9\r\n", {kValid23_31_2417, kValid12_14_19}},
        FileCase{"CrCrLfIsOneLineEnd", "23 31 2.417\r\r\n12 14 1.9\r\r\n",
                 {kValid23_31_2417, kValid12_14_19}},
        FileCase{"RunOfCrsIsOneLineEnd", "23 31 2.417\r\r\r12 14 1.9", {kValid23_31_2417, kValid12_14_19}},
        FileCase{"LfCrLfGivesAnEmptyLine", "23 31 2.417\n\r\n12 14 1.9\n",
                 {kValid23_31_2417, kEmpty, kValid12_14_19}},
        FileCase{"CrInsideALineSplitsIt", "1\r0 10\r 2\n",
                 {{"1", "", "", "", ""}, {"0", "10", "", "", ""}, {"2", "", "", "", ""}}},
        FileCase{"CrAfterTheLastLfAddsEmptyRow", "23 31 2.417\n\r", {kValid23_31_2417, kEmpty}},
        FileCase{"CrBeforeCtrlZ", "23 31 2.417\r\x1a\n", {kValid23_31_2417}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second read starts at the table's NextRow, after the first file's three rows, instead of
// overwriting them.
TEST_F(DataFileReaderTest, SecondFileIsAppended)
{
    const auto file = dir_.Write("data.txt", "10 10 2\n5;5;x\n12\t14\t-3\n");
    ReadDataFile(file, table_);
    ReadDataFile(file, table_);
    ExpectAddedRows(table_, {kValid10_10_2, kNotValid5_5_x, kValid12_14_minus3, kValid10_10_2,
                             kNotValid5_5_x, kValid12_14_minus3});
}

// With ',' current, "2,5" reads as t 2.5 and gives results, but "2.5" does not read, so its row
// stays without results.
TEST_F(DataFileReaderTest, ReadsTWithTheCurrentDecimalSeparator)
{
    SetDecimalSeparator(',');
    ReadDataFile(dir_.Write("data.txt", "10 12 2,5\n10 12 2.5\n"), table_);
    ExpectAddedRows(table_, {{"10", "12", "2,5", " 0.238", " 0.312"}, {"10", "12", "2.5", "", ""}});
}

// Read back, each line's first word comes out empty and the next two are the first two columns,
// "Nummer" and "n1", then "1" and "10". An empty n1 makes neither row valid.
TEST_F(DataFileReaderTest, ResultFileReadBackGivesNoValidRow)
{
    FakeTable saved;
    // BeginDataSet gives the row to fill; all six cells, including "Nummer", are set before
    // EndDataSet closes it.
    const int32_t row = saved.BeginDataSet();
    const FakeTable::Row cells = {"1", "10", "10", "2", " 0.182", " 0.222"};
    for (int col = 0; col < 6; ++col)
        saved.SetCell(col, row, cells[col]);
    saved.EndDataSet();
    const auto file = dir_.Path() / "result.txt";
    WriteResultFile(file, saved);

    ReadDataFile(file, table_);
    ExpectAddedRows(table_, {{"", "Nummer", "n1", "", ""}, {"", "1", "10", "", ""}});
}

// Names are wide on Windows and bytes elsewhere: a Danish name is opened, and named in the
// message as UTF-8.
TEST_F(DataFileReaderTest, DanishNameIsReadAndNamedInMessages)
{
    const auto file = dir_.Path() / std::filesystem::path(u8"data æøå.txt");
    std::ofstream(file, std::ios::binary) << "10 10 2\n";
    ReadDataFile(file, table_);
    ExpectAddedRows(table_, {kValid10_10_2});

    const auto missing = dir_.Path() / std::filesystem::path(u8"mangler æøå.txt");
    // u8string yields char8_t, so its bytes are copied into a std::string to compare with the
    // UTF-8 message.
    const std::u8string name = missing.u8string();
    try {
        ReadDataFile(missing, table_);
        FAIL() << "no file error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), "Filen \"" + std::string(name.begin(), name.end()) +
                                   "\" kunne ikke læses: filen findes ikke.");
    }
}

// Lines of varying length and both line ends over several chunks: every line must arrive once,
// in order, whole.
TEST_F(DataFileReaderTest, ManyLinesAcrossChunks)
{
    // Each n1 has 0 to 10 leading zeros and each t is "2." followed by 0 to 12 zeros, with 1 to 5
    // blanks and a semicolon between words. The four line ends rotate, so every kind meets every
    // chunk boundary the file happens to have.
    constexpr int kLines = 300000;
    std::string bytes;
    std::vector<std::string> n1Texts, tTexts;
    for (int i = 0; i < kLines; ++i) {
        n1Texts.push_back(std::string(i % 11, '0') + "10");
        tTexts.push_back("2." + std::string(i % 13, '0'));
        bytes += n1Texts.back() + std::string(i % 5 + 1, ' ') + "10;" + tTexts.back();
        static const char* const kLineEnds[] = {"\n", "\r\n", "\r", "\r\r\n"};
        bytes += kLineEnds[i % 4];
    }
    // More than 3 MiB of input makes the reading cross several chunks.
    ASSERT_GT(bytes.size(), 3u << 20);
    // Reserving room for all rows up front keeps 300000 row insertions cheap.
    table_.Reserve(kLines + 1);
    ReadDataFile(dir_.Write("many.txt", bytes), table_);

    ASSERT_EQ(table_.NextRow(), kLines + 1);
    // Once rows have been added, RowCount equals NextRow, as ExpectAddedRows requires when more
    // than one row exists.
    ASSERT_EQ(table_.RowCount(), kLines + 1);
    for (int i = 0; i < kLines; ++i) {
        const FakeTable::Row expected = {"", n1Texts[i], "10", tTexts[i], " 0.182", " 0.222"};
        ASSERT_EQ(table_.At(i + 1), expected) << "line " << i + 1;
    }
}

TEST_F(DataFileReaderTest, LineLongerThanAChunkIsOneRow)
{
    // 3 MiB of blanks between two words puts one line across chunk boundaries, and it must still
    // give a single valid row.
    const std::string bytes = "10" + std::string(3u << 20, ' ') + "10 2\n5;5;x\n";
    ReadDataFile(dir_.Write("long.txt", bytes), table_);
    ExpectAddedRows(table_, {kValid10_10_2, kNotValid5_5_x});
}

// A byte that is no UTF-8 late in a large file changes only its own line.
TEST_F(DataFileReaderTest, LateStrayByteChangesOnlyItsOwnLine)
{
    // The first line is UTF-8 and the last holds a lone E6. Each must be decoded on its own, even
    // though they lie chunks apart.
    std::string bytes = "\xC3\xA6 1 2\n";
    while (bytes.size() < (3u << 20))
        bytes += "10 10 2\n";
    bytes += "\xE6\n";
    ReadDataFile(dir_.Write("late.txt", bytes), table_);
    EXPECT_EQ(table_.At(1)[1], "\u00E6");
    EXPECT_EQ(table_.At(2)[4], " 0.182");
    // RowCount() - 1 is the last added row, here the line holding E6.
    EXPECT_EQ(table_.At(table_.RowCount() - 1)[1], "\u00E6");
}

TEST_F(DataFileReaderTest, LargeUtf8FileStaysUtf8)
{
    std::string bytes = "\xC3\xA6 1 2\n";
    while (bytes.size() < (3u << 20))
        bytes += "10 10 2\n";
    bytes += "\xC3\xB8\n";
    ReadDataFile(dir_.Write("utf8.txt", bytes), table_);
    EXPECT_EQ(table_.At(1)[1], "\u00E6");
    EXPECT_EQ(table_.At(table_.RowCount() - 1)[1], "\u00F8");
}

// Is<E> is passed as a plain function pointer in FaultCase, which lets each case name the
// exception type it expects.
template <class E>
bool Is(const std::exception& e)
{
    return dynamic_cast<const E*>(&e) != nullptr;
}

struct FaultCase {
    const char* name;
    const char* secondLine;
    bool (*isExpectedFault)(const std::exception&);
    // The cells the faulting row is expected to hold once the fault has stopped the reading.
    Added faultingRow;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class FaultInTheMiddle : public DataFileReaderTest, public ::testing::WithParamInterface<FaultCase> {};

#ifdef __linux__
// Counts the entries of /proc/self/fd. The iterator's own descriptor is counted on both calls, so
// the two counts still compare.
std::size_t OpenDescriptors()
{
    return static_cast<std::size_t>(std::distance(
        std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}
#endif

// The fault leaves the earlier rows complete, the faulting row as far as it got, the next row
// on it, the rest of the file unread and the file closed.
TEST_P(FaultInTheMiddle, EndsTheReadingAtTheFaultingLine)
{
    // Only the middle line faults; "12 14 -3" after it must never reach the table.
    const auto file =
        dir_.Write("data.txt", std::string("10 10 2\n") + GetParam().secondLine + "\n12 14 -3\n");
#ifdef __linux__
    const std::size_t descriptorsBefore = OpenDescriptors();
#endif
    try {
        ReadDataFile(file, table_);
        FAIL() << "no fault";
    } catch (const std::exception& e) {
        EXPECT_TRUE(GetParam().isExpectedFault(e)) << e.what();
    }
    // NextRow stays on the faulting row 2, yet RowCount 3 shows that row was created and partly
    // filled.
    EXPECT_EQ(table_.NextRow(), 2);
    EXPECT_EQ(table_.RowCount(), 3);
    EXPECT_EQ(table_.At(1), (FakeTable::Row{"", "10", "10", "2", " 0.182", " 0.222"}));
    const Added& row = GetParam().faultingRow;
    EXPECT_EQ(table_.At(2), (FakeTable::Row{"", row[0], row[1], row[2], row[3], row[4]}));
#ifdef __linux__
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
#endif
}

// "1 1 2" writes eta_squared 1.000 and then faults computing f_squared. "1 1 1e-10" faults before
// any result. "1e400" overflows here because both n are valid, unlike the n1 0 file case above.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultInTheMiddle,
    ::testing::Values(
        FaultCase{"EtaSquaredOneThenDivisionByZero", "1 1 2", Is<EZeroDivide>,
                  {"1", "1", "2", " 1.000", ""}},
        FaultCase{"InvalidOperation", "1 1 0", Is<EInvalidOp>, {"1", "1", "0", "", ""}},
        FaultCase{"DivisionByZeroBeforeAnyResult", "1 1 1e-10", Is<EZeroDivide>,
                  {"1", "1", "1e-10", "", ""}},
        FaultCase{"Overflow", "10 10 1e400", Is<EOverflow>, {"10", "10", "1e400", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Kind { Missing, Directory, LinkToEndlessDevice, PipeWithoutWriter, Socket };

struct UnreadableCase {
    const char* name;
    Kind kind;
    const char* reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnreadableFile : public DataFileReaderTest,
                       public ::testing::WithParamInterface<UnreadableCase> {};

// Missing creates nothing. Each of the other kinds leaves something at path that is not a regular
// file.
void Make(Kind kind, const std::filesystem::path& path)
{
    switch (kind) {
    case Kind::Missing:
        break;
    case Kind::Directory:
        std::filesystem::create_directory(path);
        break;
#ifndef _WIN32
    case Kind::LinkToEndlessDevice:
        // /dev/zero never ends, so reading through the link would never finish.
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case Kind::PipeWithoutWriter:
        // Opening a FIFO that has no writer would block the reader.
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case Kind::Socket: {
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // strcpy below needs the path and its NUL to fit in sun_path.
        ASSERT_LT(path.string().size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Closing the socket leaves its file at path, which is all the test needs.
        close(s);
        break;
    }
#else
    // On Windows only Missing and Directory can be made; any other kind fails the test.
    default:
        FAIL() << "no such file on this platform";
#endif
    }
}

// Also the ones that would block or never end: the reading must refuse them at once.
TEST_P(UnreadableFile, ThrowsFileErrorAndChangesNothing)
{
    const auto path = dir_.Path() / "data.txt";
    Make(GetParam().kind, path);
    try {
        ReadDataFile(path, table_);
        FAIL() << "no file error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Op(), EFileError::Operation::Read);
        EXPECT_EQ(e.FileName(), path.string());
        EXPECT_EQ(e.Reason(), GetParam().reason);
        EXPECT_EQ(e.Message(), "Filen \"" + path.string() + "\" kunne ikke læses: " +
                                   GetParam().reason + ".");
    }
    // Nothing was added and row 1 is still an empty row.
    ExpectAddedRows(table_, {});
    EXPECT_EQ(table_.At(1), FakeTable::Row{});
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    ::testing::Values(UnreadableCase{"Missing", Kind::Missing, "filen findes ikke"},
                      UnreadableCase{"Directory", Kind::Directory, "det er en mappe"}),
    [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
INSTANTIATE_TEST_SUITE_P(
    SpecialFiles, UnreadableFile,
    ::testing::Values(
        UnreadableCase{"LinkToEndlessDevice", Kind::LinkToEndlessDevice, "det er ikke en almindelig fil"},
        UnreadableCase{"PipeWithoutWriter", Kind::PipeWithoutWriter, "det er ikke en almindelig fil"},
        UnreadableCase{"Socket", Kind::Socket, "det er ikke en almindelig fil"}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

}
