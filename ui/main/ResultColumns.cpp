/*
 * Describes the computed columns that follow the six fixed ones, and fills and formats their
 * cells. The constructor turns a confidence level and a set of measures into an ordered list of
 * ComputedColumn entries, each with a header, a Danish tooltip and a cell form. It also records
 * whether any eta/f bounds or standardized bounds are shown. Compute then runs only the interval
 * and point routines those columns need and spreads the results into a parallel array of doubles,
 * with NaN for empty cells. Format turns one such value into cell text according to the column's
 * form.
 */
#include "ui/main/ResultColumns.h"

#include "core/Format.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// NaN marks a cell that stays empty; Compute starts every value from it, and Format writes nothing
// for it.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// These names are the column headers and appear in the tooltips; the empty string covers values
// outside the enum.
const char* NameOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::EtaSquared:
        return "eta_squared";
    case Quantity::FSquared:
        return "f_squared";
    case Quantity::P:
        return "p";
    case Quantity::D:
        return "d";
    case Quantity::G:
        return "g";
    case Quantity::R:
        return "r";
    case Quantity::OmegaSquared:
        return "omega_squared";
    case Quantity::EpsilonSquared:
        return "epsilon_squared";
    }
    return "";
}

// Only measures shown as separate columns get a point tooltip here. Eta_squared and f_squared
// return empty because their point values sit in fixed columns.
std::string PointToolTip(Quantity quantity)
{
    switch (quantity) {
    case Quantity::P:
        return "Tosidet p-værdi for t-testen: sandsynligheden for en t, der ligger mindst så langt fra 0 som "
               "den observerede, hvis grupperne ikke er forskellige. Vises med tre betydende cifre og under "
               "0.001 i videnskabelig notation; en kopi giver hele værdien.";
    case Quantity::D:
        return "Cohens d: forskellen mellem gruppernes middelværdier målt i den fælles standardafvigelse, "
               "d = t · √(1/n1 + 1/n2), eksakt også for ulige store grupper. Fortegnet følger t; 0,2 kaldes "
               "ofte lille, 0,5 middel og 0,8 stor.";
    case Quantity::G:
        return "Hedges' g: Cohens d rettet for den skævhed, små stikprøver giver, g = d · J(df) med den "
               "eksakte J ud fra gammafunktionen. Læses som d og ligger lidt nærmere 0.";
    case Quantity::R:
        return "r: den punktbiseriale korrelation mellem gruppe og måling, r = t / √(t² + df), fra -1 til 1 "
               "med fortegnet af t. r² er eta_squared.";
    case Quantity::OmegaSquared:
        return "omega_squared = max(0, (t² - 1) / (t² + df + 1)): den andel af variansen, gruppen forklarer "
               "i populationen, mindre skæv end eta_squared. Et interval for populationens andel er "
               "eta_squared-intervallet.";
    case Quantity::EpsilonSquared:
        return "epsilon_squared = max(0, (t² - 1) / (t² + df)): den andel af variansen, gruppen forklarer i "
               "populationen, mindre skæv end eta_squared. Et interval for populationens andel er "
               "eta_squared-intervallet.";
    case Quantity::EtaSquared:
    case Quantity::FSquared:
        break;
    }
    return {};
}

// The level text arrives with a comma as its decimal sign, to match the Danish prose.
std::string BoundToolTip(Quantity quantity, const std::string& level)
{
    // Eta_squared and f_squared share one text, since both bounds come from the same non-central F
    // interval.
    if (quantity == Quantity::EtaSquared || quantity == Quantity::FSquared)
        return "Nedre og øvre grænse for et tosidet " + level +
               " %-konfidensinterval, beregnet eksakt med den ikke-centrale F-fordeling med 1 og n1 + n2 - 2 "
               "frihedsgrader og F = t². Ikke-centraliteten λ er den værdi, hvor P(F ≤ t²) er 1 - α/2 (nedre) "
               "eller α/2 (øvre), dog 0, når λ = 0 allerede giver mindre; eta_squared = λ / (λ + n1 + n2 - 2) og "
               "f_squared = λ / (n1 + n2 - 2). Et 90 %-interval svarer til en test på 5 %-niveau. Tomme celler: "
               "n1 + n2 - 2 er under 1, eller t er for stor.";
    // The remaining quantities with bounds, d, g and r, share one text from the non-central t
    // interval; only its last clause differs.
    const std::string name = NameOf(quantity);
    std::string tip = "Nedre og øvre grænse for et tosidet " + level + " %-konfidensinterval for " + name +
                      ", eksakt fra den ikke-centrale t-fordeling: ikke-centraliteten δ er den værdi, hvor "
                      "P(T ≤ t) er 1 - α/2 (nedre) eller α/2 (øvre), og ";
    if (quantity == Quantity::D)
        tip += "d-grænsen er δ · √(1/n1 + 1/n2).";
    else if (quantity == Quantity::G)
        tip += "g-grænsen er d-grænsen · J(df).";
    else
        tip += "r-grænsen er δ / √(δ² + df).";
    tip += " Et 95 %-interval, der ikke rummer 0, svarer til p under 0,05.";
    return tip;
}

// d, g and r can be negative, so they get the signed form; p has its own form, and every other
// quantity gets the plain result form.
CellForm FormOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::P:
        return CellForm::PValue;
    case Quantity::D:
    case Quantity::G:
    case Quantity::R:
        return CellForm::SignedResult;
    default:
        return CellForm::Result;
    }
}

}  // namespace

// The return after the switch covers values outside the enum.
Quantity QuantityOf(Measure measure)
{
    switch (measure) {
    case Measure::P:
        return Quantity::P;
    case Measure::D:
        return Quantity::D;
    case Measure::G:
        return Quantity::G;
    case Measure::R:
        return Quantity::R;
    case Measure::OmegaSquared:
        return Quantity::OmegaSquared;
    case Measure::EpsilonSquared:
        return Quantity::EpsilonSquared;
    }
    return Quantity::P;
}

// Columns are added in table order. For example, ConfidenceLevel::None with only P gives a single
// column p at table column 6, so ColCount is 7. Any other level first adds four bounds: eta lower
// and upper, then f lower and upper.
ResultColumns::ResultColumns(ConfidenceLevel level, MeasureSet measures) : level_(level), measures_(measures)
{
    const bool withLevel = level != ConfidenceLevel::None;
    // The header percent is formatted with LevelText's default separator; only the tooltip asks
    // for a comma.
    const std::string percent = LevelText(LevelPercent(level));
    const auto addBounds = [&](Quantity quantity) {
        const std::string tip = BoundToolTip(quantity, LevelText(LevelPercent(level), ','));
        const CellForm form = FormOf(quantity);
        computed_.push_back({quantity, Bound::Lower, std::string(NameOf(quantity)) + " " + percent + "% nedre", tip, form});
        computed_.push_back({quantity, Bound::Upper, std::string(NameOf(quantity)) + " " + percent + "% øvre", tip, form});
    };
    if (withLevel) {
        addBounds(Quantity::EtaSquared);
        addBounds(Quantity::FSquared);
        // These flags tell Compute which interval routines it has to run.
        effectBounds_ = true;
    }
    for (const Measure measure : AllMeasures) {
        if (!measures.Contains(measure))
            continue;
        const Quantity quantity = QuantityOf(measure);
        computed_.push_back({quantity, Bound::None, NameOf(quantity), PointToolTip(quantity), FormOf(quantity),
                             quantity == Quantity::P});
        if (withLevel && HasBounds(measure)) {
            addBounds(quantity);
            standardizedBounds_ = true;
        }
    }
}

// The point eta_squared and f_squared live in fixed columns 4 and 5. Everything else is found by a
// linear search of the computed list: with only p shown, ColumnOf(P) is 6 and ColumnOf(D) is -1.
int ResultColumns::ColumnOf(Quantity quantity, Bound bound) const
{
    if (bound == Bound::None && quantity == Quantity::EtaSquared)
        return 4;
    if (bound == Bound::None && quantity == Quantity::FSquared)
        return 5;
    for (std::size_t i = 0; i < computed_.size(); ++i)
        if (computed_[i].quantity == quantity && computed_[i].bound == bound)
            return FirstComputedCol + static_cast<int>(i);
    return -1;
}

// Precondition: col lies in [0, ColCount()); columns below FirstComputedCol come from the fixed
// header array.
std::string_view ResultColumns::Header(int col) const
{
    if (col < FirstComputedCol)
        return ResultColumnHeaders[static_cast<std::size_t>(col)];
    return computed_[static_cast<std::size_t>(col - FirstComputedCol)].header;
}

// values must hold ComputedCount() doubles. All of them are set to NaN first, so the early return
// leaves an all-empty row.
void ResultColumns::Compute(const MeasureInput& input, double* values) const
{
    for (std::size_t i = 0; i < computed_.size(); ++i)
        values[i] = NaN;
    if (!HasInput(input) || computed_.empty())
        return;
    const double coverage = LevelCoverage(level_);
    std::optional<EffectSizeInterval> effect;
    // Each result set is computed only when some column needs it; a routine that is not run leaves
    // its optional empty, and its columns stay NaN.
    if (effectBounds_)
        effect = EffectSizeBoundsOf(input, coverage);
    std::optional<PointMeasures> points;
    if (!measures_.Empty())
        points = PointMeasuresOf(input, measures_.Contains(Measure::P));
    std::optional<StandardizedBounds> standardized;
    // Standardized bounds are computed only when point measures were computed too.
    if (standardizedBounds_ && points)
        standardized = StandardizedBoundsOf(input, coverage);

    for (std::size_t i = 0; i < computed_.size(); ++i) {
        const ComputedColumn& column = computed_[i];
        const bool lower = column.bound == Bound::Lower;
        double value = NaN;
        switch (column.quantity) {
        case Quantity::EtaSquared:
            if (effect)
                value = lower ? effect->etaLow : effect->etaHigh;
            break;
        case Quantity::FSquared:
            if (effect)
                value = lower ? effect->fLow : effect->fHigh;
            break;
        case Quantity::D:
            // Point d, g and r come from the point measures, and their bounds from the
            // standardized interval.
            if (column.bound == Bound::None)
                value = points ? points->d : NaN;
            else if (standardized)
                value = lower ? standardized->dLow : standardized->dHigh;
            break;
        case Quantity::G:
            if (column.bound == Bound::None)
                value = points ? points->g : NaN;
            else if (standardized)
                value = lower ? standardized->gLow : standardized->gHigh;
            break;
        case Quantity::R:
            if (column.bound == Bound::None)
                value = points ? points->r : NaN;
            else if (standardized)
                value = lower ? standardized->rLow : standardized->rHigh;
            break;
        case Quantity::P:
            value = points ? points->p : NaN;
            break;
        case Quantity::OmegaSquared:
            value = points ? points->omegaSquared : NaN;
            break;
        case Quantity::EpsilonSquared:
            value = points ? points->epsilonSquared : NaN;
            break;
        }
        values[i] = value;
    }
}

std::size_t ResultColumns::Format(int index, double value, char* out) const
{
    if (std::isnan(value))
        return 0;
    // The cell text is not null-terminated; the returned length is its size.
    switch (Computed(index).form) {
    case CellForm::Result:
        return FormatResult(value, out);
    case CellForm::SignedResult:
        return FormatSignedResult(value, out);
    case CellForm::PValue: {
        // The p-value text is built as a string and copied into out.
        const std::string text = FormatPValue(value);
        std::memcpy(out, text.data(), text.size());
        return text.size();
    }
    }
    // Reached only for a form outside the enum; it gives an empty cell.
    return 0;
}

std::string ResultColumns::Format(int index, double value) const
{
    char text[FormatResultMaxLength];
    // The returned length fixes how much of the stack buffer becomes the string.
    return std::string(text, Format(index, value, text));
}

MeasureInput NoInput()
{
    // All three inputs are NaN, and HasInput reports false for this value.
    return {NaN, NaN, NaN};
}

bool HasInput(const MeasureInput& input)
{
    // Only t decides; a row whose t is NaN gets empty computed cells whatever n1 and n2 hold.
    return !std::isnan(input.t);
}
