#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A failed check ends the run with the input kept by the fuzzer as a crash.
#define FUZZ_CHECK(condition, what)                                                        \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

inline std::string_view AsText(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
