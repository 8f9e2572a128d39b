#pragma once

// What every benchmark measures with: wall time, the process's peak memory, the median of
// repeated runs, and the awk one-liner the data-file figures are compared against.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peak resident memory (VmHWM) of this process, or of the one whose status file is given;
// -1 where /proc does not tell it.
inline long PeakResidentKilobytes(const std::string& statusFile = "/proc/self/status")
{
    std::ifstream status(statusFile);
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// One line of a bench's verdict: whether a target was met.
inline bool Check(bool met, const std::string& target)
{
    std::printf("%s  %s\n", met ? "met   " : "MISSED", target.c_str());
    return met;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The plain awk one-liner that computes the same two numbers; lines whose denominators are 0
// are skipped so that awk runs to the end as the program does.
inline const char* const AwkProgram =
    "{s=$3*$3; d=s+$1+$2-2; if (d==0) next; e=s/d; if (e==1) next; "
    "printf \"%6.3f\\t%6.3f\\n\", e, e/(1-e)}";

struct ChildRun {
    int status = -1;
    double seconds = 0;
    long peakKb = 0;
};

// Runs argv with stdout into the file output (stdin from /dev/null, stderr kept) in the C
// locale and without a display, as a script on a server would.
inline ChildRun Run(const std::vector<std::string>& args, const std::filesystem::path& output)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = {"LC_ALL=C", "PATH=/usr/bin:/bin", "HOME=/tmp"};
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ChildRun child;
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return child;
    // The child's own peak, read while it runs: its ru_maxrss would also count the memory of
    // this process, which the child shares until its exec.
    const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        child.peakKb = std::max(child.peakKb, PeakResidentKilobytes(statusFile));
        usleep(10000);
    }
    child.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return child;
}

// Runs this program once more with the arguments, as a fresh process for one measurement, and
// hands its stdout to read (its stderr is dropped). False when it could not start or failed.
template <typename Read>
bool RunSelf(const std::vector<std::string>& args, Read read)
{
    std::string command = "'";
    command.append(std::filesystem::read_symlink("/proc/self/exe").string()).append("'");
    for (const std::string& arg : args)
        command.append(" '").append(arg).append("'");
    command.append(" 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    read(pipe);
    return pclose(pipe) == 0;
}

// The bench data has decimal commas on purpose, so batch mode ends with status 3 (lines the
// other decimal mark would have read) rather than 0; both mean the result was written.
inline bool Written(const ChildRun& batch)
{
    return batch.status == 0 || batch.status == 3;
}

}  // namespace bench
