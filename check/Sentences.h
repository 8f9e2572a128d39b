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

// Where the words between two results part: those before it belong to the earlier result,
// those after it to the later. It is the first word that starts a clause of its own ("and",
// "but", "whereas", "og", "men" ...) and, with atBreaks, the first ";" or line break after
// which a line does not go on (one that follows no comma, bracket or hyphen); to where none
// stands between. Effect sizes, which often follow a ";" or stand on the next line, are
// parted without atBreaks.
std::size_t ClauseSplit(std::string_view s, std::size_t from, std::size_t to, bool atBreaks);

// A place where the text says one-tailed, one-sided or directional (or the Danish words for
// it), not negated as in "non-directional" or "two-tailed".
struct OneSidedWord {
    std::size_t at = 0;
    int64_t line = 1;  // counted from 1
};
// Every such place, in the order of the text.
std::vector<OneSidedWord> FindOneSidedWords(std::string_view s);

}  // namespace textscan
