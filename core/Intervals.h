#pragma once

#include "core/Extended.h"
#include "core/Measures.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Two-sided confidence intervals for eta_squared and f_squared of a two-sample t test, exact
// through the noncentral F distribution with df1 = 1, df2 = n1 + n2 - 2 and F = t*t.

// A confidence level in percent, from 50 to 99.9, or none.
class ConfidenceLevel {
public:
    static constexpr double LowestPercent = 50;
    static constexpr double HighestPercent = 99.9;

    constexpr ConfidenceLevel() = default;
    // Empty unless the percentage lies from 50 to 99.9.
    static std::optional<ConfidenceLevel> FromPercent(double percent);
    // A level as the user writes it ("80", "97.5" or "97,5" with that decimal mark, a "%" after
    // it allowed); empty when it is no number or out of range.
    static std::optional<ConfidenceLevel> FromText(std::string_view text, char decimalMark);

    static const ConfidenceLevel None;
    static const ConfidenceLevel Percent90;
    static const ConfidenceLevel Percent95;
    static const ConfidenceLevel Percent99;

    constexpr double Percent() const { return percent_; }
    friend constexpr bool operator==(ConfidenceLevel, ConfidenceLevel) = default;

private:
    constexpr explicit ConfidenceLevel(double percent) : percent_(percent) {}
    double percent_ = 0;
};

inline constexpr ConfidenceLevel ConfidenceLevel::None{};
inline constexpr ConfidenceLevel ConfidenceLevel::Percent90{90.0};
inline constexpr ConfidenceLevel ConfidenceLevel::Percent95{95.0};
inline constexpr ConfidenceLevel ConfidenceLevel::Percent99{99.0};

// 0 for none, else the percentage (97.5 for 97.5 %).
double LevelPercent(ConfidenceLevel level);
// The percentage as text, as short as it can be written: "95", "97.5" (with decimalMark).
std::string LevelText(double percent, char decimalMark = '.');
// 0 for none, else 0.5 to 0.999.
double LevelCoverage(ConfidenceLevel level);

// P(F <= f) for the noncentral F distribution with df1 = 1, df2 = dfError and noncentrality
// lambda, from Boost's series; NaN where it cannot be evaluated.
double NoncentralFProbability(double f, double dfError, double lambda);

// The bounds of the noncentrality lambda = delta^2.
using NoncentralityInterval = IntervalBounds;

// The bounds of lambda for an observed F: the lower solves P(F <= f) = 1 - alpha/2, the upper
// P(F <= f) = alpha/2, with alpha = 1 - coverage; a bound is 0 where lambda = 0 already gives
// less. Empty when dfError < 1, f is negative or not finite, or a bound lies beyond lambda =
// 3.6e9, where the distribution's series cannot be evaluated.
std::optional<NoncentralityInterval> NoncentralityBounds(double f, double dfError, double coverage);

struct EffectSizeInterval {
    IntervalBounds eta;
    IntervalBounds f;
};

// eta_squared bound = lambda / (lambda + dfError), f_squared bound = lambda / dfError.
std::optional<EffectSizeInterval> EffectSizeBounds(double tSquared, double dfError, double coverage);

// The same for a row, from the inputs its results were computed from, with F = t*t and
// dfError = n1 + n2 - 2. Empty as NoncentralityBounds, or when t*t is not a finite double.
std::optional<EffectSizeInterval> EffectSizeBoundsOf(const MeasureInput& input, double coverage);
// The same from the noncentralities delta = sqrt(lambda) of the bounds, where they are known.
EffectSizeInterval EffectSizeIntervalOf(const DeltaInterval& delta, double dfError);

// From a data set as the effect-size computation reads it: t narrowed to double, dfError = n1 +
// n2 - 2 without overflow. Empty when n1 or n2 is negative, dfError < 1, t*t is not finite, or
// the level is None.
std::optional<EffectSizeInterval> EffectSizeBounds(int32_t n1, int32_t n2, Extended t, ConfidenceLevel level);

// The two inputs the bounds need, from a data set: F = t*t as a double (infinite when it does
// not fit) and dfError = n1 + n2 - 2.
double TSquaredOf(Extended t);
double DfErrorOf(int32_t n1, int32_t n2);
