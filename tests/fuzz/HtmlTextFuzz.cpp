// The HTML reader on any bytes: it ends, gives the same text twice, and the text is never much
// longer than the page (each byte gives at most the three of U+FFFD).

#include "io/HtmlText.h"
#include "tests/fuzz/Check.h"

#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view html = AsText(data, size);
    const std::optional<std::string> text = HtmlToText(html);
    FUZZ_CHECK(text == HtmlToText(html), "the same text twice");
    if (text) {
        FUZZ_CHECK(text->size() <= 3 * size + 16, "no text from nothing");
        FUZZ_CHECK(text->find('\0') == std::string::npos || html.find('\0') != std::string_view::npos,
                   "no NUL that the page did not hold");
    }
    return 0;
}
