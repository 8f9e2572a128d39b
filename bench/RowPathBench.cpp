// The row path alone: ReadDataSet and both steps of ComputeEffectSizes over the lines of the
// bench's million-line data file, split into words beforehand. Thread processor time, so that
// other work on the machine counts as little as it can; the best of several rounds counts.

#include "bench/DataGenerator.h"
#include "core/EffectSizes.h"
#include "core/Getword.h"
#include "core/Numbers.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Line {
    std::string n1, n2, t;
};

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The first three words of every line, as the data-file reader cuts them: CR bytes dropped.
std::vector<Line> ReadWords(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<Line> lines;
    std::string text;
    while (std::getline(file, text)) {
        std::vector<char> buffer;
        std::copy_if(text.begin(), text.end(), std::back_inserter(buffer), [](char c) { return c != '\r'; });
        buffer.push_back('\0');
        char* cursor = buffer.data();
        Line line;
        std::string* words[] = {&line.n1, &line.n2, &line.t};
        for (std::string* word : words) {
            const char* found = getword(&cursor);
            if (!found)
                break;
            *word = found;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "morvik-row-path-bench.txt";
    WriteBenchDataFile(path, count);
    const std::vector<Line> lines = ReadWords(path);
    std::filesystem::remove(path);

    double best = 1e300;
    double checksum = 0;
    long computed = 0;
    for (int round = 0; round < rounds; ++round) {
        double sum = 0;
        long rows = 0;
        const double start = ThreadSeconds();
        for (const Line& line : lines) {
            const DataSetNumbers numbers = ReadDataSet(line.n1, line.n2, line.t, '.');
            if (!ValidByTableRule(numbers))
                continue;
            const double eta = ComputeEffectSizes::EtaSquaredStep(numbers.n1, numbers.n2, numbers.t);
            sum += eta + ComputeEffectSizes::FSquaredStep(eta);
            ++rows;
        }
        best = std::min(best, ThreadSeconds() - start);
        checksum = sum;
        computed = rows;
    }

    const double perLine = best / static_cast<double>(lines.size()) * 1e9;
    std::printf("row path: %zu lines (%ld computed), best of %d: %.3f s, %.1f ns a line (checksum %.17g)\n",
                lines.size(), computed, rounds, best, perLine, checksum);
    constexpr double TargetNanoseconds = 100;
    if (perLine > TargetNanoseconds) {
        std::printf("row path: above the target of %.0f ns a line\n", TargetNanoseconds);
        return 1;
    }
    return 0;
}
