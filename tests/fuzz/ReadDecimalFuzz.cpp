// ReadDecimal against the exact reading: the same texts fail, and every other text gives the
// correctly rounded value, sign of zero included. The first byte picks the separator.

#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "tests/fuzz/Check.h"
#include "tests/fuzz/ExactDecimal.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text = AsText(data + 1, size - 1);

    long double value = 0;
    const bool reads = TryReadDecimal(text, separator, value);
    const std::optional<long double> expected = exact::Read(text, separator);
    FUZZ_CHECK(reads == expected.has_value(), "reads exactly the texts of the decimal form");
    if (reads) {
        FUZZ_CHECK(value == *expected, "correctly rounded");
        FUZZ_CHECK(std::signbit(value) == std::signbit(*expected), "sign of zero");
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
