#pragma once

// What every benchmark measures with: wall time, the process's peak memory, the median of
// repeated runs, and the awk one-liner the data-file figures are compared against.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's peak resident memory (VmHWM), or -1 where /proc does not tell it.
inline long PeakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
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

}  // namespace bench
