// ReadDecimal against the exact reading: the same texts fail, and every other text gives the
// correctly rounded value, sign of zero included. The first byte picks the separator.

#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "tests/fuzz/Check.h"
#include "tests/fuzz/ExactDecimal.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text = AsText(data + 1, size - 1);

    Extended value;
    const bool reads = TryReadDecimal(text, separator, value);
    const std::optional<Extended> expected = exact::Read(text, separator);
    FUZZ_CHECK(reads == expected.has_value(), "reads exactly the texts of the decimal form");
    if (reads) {
        FUZZ_CHECK(value == *expected, "correctly rounded");
        FUZZ_CHECK(value.SignBit() == expected->SignBit(), "sign of zero");
    }
    bool threw = false;
    try {
        ReadDecimal(text, separator);
    } catch (const EConvertError&) {
        threw = true;
    }
    FUZZ_CHECK(threw == !reads, "ReadDecimal throws where TryReadDecimal fails");
    return 0;
}
