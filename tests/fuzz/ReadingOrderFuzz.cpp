// The ordering of words on any boxes: each input byte group is a word (x, y, w, h as signed
// 16-bit numbers, a page, a word from a small set that has hyphens, numbers and a result's
// parts, or a byte of its own). The text ends every line with LF and has no empty line but one
// between blocks, the pages' starts are in order at the starts of lines, PageAt agrees with
// them, and no letter is made up: the text holds no more non-blank bytes than the words.

#include "check/ReadingOrder.h"
#include "tests/fuzz/Check.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* Words[] = {"t(28)", "=", "2.20,", "p", ".036", "predic-", "tion", "Smith-", "7", "-",
                                 "JOURNAL", "\xC2\xAD", "of", "320", "\xCE\xB7", "2", "iv", "Page", "a\nb", ""};
constexpr std::size_t WordCount = sizeof Words / sizeof Words[0];
constexpr std::size_t BoxBytes = 10;

double Coordinate(const unsigned char* bytes)
{
    return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(bytes[0] << 8 | bytes[1]))) / 4;
}

std::size_t NonBlank(const std::string& text)
{
    std::size_t count = 0;
    for (const char ch : text)
        if (ch != ' ' && ch != '\n')
            ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    std::vector<WordBox> words;
    std::size_t given = 0;
    for (std::size_t at = 0; at + BoxBytes <= size; at += BoxBytes) {
        const unsigned char* box = data + at;
        WordBox word{Coordinate(box), Coordinate(box + 2), Coordinate(box + 4), Coordinate(box + 6), {}, box[8] % 4};
        word.text = box[9] < 2 * WordCount ? Words[box[9] % WordCount] : std::string(1, static_cast<char>(box[9]));
        given += NonBlank(word.text);
        words.push_back(std::move(word));
    }
    const OrderedText ordered = OrderWords(words);
    FUZZ_CHECK(ordered.text.empty() || ordered.text.back() == '\n', "every line ended");
    FUZZ_CHECK(ordered.text.find("\n\n\n") == std::string::npos && (ordered.text.empty() || ordered.text.front() != '\n'),
               "never two empty lines, none first");
    FUZZ_CHECK(NonBlank(ordered.text) <= given, "nothing made up");
    for (std::size_t k = 0; k < ordered.pages.size(); ++k) {
        const PageStart& start = ordered.pages[k];
        FUZZ_CHECK(start.offset < ordered.text.size(), "a page starts within the text");
        FUZZ_CHECK(start.offset == 0 || ordered.text[start.offset - 1] == '\n', "a page starts a line");
        FUZZ_CHECK(k == 0 || (start.offset > ordered.pages[k - 1].offset && start.page > ordered.pages[k - 1].page),
                   "pages in order");
        FUZZ_CHECK(PageAt(ordered.pages, start.offset) == start.page, "PageAt finds the page");
    }
    return 0;
}
