// One data set through everything a row goes through: ReadDataSet, both validity rules, the
// eta_squared and f_squared steps and FormatResult. The steps may only fault with the three
// floating-point faults, and every result text must be what the C library's "%6.3f" writes.
// The input holds the three texts separated by LF bytes; its first byte picks the separator.

#include "core/EffectSizes.h"
#include "core/Exceptions.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "tests/fuzz/Check.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void CheckFormat(double value)
{
    char expected[400];
    std::snprintf(expected, sizeof expected, "%6.3f", value);
    FUZZ_CHECK(FormatResult(value) == expected, "FormatResult writes what %6.3f writes");
}

bool IsFault(const Exception& e)
{
    return dynamic_cast<const EOverflow*>(&e) || dynamic_cast<const EInvalidOp*>(&e) ||
           dynamic_cast<const EZeroDivide*>(&e);
}

void Compute(const DataSetNumbers& numbers)
{
    double eta = 0;
    try {
        eta = ComputeEffectSizes::EtaSquaredStep(numbers.n1, numbers.n2, numbers.t);
    } catch (const Exception& e) {
        FUZZ_CHECK(IsFault(e), "only a floating-point fault");
        return;
    }
    FUZZ_CHECK(std::isfinite(eta), "eta_squared is finite");
    CheckFormat(eta);
    try {
        const double f = ComputeEffectSizes::FSquaredStep(eta);
        FUZZ_CHECK(std::isfinite(f), "f_squared is finite");
        CheckFormat(f);
    } catch (const Exception& e) {
        FUZZ_CHECK(IsFault(e) && eta == 1, "f_squared faults only for eta_squared 1");
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return 0;
    SetDecimalSeparator((data[0] & 1) ? ',' : '.');
    std::string_view rest = AsText(data + 1, size - 1);

    // Also the raw bytes as a double, for formatting values no text would give.
    if (rest.size() >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, rest.data(), sizeof value);
        if (std::isfinite(value))
            CheckFormat(value);
    }

    std::string_view texts[3];
    for (auto& text : texts) {
        const std::size_t end = rest.find('\n');
        text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const DataSetNumbers numbers = ReadDataSet(texts[0], texts[1], texts[2], DecimalSeparator());
    FUZZ_CHECK(numbers.n1 == ReadWholeNumber(texts[0]), "n1");
    FUZZ_CHECK(numbers.n2 == ReadWholeNumber(texts[1]), "n2");
    Extended t;
    FUZZ_CHECK(numbers.tRead == TryReadDecimal(texts[2], DecimalSeparator(), t), "t read");
    FUZZ_CHECK(!numbers.tRead || t == numbers.t, "t");
    FUZZ_CHECK(!ValidByTableRule(numbers) || ValidByDialogRule(numbers), "the table rule is stricter");
    if (ValidByDialogRule(numbers))
        Compute(numbers);
    return 0;
}
