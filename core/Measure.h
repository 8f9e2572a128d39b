#pragma once

#include "core/IntervalBounds.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Every effect size the results table, the report line, the plot and batch mode know, described
// once. A new measure is one more enumerator, one more row in the traits table (Measure.cpp),
// its computation and its tests; everything else takes it from here.
enum class Measure : uint8_t { EtaSquared, FSquared, P, D, G, R, OmegaSquared, EpsilonSquared };
inline constexpr int MeasureCount = 8;

// How a measure's interval is found.
enum class MeasureBounds : uint8_t {
    None,         // a point value only
    NoncentralF,  // from the noncentrality of F = t*t with 1 and n1 + n2 - 2 degrees of freedom
    NoncentralT,  // from the noncentrality of t with n1 + n2 - 2 degrees of freedom
};

// How a cell of the measure, or of one of its bounds, is written.
enum class CellForm : uint8_t {
    Result,        // FormatResult
    SignedResult,  // FormatSignedResult: no "-0.000"
    PValue,        // FormatPValue: three significant digits
};

struct MeasureTraits {
    Measure measure;
    // The column header, the plot's name for it and the name scripts see: ASCII.
    std::string_view name;
    // In a report line ("η²"); empty where the line writes it in a place of its own (p).
    std::string_view symbol;
    // A report writes "0.24" rather than ".24": the value can exceed 1 in size.
    bool reportLeadingZero;
    // Its item under "Vis" > "Mål"; empty for the two results, which are always shown. Like the
    // tooltip and the bound rule, a Danish text shown through Tr("Measure", …) (core/Texts.h).
    std::string_view caption;
    // Its name in --measures; empty where it cannot be chosen.
    std::string_view batchName;
    // Where the choice of it is remembered: stable ASCII, never a caption.
    std::string_view settingsKey;
    // Where a version before those keys remembered it, read once to carry the choice over.
    std::string_view formerSettingsKey;
    MeasureBounds bounds;
    CellForm cell;
    // The plot's axis holds 0 and marks it: the measure takes either sign.
    bool signedAxis;
    // What its header's tooltip says (UTF-8).
    std::string_view toolTip;
    // For a measure with a noncentral-t interval: how a bound follows from the noncentrality δ.
    std::string_view boundRule;
};

// Every measure, in the order of the table's columns.
std::span<const MeasureTraits> AllMeasures();
const MeasureTraits& TraitsOf(Measure measure);
inline bool HasBounds(Measure measure)
{
    return TraitsOf(measure).bounds != MeasureBounds::None;
}
// The measure a --measures name stands for.
std::optional<Measure> MeasureOfBatchName(std::string_view name);
// The measure the plot shows under this name.
std::optional<Measure> MeasureOfName(std::string_view name);

// A set of measures, such as those chosen under "Vis" > "Mål".
class MeasureSet {
public:
    constexpr MeasureSet() = default;
    constexpr bool Contains(Measure measure) const { return (bits_ & Bit(measure)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr MeasureSet With(Measure measure, bool on = true) const
    {
        MeasureSet set;
        set.bits_ = on ? (bits_ | Bit(measure)) : (bits_ & ~Bit(measure));
        return set;
    }
    // True when a measure of the set has an interval of this kind.
    bool AnyWith(MeasureBounds bounds) const;
    friend constexpr bool operator==(MeasureSet, MeasureSet) = default;

private:
    static constexpr unsigned Bit(Measure measure) { return 1u << static_cast<unsigned>(measure); }
    unsigned bits_ = 0;
};

// One row's value of each measure and, where one was computed, its interval; NaN where the row
// has no value.
struct MeasureValues {
    double value[MeasureCount];
    std::optional<IntervalBounds> interval[MeasureCount];

    MeasureValues();
    double Value(Measure measure) const { return value[static_cast<int>(measure)]; }
    const std::optional<IntervalBounds>& Interval(Measure measure) const
    {
        return interval[static_cast<int>(measure)];
    }
};
