// ReadWholeNumber against a second reading of the same rules: leading blanks; a hexadecimal
// number after $, x, X, 0x or 0X of up to 32 bits, taken as two's complement; or a sign and
// decimal digits within the 32-bit range. Everything else gives -1.

#include "core/Numbers.h"
#include "tests/fuzz/Check.h"

#include <cstdint>
#include <string>

namespace {

int64_t Expected(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return -1;
    text.remove_prefix(first);
    int base = 10;
    bool negative = false;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("+") || text.starts_with("-")) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return -1;
    const std::string allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (text.find_first_not_of(allowed) != std::string_view::npos)
        return -1;
    const std::size_t significant = std::min(text.find_first_not_of('0'), text.size());
    text.remove_prefix(significant);
    if (text.size() > (base == 16 ? 8u : 10u))
        return -1;
    const int64_t magnitude = text.empty() ? 0 : std::stoll(std::string(text), nullptr, base);
    if (base == 16)
        return static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    const int64_t value = negative ? -magnitude : magnitude;
    return value < INT32_MIN || value > INT32_MAX ? -1 : value;
}

}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text = AsText(data, size);
    FUZZ_CHECK(ReadWholeNumber(text) == Expected(text), "the whole-number rules");
    return 0;
}
