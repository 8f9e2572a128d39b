// Reading one very long line against reading as many bytes of ordinary lines, through the
// data-file reader alone. Each file is read in a fresh process, whose peak resident memory is
// its VmHWM. The table copies every cell text it is given and keeps the latest row, so a long
// cell costs one copy of itself, as it does in the grid's own store.

#include "bench/BenchSupport.h"
#include "core/Numbers.h"
#include "io/DataFileReader.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The process environment, handed to posix_spawn so the child inherits it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
// A decimal megabyte, so file sizes match the MB column.
constexpr long kMegabyte = 1000 * 1000;

// Keeps one row of six cells that every data set overwrites, so the reader's output costs one copy
// of the latest texts. Every row reads the same cells, and col must be below 6.
class LatestRowTable : public DataSetTable {
public:
    int32_t RowCount() const override { return rows_; }
    int32_t ColCount() const override { return 6; }
    std::string_view Cell(int32_t col, int32_t) const override { return cells_[col]; }
    void SetCell(int32_t col, int32_t, std::string_view text) override { cells_[col].assign(text); }
    // rows_ starts at 2 and next_ at 1. A data set beginning at the end adds a row, and each end
    // moves next_ on. After three data sets both are 4 and Lines gives 3.
    int32_t BeginDataSet() override
    {
        if (next_ == rows_)
            ++rows_;
        return next_;
    }
    void EndDataSet() override { ++next_; }

    std::size_t LongestCell() const
    {
        std::size_t longest = 0;
        for (const auto& cell : cells_)
            longest = std::max(longest, cell.size());
        return longest;
    }
    int32_t Lines() const { return next_ - 1; }

private:
    std::array<std::string, 6> cells_;
    int32_t rows_ = 2;
    int32_t next_ = 1;
};

// A data set whose t has all the digits: the slowest kind of long word, read to its end by
// both the word splitter and the number reading.
void WriteLongLine(const fs::path& file, long bytes)
{
    std::ofstream out(file, std::ios::binary);
    // One data set, "23 31 2.", then digits up to the full size, less one byte for the line end.
    const std::string start = "23 31 2.";
    out << start;
    std::string block(kMegabyte, '0');
    unsigned state = 12345;
    for (char& c : block) {
        // A fixed linear congruential sequence gives the same digits every run. Each digit comes
        // from the bits above the lowest 16.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>('0' + (state >> 16) % 10);
    }
    // For 50 MB, 50,000,000 - 8 - 1 = 49,999,991 digits follow the start.
    long left = bytes - static_cast<long>(start.size()) - 1;
    while (left > 0) {
        const long n = std::min<long>(left, kMegabyte);
        out.write(block.data(), n);
        left -= n;
    }
    out << '\n';
}

void WriteOrdinaryLines(const fs::path& file, long bytes)
{
    std::ofstream out(file, std::ios::binary);
    std::string block;
    // The block is whole lines of at least a megabyte, such as "10 12 2.100\n". Only whole blocks
    // are written, so the file falls short of the size by less than one block.
    for (int i = 0; block.size() < static_cast<std::size_t>(kMegabyte); ++i)
        block += std::to_string(10 + i % 200) + " " + std::to_string(12 + i % 150) + " 2." +
                 std::to_string(100 + i % 900) + "\n";
    long left = bytes;
    while (left >= static_cast<long>(block.size())) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        left -= static_cast<long>(block.size());
    }
}

int ReadInThisProcess(const char* file)
{
    SetDecimalSeparator('.');
    LatestRowTable table;
    const auto start = std::chrono::steady_clock::now();
    ReadDataFile(file, table);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Prints seconds, peak kilobytes, lines and longest cell: the four numbers ReadInFreshProcess
    // parses.
    std::printf("%.3f %ld %d %zu\n", seconds, bench::PeakResidentKilobytes(), table.Lines(), table.LongestCell());
    return 0;
}

struct Result {
    double seconds = 0;
    long peakKb = 0;
    long lines = 0;
    long longestCell = 0;
};

// Runs this program with --read and the file, its stdout going to a pipe. It exits with 2 if the
// pipe, the spawn or the child fails.
Result ReadInFreshProcess(const fs::path& self, const fs::path& file)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        std::exit(2);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // The child drops the read end. The parent closes the write end after spawning, so read sees
    // the end of the pipe once the child exits.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string selfText = self.string(), flag = "--read", fileText = file.string();
    char* argv[] = {selfText.data(), flag.data(), fileText.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0)
        std::exit(2);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Result result;
    // The child must exit with 0 and print all four numbers.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(output.c_str(), "%lf %ld %ld %ld", &result.seconds, &result.peakKb,
                    &result.lines, &result.longestCell) != 4) {
        std::fprintf(stderr, "reading %s failed\n", file.c_str());
        std::exit(2);
    }
    return result;
}

}

int main(int argc, char** argv)
{
    // Child mode: read one file here and report.
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0)
        return ReadInThisProcess(argv[2]);

    const fs::path self = fs::canonical("/proc/self/exe");
    fs::path dataDir = self.parent_path().parent_path() / "bench-data";
    std::vector<long> megabytes = {50, 100, 300};
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--data-dir") == 0)
            dataDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--largest-mb") == 0)
            megabytes = {std::atol(argv[i + 1]) / 6, std::atol(argv[i + 1]) / 3, std::atol(argv[i + 1])};
    }
    fs::create_directories(dataDir);

    std::printf("One long line against ordinary lines of the same size, read by the data-file "
                "reader; best of 3 fresh processes.\n\n");
    std::printf("%-22s %8s %10s %10s %10s %12s\n", "file", "MB", "lines", "read s", "ns/byte",
                "peak/size");
    bool met = true;
    double ordinaryNsPerByte = 0;
    double longestNsPerByte = 0;
    for (int kind = 0; kind < 2; ++kind) {
        for (const long mb : megabytes) {
            // Ordinary lines are read only at the largest size, as the per-byte baseline.
            if (kind == 0 && mb != megabytes.back())
                continue;
            const bool ordinary = kind == 0;
            const fs::path file = dataDir / ((ordinary ? "ordinary-" : "long-line-") + std::to_string(mb) + "MB.txt");
            if (ordinary)
                WriteOrdinaryLines(file, mb * kMegabyte);
            else
                WriteLongLine(file, mb * kMegabyte);
            const double size = static_cast<double>(fs::file_size(file));
            Result best;
            best.seconds = 1e9;
            for (int run = 0; run < 3; ++run) {
                const Result r = ReadInFreshProcess(self, file);
                if (r.seconds < best.seconds)
                    best = r;
            }
            // Each file is removed after its three runs to free the disk.
            fs::remove(file);
            const double nsPerByte = best.seconds * 1e9 / size;
            // Peak resident bytes over file size. A 300 MB file with a 600 MB peak gives 2.
            const double peakRatio = best.peakKb * 1024.0 / size;
            std::printf("%-22s %8ld %10ld %10.3f %10.2f %12.2f\n",
                        ordinary ? "ordinary lines" : "one line", mb, best.lines, best.seconds,
                        nsPerByte, peakRatio);
            if (ordinary) {
                ordinaryNsPerByte = nsPerByte;
            } else {
                // The t word is all of the line but "23 31 " and the line end.
                if (best.lines != 1 || best.longestCell != static_cast<long>(size) - 7)
                    met = false;
                // The peak must stay under 2.5 times the file size.
                if (peakRatio >= 2.5)
                    met = false;
                longestNsPerByte = nsPerByte;
            }
        }
    }
    // The long line may take at most twice the time per byte of ordinary lines at the largest
    // size.
    const bool linear = longestNsPerByte <= 2.0 * ordinaryNsPerByte;
    std::printf("\n%s  one line of %ld MB read in one row, peak memory under 2.5 times the file\n",
                met ? "met   " : "MISSED", megabytes.back());
    std::printf("%s  its time per byte at most twice that of ordinary lines\n",
                linear ? "met   " : "MISSED");
    return met && linear ? 0 : 1;
}
