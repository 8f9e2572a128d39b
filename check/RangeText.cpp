#include "check/RangeText.h"

#include "core/Texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string Fixed(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string WithoutLeadingZero(std::string text)
{
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return text;
}

// value rounded to the given decimals towards minus or plus infinity. The scaled value is
// nudged by a few units of its last place first, so that a value that is a decimal already
// (0.05 held as 0.05000000000000000277) keeps its digits.
double Rounded(double value, int decimals, bool roundUp)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    const double slack = 4 * std::numeric_limits<double>::epsilon() * std::fabs(scaled);
    const double whole = roundUp ? std::ceil(scaled - slack) : std::floor(scaled + slack);
    return whole / scale;
}

}  // namespace

std::string ValueText(double value, int decimals, bool roundUp, bool leadingZero)
{
    if (std::isnan(value))
        return "?";
    if (std::isinf(value))
        return value > 0 ? "∞" : "-∞";
    decimals = std::clamp(decimals, 0, 12);
    const std::string text = Fixed(Rounded(value, decimals, roundUp), decimals);
    return leadingZero ? text : WithoutLeadingZero(text);
}

std::string RangeText(double low, double high, int decimals, bool leadingZero)
{
    return Fill(Tr("Check", "mellem %1 og %2"),
                {ValueText(low, decimals, false, leadingZero), ValueText(high, decimals, true, leadingZero)});
}

std::string PText(double p, bool roundUp)
{
    if (std::isnan(p))
        return "?";
    if (p <= 0)
        return "0";
    if (p >= 1)
        return "1";
    if (p < 1e-6) {
        // Three significant digits in E notation, rounded the same way.
        const int exponent = static_cast<int>(std::floor(std::log10(p)));
        const double mantissa = Rounded(p / std::pow(10.0, exponent), 2, roundUp);
        return Fixed(mantissa, 2) + "e-" + (-exponent < 10 ? "0" : "") + std::to_string(-exponent);
    }
    const int decimals = 2 - static_cast<int>(std::floor(std::log10(p)));
    return WithoutLeadingZero(Fixed(Rounded(p, decimals, roundUp), decimals));
}

std::string PRangeText(double low, double high)
{
    return Fill(Tr("Check", "mellem %1 og %2"), {PText(low, false), PText(high, true)});
}
