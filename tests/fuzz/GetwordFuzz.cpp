// getword against a second splitter: the same words in the same order, the text used up
// after the last one, every further call without a word, and no byte touched outside the text.

#include "core/Getword.h"
#include "tests/fuzz/Check.h"

#include <string>
#include <vector>

namespace {

bool EndsWord(char c)
{
    return c == '\0' || c == ' ' || c == '\t' || c == '\n' || c == ';';
}

// Blanks are skipped in front of a word; blank, tab and semicolon end one word; LF and NUL end
// the word and the text.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    for (;;) {
        while (text[i] == ' ')
            ++i;
        if (text[i] == '\0' || text[i] == '\n')
            return words;
        const std::size_t start = i;
        while (!EndsWord(text[i]))
            ++i;
        words.push_back(text.substr(start, i - start));
        if (text[i] == '\0' || text[i] == '\n')
            return words;
        ++i;
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    std::string text(AsText(data, size));
    const std::vector<std::string> expected = Split(text);

    // An exact-size copy, so that any read past the closing NUL is caught.
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    const std::vector<char> before = line;
    char* cursor = line.data();
    std::vector<std::string> words;
    for (std::size_t calls = 0; calls <= size + 1; ++calls) {
        const char* word = getword(&cursor);
        if (!word)
            break;
        words.emplace_back(word);
    }
    FUZZ_CHECK(words == expected, "the same words");
    FUZZ_CHECK(getword(&cursor) == nullptr, "no word after the last");
    FUZZ_CHECK(getword(&cursor) == nullptr, "and none after that");
    for (std::size_t i = 0; i < line.size(); ++i)
        FUZZ_CHECK(line[i] == before[i] || (line[i] == '\0' && EndsWord(before[i])),
                   "only separators overwritten, and only with NUL");
    return 0;
}
