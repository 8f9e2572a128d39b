// `build/bench/batch_bench`: batch mode on large data files against the awk one-liner that
// computes the same two numbers, each in a fresh process, in the same run; then the peak
// memory of batch mode on a file of 10,000,000 lines (--memory-lines), plain and with every
// measure and its bounds, which streaming keeps from growing with the file.
#include "bench/BenchSupport.h"
#include "bench/DataGenerator.h"
#include "tests/support/BuildPaths.h"


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace bench;

std::vector<long> ParseSizes(const char* text)
{
    std::vector<long> sizes;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        sizes.push_back(std::stol(item));
    return sizes;
}

struct Figures {
    long lines = 0;
    ChildRun batch;
    ChildRun awk;
};

// Every column batch mode can add.
const std::vector<std::string> kEveryMeasure = {"--ci", "95", "--measures", "p,d,g,r,omega2,epsilon2"};

}

int main(int argc, char** argv)
{
    std::vector<long> sizes = {10000, 100000, 1000000};
    long memoryLines = 10000000;
    int repeats = 3;
    const fs::path program = buildpaths::program;
    fs::path dataDir = fs::path(buildpaths::program).parent_path() / "bench-data";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--sizes") == 0)
            sizes = ParseSizes(argv[i + 1]);
        else if (std::strcmp(argv[i], "--repeat") == 0)
            repeats = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--data-dir") == 0)
            dataDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--memory-lines") == 0)
            memoryLines = std::atol(argv[i + 1]);
    }
    fs::create_directories(dataDir);
    std::printf("Data files in %s; best of %d runs each, every run a fresh process.\n", dataDir.c_str(),
                repeats);

    std::vector<Figures> all;
    for (const long lines : sizes) {
        const fs::path data = dataDir / ("data-" + std::to_string(lines) + ".txt");
        WriteBenchDataFile(data, lines);
        const fs::path result = dataDir / ("batch-" + std::to_string(lines) + ".txt");
        const fs::path awkResult = dataDir / ("awk-" + std::to_string(lines) + ".txt");
        Figures figures;
        figures.lines = lines;
        // Turn about, so that neither gets the warmer cache.
        for (int run = 0; run < repeats; ++run) {
            const ChildRun batch = Run({program.string(), "--batch", data.string(), "-o", result.string()}, "/dev/null");
            const ChildRun awk = Run({"/usr/bin/awk", AwkProgram, data.string()}, awkResult);
            if (!Written(batch) || awk.status != 0) {
                std::fprintf(stderr, "a run on %ld lines failed (batch %d, awk %d)\n", lines, batch.status,
                             awk.status);
                return 2;
            }
            if (run == 0 || batch.seconds < figures.batch.seconds)
                figures.batch.seconds = batch.seconds;
            if (run == 0 || awk.seconds < figures.awk.seconds)
                figures.awk.seconds = awk.seconds;
            figures.batch.peakKb = std::max(figures.batch.peakKb, batch.peakKb);
        }
        all.push_back(figures);
        std::printf("%ld lines measured\n", lines);
        std::fflush(stdout);
    }

    std::printf("\n%10s %9s %9s %9s %9s %9s\n", "lines", "batch s", "ns/line", "awk s", "ratio", "peak MB");
    for (const Figures& f : all)
        std::printf("%10ld %9.3f %9.0f %9.3f %9.2f %9.1f\n", f.lines, f.batch.seconds,
                    f.batch.seconds / f.lines * 1e9, f.awk.seconds, f.batch.seconds / f.awk.seconds,
                    f.batch.peakKb / 1024.0);

    // Smaller files show the cost of starting: loading the Qt libraries takes some 50 ms of
    // processor time, which awk does not pay, so only the largest file has the targets.
    const Figures& large = all.back();
    bool met = true;
    std::printf("\nTargets at %ld lines:\n", large.lines);
    met &= Check(large.batch.seconds <= large.awk.seconds, "batch/awk at most 1.0");
    met &= Check(large.batch.peakKb < 200 * 1024, "peak resident memory under 200 MB");

    // One run each: the peak does not depend on the machine's load, only the time does. The
    // data file is removed again, it is large.
    if (memoryLines > 0) {
        const fs::path data = dataDir / ("data-" + std::to_string(memoryLines) + ".txt");
        const fs::path result = dataDir / "batch-memory.txt";
        WriteBenchDataFile(data, memoryLines);
        const std::vector<std::string> plainArgs = {program.string(), "--batch", data.string(), "-o", result.string()};
        std::vector<std::string> everyArgs = plainArgs;
        everyArgs.insert(everyArgs.end(), kEveryMeasure.begin(), kEveryMeasure.end());
        const ChildRun plain = Run(plainArgs, "/dev/null");
        const ChildRun every = Run(everyArgs, "/dev/null");
        fs::remove(data);
        fs::remove(result);
        if (!Written(plain) || !Written(every)) {
            std::fprintf(stderr, "a run on %ld lines failed (plain %d, every measure %d)\n", memoryLines, plain.status,
                         every.status);
            return 2;
        }
        std::printf("\nPeak memory of batch mode at %ld lines:\n", memoryLines);
        std::printf("%-42s %9.1f MB %9.1f s\n", "plain", plain.peakKb / 1024.0, plain.seconds);
        std::printf("%-42s %9.1f MB %9.1f s\n", "--ci 95 --measures p,d,g,r,omega2,epsilon2", every.peakKb / 1024.0,
                    every.seconds);
        met &= Check(plain.peakKb < 300 * 1024, "plain: peak resident memory under 300 MB");
        met &= Check(every.peakKb < 300 * 1024, "every measure: peak resident memory under 300 MB");
    }
    return met ? 0 : 1;
}
