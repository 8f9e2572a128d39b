/*
 * Lays out the results table's columns, and computes and formats the values of the columns after
 * the inputs. The constructor builds the columns in a fixed order: the four input columns, eta
 * squared and f squared, their bounds when a level is chosen, then each chosen measure that has a
 * caption, followed by its bounds. While doing so it records in values_ and intervals_ which
 * measures those columns need. Compute passes exactly those sets to ValuesOf, and Format and
 * ComputeTexts turn the numbers into cell texts. ValuesOf joins the two results from ResultsOf,
 * the point measures, and one bound search serving both interval kinds.
 */
#include "core/TableColumns.h"

#include "core/BoundSearch.h"

#include "core/Format.h"
#include "core/Measures.h"
#include "core/Texts.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// NaN marks a cell without a value, and Format gives such a cell an empty text.
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct InputColumn {
    std::string_view header;
    std::string_view toolTip;
    std::string_view usualText;
    std::string_view widestText;
};

// The widths of the texts a column holds, by the form of its cells: the results' "%6.3f" below
// 10 as usual and below 100,000 at most, p with three significant digits.
struct CellWidths {
    std::string_view usualText;
    std::string_view widestText;
};
constexpr CellWidths WidthsOf(CellForm form)
{
    switch (form) {
    case CellForm::Result:
        // "%6.3f" writes 1.234 as " 1.234", six characters like the usual text; the widest text is
        // nine characters for values below 100,000.
        return {" 0.000", "00000.000"};
    case CellForm::SignedResult:
        return {"-0.000", "-00000.000"};
    case CellForm::PValue:
        return {"0.00e-00", "0.00e-000"};
    }
    // Only reached for a form value outside the three cases; it gives empty widths.
    return {};
}

// The columns before the two results: what each holds, in plain words.
// The label ("Nummer") shows up to 14 digits' width, n1 and n2 any 32-bit number, t twelve
// digits with its sign and mark.
constexpr InputColumn InputColumns[TableColumn::FirstResult] = {
    {TR_NOOP("TableColumns", "Nummer"),
     TR_NOOP("TableColumns",
             "Løbenummeret på et datasæt, der er tilføjet med Data > Indtast, eller navnet på en række fra en "
             "indsat blok, hvis første linje navngiver kolonnerne. Navnet står også i plottet og i teksten."),
     "000", "00000000000000"},
    {"n1", TR_NOOP("TableColumns", "Antallet af observationer i den første stikprøve (et helt tal, mindst 1)."), "000",
     "-0000000000"},
    {"n2", TR_NOOP("TableColumns", "Antallet af observationer i den anden stikprøve (et helt tal, mindst 1)."), "000",
     "-0000000000"},
    {"t", TR_NOOP("TableColumns",
                  "t-værdien fra t-testen af forskellen mellem de to stikprøver, skrevet med dit decimaltegn."),
     "-0.000000", "-0.00000000000"},
};

std::string BoundToolTip(const MeasureTraits& traits, const std::string& level)
{
    // Noncentral-F bounds get one fixed explanation with only the level filled in. Any other
    // bounds fill %2 with the measure's name and %3 with its translated bound rule.
    if (traits.bounds == MeasureBounds::NoncentralF)
        return Fill(Tr("TableColumns",
                       "Nedre og øvre grænse for et tosidet %1 %-konfidensinterval, beregnet eksakt med den "
                       "ikke-centrale F-fordeling med 1 og n1 + n2 - 2 frihedsgrader og F = t². Ikke-centraliteten "
                       "λ er den værdi, hvor P(F ≤ t²) er 1 - α/2 (nedre) eller α/2 (øvre), dog 0, når λ = 0 "
                       "allerede giver mindre; eta_squared = λ / (λ + n1 + n2 - 2) og f_squared = λ / (n1 + n2 - 2). "
                       "Et 90 %-interval svarer til en test på 5 %-niveau. Tomme celler: n1 + n2 - 2 er under 1, "
                       "eller t er for stor."),
                    {level});
    return Fill(Tr("TableColumns",
                   "Nedre og øvre grænse for et tosidet %1 %-konfidensinterval for %2, eksakt fra den ikke-centrale "
                   "t-fordeling: ikke-centraliteten δ er den værdi, hvor P(T ≤ t) er 1 - α/2 (nedre) eller α/2 "
                   "(øvre), og %3 Et 95 %-interval, der ikke rummer 0, svarer til p under 0,05."),
                {level, traits.name, Tr("Measure", traits.boundRule.data())});
}

ColumnInfo MeasureColumn(const MeasureTraits& traits)
{
    ColumnInfo column;
    column.measure = traits.measure;
    column.header = traits.name;
    column.cell = traits.cell;
    // Only p columns hand scripts the full value instead of the cell's rounded text.
    column.fullValueForScripts = traits.cell == CellForm::PValue;
    column.scriptName = traits.name;
    column.designWidth = 90;
    column.usualText = WidthsOf(traits.cell).usualText;
    column.widestText = WidthsOf(traits.cell).widestText;
    return column;
}

// The inputs as the measures and bounds read them: n1 and n2 as read, t narrowed to double,
// and infinite beyond the largest double, which is no fault here. None for a row without
// results, or with a negative n1 or n2.
std::optional<MeasureInput> MeasureInputOf(const RowInputs& inputs)
{
    // A negative n1 or n2 gives no input, so no measure or bound is computed for the row.
    if (inputs.n1 < 0 || inputs.n2 < 0)
        return std::nullopt;
    FloatStatus status;
    const double t = inputs.t.Abs() <= Extended::FromDouble(DBL_MAX)
                         ? inputs.t.ToDouble(status)
                         : std::copysign(std::numeric_limits<double>::infinity(), inputs.t.SignBit() ? -1.0 : 1.0);
    return MeasureInput{static_cast<double>(inputs.n1), static_cast<double>(inputs.n2), t};
}

// Where each point value stands among the point measures.
double PointValue(const PointMeasures& points, Measure measure)
{
    // Maps each point measure to its member of PointMeasures; any measure missing from this table,
    // the two results among them, gets NaN.
    static constexpr std::pair<Measure, double PointMeasures::*> Members[] = {
        {Measure::P, &PointMeasures::p},
        {Measure::D, &PointMeasures::d},
        {Measure::G, &PointMeasures::g},
        {Measure::R, &PointMeasures::r},
        {Measure::OmegaSquared, &PointMeasures::omegaSquared},
        {Measure::EpsilonSquared, &PointMeasures::epsilonSquared},
    };
    for (const auto& [member, value] : Members)
        if (member == measure)
            return points.*value;
    return NaN;
}

std::optional<IntervalBounds> KnownBounds(const IntervalBounds& bounds)
{
    // A NaN lower bound counts as no interval, whatever the upper bound is.
    if (std::isnan(bounds.low))
        return std::nullopt;
    return bounds;
}

}  // namespace

TableLayout::TableLayout(ConfidenceLevel level, MeasureSet measures, CellTexts texts)
    : level_(level), measures_(measures), texts_(texts)
{
    // Each input column is scripted under its header, except the Number column, whose script name
    // is cleared just below so that ScriptFields leaves it out.
    for (const InputColumn& input : InputColumns) {
        ColumnInfo column;
        column.header = input.header;
        column.scriptName = input.header;
        column.usualText = input.usualText;
        column.widestText = input.widestText;
        columns_.push_back(column);
    }
    columns_[TableColumn::Number].scriptName.clear();
    // InputColumns has FirstResult entries, so eta squared always lands at column FirstResult and
    // f squared right after it.
    columns_.push_back(MeasureColumn(TraitsOf(Measure::EtaSquared)));
    columns_.push_back(MeasureColumn(TraitsOf(Measure::FSquared)));

    const bool withLevel = level != ConfidenceLevel::None;
    const std::string percent = LevelText(LevelPercent(level));
    // Adds a lower and an upper column for one measure. With a level of 95 and a measure named d,
    // these are headed "d 95% nedre" and "d 95% øvre" and scripted as d_lower and d_upper. It also
    // marks the measure in intervals_ so that Compute asks for its interval.
    const auto addBounds = [&](const MeasureTraits& traits) {
        for (const Bound bound : {Bound::Lower, Bound::Upper}) {
            ColumnInfo column = MeasureColumn(traits);
            column.bound = bound;
            column.header = std::string(traits.name) + " " + percent + (bound == Bound::Lower ? "% nedre" : "% øvre");
            column.scriptName = std::string(traits.name) + (bound == Bound::Lower ? "_lower" : "_upper");
            columns_.push_back(column);
        }
        intervals_ = intervals_.With(traits.measure);
    };
    // The two results' intervals come first, beside each other; each chosen measure's follow it.
    if (withLevel) {
        addBounds(TraitsOf(Measure::EtaSquared));
        addBounds(TraitsOf(Measure::FSquared));
    }
    for (const MeasureTraits& traits : AllMeasures()) {
        // Measures without a caption, which are the two results, were added above and are skipped
        // here. A chosen measure gets a value column and is marked in values_.
        if (traits.caption.empty() || !measures.Contains(traits.measure))
            continue;
        columns_.push_back(MeasureColumn(traits));
        values_ = values_.With(traits.measure);
        // Bounds are added only for a measure that has bounds and only when a level is chosen.
        if (withLevel && traits.bounds != MeasureBounds::None)
            addBounds(traits);
    }
}

std::string TableLayout::Caption(int col) const
{
    const ColumnInfo& column = Column(col);
    // Only input columns have no measure, so col indexes InputColumns only within its range.
    if (!column.measure)
        return Tr("TableColumns", InputColumns[col].header.data());
    const std::string name(TraitsOf(*column.measure).name);
    return column.bound == Bound::None ? name : name + " " + BoundSide(col);
}

std::string TableLayout::ShownCaption(int col) const
{
    const ColumnInfo& column = Column(col);
    if (column.bound == Bound::None)
        return Caption(col);
    // Unlike Caption, the bound side goes on a second line of the shown header.
    return std::string(TraitsOf(*column.measure).name) + "\n" + BoundSide(col);
}

std::string TableLayout::BoundSide(int col) const
{
    const std::string percent = LevelText(LevelPercent(level_));
    // With a level of 95 this fills in "95% nedre" or "95% øvre" in the translated form.
    return Fill(Column(col).bound == Bound::Lower ? Tr("TableColumns", "%1% nedre") : Tr("TableColumns", "%1% øvre"),
                {percent});
}

std::string TableLayout::ToolTip(int col) const
{
    const ColumnInfo& column = Column(col);
    if (!column.measure)
        return Tr("TableColumns", InputColumns[col].toolTip.data());
    const MeasureTraits& traits = TraitsOf(*column.measure);
    if (column.bound == Bound::None)
        return Tr("Measure", traits.toolTip.data());
    // The level written as the tooltip's other numbers are ("0,05" in Danish).
    return BoundToolTip(traits, LevelText(LevelPercent(level_), TextDecimalMark()));
}

int TableLayout::ColumnOf(Measure measure, Bound bound) const
{
    // Columns before FirstResult are inputs and have no measure, so the search starts there. It
    // returns -1 when no column matches, for example a bound asked for when no level is chosen.
    for (int col = TableColumn::FirstResult; col < ColCount(); ++col)
        if (Column(col).measure == measure && Column(col).bound == bound)
            return col;
    return -1;
}

void TableLayout::Compute(const std::optional<RowInputs>& inputs, double* values) const
{
    const int count = ChosenCount();
    // values needs ChosenCount entries. Every cell starts as NaN so that missing inputs, an empty
    // layout or a missing interval each leave empty cells.
    for (int i = 0; i < count; ++i)
        values[i] = NaN;
    if (!inputs || count == 0)
        return;
    const MeasureValues row = ValuesOf(*inputs, values_, intervals_, level_);
    for (int i = 0; i < count; ++i) {
        // Chosen columns follow each other from FirstChosen, so values[i] belongs to column
        // FirstChosen + i.
        const ColumnInfo& column = Column(TableColumn::FirstChosen + i);
        if (column.bound == Bound::None) {
            values[i] = row.Value(*column.measure);
        } else if (const std::optional<IntervalBounds>& interval = row.Interval(*column.measure)) {
            values[i] = column.bound == Bound::Lower ? interval->low : interval->high;
        }
    }
}

std::vector<ScriptField> TableLayout::ScriptFields() const
{
    std::vector<ScriptField> fields;
    // Every column with a script name becomes a field. ci_level follows only when a level is
    // chosen, and source_line and note always come last.
    for (int col = 0; col < ColCount(); ++col)
        if (!Column(col).scriptName.empty())
            fields.push_back({ScriptField::Kind::Cell, col, Column(col).scriptName, {}});
    if (level_ != ConfidenceLevel::None)
        fields.push_back({ScriptField::Kind::Level, -1, "ci_level", LevelText(LevelPercent(level_))});
    fields.push_back({ScriptField::Kind::SourceLine, -1, "source_line", {}});
    fields.push_back({ScriptField::Kind::Note, -1, "note", {}});
    return fields;
}

std::size_t TableLayout::Format(int col, double value, char* out) const
{
    if (std::isnan(value))
        return 0;
    // Script texts of p columns keep the full double; every other column, and any cell outside
    // script texts, gets its display form.
    if (texts_ == CellTexts::ForScripts && Column(col).fullValueForScripts) {
        // The shortest text that reads back as the same double; an underflow to 0 is 0.
        const auto written = std::to_chars(out, out + FormatResultMaxLength, value);
        return static_cast<std::size_t>(written.ptr - out);
    }
    switch (Column(col).cell) {
    case CellForm::Result:
        return FormatResult(value, out);
    case CellForm::SignedResult:
        return FormatSignedResult(value, out);
    case CellForm::PValue: {
        const std::string text = FormatPValue(value);
        std::memcpy(out, text.data(), text.size());
        return text.size();
    }
    }
    return 0;
}

void TableLayout::ComputeTexts(const std::optional<RowInputs>& inputs, ChosenTexts& rows) const
{
    const int count = ChosenCount();
    // ChosenCount is expected not to exceed MaxChosen, the size of this buffer.
    double values[MaxChosen];
    Compute(inputs, values);
    char text[FormatResultMaxLength];
    for (int i = 0; i < count; ++i) {
        const std::size_t length = Format(TableColumn::FirstChosen + i, values[i], text);
        // All texts of the row are appended into one string, and lengths holds each text's size so
        // that the cells can be split apart again.
        rows.texts.append(text, length);
        rows.lengths.push_back(static_cast<uint16_t>(length));
    }
}

std::string TableLayout::Format(int col, double value) const
{
    char text[FormatResultMaxLength];
    return std::string(text, Format(col, value, text));
}

MeasureValues ValuesOf(const RowInputs& inputs, MeasureSet values, MeasureSet intervals, ConfidenceLevel level)
{
    MeasureValues row;
    // ResultsOf gives both results at once, so it runs when either of them is wanted. On a fault
    // both keep MeasureValues' initial value.
    if (values.Contains(Measure::EtaSquared) || values.Contains(Measure::FSquared)) {
        if (const std::optional<RowResultValues> results = ResultsOf(inputs)) {
            row.value[static_cast<int>(Measure::EtaSquared)] = results->etaSquared;
            row.value[static_cast<int>(Measure::FSquared)] = results->fSquared;
        }
    }
    const std::optional<MeasureInput> input = MeasureInputOf(inputs);
    if (!input)
        return row;
    const double coverage = LevelCoverage(level);

    std::optional<PointMeasures> points;
    // The point measures are computed only when something besides the two results is wanted.
    // Whether p is wanted is passed on as well.
    if (!values.With(Measure::EtaSquared, false).With(Measure::FSquared, false).Empty())
        points = PointMeasuresOf(*input, values.Contains(Measure::P));
    if (points)
        for (const MeasureTraits& traits : AllMeasures())
            if (values.Contains(traits.measure) && traits.bounds != MeasureBounds::NoncentralF)
                row.value[static_cast<int>(traits.measure)] = PointValue(*points, traits.measure);
    // Without a level there are no intervals, so the bound search is skipped entirely.
    if (level == ConfidenceLevel::None)
        return row;

    // One search of the row gives both kinds of bounds; the noncentral-t bounds only where the
    // point values could be had.
    const bool wantF = intervals.AnyWith(MeasureBounds::NoncentralF);
    // The noncentral-t search also takes p, so it runs only when the point measures exist; without
    // them NaN is passed in p's place.
    const bool wantT = points && intervals.AnyWith(MeasureBounds::NoncentralT);
    const boundsearch::RowBounds bounds =
        boundsearch::BoundsOfRow(*input, coverage, wantF, wantT, points ? points->p : boundsearch::NaN);
    if (bounds.f) {
        // The F bound is turned into the eta squared and f squared intervals using the row's
        // degrees of freedom.
        const EffectSizeInterval effect = EffectSizeIntervalOf(*bounds.f, boundsearch::DfOf(*input));
        row.interval[static_cast<int>(Measure::EtaSquared)] = effect.eta;
        row.interval[static_cast<int>(Measure::FSquared)] = effect.f;
    }
    if (bounds.t) {
        const StandardizedBounds standardized = StandardizedBoundsOf(*input, *bounds.t);
        // A standardized interval whose lower bound came out NaN is left empty rather than shown.
        row.interval[static_cast<int>(Measure::D)] = KnownBounds(standardized.d);
        row.interval[static_cast<int>(Measure::G)] = KnownBounds(standardized.g);
        row.interval[static_cast<int>(Measure::R)] = KnownBounds(standardized.r);
    }
    return row;
}
