/*
 * Drives the benchmark. For each size it writes a data file and starts this same executable with
 * --child, repeating the run in fresh processes. It keeps the lowest times and the highest peak
 * memory across runs. It then times awk on the same file as a yardstick. Finally it prints a table
 * and checks the targets. The exit status is 0 when all targets are met, 1 when one is missed and
 * 2 when a measurement or awk fails.
 */
#include "bench/BenchSupport.h"
#include "bench/DataGenerator.h"
#include "bench/WindowRun.h"

#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace bench;

// The figures for one file size, merged over its runs; lines doubles as a check that the child
// read the whole file.
struct Figures {
    long lines = 0;
    double load = 0;  // seconds, best of the runs
    double save = 0;
    long peakKb = 0;  // the highest of the runs
    double addUs = 0;  // median of one run, best of the runs
    double addPaintUs = 0;
    double awk = 0;
};

// Runs argv, stdout into output when it is given, else to /dev/null, and stderr into the
// file errorLog when that is given; the exit status.
int Run(const std::vector<std::string>& args, std::string* output, const fs::path* errorLog = nullptr,
        char** env = environ)
{
    // The pointers point into args, which outlives the spawn; posix_spawn needs a null-terminated
    // array.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (output) {
        if (pipe(pipeEnds) != 0)
            return -1;
        // In the child, stdout becomes the pipe's write end, and the read end is closed so that
        // only the parent holds it.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (errorLog)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog->c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // argv[0] must be a full path: posix_spawn does not search PATH.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        // The parent closes its copy of the write end so that read sees end of file once the child
        // exits.
        close(pipeEnds[1]);
        char buffer[4096];
        ssize_t got = 0;
        // The pipe is drained before waitpid, so a child with much output cannot block on a full
        // pipe while the parent waits.
        while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            output->append(buffer, static_cast<std::size_t>(got));
        close(pipeEnds[0]);
    }
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which callers treat as failure just like a nonzero
    // exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path OwnExecutable()
{
    // Linux only: the link names the running binary, which is then spawned again in child mode.
    return fs::read_symlink("/proc/self/exe");
}

// The offscreen platform's warnings go to the log, which is worth reading only on failure.
std::optional<Figures> MeasureInChild(const fs::path& data, const fs::path& result,
                                      const fs::path& errorLog)
{
    std::string output;
    // These four arguments are what main's argc == 4 test expects.
    if (Run({OwnExecutable().string(), "--child", data.string(), result.string()}, &output,
            &errorLog) != 0)
        return std::nullopt;
    Figures figures;
    std::istringstream in(output);
    in >> figures.load >> figures.save >> figures.peakKb >> figures.addUs >> figures.addPaintUs >>
        figures.lines;
    // Fails when any of the six fields is missing or is not a number.
    if (!in)
        return std::nullopt;
    return figures;
}

double TimeAwk(const fs::path& data)
{
    // The C locale is awk's fastest, so the comparison does not flatter the program.
    std::vector<std::string> env = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const auto start = Clock::now();
    if (Run({"/usr/bin/awk", AwkProgram, data.string()}, nullptr, nullptr, envp.data()) != 0)
        return -1;
    // Wall time, including the spawn and the wait, as is also true of the program's own figures.
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<long> ParseSizes(const char* text)
{
    std::vector<long> sizes;
    std::istringstream in(text);
    std::string item;
    // "10000,100000" gives {10000, 100000}; an item that is not a number makes std::stol throw.
    while (std::getline(in, item, ','))
        sizes.push_back(std::stol(item));
    return sizes;
}

void PrintTable(const std::vector<Figures>& all)
{
    std::printf("\n%10s %9s %9s %8s %8s %9s %9s %9s %11s %11s\n", "lines", "load s", "save s",
                "load ns/l", "save ns/l", "awk s", "ratio", "peak MB", "add row us", "+paint us");
    for (const Figures& f : all) {
        // For example, load 0.4 s, save 0.2 s and awk 0.8 s give 0.75; below 1.0 the program is
        // faster than awk.
        const double ratio = (f.load + f.save) / f.awk;
        std::printf("%10ld %9.3f %9.3f %8.0f %8.0f %9.3f %9.2f %9.1f %11.1f %11.1f\n", f.lines,
                    f.load, f.save, f.load / f.lines * 1e9, f.save / f.lines * 1e9, f.awk, ratio,
                    f.peakKb / 1024.0, f.addUs, f.addPaintUs);
    }
}

bool Check(bool met, const char* target)
{
    std::printf("%s  %s\n", met ? "met   " : "MISSED", target);
    return met;
}

// The targets apply to the largest file; linearity and the cost of one row compare the
// largest with the smallest.
bool CheckTargets(const std::vector<Figures>& all)
{
    const Figures& small = all.front();
    const Figures& large = all.back();
    bool met = true;
    std::printf("\nTargets at %ld lines:\n", large.lines);
    // The absolute limits apply only when the largest file has at least a million lines.
    if (large.lines >= 1000000) {
        met &= Check(large.load < 1.0, "loaded and computed in under 1 s");
        met &= Check(large.save < 0.5, "saved in under 0.5 s");
        met &= Check(large.peakKb < 200 * 1024, "peak resident memory under 200 MB");
    }
    // Below 100,000 lines both sides take a few milliseconds, too little for a stable ratio.
    for (const Figures& f : all)
        if (f.lines >= 100000)
            met &= Check((f.load + f.save) / f.awk <= 1.0,
                         ("(load+save)/awk at most 1.0 at " + std::to_string(f.lines) + " lines").c_str());
    if (all.size() > 1) {
        // For example, 0.01 s for 10,000 lines is 1 µs a line, so the largest file must stay under
        // 1.5 µs a line.
        const double perLineSmall = (small.load + small.save) / small.lines;
        const double perLineLarge = (large.load + large.save) / large.lines;
        met &= Check(perLineLarge < 1.5 * perLineSmall, "time per line no more than 1.5 times the smallest file's");
        // The row cost may grow by a factor of 3 plus a fixed allowance: a small add of 5 µs
        // allows up to 35 µs on the largest table.
        met &= Check(large.addUs < 3 * small.addUs + 20 && large.addPaintUs < 3 * small.addPaintUs + 100,
                     "one row added to the largest table costs about what it costs on the smallest");
    }
    return met;
}

}

int main(int argc, char** argv)
{
    // A platform given by the caller is kept; the offscreen default is inherited by every child.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Child mode takes exactly a data path and a result path.
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return RunInWindowSet(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    std::vector<long> sizes = {10000, 100000, 1000000};
    int repeats = 3;
    fs::path dataDir = OwnExecutable().parent_path().parent_path() / "bench-data";
    // Options come in name–value pairs; unknown names and a trailing value-less argument are
    // ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--sizes") == 0)
            sizes = ParseSizes(argv[i + 1]);
        else if (std::strcmp(argv[i], "--repeat") == 0)
            repeats = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--data-dir") == 0)
            dataDir = argv[i + 1];
    }
    fs::create_directories(dataDir);
    std::printf("Data files in %s; best of %d runs each, every run in a fresh process.\n",
                dataDir.c_str(), repeats);

    std::vector<Figures> all;
    for (const long lines : sizes) {
        const fs::path data = dataDir / ("data-" + std::to_string(lines) + ".txt");
        const fs::path result = dataDir / ("result-" + std::to_string(lines) + ".txt");
        WriteBenchDataFile(data, lines);
        // One log for all runs, truncated at each spawn, so it holds the stderr of the most recent
        // child.
        const fs::path errorLog = dataDir / "child-stderr.txt";
        std::optional<Figures> best;
        for (int run = 0; run < repeats; ++run) {
            const std::optional<Figures> figures = MeasureInChild(data, result, errorLog);
            // A run that read a different number of rows than were generated is a failure, not
            // just a slower figure.
            if (!figures || figures->lines != lines) {
                std::fprintf(stderr, "the measurement of %ld lines failed; see %s\n", lines,
                             errorLog.c_str());
                return 2;
            }
            // The first run sets every field, including lines, before the rest are merged into it.
            if (!best) {
                best = figures;
                continue;
            }
            best->load = std::min(best->load, figures->load);
            best->save = std::min(best->save, figures->save);
            best->peakKb = std::max(best->peakKb, figures->peakKb);
            best->addUs = std::min(best->addUs, figures->addUs);
            best->addPaintUs = std::min(best->addPaintUs, figures->addPaintUs);
        }
        // -1 marks "no awk time yet" for the minimum below.
        best->awk = -1;
        for (int run = 0; run < repeats; ++run) {
            const double seconds = TimeAwk(data);
            if (seconds < 0) {
                std::fprintf(stderr, "awk failed on %s\n", data.c_str());
                return 2;
            }
            best->awk = best->awk < 0 ? seconds : std::min(best->awk, seconds);
        }
        std::printf("%ld lines measured\n", lines);
        std::fflush(stdout);
        all.push_back(*best);
    }
    PrintTable(all);
    // Exit code 1 here means a missed target; measurement failures have already returned 2.
    return CheckTargets(all) ? 0 : 1;
}
