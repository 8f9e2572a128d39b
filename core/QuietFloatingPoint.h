#pragma once

#include <cfenv>

// Computations that must never surface as a fault of the error report run with all
// floating-point traps off and leave the caller's flags and modes as they were.
class QuietFloatingPoint {
public:
    QuietFloatingPoint() { std::feholdexcept(&saved_); }
    ~QuietFloatingPoint() { std::fesetenv(&saved_); }
    QuietFloatingPoint(const QuietFloatingPoint&) = delete;
    QuietFloatingPoint& operator=(const QuietFloatingPoint&) = delete;

private:
    std::fenv_t saved_;
};
