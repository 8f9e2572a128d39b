/*
 * Parses and holds confidence levels and turns a level into a coverage between 0.5 and 0.999, then
 * finds intervals for eta_squared and f_squared from the noncentral F with one numerator degree of
 * freedom. NoncentralityBounds and EffectSizeBoundsOf both hand a row to the shared bound search,
 * take its F result as delta and square it into lambda. EffectSizeBounds then maps lambda to
 * eta_squared and f_squared. The integer overload first narrows the extended t to a double and
 * gives up when that narrowing is not clean.
 */
#include "core/Intervals.h"

#include "core/BoundSearch.h"
#include "core/Numbers.h"

#include <boost/math/distributions/non_central_f.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

namespace bm = boost::math;

using namespace boundsearch;

}  // namespace

std::optional<ConfidenceLevel> ConfidenceLevel::FromPercent(double percent)
{
    // Written as a negated test so that NaN fails both comparisons and is refused; 50 and 99.9
    // themselves are accepted.
    if (!(percent >= LowestPercent && percent <= HighestPercent))
        return std::nullopt;
    return ConfidenceLevel(percent);
}

// Trims blanks, then one trailing '%', then the blanks before it, so " 97,5 % " with decimalMark
// ',' leaves "97,5".
std::optional<ConfidenceLevel> ConfidenceLevel::FromText(std::string_view text, char decimalMark)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '%')
        text.remove_suffix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // Digits with at most one decimal mark; ReadDecimal would also take exponents and signs.
    bool digits = false;
    bool mark = false;
    // A second mark, a sign or an 'e' ends the parse: "9,5,0" is refused at its second ','.
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == decimalMark && !mark)
            mark = true;
        else
            return std::nullopt;
    }
    // A text holding only a mark, or nothing after trimming, passes the loop but has no digit.
    if (!digits)
        return std::nullopt;
    Extended percent;
    if (!TryReadDecimal(text, decimalMark, percent))
        return std::nullopt;
    FloatStatus status;
    // The range is decided here, not by the parse: "99.95" reads fine and is refused by
    // FromPercent.
    return FromPercent(percent.ToDouble(status));
}

double LevelPercent(ConfidenceLevel level)
{
    return level.Percent();
}

std::string LevelText(double percent, char decimalMark)
{
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back the same value: 95.0
    // gives "95", 97.5 gives "97.5".
    const auto result = std::to_chars(text, text + sizeof text, percent);
    std::string written(text, result.ptr);
    for (char& c : written)
        if (c == '.')
            c = decimalMark;
    return written;
}

double LevelCoverage(ConfidenceLevel level)
{
    // 95 gives 0.95; None gives 0.
    return level.Percent() / 100;
}

double NoncentralFProbability(double f, double dfError, double lambda)
{
    return Quietly(
        [&] {
            // The numerator degrees of freedom are fixed at 1, as F = t*t.
            const bm::non_central_f_distribution<double, Policy> distribution(1.0, dfError, lambda);
            return bm::cdf(distribution, f);
        },
        NaN);
}

std::optional<NoncentralityInterval> NoncentralityBounds(double f, double dfError, double coverage)
{
    // The negated test also refuses a NaN f.
    if (!(f >= 0) || !std::isfinite(dfError))
        return std::nullopt;
    // A row with F = t*t and these degrees of freedom: n1 = 1, n2 = dfError + 1.
    const std::optional<DeltaInterval> delta = BoundsOfRow({1, dfError + 1, std::sqrt(f)}, coverage, true, false).f;
    // The F result holds delta, the square root of lambda, so squaring gives lambda: delta bounds
    // 1 and 3 give lambda 1 and 9.
    if (!delta)
        return std::nullopt;
    return NoncentralityInterval{delta->low * delta->low, delta->high * delta->high};
}

std::optional<EffectSizeInterval> EffectSizeBounds(double tSquared, double dfError, double coverage)
{
    const std::optional<NoncentralityInterval> lambda = NoncentralityBounds(tSquared, dfError, coverage);
    if (!lambda)
        return std::nullopt;
    EffectSizeInterval bounds;
    // With dfError 20 and lambda 4: eta_squared 4 / 24 = 0.167, f_squared 4 / 20 = 0.2.
    bounds.eta.low = lambda->low / (lambda->low + dfError);
    bounds.eta.high = lambda->high / (lambda->high + dfError);
    bounds.f.low = lambda->low / dfError;
    bounds.f.high = lambda->high / dfError;
    return bounds;
}

std::optional<EffectSizeInterval> EffectSizeBoundsOf(const MeasureInput& input, double coverage)
{
    // dfError comes from the row itself through DfOf.
    const std::optional<DeltaInterval> delta = BoundsOfRow(input, coverage, true, false).f;
    if (!delta)
        return std::nullopt;
    return EffectSizeIntervalOf(*delta, DfOf(input));
}

EffectSizeInterval EffectSizeIntervalOf(const DeltaInterval& delta, double dfError)
{
    const double low = delta.low * delta.low;
    const double high = delta.high * delta.high;
    return {{low / (low + dfError), high / (high + dfError)}, {low / dfError, high / dfError}};
}

double TSquaredOf(Extended t)
{
    // Beyond the double range, t or its square has no usable F; that is no fault here.
    FloatStatus status;
    const double narrowed = t.ToDouble(status);
    // A t whose narrowing is not clean, or whose square would leave the double range, gives
    // infinity rather than an empty result.
    if (!status.Clean() || !TSquaredIsFinite(narrowed))
        return std::numeric_limits<double>::infinity();
    // The square is formed in Extended from the narrowed value and only then narrowed again.
    const Extended x = Extended::FromDouble(narrowed);
    return Multiply(x, x, status).ToDouble(status);
}

double DfErrorOf(int32_t n1, int32_t n2)
{
    // Summed in 64 bits, so two counts near the int32 maximum do not overflow; 1 and 0 give -1.
    return static_cast<double>(static_cast<int64_t>(n1) + n2 - 2);
}

std::optional<EffectSizeInterval> EffectSizeBounds(int32_t n1, int32_t n2, Extended t, ConfidenceLevel level)
{
    // None holds percent 0, so it never gives a coverage.
    if (level == ConfidenceLevel::None || n1 < 0 || n2 < 0)
        return std::nullopt;
    // Beyond the double range, t has no usable F; that is no fault here.
    FloatStatus status;
    const double narrowed = t.ToDouble(status);
    if (!status.Clean())
        return std::nullopt;
    // A level of 95 becomes coverage 0.95.
    return EffectSizeBoundsOf({static_cast<double>(n1), static_cast<double>(n2), narrowed}, LevelCoverage(level));
}
