#pragma once

#include "core/Intervals.h"
#include "core/Measures.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The results table's columns, described once: the main window, the copy, the save, the plot,
// the report text and batch mode all read them from here.

// The header row's first six columns, left to right; they are always there.
inline constexpr std::array<std::string_view, 6> ResultColumnHeaders = {
    "Nummer", "n1", "n2", "t", "eta_squared", "f_squared"};

// What each header's tooltip says in plain words: what the column holds and how to read it.
inline constexpr std::array<std::string_view, 6> ResultColumnToolTips = {
    "Løbenummeret på et datasæt, der er tilføjet med Data > Indtast.",
    "Antallet af observationer i den første stikprøve (et helt tal, mindst 1).",
    "Antallet af observationer i den anden stikprøve (et helt tal, mindst 1).",
    "t-værdien fra t-testen af forskellen mellem de to stikprøver, skrevet med dit decimaltegn.",
    "eta_squared (η²): den andel af den samlede variation, som forskellen mellem de to grupper "
    "forklarer, fra 0 til 1. 0 betyder ingen forskel; jo nærmere 1, jo større er forskellen i "
    "forhold til spredningen inden for grupperne. Som tommelfingerregel er 0,01 en lille, 0,06 en "
    "mellemstor og 0,14 en stor effekt.",
    "f_squared (Cohens f²): den forklarede variation i forhold til den uforklarede, "
    "eta_squared / (1 - eta_squared), fra 0 og opefter uden øvre grænse. Som tommelfingerregel "
    "er 0,01 en lille, 0,06 en mellemstor og 0,16 en stor effekt."};

// The formats for scripts (tsv, csv) write every column of the table, bounds and measures
// included, except "Nummer", which only the entry dialog fills; each as a number.
inline constexpr bool InScriptFormats(int col)
{
    return col != 0;
}

// What a computed column beyond f_squared holds: a quantity, or one of its bounds.
enum class Quantity { EtaSquared, FSquared, P, D, G, R, OmegaSquared, EpsilonSquared };
enum class Bound { None, Lower, Upper };
// How a cell is written: FormatResult, its signed sibling, or FormatPValue.
enum class CellForm { Result, SignedResult, PValue };

Quantity QuantityOf(Measure measure);

struct ComputedColumn {
    Quantity quantity;
    Bound bound;
    std::string header;   // "d 95% nedre"
    std::string toolTip;  // in Danish, UTF-8
    CellForm form;
    // Copied as the full double rather than the shown text (p, which shows three digits).
    bool copyFullValue = false;
};

// The columns that a level and a set of measures add after f_squared, in table order: the
// lower and upper bound of eta_squared and f_squared, then each measure with, for d, g and r,
// its two bounds.
class ResultColumns {
public:
    static constexpr int FirstComputedCol = 6;

    ResultColumns() = default;
    ResultColumns(ConfidenceLevel level, MeasureSet measures);

    ConfidenceLevel Level() const { return level_; }
    MeasureSet Measures() const { return measures_; }
    // All columns of the table, the six fixed ones included.
    int ColCount() const { return FirstComputedCol + static_cast<int>(computed_.size()); }
    int ComputedCount() const { return static_cast<int>(computed_.size()); }
    const ComputedColumn& Computed(int index) const { return computed_[static_cast<std::size_t>(index)]; }
    // The table column of a quantity or bound, or -1 when it is not shown.
    int ColumnOf(Quantity quantity, Bound bound = Bound::None) const;
    // The header of a table column, fixed or computed.
    std::string_view Header(int col) const;

    // One row's values of the computed columns, in order, from the inputs its results were
    // computed from; NaN where a cell stays empty. Never raises a floating-point fault.
    void Compute(const MeasureInput& input, double* values) const;
    // A computed column's cell text (out holds FormatResultMaxLength bytes); empty for NaN.
    std::size_t Format(int index, double value, char* out) const;
    std::string Format(int index, double value) const;

private:
    ConfidenceLevel level_ = ConfidenceLevel::None;
    MeasureSet measures_;
    std::vector<ComputedColumn> computed_;
    bool effectBounds_ = false;
    bool standardizedBounds_ = false;
};

// The inputs of a row as the results were computed from them: n1, n2 and t narrowed to
// double; t is NaN for a row that gets empty computed cells.
MeasureInput NoInput();
bool HasInput(const MeasureInput& input);
