#pragma once

#include "core/Intervals.h"
#include "core/Measure.h"
#include "core/RowOrigins.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The results table's columns, described once: the main window, the entry dialog, the reader,
// the row recomputation, copy, save, the plot, the report line and batch mode all take their
// columns from here.

// The six columns that are always there, left to right.
namespace TableColumn {
inline constexpr int Number = 0;
inline constexpr int N1 = 1;
inline constexpr int N2 = 2;
inline constexpr int T = 3;
inline constexpr int EtaSquared = 4;
inline constexpr int FSquared = 5;
// The first column whose cells Morvik computes: the two results and every column after them.
inline constexpr int FirstResult = EtaSquared;
// The first column that a chosen level or measure adds.
inline constexpr int FirstChosen = 6;
}  // namespace TableColumn

enum class Bound : uint8_t { None, Lower, Upper };

// One column of the table.
struct ColumnInfo {
    // The measure it holds, or one of that measure's bounds; none for "Nummer", n1, n2 and t.
    std::optional<Measure> measure;
    Bound bound = Bound::None;
    // The header the table's row 0 holds and files and scripts write: "d 95% nedre" in every
    // language, so that saved bytes and column names never change.
    std::string header;
    // Its width in design pixels when only the six fixed columns are shown, as at the start.
    int designWidth = 64;
    // With chosen columns shown, the column is as wide as its shown header, this text (the
    // widest it usually holds) and the texts in a sample of its rows, whichever is widest.
    std::string_view usualText;
    // No text widens the column beyond this one; a longer one is cut with "…".
    std::string_view widestText;
    // Written by FormatResult, its signed sibling or FormatPValue, and copied as shown.
    CellForm cell = CellForm::Result;
    // Written for scripts as the full double rather than the shown text (p, which shows three
    // digits), so that scripts lose no precision.
    bool fullValueForScripts = false;
    // Its name in the formats for scripts (tsv, csv): ASCII, the same at every level
    // ("d_lower"); empty for "Nummer", which only the entry dialog fills and scripts never get.
    std::string scriptName;
};

// The texts the chosen columns' cells get: as the window shows them, or for scripts, where a
// column copied as its full double (p) is written as that double, and as 0 where it underflows,
// so that a script reads every cell of it as a number.
enum class CellTexts : uint8_t { Shown, ForScripts };

// One column of the formats for scripts: a column of the table, or one that only scripts get.
struct ScriptField {
    enum class Kind : uint8_t {
        Cell,   // the table's column col
        Level,       // "ci_level": the level of the bounds, the same on every data row
        SourceLine,  // "source_line": the row's line in the data, counted from 1 over every line
        Note,        // "note": empty, or the English text of the fault that left the row without results
    };
    Kind kind = Kind::Cell;
    int col = -1;
    std::string name;
    // What a Level field holds: the level in percent, as --ci takes it ("95", "97.5").
    std::string text;
};

// The texts of the chosen columns of consecutive rows: every cell's text one after another,
// with its length (0 for an empty cell), ChosenCount() lengths a row.
struct ChosenTexts {
    std::string texts;
    std::vector<uint16_t> lengths;

    // The text of the cell at this place in lengths; offset runs on from one cell to the next.
    std::string_view Text(std::size_t place, std::size_t& offset) const
    {
        const std::string_view text(texts.data() + offset, lengths[place]);
        offset += lengths[place];
        return text;
    }
};

// The columns of a table that shows a level's intervals and a set of measures: the six fixed
// ones, then the lower and upper bound of eta_squared and f_squared, then each chosen measure
// with, where it has an interval, its two bounds.
class TableLayout {
public:
    TableLayout() : TableLayout(ConfidenceLevel::None, MeasureSet()) {}
    TableLayout(ConfidenceLevel level, MeasureSet measures, CellTexts texts = CellTexts::Shown);

    // At most this many chosen columns: each measure with its two bounds.
    static constexpr int MaxChosen = 3 * MeasureCount;

    ConfidenceLevel Level() const { return level_; }
    MeasureSet Measures() const { return measures_; }
    int ColCount() const { return static_cast<int>(columns_.size()); }
    // The columns after f_squared.
    int ChosenCount() const { return ColCount() - TableColumn::FirstChosen; }
    const ColumnInfo& Column(int col) const { return columns_[static_cast<std::size_t>(col)]; }
    std::string_view Header(int col) const { return Column(col).header; }
    // The column's header and its tooltip in the interface's language (see core/Texts.h):
    // "d 95% lower" in English. The window shows a bound's measure above its level and side
    // ("d" over "95% lower"), so that the column need not be as wide as the whole header.
    std::string Caption(int col) const;
    std::string ShownCaption(int col) const;
    std::string ToolTip(int col) const;
    // The column of a measure or one of its bounds; -1 when it is not shown.
    int ColumnOf(Measure measure, Bound bound = Bound::None) const;
    // What the chosen columns need computed: the measures' values and intervals.
    MeasureSet Values() const { return values_; }
    MeasureSet Intervals() const { return intervals_; }
    // The columns of the formats for scripts, left to right: every table column with a script
    // name, then "ci_level" when there is a level, then "source_line", then "note". Columns come
    // in before "note", so that the numbers keep their places and the free text stays last.
    std::vector<ScriptField> ScriptFields() const;

    // One row's values of the chosen columns, in order, from the inputs its results were
    // computed from; NaN where a cell stays empty. Never raises a floating-point fault.
    void Compute(const std::optional<RowInputs>& inputs, double* values) const;
    // A cell's text (out holds FormatResultMaxLength bytes); empty for NaN.
    std::size_t Format(int col, double value, char* out) const;
    std::string Format(int col, double value) const;
    // Computes one row's chosen columns and appends their texts to rows, where a background run
    // makes them, so that the thread that owns the table only stores them.
    void ComputeTexts(const std::optional<RowInputs>& inputs, ChosenTexts& rows) const;

private:
    std::string BoundSide(int col) const;

    ConfidenceLevel level_;
    MeasureSet measures_;
    CellTexts texts_;
    MeasureSet values_;
    MeasureSet intervals_;
    std::vector<ColumnInfo> columns_;
};

// A row's values of these measures and intervals of those at the level, computed from the
// inputs its results were computed from; the two results exactly as their cells were written.
// Never raises a floating-point fault.
MeasureValues ValuesOf(const RowInputs& inputs, MeasureSet values, MeasureSet intervals, ConfidenceLevel level);
