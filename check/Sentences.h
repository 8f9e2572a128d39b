#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Where a result's sentence begins and ends, and where a text says that a test was one-sided.
namespace textscan {

// A sentence ends at ".", "!" or "?" followed by blanks and a capital letter (or the end of
// the text), or at an empty line. Both look at most limit bytes away from at.
std::size_t SentenceStart(std::string_view s, std::size_t at, std::size_t limit);
std::size_t SentenceEnd(std::string_view s, std::size_t at, std::size_t limit);

// A place where the text says one-tailed, one-sided or directional (or the Danish words for
// it), not negated as in "non-directional" or "two-tailed".
struct OneSidedWord {
    std::size_t at = 0;
    int64_t line = 1;  // counted from 1
};
// Every such place, in the order of the text.
std::vector<OneSidedWord> FindOneSidedWords(std::string_view s);

}  // namespace textscan
